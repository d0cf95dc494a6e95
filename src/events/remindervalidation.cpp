/*
 * Checks a reminder before the editor keeps it and returns the message of the first rule it
 * breaks, or an empty string. Every reminder needs a description. An event-linked reminder then
 * passes with no date checks; each other kind is checked only against the rules of its own recur
 * value.
 */
#include "remindervalidation.h"

#include <QDateTime>

#include "app/clock.h"
#include "events/datetimetext.h"
#include "events/reminderrules.h"

namespace {

bool OnceIsInThePast(const ReminderRecord &reminder)
{
    // An impossible date or time, such as 31 April, counts as past, so it is rejected with the
    // past-time message.
    const QDate date(reminder.year, reminder.month, reminder.day);
    const QTime time(reminder.hour, reminder.minute);
    if (!date.isValid() || !time.isValid())
        return true;
    const Clock &clock = Clock::instance();
    // The chosen wall time is read in the program clock's zone and compared as an instant; because
    // of <=, a time equal to now is rejected as well.
    const QDateTime chosen(date, time, clock.timeZone());
    return chosen <= clock.nowUtc();
}

// A yearly day no year has (30 February, 31 April) would never fall due. 29 February is in a
// leap year, so the month's length is taken from one.
QString YearlyDayMissing(const ReminderRecord &reminder)
{
    // An out-of-range month or a day below 1 gets no message from this check.
    if (reminder.month < 1 || reminder.month > 12 || reminder.day < 1)
        return {};
    // Year 2000 is a leap year, so February counts 29 days; day 30 of month 2 yields a message
    // offering days 1 to 29.
    const int longest = QDate(2000, reminder.month, 1).daysInMonth();
    if (reminder.day <= longest)
        return {};
    return QStringLiteral("%1 never has a day %2; choose a day from 1 to %3.")
        .arg(DateTimeText::MonthName(reminder.month))
        .arg(reminder.day)
        .arg(longest);
}

} // namespace

QString ReminderValidation::Check(const ReminderRecord &reminder)
{
    if (reminder.text.isEmpty())
        return QStringLiteral("Description is required");
    if (ReminderRules::IsEventLinked(reminder) || reminder.recur == ReminderRules::EventLinked)
        return {};
    if (reminder.recur == ReminderRules::Once && OnceIsInThePast(reminder))
        return QStringLiteral("The specified date/time is in the past");
    if (reminder.recur == ReminderRules::Yearly) {
        if (QString missing = YearlyDayMissing(reminder); !missing.isEmpty())
            return missing;
    }
    // Only the low seven bits count as weekdays; higher bits alone still fail the check.
    if (reminder.recur == ReminderRules::Weekly && (reminder.weekdays & 0x7f) == 0)
        return QStringLiteral("At least one weekday must be checked");
    if (reminder.recur == ReminderRules::EveryNDays && reminder.nDays < 1)
        return QStringLiteral("Every X days must be greater than 0");
    return {};
}

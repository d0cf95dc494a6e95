#include "remindervalidation.h"

#include <QDateTime>

#include "app/clock.h"
#include "events/reminderrules.h"

namespace {

bool OnceIsInThePast(const ReminderRecord &reminder)
{
    const QDate date(reminder.year, reminder.month, reminder.day);
    const QTime time(reminder.hour, reminder.minute);
    if (!date.isValid() || !time.isValid())
        return true;
    const Clock &clock = Clock::instance();
    const QDateTime chosen(date, time, clock.timeZone());
    return chosen <= clock.nowUtc();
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
    if (reminder.recur == ReminderRules::Weekly && (reminder.weekdays & 0x7f) == 0)
        return QStringLiteral("At least one weekday must be checked");
    if (reminder.recur == ReminderRules::EveryNDays && reminder.nDays < 1)
        return QStringLiteral("Every X days must be greater than 0");
    return {};
}

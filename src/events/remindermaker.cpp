/*
 * Builds the quick reminder and the snooze as one-time reminders at a moment counted from the
 * program clock, and works out the offset and day text for such a moment. Both makers start from
 * OneTimeAt, which fills a new, enabled, once-only record with no event link, then set their own
 * text, sound and calendar flag.
 */
#include "remindermaker.h"

#include "app/clock.h"
#include "events/datetimetext.h"
#include "events/reminderrules.h"

namespace {

// An id of -1 marks a record not yet stored, and an eventId of -1 keeps it unlinked, so
// ReminderRules::IsOneTime holds for it.
ReminderRecord OneTimeAt(const CalDateTime &moment)
{
    ReminderRecord reminder;
    reminder.id = -1;
    reminder.enabled = 1;
    reminder.recur = ReminderRules::Once;
    reminder.priority = 0;
    reminder.eventId = -1;
    reminder.year = static_cast<quint16>(moment.year);
    reminder.month = static_cast<quint8>(moment.month);
    reminder.day = static_cast<quint8>(moment.day);
    reminder.hour = static_cast<quint8>(moment.hour);
    reminder.minute = static_cast<quint8>(moment.minute);
    return reminder;
}

} // namespace

CalDateTime ReminderMaker::Moment(int hours, int minutes)
{
    // Hours become minutes before the single step: 2 hours and 5 minutes is 125 minutes from now.
    return CalDateTime::Now().AddMinutes(qint64(hours) * 60 + minutes);
}

ReminderMaker::Offset ReminderMaker::OffsetTo(const QTime &time)
{
    const CalDateTime now = CalDateTime::Now();
    CalDateTime target = CalDateTime::At(now.Date(), time.hour(), time.minute());
    // A target equal to now is kept, giving 0h 0m; at 10:30 a time of 9:15 moves to tomorrow, 22h
    // 45m ahead.
    if (target < now)
        target = target.AddDays(1);
    const qint64 minutes = CalDateTime::SecondsBetween(target, now) / 60;
    return {int(minutes / 60), int(minutes % 60)};
}

QString ReminderMaker::DayText(const CalDateTime &moment)
{
    // Only differences of 0 and 1 get words; any other difference, past days included, gets the
    // full date.
    const int days = CalDate::DaysBetween(moment.Date(), CalDate::Today());
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    return DateTimeText::MonthName(moment.month) + QLatin1Char(' ') + QString::number(moment.day) +
           QStringLiteral(", ") + QString::number(moment.year);
}

ReminderRecord ReminderMaker::QuickReminder(const QString &text, const QString &sound,
                                            const CalDateTime &moment)
{
    ReminderRecord reminder = OneTimeAt(moment);
    reminder.flags = ReminderRules::DisplayOnCalendar;
    reminder.text = text;
    reminder.soundFile = sound;
    return reminder;
}

ReminderRecord ReminderMaker::Snooze(const ReminderRecord &alerted, const QString &text,
                                     int minutes)
{
    // Flags 0 keeps the snooze off the calendar; only the sound comes from the alerted reminder,
    // the text is the one passed in.
    ReminderRecord reminder = OneTimeAt(Moment(0, minutes));
    reminder.flags = 0;
    reminder.text = text;
    reminder.soundFile = alerted.soundFile;
    return reminder;
}

#pragma once

#include <QString>
#include <QTime>

#include "app/caldatetime.h"
#include "db/reminderrecord.h"

// The one-time reminders made in a hurry: the quick reminder, and the snooze of the alert
// window. Both fall due a number of hours and minutes from now, counted on the program clock
// with the seconds dropped.
class ReminderMaker
{
public:
    struct Offset
    {
        int hours = 0;
        int minutes = 0;
        bool operator==(const Offset &) const = default;
    };

    // Now plus the hours and minutes, seconds dropped (10:07:40 plus 5 minutes is 10:12).
    static CalDateTime Moment(int hours, int minutes);
    // The whole hours and remaining minutes from now to the next `time` of day: today when it
    // is still ahead or is this minute, else tomorrow.
    static Offset OffsetTo(const QTime &time);
    // "Today", "Tomorrow", or "March 7, 2009".
    static QString DayText(const CalDateTime &moment);

    // The quick reminder: new, once, enabled, shown on the calendar, at the moment.
    static ReminderRecord QuickReminder(const QString &text, const QString &sound,
                                        const CalDateTime &moment);
    // The snooze of an alerted reminder: new, once, enabled, not on the calendar, with the text
    // shown and the alerted reminder's sound, `minutes` from now.
    static ReminderRecord Snooze(const ReminderRecord &alerted, const QString &text, int minutes);
};

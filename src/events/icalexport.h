#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "db/noterecord.h"
#include "db/reminderrecord.h"
#include "db/todoitem.h"

// Writes the calendar as an iCalendar (RFC 5545) document. Each enabled event gives one all-day
// VEVENT per date rule that occurs from `from` to `to`. The VEVENT starts on the rule's first day
// on or after `from`; a rule that an RRULE can say (every N days, weekday masks every N weeks, a
// day or the Nth or last weekday of chosen months, a yearly day or weekday every N years, with
// their end) carries it and runs on past `to` as it does here. Any other rule (Easter offsets, a
// rule counted every N without its start) lists its days up to `to` as RDATEs. X-TOVALO-RULE keeps
// the rule as stored, so reading the file back here can restore it exactly. To-do items keep
// their place in the list in X-TOVALO-ORDER. The reminders linked to an event are VALARMs of
// each of its VEVENTs, set off from the start of the day, with X-TOVALO-REMINDER and its
// companions keeping the rest of the reminder.
class IcalExport
{
public:
    struct Range
    {
        CalDate from;
        CalDate to;
    };

    // What goes into the file: the events, the to-do list in its order (VTODOs) and the day
    // notes (VJOURNALs, those of the range as the caller loaded them).
    struct Contents
    {
        QList<EventRecord> events;
        TodoSequence todos;
        NoteMap notes;
        // Reminders; those linked to an exported event go with it.
        QList<ReminderRecord> reminders;
    };

    // The fields of a reminder that no VALARM property holds, as X-TOVALO-REMINDER keeps them:
    // enabled/recur/month/day/year/weekdays/hour/minute/priority/flags/days before/end date/
    // whether the text is the DESCRIPTION (1) or empty (0).
    static QString StoredReminder(const ReminderRecord &reminder);
    // Reads StoredReminder's text back into `reminder`; false for a text it did not write.
    static bool ReadStoredReminder(const QString &text, ReminderRecord &reminder, bool &hasText);

    // `stamp` is the DTSTAMP of every component (the time of the export, UTC).
    static QByteArray Document(const Contents &contents, const Range &range,
                               const QDateTime &stamp);

    // The RRULE text for a rule, or empty when none says it exactly.
    static QString RecurrenceRule(const EventDateRecord &rule);
};

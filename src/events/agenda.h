#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "db/noterecord.h"

class ReminderSchedule;

// What the calendar holds from one day to another, day by day: the enabled events with their
// ages, the reminders shown that day with their times, and the day's note. The command line's
// agenda prints it as text or as one JSON document.
class Agenda
{
public:
    struct Event
    {
        QString name;
        QString category;
        int years = -1; // the age where the event counts one, else -1
    };
    struct Reminder
    {
        int hour = 0;
        int minute = 0;
        QString text;
    };
    struct Day
    {
        CalDate date;
        QList<Event> events;
        QList<Reminder> reminders;
        QString note;

        bool IsEmpty() const { return events.isEmpty() && reminders.isEmpty() && note.isEmpty(); }
    };

    // `reminders` may be nullptr (no reminders); `notes` holds the notes by day key.
    Agenda(const QList<EventRecord> &events, const ReminderSchedule *reminders,
           const NoteMap &notes);

    // Every day from `from` to `to`, both included.
    QList<Day> Days(const CalDate &from, const CalDate &to) const;

    // A block per day that holds anything: the date and weekday, then one indented line per
    // event, per reminder (its time of day in the user's clock style) and for the note; days
    // apart by an empty line. Nothing for a range without anything.
    static QString Text(const QList<Day> &days);
    // {"from", "to", "days": [{"date", "weekday", "events", "reminders", "note"}]} with every
    // day of the range; times of day as "HH:MM", a day without a note has null. UTF-8.
    static QByteArray Json(const CalDate &from, const CalDate &to, const QList<Day> &days);

    // "YYYY-MM-DD".
    static QString DateText(const CalDate &date);

private:
    Day DayOf(const CalDate &date) const;

    const QList<EventRecord> &m_events;
    const ReminderSchedule *m_reminders;
    const NoteMap &m_notes;
};

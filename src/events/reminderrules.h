#pragma once

#include <QList>

#include "app/caldate.h"
#include "app/caldatetime.h"
#include "db/eventrecord.h"
#include "db/reminderrecord.h"

// What a reminder's fields mean: when it next falls due and on which days it is shown. The
// record itself is a plain stored struct; the event list is passed in, so that the rules stay
// pure apart from today's date, which comes from the program clock.
//
// Monthly reminders on the 29th to 31st and yearly ones on 29 February fall due in the next
// month (or year) that has the day, and never on a day that does not exist.
class ReminderRules
{
public:
    // The values of `recur`.
    enum Recur : int
    {
        Once = 0,
        Daily = 1,
        Weekly = 2,
        Monthly = 3,
        Yearly = 4,
        EveryNDays = 5,
        EventLinked = 100,
    };
    // flags bit 0: shown in the day cells of the calendar.
    static constexpr int DisplayOnCalendar = 1;

    // Decided by eventId alone; 100 in recur is only what the editor writes alongside.
    static bool IsEventLinked(const ReminderRecord &reminder) { return reminder.eventId != -1; }
    // A one-time reminder of its own (not linked to an event).
    static bool IsOneTime(const ReminderRecord &reminder)
    {
        return !IsEventLinked(reminder) && reminder.recur == Once;
    }

    // Sets nextTime to the first alert time not before `from`, or to none. A one-time reminder
    // keeps its own time even when that lies before `from`. Event-linked reminders search the
    // event's occurrences from `from` too, so an alert of an earlier day is found.
    static void ComputeNextTime(ReminderRecord &reminder, const CalDateTime &from,
                                const QList<EventRecord> &events);
    // Whether the reminder is shown on the day: never before today or after its end date.
    static bool OccursOn(const ReminderRecord &reminder, const CalDate &day, bool includeDisabled,
                         const QList<EventRecord> &events);
    // The same with today given, for callers that ask about many reminders at once.
    static bool OccursOn(const ReminderRecord &reminder, const CalDate &day, bool includeDisabled,
                         const QList<EventRecord> &events, const CalDate &today);

    // The days of one month on which the reminder is shown, as OccursOn answers for each: bit
    // d - 1 for day d. For callers that ask about every day of a month.
    static quint32 DaysShownIn(const ReminderRecord &reminder, int month, int year,
                               bool includeDisabled, const QList<EventRecord> &events,
                               const CalDate &today);

    // The end date as a day, or the empty value for none (also for a text that is no date key).
    static CalDate EndDate(const ReminderRecord &reminder);
};

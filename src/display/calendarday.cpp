/*
 * Builds one cell's CalendarDay, asking CalendarData only for the parts the options switch on;
 * every part switched off keeps the struct's default, such as an empty text, no forecast or no
 * moon phase.
 */
#include "calendarday.h"

#include "display/calendaroptions.h"
#include "display/moontable.h"

CalendarDay CalendarDay::Gather(const CalDate &date, bool inMonth, CalendarData &data,
                                const CalendarOptions &options, const MoonTable &moon)
{
    CalendarDay day;
    day.date = date;
    day.inMonth = inMonth;
    if (options.notes)
        day.note = data.Note(date);
    if (options.reminders)
        day.reminderLines = data.ReminderLines(date);
    // Paper carries no ticks.
    day.marked = !options.printing && data.HasReminders(date, false);
    // Either names or icons need the events.
    if (options.eventNames || options.eventIcons)
        day.events = data.Events(date);
    if (options.forecasts)
        day.hasForecast = data.Forecast(date, day.forecast);
    if (options.moon)
        day.moonPhase = moon.PhaseOfDay(date);
    return day;
}

/*
 * Implements CalendarData by forwarding to the program's singletons. Notes are consulted only
 * while the database is open; otherwise SetMonth and EnsureMonth do nothing and Note returns an
 * empty string.
 */
#include "programcalendardata.h"

#include "db/dbbase.h"
#include "db/notescache.h"
#include "events/eventlist.h"
#include "events/eventrules.h"
#include "events/reminderschedule.h"
#include "weather/forecastdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathericonset.h"

void ProgramCalendarData::SetMonth(int year, int month)
{
    if (DbBase::IsOpen())
        NotesCache::instance().SetMonth(year, month);
}

void ProgramCalendarData::EnsureMonth(int year, int month)
{
    if (DbBase::IsOpen())
        NotesCache::instance().EnsureMonth(year, month);
}

QString ProgramCalendarData::Note(const CalDate &day)
{
    if (!DbBase::IsOpen())
        return {};
    return NotesCache::instance().GetNote(day.year, day.month, day.day);
}

QList<DayEvent> ProgramCalendarData::Events(const CalDate &day)
{
    QList<EventRecord> found;
    EventList::instance().EventsOn(day, false, &found);
    QList<DayEvent> events;
    events.reserve(found.size());
    for (const EventRecord &event : std::as_const(found))
        events.append({event.name, event.icon, EventRules::AnniversaryYears(event, day)});
    return events;
}

QStringList ProgramCalendarData::ReminderLines(const CalDate &day)
{
    QStringList lines;
    ReminderSchedule::instance().ReminderLinesOn(day, lines);
    return lines;
}

bool ProgramCalendarData::HasReminders(const CalDate &day, bool any)
{
    // The one `any` flag is passed as both of the schedule's flags.
    return ReminderSchedule::instance().HasRemindersOn(day, any, any);
}

bool ProgramCalendarData::Forecast(const CalDate &day, DayForecast &out)
{
    // The feeds exist once the start-up made them; a picture drawn without them has no weather.
    if (!WeatherFeeds::exists())
        return false;
    // Only an offset from 0 to ForecastData::MaxDays inclusive, for a day the forecast holds,
    // fills `out`; every other case returns false and leaves `out` untouched.
    const int offset = CalDate::DaysBetween(day, CalDate::Today());
    if (offset < 0 || offset > ForecastData::MaxDays)
        return false;
    const ForecastData &forecast = WeatherFeeds::instance().forecastData();
    if (!forecast.hasDay(offset))
        return false;
    out.title = forecast.dayTitle(offset, false);
    out.icon = forecast.dayIcon(offset);
    WeatherIconSet &set = WeatherIconSet::instance();
    // The path is folder32() followed by the icon name, a dot and the set's extension: icon "rain"
    // with extension "png" ends in "rain.png". An empty icon gives an empty path.
    out.iconPath =
        out.icon.isEmpty() ? QString() : set.folder32() + out.icon + u'.' + set.extension();
    out.text = forecast.dayText(offset);
    out.highLow = forecast.dayHighLow(offset, false);
    out.precipitation = forecast.dayPrecipitation(offset);
    out.wind = forecast.dayWind(offset, false);
    out.storm = forecast.dayStormChance(offset);
    out.sun = forecast.daySun(offset);
    return true;
}

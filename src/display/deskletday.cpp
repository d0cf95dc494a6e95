/*
 * Builds what the desklet shows for one day from the events list, the notes cache and the weather
 * feeds, and holds the small text rules for the note editor and the reminder line. Read fills
 * every field. It calls ReadWeather with the day's distance from today, so one routine chooses
 * between current conditions and a forecast day.
 */
#include "display/deskletday.h"

#include <QLocale>

#include "app/caldate.h"
#include "db/notescache.h"
#include "events/eventlist.h"
#include "weather/forecastdata.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathertext.h"

DeskletDay DeskletDay::Read(const QDate &day, const QDate &today)
{
    DeskletDay shown;
    shown.longDate = QLocale::system().toString(day, QLocale::LongFormat);
    shown.eventText = EventList::instance().EventsOn(CalDate::FromQDate(day), false);
    // When the weather feeds do not exist, ReadWeather gets null records and ends with the no-data
    // text.
    if (WeatherFeeds::exists()) {
        WeatherFeeds &feeds = WeatherFeeds::instance();
        // The distance is negative for a past day, which matches neither weather branch.
        shown.ReadWeather(int(today.daysTo(day)), &feeds.weatherData(), &feeds.forecastData());
    } else {
        shown.ReadWeather(int(today.daysTo(day)), nullptr, nullptr);
    }
    shown.note = NoteShown(NotesCache::instance().GetNote(day.year(), day.month(), day.day()));
    return shown;
}

void DeskletDay::ReadWeather(int daysFromToday, const WeatherData *weather,
                             const ForecastData *forecast)
{
    using WeatherText::decodeEntities;
    // Cleared first, so a reused record keeps no weather from an earlier day.
    temperature.clear();
    conditions.clear();
    iconNumber.clear();
    location = weather ? decodeEntities(weather->placeName()) : QString();
    if (daysFromToday == 0 && weather) {
        temperature = decodeEntities(weather->temperature(true, false)).trimmed();
        conditions = decodeEntities(weather->conditionText());
        iconNumber = weather->iconNumber();
    } else if (daysFromToday > 0 && forecast) {
        temperature = decodeEntities(forecast->dayHighLow(daysFromToday, false));
        conditions = decodeEntities(forecast->dayText(daysFromToday));
        iconNumber = forecast->dayIcon(daysFromToday);
    }
    // When no temperature was found, the no-data text replaces it and the icon is dropped, even if
    // conditions text was found.
    if (temperature.isEmpty()) {
        temperature = QString::fromLatin1(NoData);
        iconNumber.clear();
    }
}

QString DeskletDay::NoteShown(const QString &stored)
{
    return stored.isEmpty() ? QString::fromLatin1(Placeholder) : stored;
}

bool DeskletDay::HasNote(const QString &edited)
{
    return !edited.isEmpty() && edited != QLatin1String(Placeholder);
}

bool DeskletDay::ShouldStore(const QString &edited, const QString &stored)
{
    // An unchanged text is not stored again, and neither is the placeholder, so opening and
    // leaving an empty note stores nothing.
    return edited != stored && edited != QLatin1String(Placeholder);
}

QString DeskletDay::ReminderLine(const QString &text, const QString &timeLeft, bool calendarHidden)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("%1: %2").arg(timeLeft,
                                        calendarHidden ? QStringLiteral("Reminder") : text);
}

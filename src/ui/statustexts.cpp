/*
 * Builds the status bar's message and weather-pane texts. The WeatherData forms only read one
 * field of the main feed's record and pass it to the string forms, so both give the same text.
 */
#include "ui/statustexts.h"

#include "events/reminderschedule.h"
#include "weather/weatherdata.h"
#include "weather/weathertext.h"

QString StatusTexts::MessageText(const QString &given, const ReminderSchedule &schedule)
{
    if (!given.isEmpty())
        return given;
    QString timeLeft;
    // NextReminder fills timeLeft in the same call; an empty reminder text means there is nothing
    // to announce.
    const QString next = schedule.NextReminder(timeLeft, false);
    if (next.isEmpty())
        return QString::fromLatin1(IdleText);
    // A status bar shows one line; the reminder's own line breaks become blanks.
    return QStringLiteral("Next Reminder (%1): %2").arg(timeLeft, next.simplified());
}

QString StatusTexts::ObservedText(const QString &observationTime)
{
    const QString time = observationTime.trimmed();
    return time.isEmpty() ? QString() : QStringLiteral("Weather: ") + time;
}

// Example: 90 gives "1h 30m", and 1500 (from a day on) gives "25h".
QString StatusTexts::AgeText(int minutes)
{
    if (minutes < 0)
        return {};
    if (minutes >= 1440)
        return QStringLiteral("%1h").arg(minutes / 60);
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

QString StatusTexts::LocationText(const WeatherData &weather)
{
    return WeatherText::decodeEntities(weather.placeName());
}

QString StatusTexts::ObservedText(const WeatherData &weather)
{
    return ObservedText(weather.observationTime());
}

QString StatusTexts::AgeText(const WeatherData &weather)
{
    return AgeText(weather.minutesSinceFetch());
}

#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTime>

class LiveAirQuality;
class LiveLocation;

// Open-Meteo's forecast answer (current, hourly and daily together) read, checked and turned
// into the documents the weather records read: the main feed ("adc_database", with the forecast
// days) and the hourly forecast ("dwml", degrees Fahrenheit and knots as the hourly reader
// expects). Missing and null values become empty texts; an answer that is not one forecast
// (blocks missing, arrays of different lengths, times or numbers that cannot be) is refused as
// a whole, so the last good data stay.
class LiveForecastSource
{
public:
    static constexpr const char *RequestPath = "/v1/forecast";
    // As many days as the forecast page shows.
    static constexpr int ForecastDays = 10;
    // Hours the hourly document holds from the current hour on.
    static constexpr int HourlyHours = 48;

    struct Current
    {
        QDateTime time; // the location's local time (offset from UTC set)
        double temperature;
        double apparent;
        double dewPoint;
        double humidity;
        double precipitation;
        double cloudCover;
        double pressure; // hPa
        double windSpeed;
        double windDirection;
        double windGusts;
        double visibility;
        double uvIndex;
        int code = -1;
        bool day = true;
    };

    struct Day
    {
        QDate date;
        int code = -1;
        double high;
        double low;
        double precipitation;
        double precipitationChance;
        double windSpeed;
        double windDirection;
        double uvIndex;
        QTime sunrise;
        QTime sunset;
    };

    struct Hour
    {
        QDateTime time;
        double temperature;
        double apparent;
        double dewPoint;
        double humidity;
        double precipitationChance;
        double cloudCover;
        double windSpeed;
        double windDirection;
        double pressure;
        int code = -1;
    };

    static QString requestPathAndQuery(const QString &latitude, const QString &longitude,
                                       bool metric);

    // False with error() when the answer cannot be used.
    bool read(const QJsonObject &answer);
    QString error() const { return m_error; }

    bool fahrenheit() const { return m_fahrenheit; }
    // The designed unit labels: "F"/"C", "MPH"/"KM/H"/"M/S"/"KTS", "IN"/"MM".
    QString temperatureUnit() const
    {
        return m_fahrenheit ? QStringLiteral("F") : QStringLiteral("C");
    }
    QString speedUnit() const { return m_speedUnit; }
    QString precipitationUnit() const { return m_precipitationUnit; }
    // Offset of the location's clock from UTC in seconds.
    int utcOffset() const { return m_utcOffset; }
    const Current &current() const { return m_current; }
    const QList<Day> &days() const { return m_days; }
    const QList<Hour> &hours() const { return m_hours; }
    // Visibility in miles (fahrenheit) or kilometres; NaN when not sent.
    double visibilityDistance() const;
    // "Rising", "Falling" or "Steady" from the hourly pressure three hours before now; empty
    // without it.
    QString pressureTendency() const;

    // The main feed's document for the place, with air quality and pollen when air is given,
    // and the alert flag with the address of the page about the alerts.
    QByteArray mainFeed(const LiveLocation &place, const LiveAirQuality *air, int alertCount,
                        const QString &alertUrl) const;
    // The hourly document from the current hour on.
    QByteArray hourlyFeed() const;

    // "1:05 PM" as the designed feeds write times.
    static QString ClockText(const QTime &time);
    // A number rounded to a whole one ("" for NaN).
    static QString Whole(double value);

private:
    bool readUnits(const QJsonObject &answer);
    int currentHourIndex() const;

    QString m_error;
    bool m_fahrenheit = false;
    QString m_speedUnit;
    QString m_precipitationUnit;
    QString m_visibilityUnit;
    int m_utcOffset = 0;
    Current m_current;
    QList<Day> m_days;
    QList<Hour> m_hours;
};

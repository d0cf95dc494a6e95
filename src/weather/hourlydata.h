#pragma once

#include <atomic>
#include <limits>
#include <map>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

#include "weather/feeddocument.h"

class WeatherData;

// The hourly point forecast ("Hourly"): a DWML document of the National Weather Service's NDFD
// service for the main feed's coordinates. Every parameter's values follow a named list of
// start times (a layout); valueAt finds the value for a local date-time, interpolating between
// two times where asked. Values are degrees Fahrenheit and knots; the hour accessors turn them
// into the user's units.
//
// Hours before the first forecast time fall back on the main feed's current values, which are
// already in the requested units: those are shown as they are, not changed a second time.
//
// The worker rebuilds the layouts after each request while pages read them: the layouts are
// guarded by the document's own lock, which every reader here holds for all of its queries.
class HourlyData : public FeedDocument
{
public:
    static constexpr const char *FeedName = "Hourly";
    static constexpr const char *RequestPath = "/forecasts/xml/SOAP_server/ndfdXMLclient.php";
    // A start time that could not be read: it keeps its place in the list but never matches.
    static constexpr qint64 InvalidTime = std::numeric_limits<qint64>::min();

    // Start times as seconds since 1970 (UTC), in document order, by layout key.
    using Layouts = std::map<QString, std::vector<qint64>>;

    // main (may be null) gives the fall-back values; it must outlive this feed.
    explicit HourlyData(const WeatherData *main);
    HourlyData(const WeatherData *main, const QString &cacheFolder);

    // The NDFD request for the 24 hours from the start of now's hour (a local date-time).
    static QString requestPathAndQuery(const QString &latitude, const QString &longitude,
                                       const QDateTime &now);
    // One request (host FeedHosts::Hourly); the layouts are rebuilt whatever the result.
    bool fetchHourly(const QString &latitude, const QString &longitude, bool metric);
    // As the base's, keeping the layouts in step with the document.
    bool loadText(const QByteArray &text);
    bool loadFetched(const QByteArray &text, const QString &url);
    bool loadCache();
    void reset();

    bool metric() const { return m_metric; }
    // The units the cached data were requested in (set by the start-up from the settings).
    void setMetric(bool metric) { m_metric = metric; }

    // The layouts with their times as local date-times in the user's zone (Clock).
    QMap<QString, QList<QDateTime>> layouts() const;
    // A "start-valid-time" ("2024-06-01T14:00:00-07:00") as seconds since 1970; without an
    // offset the time is taken in the user's zone. InvalidTime when it cannot be read.
    static qint64 readStartTime(const QString &text);
    // The same, also giving the time's own offset from UTC in seconds (NoOffset without one).
    static qint64 readStartTime(const QString &text, int &offsetSeconds);
    static constexpr int NoOffset = std::numeric_limits<int>::min();
    // t's time of day at the forecast's place, by the offsets its start times carry; in the
    // user's zone when they carry none.
    QTime placeTime(const QDateTime &t) const;

    // The value of parameter (a step below "dwml"/"data"/"parameters", such as
    // "temperature//type=hourly") at t: interpolated in a straight line between the two times
    // around t, or the value whose period holds t. Before the first time: fallback when it is
    // not empty, else the first value. Empty when there is no such parameter or layout.
    QString valueAt(const QString &parameter, const QDateTime &t, bool interpolate,
                    const QString &fallback) const;

    QString hourTemperature(const QDateTime &t) const;
    QString hourFeelsLike(const QDateTime &t) const;
    QString hourDewPoint(const QDateTime &t) const;
    QString hourHumidity(const QDateTime &t) const;
    QString hourPrecipChance(const QDateTime &t) const;
    // "NNE 9mph" ("NNE<br>9mph" with html).
    QString hourWind(const QDateTime &t, bool html) const;
    // "2 PM" for an hour that has data; hour receives t's hour then, else -1.
    QString hourLabel(const QDateTime &t, int &hour) const;
    // The icon number derived from sky cover, chance of precipitation and temperature; day or
    // night by sunrise and sunset, the place's times, against t's time at the place (invalid
    // times read as 6:00 and 19:00). -1 without data.
    int hourIconNumber(const QDateTime &t, const QTime &sunrise, const QTime &sunset) const;
    QString hourConditionText(const QDateTime &t, const QTime &sunrise, const QTime &sunset) const;
    // The icon number with two digits.
    QString hourIconText(const QDateTime &t, const QTime &sunrise, const QTime &sunset) const;

    // Degrees to one of the 16 compass points.
    static QString compassPoint(double degrees);
    // The condition text for an icon number; empty outside 1 to 44.
    static QString conditionText(int iconNumber);
    // sky and pop in percent, temperature in degrees Fahrenheit.
    static int derivedIconNumber(int sky, int pop, int temperature, bool day);

private:
    struct Lookup
    {
        QString value;
        bool fromFallback = false;
    };

    Lookup lookup(const QString &parameter, const QDateTime &t, bool interpolate,
                  const QString &fallback) const;
    void rebuildLayouts();
    // The main feed's values for the fall-backs; empty without a main feed.
    QString mainTemperature() const;
    // A fall-back temperature (the main feed's units) written like the hourly ones.
    QString fallbackTemperature(const QString &value) const;
    bool mainIsCelsius() const;

    const WeatherData *m_main;
    std::atomic<bool> m_metric{false};
    Layouts m_layouts; // guarded by document().lock()
    // Start times (UTC seconds) and the place's offset each was written with; same guard.
    std::map<qint64, int> m_placeOffsets;
};

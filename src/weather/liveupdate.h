#pragma once

#include <QString>

#include "weather/liveairquality.h"
#include "weather/liveforecastsource.h"
#include "weather/livelocation.h"
#include "weather/nwsalerts.h"

class WeatherFeeds;

// One update from the live services: the forecast (current, hourly and daily in one request),
// air quality and pollen, and for US places the active alerts. Only the forecast is required;
// without air quality the air texts stay empty, and alerts that could not be fetched leave the
// last known alerts in force.
class LiveUpdate
{
public:
    // The public page about the alerts for a US point.
    static QString AlertPageUrl(const LiveLocation &place);

    // True when the forecast arrived and was usable; reason() says why not.
    bool fetch(const LiveLocation &place, bool metric);
    // fetch, then the feeds: main feed and its alert feed, and the hourly feed when hourly.
    // False (every feed as it was, the reason kept as the main feed's last error) on failure.
    bool apply(WeatherFeeds &feeds, const LiveLocation &place, bool metric, bool hourly);

    QString reason() const { return m_reason; }
    bool unreachable() const { return m_unreachable; }
    const LiveForecastSource &forecast() const { return m_forecast; }
    bool hasAirQuality() const { return m_airOk; }
    const LiveAirQuality &airQuality() const { return m_air; }
    // Whether the alerts were asked for and arrived.
    bool hasAlerts() const { return m_alertsOk; }
    const NwsAlerts &alerts() const { return m_alerts; }
    QString forecastUrl() const { return m_forecastUrl; }

private:
    LiveForecastSource m_forecast;
    LiveAirQuality m_air;
    NwsAlerts m_alerts;
    bool m_airOk = false;
    bool m_alertsOk = false;
    bool m_unreachable = false;
    QString m_reason;
    QString m_forecastUrl;
};

/*
 * Runs one update from the live services. fetch requests the forecast, then air quality, then
 * alerts for US places only, and keeps each parsed answer and its success flag in members. apply
 * calls fetch and hands the results to the weather feeds. Only a failed forecast stops the update;
 * air quality and alerts just leave m_airOk or m_alertsOk false. apply depends on those flags, so
 * fetch must have filled them first.
 */
#include "weather/liveupdate.h"

#include "app/applog.h"
#include "weather/feedhosts.h"
#include "weather/hourlydata.h"
#include "weather/livefetch.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

QString LiveUpdate::AlertPageUrl(const LiveLocation &place)
{
    return QStringLiteral("https://forecast.weather.gov/MapClick.php?lat=%1&lon=%2")
        .arg(LiveLocation::Coordinate(place.latitude), LiveLocation::Coordinate(place.longitude));
}

bool LiveUpdate::fetch(const LiveLocation &place, bool metric)
{
    // Formatted once, so the forecast and air quality requests ask for the same four-decimal
    // point.
    const QString latitude = LiveLocation::Coordinate(place.latitude);
    const QString longitude = LiveLocation::Coordinate(place.longitude);
    m_forecastUrl = FeedHosts::Url(
        FeedHosts::Forecast, LiveForecastSource::requestPathAndQuery(latitude, longitude, metric));
    LiveFetch request;
    // Cleared on every call, so unreachable() only describes this call's forecast request.
    m_unreachable = false;
    if (!request.get(m_forecastUrl)) {
        m_reason = request.reason();
        m_unreachable = request.unreachable();
        return false;
    }
    if (!m_forecast.read(request.document().object())) {
        m_reason = m_forecast.error();
        AppLog::instance().Add(QStringLiteral("LiveUpdate::fetch()"), m_reason);
        return false;
    }

    LiveFetch air;
    // The && short-circuits, so m_air is not read when the request fails; in either failure
    // mainFeed later receives nullptr instead of air data.
    m_airOk = air.get(FeedHosts::Url(FeedHosts::AirQuality,
                                     LiveAirQuality::requestPathAndQuery(latitude, longitude))) &&
              m_air.read(air.document().object());

    // Reset on every call, so a non-US place never reports alerts left from an earlier US place.
    m_alertsOk = false;
    if (place.isUnitedStates()) {
        LiveFetch alerts;
        m_alertsOk =
            alerts.get(FeedHosts::Url(FeedHosts::AlertApi, NwsAlerts::requestPathAndQuery(
                                                               place.latitude, place.longitude)),
                       NwsAlerts::RequestHeaders()) &&
            m_alerts.read(alerts.document().object());
    }
    // The reason is cleared only on success; every failure above sets it instead.
    m_reason.clear();
    return true;
}

bool LiveUpdate::apply(WeatherFeeds &feeds, const LiveLocation &place, bool metric, bool hourly)
{
    WeatherData &weather = feeds.weatherData();
    if (!fetch(place, metric)) {
        weather.setLastError(m_reason);
        return false;
    }
    int alertCount = 0;
    SevereFeed &severe = weather.severeFeed();
    const QString page = AlertPageUrl(place);
    // Three cases. Outside the US the alert feed is emptied. When the US request failed, the count
    // is 1 if an alert is still active, else 0. When it succeeded, the count is the number of
    // alerts, unless that is zero or the alert feed refuses the RSS, and then the feed is emptied
    // and the count is 0.
    if (!place.isUnitedStates()) {
        severe.reset();
    } else if (!m_alertsOk) {
        // The last known alerts stay until the service answers again.
        alertCount = weather.alertActive() != 0 ? 1 : 0;
    } else {
        alertCount = int(m_alerts.alerts().size());
        if (alertCount == 0 || !severe.loadFetched(m_alerts.rss(page), page)) {
            severe.reset();
            alertCount = 0;
        }
    }
    // The alert count and the page link go into the main feed, so the alert feed must be settled
    // before this.
    if (!weather.loadFetched(
            m_forecast.mainFeed(place, m_airOk ? &m_air : nullptr, alertCount, page),
            m_forecastUrl)) {
        m_reason = weather.lastError();
        return false;
    }
    if (hourly) {
        HourlyData &hours = feeds.hourlyData();
        hours.setMetric(metric);
        const QByteArray document = m_forecast.hourlyFeed();
        // An empty hourly document leaves the hourly feed's data as they were.
        if (!document.isEmpty())
            hours.loadFetched(document, m_forecastUrl);
    }
    return true;
}

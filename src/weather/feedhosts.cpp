/*
 * Turns each feed host into a settings key, a default base address and a normalized base address
 * that request URLs are built on. Base reads the "Weather" setting named by Key and falls back to
 * DefaultBase. Url appends a path to that base and gives an empty string whenever the base is
 * empty, so callers can skip the request.
 */
#include "weather/feedhosts.h"

#include "app/appsettings.h"

QString FeedHosts::Key(Host host)
{
    switch (host) {
    case Provider:
        return QStringLiteral("ProviderHost");
    case Hourly:
        return QStringLiteral("HourlyHost");
    case Alert:
        return QStringLiteral("AlertHost");
    case Forecast:
        return QStringLiteral("ForecastHost");
    case Geocoding:
        return QStringLiteral("GeocodingHost");
    case AirQuality:
        return QStringLiteral("AirQualityHost");
    case AlertApi:
        return QStringLiteral("AlertApiHost");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString FeedHosts::DefaultBase(Host host)
{
    switch (host) {
    case Provider:
        // No default here, so unless the setting is given, Base and Url are empty for this host.
        return {};
    case Hourly:
        return QStringLiteral("https://graphical.weather.gov");
    case Alert:
        return QStringLiteral("https://alerts.weather.gov");
    case Forecast:
        return QStringLiteral("https://api.open-meteo.com");
    case Geocoding:
        return QStringLiteral("https://geocoding-api.open-meteo.com");
    case AirQuality:
        return QStringLiteral("https://air-quality-api.open-meteo.com");
    case AlertApi:
        return QStringLiteral("https://api.weather.gov");
    }
    return {};
}

QString FeedHosts::Base(Host host)
{
    QString base = AppSettings::instance()
                       .GetString(QStringLiteral("Weather"), Key(host), DefaultBase(host))
                       .trimmed();
    // Every trailing slash is removed, so a path that begins with "/" never doubles it.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (!base.isEmpty() && !base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("https://"));
    return base;
}

QString FeedHosts::Url(Host host, const QString &pathAndQuery)
{
    const QString base = Base(host);
    return base.isEmpty() ? QString() : base + pathAndQuery;
}

#pragma once

#include <QString>

// Where the feeds are fetched from: deployment values in settings section "Weather", each a base
// address with scheme ("https://host" or "http://127.0.0.1:8080"; a bare host means https).
//
//   ProviderHost  the weather provider's data and city-search endpoints (no default: without
//                 it the feeds make no request)
//   HourlyHost    the National Weather Service's NDFD service (default
//                 "https://graphical.weather.gov")
//   AlertHost     the National Weather Service's public alerts (default
//                 "https://alerts.weather.gov")
//
// The live source's keyless services:
//   ForecastHost    Open-Meteo's forecast ("https://api.open-meteo.com")
//   GeocodingHost   Open-Meteo's place search ("https://geocoding-api.open-meteo.com")
//   AirQualityHost  Open-Meteo's air quality and pollen ("https://air-quality-api.open-meteo.com")
//   AlertApiHost    the National Weather Service's alerts API ("https://api.weather.gov")
class FeedHosts
{
public:
    enum Host
    {
        Provider,
        Hourly,
        Alert,
        Forecast,
        Geocoding,
        AirQuality,
        AlertApi,
    };

    static QString Key(Host host);
    static QString DefaultBase(Host host);
    // The base address from the settings (or the default), without a trailing "/".
    static QString Base(Host host);
    // Base + pathAndQuery (which begins with "/"); empty when the host has no base address.
    static QString Url(Host host, const QString &pathAndQuery);
};

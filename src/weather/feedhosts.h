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
class FeedHosts
{
public:
    enum Host
    {
        Provider,
        Hourly,
        Alert,
    };

    static QString Key(Host host);
    static QString DefaultBase(Host host);
    // The base address from the settings (or the default), without a trailing "/".
    static QString Base(Host host);
    // Base + pathAndQuery (which begins with "/"); empty when the host has no base address.
    static QString Url(Host host, const QString &pathAndQuery);
};

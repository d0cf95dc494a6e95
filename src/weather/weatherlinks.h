#pragma once

#include <QString>

// Addresses on the weather provider's public web site (setting Weather/ProviderUrl: its scheme
// and host, a deployment value like the feed hosts) and the three link buttons of the weather
// view. Location identifiers and the metric text are percent-encoded where they go into a query.
//
//   ProviderUrl   the provider's public web site (default empty: no provider links)
//   ProviderName  the provider's name as pages show it (default: the site's host name)
//   CustTitle01..03, CustUrl01..03  the link buttons; "-" counts as empty
class WeatherLinks
{
public:
    static constexpr const char *Partner = "tovalo";
    // The live source's credit, as its data licence asks.
    static constexpr const char *LiveSite = "https://open-meteo.com/";
    static constexpr const char *LiveName = "Open-Meteo.com";

    struct Button
    {
        QString title;
        QString url; // with a scheme and expanded
        bool visible() const { return !title.isEmpty() && !url.isEmpty(); }
    };

    // Without a trailing "/"; "https://" put in front of a bare host; empty when not set.
    static QString ProviderSite();
    static QString ProviderName();

    // Five characters, all digits: a United States ZIP code.
    static bool IsZipCode(const QString &locId);
    // "%loc%", "%metric%", "%extforecasturl%" and "%loccgi%" replaced, in that order.
    static QString Expand(const QString &url, const QString &locId, const QString &metric);

    // The provider's hourly forecast for the location.
    static QString ProviderHourlyUrl(const QString &site, const QString &locId,
                                     const QString &metric);
    // The provider's pages the three generated pages link to ("%weather_url%").
    static QString CurrentPageUrl(const QString &site, const QString &locId, const QString &metric);
    static QString ForecastPageUrl(const QString &site, const QString &locId,
                                   const QString &metric);
    static QString HourlyPageUrl(const QString &site);

    // Link button 1, 2 or 3 from the settings, with the designed defaults for the first two
    // (none without a provider site). A URL without "://" gets "http://" in front.
    static Button CustomButton(int number);
    static QString DefaultCustomTitle(int number);
    static QString DefaultCustomUrl(int number, const QString &site);
    // The live source's buttons: the National Weather Service's forecast page and radar for a
    // US place; none elsewhere (no partner site to send the user to).
    static QString LiveCustomUrl(int number);
};

/*
 * Builds web addresses for the weather view from the Weather settings section. Setting() reads and
 * trims a value and treats "-" as empty. ProviderSite() normalises the configured site, and the
 * page helpers append a path and a query carrying the partner name, a location key and the metric
 * flag, the last two percent-encoded. CustomButton() takes a stored title and URL, or a default
 * chosen by source and site, then expands its placeholders with the stored location and metric.
 */
#include "weather/weatherlinks.h"

#include <QUrl>

#include "app/appsettings.h"
#include "weather/livelocation.h"
#include "weather/weathersource.h"
#include "weather/weathertext.h"

namespace {

const QString Section = QStringLiteral("Weather");

QString Setting(const QString &key, const QString &def = {})
{
    const QString value = AppSettings::instance().GetString(Section, key, def).trimmed();
    // A lone "-" lets a user blank a setting that would otherwise fall back to its default.
    return value == u"-" ? QString() : value;
}

// "partner=tovalo&<key>=<location>&metric=<metric>" after path.
QString PageUrl(const QString &site, const QString &path, const QString &key, const QString &locId,
                const QString &metric)
{
    // Without a site there is no page, so every page address built here is empty when ProviderUrl
    // is unset.
    if (site.isEmpty())
        return {};
    return site + path + QStringLiteral("?partner=") + QLatin1StringView(WeatherLinks::Partner) +
           u'&' + key + u'=' + WeatherText::queryValue(locId) + QStringLiteral("&metric=") +
           WeatherText::queryValue(metric);
}

} // namespace

QString WeatherLinks::ProviderSite()
{
    QString site = Setting(QStringLiteral("ProviderUrl"));
    // All trailing slashes go, so a value ending in "//" loses both before paths are appended.
    while (site.endsWith(u'/'))
        site.chop(1);
    if (!site.isEmpty() && !site.contains(QStringLiteral("://")))
        site.prepend(QStringLiteral("https://"));
    return site;
}

QString WeatherLinks::ProviderName()
{
    const QString name = Setting(QStringLiteral("ProviderName"));
    if (!name.isEmpty())
        return name;
    // With no name set, the site's host stands in; with no site either, QUrl yields an empty host.
    return QUrl(ProviderSite()).host();
}

bool WeatherLinks::IsZipCode(const QString &locId)
{
    if (locId.size() != 5)
        return false;
    for (const QChar c : locId) {
        // Only ASCII 0 to 9 count: "02134" is a ZIP code, while "2134" and "0213a" are not.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString WeatherLinks::Expand(const QString &url, const QString &locId, const QString &metric)
{
    const bool zip = IsZipCode(locId);
    // Encoded once here and reused by %loc% and %loccgi%. queryValue turns a "%" not followed by
    // two hex digits into "%25", so the inserted text cannot form a later placeholder.
    const QString location = WeatherText::queryValue(locId);
    QString expanded = url;
    expanded.replace(QStringLiteral("%loc%"), location);
    expanded.replace(QStringLiteral("%metric%"), WeatherText::queryValue(metric));
    // A ZIP code such as "12345" picks the US page and "zipcode=12345"; any other identifier picks
    // the world page and "locCode=".
    expanded.replace(QStringLiteral("%extforecasturl%"),
                     zip ? QStringLiteral("forecast-15day.asp")
                         : QStringLiteral("world-forecast-15day.asp"));
    expanded.replace(QStringLiteral("%loccgi%"),
                     (zip ? QStringLiteral("zipcode=") : QStringLiteral("locCode=")) + location);
    return expanded;
}

QString WeatherLinks::ProviderHourlyUrl(const QString &site, const QString &locId,
                                        const QString &metric)
{
    // The US page takes the key "zipCode", the world page "locCode".
    if (IsZipCode(locId))
        return PageUrl(site, QStringLiteral("/forecast-hourly.asp"), QStringLiteral("zipCode"),
                       locId, metric);
    return PageUrl(site, QStringLiteral("/world-forecast-hourly.asp"), QStringLiteral("locCode"),
                   locId, metric);
}

QString WeatherLinks::CurrentPageUrl(const QString &site, const QString &locId,
                                     const QString &metric)
{
    return PageUrl(site, QStringLiteral("/world-index-forecast.asp"), QStringLiteral("locCode"),
                   locId, metric);
}

QString WeatherLinks::ForecastPageUrl(const QString &site, const QString &locId,
                                      const QString &metric)
{
    return PageUrl(site, QStringLiteral("/world-forecast-15day.asp"), QStringLiteral("locCode"),
                   locId, metric);
}

QString WeatherLinks::HourlyPageUrl(const QString &site)
{
    if (site.isEmpty())
        return {};
    // Takes no location, only the site and the partner.
    return site + QStringLiteral("/?partner=") + QLatin1StringView(Partner);
}

QString WeatherLinks::DefaultCustomTitle(int number)
{
    // Button 3, and any other number, has no default title.
    switch (number) {
    case 1:
        return QStringLiteral("Extended Forecast");
    case 2:
        return QStringLiteral("Radar (U.S.)");
    default:
        return {};
    }
}

QString WeatherLinks::DefaultCustomUrl(int number, const QString &site)
{
    if (site.isEmpty())
        return {};
    switch (number) {
    case 1:
        // The returned address still holds its placeholders; CustomButton() expands them.
        return site + QStringLiteral("/%extforecasturl%?partner=tovalo&traveler=0&%loccgi%&metric="
                                     "%metric%");
    case 2:
        return site + QStringLiteral("/radar-state.asp?partner=tovalo&traveler=0&zipChg=1&zipcode="
                                     "%loc%&metric=%metric%");
    default:
        return {};
    }
}

QString WeatherLinks::LiveCustomUrl(int number)
{
    LiveLocation place;
    // Empty when no usable place is stored or the place lies outside the United States.
    if (!LiveLocation::FromSettings(place) || !place.isUnitedStates())
        return {};
    switch (number) {
    case 1:
        return QStringLiteral("https://forecast.weather.gov/MapClick.php?lat=%1&lon=%2")
            .arg(LiveLocation::Coordinate(place.latitude),
                 LiveLocation::Coordinate(place.longitude));
    case 2:
        return QStringLiteral("https://radar.weather.gov/");
    default:
        return {};
    }
}

WeatherLinks::Button WeatherLinks::CustomButton(int number)
{
    // Numbers are padded to two digits: 1 reads CustTitle01 and CustUrl01.
    const QString suffix = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    Button button;
    button.title = Setting(QStringLiteral("CustTitle") + suffix, DefaultCustomTitle(number));
    // The live source without a provider site gets the weather-service links. Otherwise it gets
    // the provider defaults, which are empty when there is no site, leaving the button hidden.
    const QString defaultUrl = WeatherSource::IsLive() && ProviderSite().isEmpty()
                                   ? LiveCustomUrl(number)
                                   : DefaultCustomUrl(number, ProviderSite());
    QString url = Setting(QStringLiteral("CustUrl") + suffix, defaultUrl);
    // An empty URL, from the setting or the default, gives a button without a url, so visible() is
    // false.
    if (url.isEmpty())
        return button;
    // A stored value without "://" is treated as a plain http address; the built defaults already
    // carry https.
    if (!url.contains(QStringLiteral("://")))
        url.prepend(QStringLiteral("http://"));
    const AppSettings &settings = AppSettings::instance();
    // Metric defaults to "0" here when unset, unlike WeatherSource::Metric(), which asks the
    // locale.
    button.url = Expand(url, settings.GetString(Section, QStringLiteral("LocId")),
                        settings.GetString(Section, QStringLiteral("Metric"), QStringLiteral("0")));
    return button;
}

/*
 * Fetches the RSS alert feed for one zone through FeedDocument and reads the first item's title
 * from it. The URL is the alert host joined with a path that carries the query-escaped zone.
 */
#include "weather/severefeed.h"

#include "weather/feedhosts.h"
#include "weather/weathertext.h"

SevereFeed::SevereFeed()
    : FeedDocument(QLatin1StringView(FeedName))
{
    setExpectedRoot(QStringLiteral("rss"));
}

SevereFeed::SevereFeed(const QString &cacheFolder)
    : FeedDocument(QLatin1StringView(FeedName), cacheFolder)
{
    setExpectedRoot(QStringLiteral("rss"));
}

QString SevereFeed::requestPathAndQuery(const QString &zone)
{
    return QStringLiteral("/alerts/wwarssget.php?zone=") + WeatherText::queryValue(zone);
}

bool SevereFeed::fetchAlerts(const QString &zone)
{
    if (zone.isEmpty())
        return false;
    const QString url = FeedHosts::Url(FeedHosts::Alert, requestPathAndQuery(zone));
    // An empty URL from FeedHosts ends the call with false, without any request being made.
    return !url.isEmpty() && fetch(url);
}

QString SevereFeed::title() const
{
    QString title = document().text({QStringLiteral("rss"), QStringLiteral("channel"),
                                     QStringLiteral("item"), QStringLiteral("title")});
    // For example, "Flood Warning - Lake County" becomes "Flood Warning"; a title without " - " is
    // returned whole.
    const qsizetype dash = title.indexOf(QStringLiteral(" - "));
    if (dash >= 0)
        title.truncate(dash);
    return title;
}

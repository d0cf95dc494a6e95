/*
 * Runs a city search and lists the accepted answer as rows. search uses the live geocoding service
 * or the provider's search, depending on WeatherSource::IsLive. In both cases the answer becomes
 * the feed's document, through loadFetched or fetch. fillList then walks the location elements of
 * that document. m_attributes is a scratch map that fillList reuses for every row.
 */
#include "weather/locationfeed.h"

#include <QStringList>

#include "weather/feedhosts.h"
#include "weather/livefetch.h"
#include "weather/livegeocoding.h"
#include "weather/locationlistsink.h"
#include "weather/weathersource.h"
#include "weather/weathertext.h"

namespace {

// Checked by setExpectedRoot, and the first step of every attribute path fillList reads.
const QString Root = QStringLiteral("adc_database");
const QString CityList = QStringLiteral("citylist");

// Decoded: the rows and the stored names are plain text.
QString Attribute(const XmlAttributeMap &attributes, const char *name)
{
    const auto found = attributes.find(QString::fromLatin1(name));
    // A missing attribute reads as an empty string; fillList relies on this to find the end of the
    // list.
    return found == attributes.end() ? QString() : WeatherText::decodeEntities(found->second);
}

} // namespace

LocationFeed::LocationFeed()
    : FeedDocument(QLatin1StringView(FeedName))
{
    setExpectedRoot(Root);
}

LocationFeed::LocationFeed(const QString &cacheFolder)
    : FeedDocument(QLatin1StringView(FeedName), cacheFolder)
{
    setExpectedRoot(Root);
}

QString LocationFeed::requestPathAndQuery(const QString &text)
{
    return QLatin1StringView(RequestPath) + QStringLiteral("?location=") +
           WeatherText::queryValue(text);
}

bool LocationFeed::search(const QString &text)
{
    // The query is kept and the selection and scratch map cleared before any request, so even a
    // failed search drops the previous selection.
    m_query = text;
    m_selectedId.clear();
    m_attributes.clear();
    // Reset so that only this search's failure can report the service as unreachable.
    m_unreachable = false;
    if (WeatherSource::IsLive()) {
        const QString url =
            FeedHosts::Url(FeedHosts::Geocoding, LiveGeocoding::requestPathAndQuery(text));
        LiveFetch request;
        LiveGeocoding places;
        if (!request.get(url)) {
            m_unreachable = request.unreachable();
            setLastError(request.reason());
            return false;
        }
        if (!places.read(request.document().object())) {
            setLastError(places.error());
            return false;
        }
        // The geocoding answer is rewritten into the same document shape the provider returns, so
        // fillList and the cache treat both sources alike.
        return loadFetched(places.locationList(), url);
    }
    const QString url = FeedHosts::Url(FeedHosts::Provider, requestPathAndQuery(text));
    // An empty URL is taken as no provider host being set, and is reported without any request.
    if (url.isEmpty()) {
        setLastError(QStringLiteral("No address is set for the weather provider (ProviderHost)"));
        return false;
    }
    return fetch(url);
}

bool LocationFeed::fillList(LocationListSink &list, const QString &currentId)
{
    list.clearRows();
    // The citylist's "us" attribute counts the leading rows that are United States entries; for
    // example, us="3" adds the identifier to rows 0 to 2.
    const int usCount =
        WeatherText::leadingInt(document().attribute(QStringLiteral("us"), {Root, CityList}));
    const QStringList path{Root, CityList, QStringLiteral("location")};
    // The loop has no bound; it ends at the first entry whose location attribute reads empty.
    for (int i = 0;; ++i) {
        document().nthAttributes(i, m_attributes, path);
        const QString id = Attribute(m_attributes, "location");
        if (id.isEmpty())
            break;
        // For example, city "Lakeview", state "OR", identifier X and details D give "Lakeview, OR
        // (X) - D" for a US row.
        QString text = Attribute(m_attributes, "city") + QStringLiteral(", ") +
                       Attribute(m_attributes, "state");
        if (i < usCount)
            text += QStringLiteral(" (") + id + u')';
        const QString details = Attribute(m_attributes, "details");
        if (!details.isEmpty())
            text += QStringLiteral(" - ") + details;
        const int row = list.addRow(text, id);
        const QString name = Attribute(m_attributes, "name");
        if (!name.isEmpty())
            list.setRowName(row, name);
        // selectRow is called for each row whose identifier matches currentId.
        if (id == currentId)
            list.selectRow(row);
    }
    return list.rowCount() > 0;
}

#include "weather/locationfeed.h"

#include <QStringList>

#include "weather/feedhosts.h"
#include "weather/locationlistsink.h"
#include "weather/weathertext.h"

namespace {

const QString Root = QStringLiteral("adc_database");
const QString CityList = QStringLiteral("citylist");

QString Attribute(const XmlAttributeMap &attributes, const char *name)
{
    const auto found = attributes.find(QString::fromLatin1(name));
    return found == attributes.end() ? QString() : found->second;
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
    m_query = text;
    m_selectedId.clear();
    m_attributes.clear();
    const QString url = FeedHosts::Url(FeedHosts::Provider, requestPathAndQuery(text));
    return !url.isEmpty() && fetch(url);
}

bool LocationFeed::fillList(LocationListSink &list, const QString &currentId)
{
    list.clearRows();
    const int usCount =
        WeatherText::leadingInt(document().attribute(QStringLiteral("us"), {Root, CityList}));
    const QStringList path{Root, CityList, QStringLiteral("location")};
    for (int i = 0;; ++i) {
        document().nthAttributes(i, m_attributes, path);
        const QString id = Attribute(m_attributes, "location");
        if (id.isEmpty())
            break;
        QString text = Attribute(m_attributes, "city") + QStringLiteral(", ") +
                       Attribute(m_attributes, "state");
        if (i < usCount)
            text += QStringLiteral(" (") + id + u')';
        const int row = list.addRow(text, id);
        if (id == currentId)
            list.selectRow(row);
    }
    return list.rowCount() > 0;
}

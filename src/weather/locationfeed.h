#pragma once

#include <QString>

#include "weather/feeddocument.h"
#include "weather/xmldocument.h"

class LocationListSink;

// The provider's city search ("Location"), used by the "Find Location" dialog on the
// user-interface thread only. The cache file carries the last accepted search to the next
// opening of the dialog; a rejected search leaves the previous results in place.
class LocationFeed : public FeedDocument
{
public:
    static constexpr const char *FeedName = "Location";
    static constexpr const char *RequestPath = "/widget/tovalo/city-find.asp";

    LocationFeed();
    explicit LocationFeed(const QString &cacheFolder);

    // "/widget/tovalo/city-find.asp?location=" and the search text.
    static QString requestPathAndQuery(const QString &text);
    // Searches (host FeedHosts::Provider, or the live source's geocoding host); true when the
    // response was accepted.
    bool search(const QString &text);
    // After a refused search: the service could not be reached at all.
    bool unreachable() const { return m_unreachable; }
    // Fills the list with "City, ST" rows (United States entries also with their identifier in
    // parentheses), selecting the row of currentId. Rows of the live search read "City, Region,
    // Country - details" and carry their place's name. True when the list holds a row afterwards.
    bool fillList(LocationListSink &list, const QString &currentId);

    QString query() const { return m_query; }
    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id) { m_selectedId = id; }

private:
    QString m_query;
    QString m_selectedId;
    bool m_unreachable = false;
    XmlAttributeMap m_attributes;
};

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
    // Searches (host FeedHosts::Provider); true when the response was accepted.
    bool search(const QString &text);
    // Fills the list with "City, ST" rows (United States entries also with their identifier in
    // parentheses), selecting the row of currentId. True when the list holds a row afterwards.
    bool fillList(LocationListSink &list, const QString &currentId);

    QString query() const { return m_query; }
    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id) { m_selectedId = id; }

private:
    QString m_query;
    QString m_selectedId;
    XmlAttributeMap m_attributes;
};

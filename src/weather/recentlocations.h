#pragma once

#include <QList>
#include <QString>

// The recently chosen weather locations: the named list "Location" of settings section
// "Weather", newest first, at most ten. Each entry is the identifier and the display name, each
// in double quotes, separated by a blank ("\"97630\" \"Lakeview, OR (97630)\"").
class RecentLocations
{
public:
    struct Entry
    {
        QString id;
        QString name;
    };

    static QString Section();
    static QString ListName();

    // The entries in list order, as the "Recent Locations" menu shows them.
    static QList<Entry> List();
    // Puts the location first in the list (an equal entry further down goes). An empty id is
    // not listed.
    static void Add(const QString &id, const QString &name);

    static QString Format(const QString &id, const QString &name);
    // The first token is the identifier, the second the name; a token is a text in double
    // quotes or a word without them (lists written by hand hold "id \"name\"" too). False when
    // the entry has no identifier.
    static bool Parse(const QString &entry, Entry &parsed);
};

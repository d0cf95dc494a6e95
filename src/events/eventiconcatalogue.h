#pragma once

#include <QList>
#include <QString>

// The event icons the editors offer: the pictures in the "Images/Events" folder below the
// program folder, each named by its file title ("Heart_01"), in the order of the folder's
// "IconList.txt" with its "---" headings; pictures the list does not name follow it by name.
class EventIconCatalogue
{
public:
    struct Entry
    {
        QString text;         // the icon's name, or the heading as written
        bool heading = false; // a heading selects no icon
        bool operator==(const Entry &) const = default;
    };

    static QString Folder();
    static QList<Entry> Entries(const QString &folder = Folder());
    // The picture of an icon; empty when the folder has none of that name.
    static QString PathOf(const QString &name, const QString &folder = Folder());
    static bool IsHeading(const QString &entry);
};

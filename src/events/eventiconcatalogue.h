#pragma once

#include <QString>
#include <QStringList>

// The event icons the editor offers: the pictures in the "Images/Events" folder below the
// program folder, each named by its file title ("Heart_01").
class EventIconCatalogue
{
public:
    static QString Folder();
    // The icon names found in `folder`, sorted without regard to case.
    static QStringList Names(const QString &folder = Folder());
    // The picture of an icon; empty when the catalogue has none of that name.
    static QString PathOf(const QString &name, const QString &folder = Folder());
};

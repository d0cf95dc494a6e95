#pragma once

#include <QString>

#include "weather/pagetheme.h"

// What the weather pages take from outside the weather records: the theme's style sheets, the
// text size, the icon set's folders, and the provider's site and the location for the links.
// The page files live in the cache folder, so folders are given as file URLs ending in "/".
struct PageContext
{
    PageTheme theme;
    QString fontSize = QStringLiteral("medium"); // a CSS size name, "xx-small" to "xx-large"
    QString icons32Dir;
    QString icons64Dir;
    QString iconExtension = QStringLiteral("png");
    QString logoDir;
    QString providerSite;
    QString providerName;
    QString locId;
    QString metric = QStringLiteral("0"); // the stored Weather/Metric text
    // The live source's data come with the credit their licence asks for, instead of the
    // provider's links.
    bool live = false;

    // The settings, the program-wide icon set and the program folder's logo folder.
    static PageContext FromSettings(const PageTheme &theme, const QString &fontSize);
    // A local folder as a file URL ending in "/".
    static QString FolderUrl(const QString &folder);
};

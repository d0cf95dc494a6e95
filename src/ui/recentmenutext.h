#pragma once

#include <QString>

// The entries of the recent-themes submenu.
class RecentMenuText
{
public:
    // The file title followed by " (Theme Pack)", " (Theme)" or " (Image)" by its extension.
    static QString ThemeItem(const QString &path);
};

#pragma once

#include <QString>
#include <QStringList>

// The files a random theme is drawn from: theme files anywhere below "Themes" and JPG, GIF and
// BMP pictures anywhere below "Themes/Images" in the program folder, each folder tree walked
// breadth-first. Names beginning with "event" (any case) are kept for event days and left out.
class ThemeCandidates
{
public:
    static QStringList RandomCandidates();
    // The files matching the pattern in the folder and every folder below it, breadth-first,
    // each folder's files in name order.
    static QStringList Walk(const QString &root, const QString &pattern);
    static bool IsEventName(const QString &fileName);
};

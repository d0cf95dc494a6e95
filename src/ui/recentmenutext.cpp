/*
 * Turns a stored theme path into its recent-menu label from the file title and its lower-cased
 * extension.
 */
#include "ui/recentmenutext.h"

#include <QFileInfo>

QString RecentMenuText::ThemeItem(const QString &path)
{
    // Stored paths may carry the backslashes of older settings files.
    QString normal = path;
    normal.replace(u'\\', u'/');
    const QFileInfo file(normal);
    const QString extension = file.suffix().toLower();
    QString kind = QStringLiteral(" (Image)");
    if (extension == u"wtp")
        kind = QStringLiteral(" (Theme Pack)");
    else if (extension == u"kzt")
        kind = QStringLiteral(" (Theme)");
    // completeBaseName keeps inner dots: b.v2.kzt gives "b.v2 (Theme)".
    return file.completeBaseName() + kind;
}

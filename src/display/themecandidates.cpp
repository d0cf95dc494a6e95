/*
 * Lists the files a random theme can be chosen from by walking folder trees breadth first with a
 * queue. The result holds every theme file first, then the JPG, GIF and BMP pictures in that
 * order.
 */
#include "themecandidates.h"

#include <QDir>
#include <QFileInfo>
#include <QQueue>
#include <QSet>

#include "app/datafolder.h"

QStringList ThemeCandidates::RandomCandidates()
{
    const QString themes = DataFolder::ProgramFolder() + QStringLiteral("/Themes");
    const QString images = themes + QStringLiteral("/Images");
    QStringList candidates = Walk(themes, QStringLiteral("*.kzt"));
    for (const char *pattern : {"*.jpg", "*.gif", "*.bmp"})
        candidates += Walk(images, QLatin1String(pattern));
    return candidates;
}

QStringList ThemeCandidates::Walk(const QString &root, const QString &pattern)
{
    QStringList found;
    QQueue<QString> folders;
    // A link back to a folder already walked would otherwise walk for ever.
    QSet<QString> seen;
    folders.enqueue(root);
    while (!folders.isEmpty()) {
        const QDir folder(folders.dequeue());
        const QString canonical = folder.canonicalPath();
        // canonicalPath is empty for a folder that does not exist, so a missing root gives no
        // files; comparing resolved paths also catches one folder reached by two names.
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        const QStringList files = folder.entryList({pattern}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            if (!IsEventName(name))
                found.append(folder.filePath(name));
        }
        const QStringList subfolders =
            folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : subfolders)
            folders.enqueue(folder.filePath(name));
    }
    return found;
}

bool ThemeCandidates::IsEventName(const QString &fileName)
{
    // Only the name before the last dot counts: "Events.old.jpg" and "eventful.kzt" are both left
    // out.
    return QFileInfo(fileName).completeBaseName().startsWith(QStringLiteral("event"),
                                                             Qt::CaseInsensitive);
}

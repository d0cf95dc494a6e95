/*
 * Decides which URLs a page may load: URLs that are not local files pass, and a local file passes
 * only when its resolved path lies inside one of the folders given to the constructor.
 */
#include "ui/localfileguard.h"

#include <QDir>
#include <QFileInfo>

LocalFileGuard::LocalFileGuard(QStringList folders)
{
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        // Example: "/opt/app/pics/../pics" becomes "/opt/app/pics/". The trailing slash stops
        // "/opt/app/pics2/x" from matching that folder.
        QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!clean.endsWith(u'/'))
            clean += u'/';
        m_folders.append(clean);
    }
}

bool LocalFileGuard::Allows(const QUrl &url) const
{
    if (!url.isLocalFile())
        return url.scheme() != u"file";
    // Resolved, so that "../" and links cannot lead out of the folders.
    const QFileInfo file(url.toLocalFile());
    const QString canonical = file.canonicalFilePath();
    // A file that does not exist has no canonical path, so its cleaned absolute path is compared
    // instead.
    const QString path = canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
    for (const QString &folder : m_folders) {
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        // The folder is resolved too, so that a folder reached through a link still matches
        // resolved file paths. A folder that does not exist is compared as stored.
        const QString base = canonicalFolder.isEmpty() ? folder : canonicalFolder + u'/';
        if (path.startsWith(base))
            return true;
    }
    return false;
}

/*
 * Maps each key of one cache kind to a file named by the SHA-1 hex digest of its UTF-8 text. Write
 * fills a temporary file in the same folder, renames it onto that name, then prune keeps only the
 * most recently modified files with the kind's suffix. The root folder is one process-wide value,
 * read and set under a mutex.
 */
#include "cachefiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QMutex &RootLock()
{
    static QMutex lock;
    return lock;
}

QString &ChosenRoot()
{
    static QString root;
    return root;
}

} // namespace

CacheFiles::CacheFiles(const QString &kind, const QString &suffix, int kept)
    : m_folder(Root() + u'/' + kind)
    , m_suffix(suffix)
    , m_kept(kept)
{}

QString CacheFiles::Root()
{
    {
        const QMutexLocker locked(&RootLock());
        if (!ChosenRoot().isEmpty())
            return ChosenRoot();
    }
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

void CacheFiles::SetRoot(const QString &root)
{
    const QMutexLocker locked(&RootLock());
    ChosenRoot() = root;
}

QString CacheFiles::fileFor(const QString &key) const
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return m_folder + u'/' + QString::fromLatin1(digest.toHex()) + m_suffix;
}

bool CacheFiles::Write(const QString &key, const std::function<bool(QIODevice &)> &write) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    QTemporaryFile file(m_folder + QStringLiteral("/XXXXXX.part"));
    if (!file.open() || !write(file) || !file.flush())
        return false;
    file.close();
    const QString path = fileFor(key);
    // QFile::rename fails when the target exists, so an older file for the key is removed first.
    QFile::remove(path);
    if (!file.rename(path))
        return false;
    // Otherwise the QTemporaryFile destructor would delete the file under its new name.
    file.setAutoRemove(false);
    prune();
    return true;
}

void CacheFiles::prune() const
{
    const QFileInfoList newestFirst =
        QDir(m_folder).entryInfoList({u'*' + m_suffix}, QDir::Files, QDir::Time);
    // QDir::Time lists newest first, so index m_kept onward are the older files; with kept 3, the
    // fourth and later are removed.
    for (qsizetype i = m_kept; i < newestFirst.size(); ++i)
        QFile::remove(newestFirst.at(i).absoluteFilePath());
}

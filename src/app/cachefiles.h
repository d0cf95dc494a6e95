#pragma once

#include <functional>

#include <QString>

class QIODevice;

// One kind of file the program keeps in its XDG cache folder only to start faster: each file
// named by a key, in a folder of its own, and only the few most recently written kept.
class CacheFiles
{
public:
    CacheFiles(const QString &kind, const QString &suffix, int kept);

    // The folder that holds the cache folders: the program's XDG cache folder unless SetRoot
    // named another (tests keep theirs apart); an empty name goes back to it.
    static QString Root();
    static void SetRoot(const QString &root);

    // The file for `key`, named by a digest of it.
    QString fileFor(const QString &key) const;
    // Writes the file for `key` through `write`, beside it and renamed into place, so that a
    // reader never sees half of one. Not synced to the disk, which a cache does not need: a file
    // a crash cut short is found damaged and ignored. Forgets all but the newest files after.
    // False when any step fails.
    bool Write(const QString &key, const std::function<bool(QIODevice &)> &write) const;

private:
    void prune() const;

    QString m_folder;
    QString m_suffix;
    int m_kept;
};

#pragma once

#include <QString>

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

    QString folder() const { return m_folder; }
    // The file for `key`, named by a digest of it.
    QString fileFor(const QString &key) const;
    // Makes the folder; false when it cannot be made.
    bool makeFolder() const;
    // Forgets all but the newest files.
    void prune() const;

private:
    QString m_folder;
    QString m_suffix;
    int m_kept;
};

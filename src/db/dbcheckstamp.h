#pragma once

#include <QString>

#include "app/cachefiles.h"
#include "db/dbfilestate.h"

// The state a database file was left in by a connection that had found it sound when it opened
// it and was the only one to write it since: a file still in exactly that state needs no check
// when it is opened again. Any write by anyone, a copy put in its place or a restored backup
// gives another state. Kept in the user's cache folder; without a stamp the file is checked.
class DbCheckStamp
{
public:
    DbCheckStamp();

    bool Matches(const QString &path, const DbFileState &state) const;
    // False when it could not be written or `state` is invalid.
    bool Record(const QString &path, const DbFileState &state) const;
    void Forget(const QString &path) const;

    static constexpr int KeptFiles = 4;

private:
    // A database file is known by its absolute path.
    static QString Key(const QString &path);

    CacheFiles m_files;
};

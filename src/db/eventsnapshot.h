#pragma once

#include <QList>
#include <QString>

#include "app/cachefiles.h"
#include "db/dbfilestate.h"
#include "db/eventrecord.h"

// The events and rules of a database file as a full read found them, kept in the user's cache
// folder with the state of the file they were read in, so that a start whose database has not
// changed since takes them at once instead of row by row. A snapshot is only ever used for the
// very state it was read in; a damaged, foreign or older file is ignored. Texts that repeat
// (categories, icons, rules) are kept once. Only the few most recently written are kept.
class EventSnapshot
{
public:
    EventSnapshot();

    // True, with the events (replacing `events`), when a whole snapshot of the database at
    // `path` read in exactly `state` is kept.
    bool Read(const QString &path, const DbFileState &state, QList<EventRecord> &events) const;
    // Keeps `events` as read from `path` in `state`, replacing the snapshot of that path, and
    // forgets all but the newest few. False when it could not be written or `state` is invalid.
    bool Write(const QString &path, const DbFileState &state,
               const QList<EventRecord> &events) const;

    static constexpr int KeptFiles = 4;

private:
    // A database file is known by its absolute path.
    static QString Key(const QString &path);

    CacheFiles m_files;
};

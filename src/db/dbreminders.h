#pragma once

#include <set>

#include <QList>

#include "db/dbbase.h"
#include "db/reminderrecord.h"

// The store of the Reminders table. Every write runs in its own transaction (a savepoint inside
// one the caller holds) and is rolled back when any part of it fails.
class DbReminders : public DbBase
{
public:
    QString TableName() const override { return QStringLiteral("Reminders"); }
    bool CreateTable();

    // Brings a Reminders table of an older version to the current columns: _exe, _dateEnd,
    // _ndays, _lastTime (set to now on every row, so the past does not count as missed),
    // _idEvent (set to -1) and the stamps. A column already there is left alone, so running it
    // again changes nothing. Runs before every load of the reminders.
    void Upgrade();

    // Upgrades, then reads every row into `map` under its id. A database error ends the load with
    // the reminders read so far.
    void LoadAll(ReminderMap &map);
    // The rows of an upgraded table in the database file at `path`, which the shared connection
    // has open, read on a connection of its own so that any thread can read. False when the
    // file or the table cannot be read whole; `map` then holds nothing.
    static bool ReadAll(const QString &path, ReminderMap &map);
    // Upgrades, then appends the reminders linked to the event `eventId`, ascending by id.
    void LoadForEvent(int eventId, QList<ReminderRecord> &list);

    // Inserts a reminder whose id is -1 (and sets its id), or updates the row of its id. A new
    // reminder, or one whose lastTime is 0, gets the current time as lastTime. False, with the
    // record unchanged, when nothing was written (also when no row has the id).
    bool Save(ReminderRecord &reminder);
    // Deletes the row with this id; false when there is none.
    bool Delete(int id);
    // Change one column of one row; false for id -1 or when no row has the id.
    bool SetEnabled(int id, int value);
    bool SetFlags(int id, int value);
    bool SetLastTime(int id, qint64 value);
    // Delete every row with one of these ids / linked to one of these events, all or nothing.
    // An empty set deletes nothing and succeeds.
    bool DeleteIds(const std::set<int> &idSet);
    bool DeleteForEvents(const std::set<int> &eventIdSet);
    // Deletes every reminder linked to an event (the events are all going).
    bool DeleteEventLinked();
};

#pragma once

#include <functional>
#include <set>

#include <QList>

#include "db/dbbase.h"
#include "db/eventrecord.h"

// The store of the Events and EventDates tables: their schema, creation and removal, and the
// reading and writing of events with their date rules. Names and categories are stored with the
// apostrophe escape (DbText); every text column holds at most MaxText characters.
class DbFileState;

class DbEvents : public DbBase
{
public:
    // Fills a newly created, empty pair of tables with the holiday catalogue. It runs inside the
    // transaction that creates the tables, on the shared connection.
    using SeedHook = std::function<void()>;

    QString TableName() const override { return QStringLiteral("Events"); }
    // Drops Events and then EventDates.
    virtual bool DropAll();

    // Creates Events and then EventDates and seeds them; false, with nothing created, when either
    // cannot be created.
    bool CreateTable();

    // The program installs the catalogue's seeding at start; empty: new tables stay empty.
    static void SetSeedHook(SeedHook hook);

    // Appends every stored event with its rules, events and rules each in the order of their
    // ids (the order the engine returns the rows in). A database error ends the load quietly
    // with what was read. Does nothing while the connection is closed.
    void LoadAll(QList<EventRecord> &list) const;
    // The same from the database file at `path`, which the shared connection has open and checked,
    // read on a connection of its own, so that any thread can read while the shared connection
    // serves the user interface. False when the file cannot be read; `list` then holds nothing.
    // `state`, when given, is the state of the file the rows were read in (invalid when that
    // cannot be told).
    static bool ReadAll(const QString &path, QList<EventRecord> &list,
                        DbFileState *state = nullptr);
    // Inserts (id -1) or updates one event and all of its rules in one transaction and stamps
    // the row. On success an inserted event gets its new id and every rule its id and eventId;
    // on failure nothing is written and the record is unchanged. Updating an event or rule whose
    // row is gone fails.
    bool Save(EventRecord &event);
    // Deletes these EventDates rows in one transaction; an empty set is a success.
    bool DeleteDates(const std::set<int> &idSet);
    // Deletes these Events rows and every EventDates row that belongs to them, in one
    // transaction; an empty set is a success.
    bool DeleteEvents(const std::set<int> &idSet);

    // The width of the text columns; longer texts are cut when written and when read.
    static constexpr int MaxText = 255;
};

#pragma once

#include <set>

#include "db/dbbase.h"
#include "db/todoitem.h"

// The store of the Todo table. Every write runs in its own transaction (a savepoint inside one
// the caller holds) and is rolled back when any part of it fails.
class DbTodo : public DbBase
{
public:
    QString TableName() const override { return QStringLiteral("Todo"); }
    bool CreateTable();

    // Adds the stamp columns to a table made before they existed, then appends every row to
    // `sequence` in _order order (ties by id). A database error ends the load quietly.
    void LoadAll(TodoSequence &sequence);
    // Inserts an item whose id is -1 (and sets its id), or updates the row of its id. False, with
    // the item unchanged, when nothing was written (also when no row has the id).
    bool Save(TodoItem &item);
    // Changes _order of one row.
    bool SetOrder(int id, int order);
    // Changes _notes and _modified of one row; the notes are stored without the apostrophe escape
    // (they read back the same).
    bool SetNotes(int id, const QString &notes);
    // Deletes every row with one of these ids, all or nothing. An empty set deletes nothing and
    // succeeds.
    bool DeleteIds(const std::set<int> &idSet);
};

#pragma once

#include <functional>

#include "db/dbbase.h"

// The store of the Events and EventDates tables. This file holds their schema, creation and
// removal; reading and writing events build on it.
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
};

#pragma once

#include "db/dbbase.h"

// The store of the Reminders table. This file holds its schema, creation and the column upgrades
// of older files; reading and writing reminders build on it.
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
};

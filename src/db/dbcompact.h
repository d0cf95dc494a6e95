#pragma once

#include <QString>

// Rewrites the database file compactly: the engine writes a compacted copy "temp.xxx" beside it,
// which then takes the file's place. Runs on the user-interface thread and blocks it.
class DbCompact
{
public:
    // The "Compact Database" command without its cursor: closes the shared connection, compacts
    // the database in use and opens the connection again.
    static void CompactDatabase();

    // Compacts the file `name` in `folder`. False after an engine error, which has been shown
    // (its text, an empty caption, OK only); the file is then untouched. The shared connection
    // must be closed; when it is open on this file it is closed first.
    static bool CompactFile(const QString &folder, const QString &name);

    static const QString TempName;
};

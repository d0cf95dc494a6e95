#pragma once

#include <QString>

// Loads the program's event list, reminder schedule and to-do list for a command that runs
// beside the program: the database is opened for reading only and stays open for the notes
// until the shut-down closes it; nothing is ever written. Before the first start, when there is
// no database yet, the event list holds the events a first start would make.
class CalendarReader
{
public:
    // False, with the reason in `error`, when the database at `path` cannot be read.
    static bool Load(const QString &path, QString &error);
};

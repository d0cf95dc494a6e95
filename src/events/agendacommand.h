#pragma once

#include <QString>
#include <QStringList>

#include "app/caldate.h"

class QIODevice;

// "tovalo --agenda FROM [TO] [--json]": prints the user's calendar for a range of days and exits.
// It runs on the program's lists as CalendarReader loads them, beside the running program or
// from a script: it asks nothing and writes nothing anywhere but to `out` and `err`.
class AgendaCommand
{
public:
    static constexpr char Switch[] = "agenda";

    // The dates and the flag as the command line gave them; the process's exit code: 0, or 2 for
    // a wrong command line. Messages go to `err`; everything is UTF-8.
    static int Run(const QStringList &arguments, bool json, QIODevice &out, QIODevice &err);

    // A real day written "YYYY-MM-DD".
    static bool ParseDate(const QString &text, CalDate &date);

    static constexpr int ExitUsage = 2;
};

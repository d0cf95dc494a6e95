#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// "tovalo --import-ics FILE": adds the events of an iCalendar file to the calendar, asking
// nothing, and prints what was imported and what could not be held. Unlike the other commands
// without a window it writes: it reopens the database for writing, so it refuses while a copy
// of the program runs (that copy would not see the new events and could write over them).
class IcalImportCommand
{
public:
    static constexpr char Switch[] = "import-ics";

    // `arguments` are the parameters after the switch (the file). The database must be open (for
    // reading, as CalendarReader leaves it); an empty OpenPath() means there is none yet. The
    // summary goes to `out`, failures to `err`, UTF-8.
    static int Run(const QStringList &arguments, bool otherCopyRunning, QIODevice &out,
                   QIODevice &err);

    static constexpr int ExitFailed = 1;
    static constexpr int ExitUsage = 2;
};

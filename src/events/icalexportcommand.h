#pragma once

#include <QString>
#include <QStringList>

#include "events/icalexport.h"

class QIODevice;

// "tovalo --export-ics FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD]": writes the enabled events,
// the to-do list and the day notes of the range as an iCalendar file and exits. Like the agenda it
// runs on the lists as CalendarReader loads them and asks nothing. Without --from the file begins
// in 1900, so it holds every event the user has; without --to, days that no RRULE can say (Easter
// offsets) are listed for 30 years after the current one.
class IcalExportCommand
{
public:
    static constexpr char Switch[] = "export-ics";

    // `arguments` are the parameters after the switch (the file); `from` and `to` as given, or
    // empty. The exit code: 0, ExitWrite when the file cannot be written, ExitUsage for a wrong
    // command line. Messages go to `err`, UTF-8.
    static int Run(const QStringList &arguments, const QString &from, const QString &to,
                   QIODevice &err);

    // The whole calendar as the program holds it, from FirstYear to YearsAhead after the current
    // year (the range the command takes without --from and --to).
    static IcalExport::Range WholeRange();
    // Writes the program's events, to-do list and the range's day notes to `path`, whole through
    // a temporary file or not at all. False, with the reason in `error`.
    static bool Write(const QString &path, const IcalExport::Range &range, QString &error);

    static constexpr int ExitWrite = 1;
    static constexpr int ExitUsage = 2;
    static constexpr int FirstYear = 1900;
    static constexpr int YearsAhead = 30;
};

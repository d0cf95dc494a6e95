#pragma once

#include <QString>

#include "events/icalimport.h"

// An iCalendar file taken into the calendar: read and checked first (nothing is written for a
// file refused as a whole), then stored in one transaction, and the outcome put in one text
// for the user. Shared by the command line and the running program.
class IcalFileImport
{
public:
    struct Outcome
    {
        bool imported = false;
        // The summary when imported, else what went wrong (naming the file).
        QString text;
    };

    // Reads and checks the file against the UIDs imported before. False, with `outcome` saying
    // why, when the file cannot be read or is refused. The database is only read.
    static bool Prepare(const QString &path, IcalImport::Result &result, Outcome &outcome);
    // Stores what Prepare read; the database must be open for writing. The program's lists are
    // not reloaded here.
    static Outcome Store(IcalImport::Result &result, const QString &path);
    // Prepare and Store.
    static Outcome Import(const QString &path);

    // What was imported, what was skipped and everything not held as the file says.
    static QString Summary(const IcalImport::Result &result, const QString &path);
};

#pragma once

#include <QString>

#include "events/icalfileimport.h"

class QWidget;

// The Events menu's iCalendar items and the import of a file handed to the running program
// (a file opened from the desktop, or "tovalo --import-ics" beside this copy). An import runs
// in one transaction, then the program's lists are read again as after any event edit.
class IcalCommands
{
public:
    // "Import iCalendar...": asks for the file, imports it, shows the summary.
    static void ImportFromMenu(QWidget *parent);
    // "Export iCalendar...": asks for the file and writes the whole calendar to it.
    static void ExportFromMenu(QWidget *parent);
    // A file given to the program: asks whether to import it, then imports and shows the summary.
    static void OfferImport(const QString &path);
    // Imports the file and brings the lists, the calendar and the to-do list up to date; shows
    // nothing.
    static IcalFileImport::Outcome ImportAndReload(const QString &path);
    // The summary, or what went wrong, in a message box.
    static void ShowOutcome(const IcalFileImport::Outcome &outcome);

    static QString OfferText(const QString &path);
};

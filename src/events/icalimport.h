#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "db/eventrecord.h"
#include "db/todoitem.h"

// Reads the VEVENTs of an iCalendar (RFC 5545) document into events. A VEVENT's RRULE becomes
// the date rules that say it (every N days, weekday masks every N weeks, a day or the Nth or last
// weekday of chosen months, a yearly day or weekday every N years, UNTIL and COUNT as the end);
// X-TOVALO-RULE, written by IcalExport, gives back the stored rule exactly. A rule that maps to
// none is listed day by day for a few years, each RDATE is a one-time rule, and the event of a
// timed VEVENT is named with its local start time ("09:30 Dentist"), since events here are days.
// Whatever cannot be held is named in the notes; nothing is dropped without a note.
class IcalImport
{
public:
    struct Result
    {
        // Empty when the document was read; else why it was refused as a whole.
        QString error;
        QList<EventRecord> events;
        // The VTODOs, in the order they take at the end of the to-do list.
        TodoSequence todos;
        // The UIDs of the VEVENTs and VTODOs read, to be remembered so a second import skips them.
        QStringList uids;
        int alreadyImported = 0;
        // One line for each thing held only in part or left out.
        QStringList notes;
    };

    // `known` are the UIDs imported before.
    static Result Read(const QByteArray &document, const QSet<QString> &known);

    // Stores the events and remembers their UIDs, all in one transaction on the shared
    // connection: on failure nothing is written and `error` says why.
    static bool Save(Result &result, QString &error);
    // The UIDs remembered by Save().
    static QSet<QString> KnownUids();

    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;
    // A rule that maps to none is listed day by day over this many years, at most MaxDays days.
    static constexpr int ListedYears = 10;
    static constexpr int MaxDays = 400;
    // A COUNT is turned into the day of its last occurrence up to this count.
    static constexpr int MaxCount = 10000;
};

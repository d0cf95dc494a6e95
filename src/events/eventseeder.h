#pragma once

#include <QList>
#include <QString>

#include "db/eventrecord.h"

// The events a new Events table starts with: the holiday catalogue, merged with the events file
// of an earlier installation when one is found, given icons by name.
class EventSeeder
{
public:
    // Makes the events store seed every Events table it creates. Called before the database is
    // opened at start-up.
    static void Install();

    // Builds the starting events and writes them in one transaction. Nothing is written while
    // the connection is closed (false); a failed write leaves nothing behind (false).
    static bool SeedEvents();
    // The events SeedEvents() writes, from the catalogue and the file at `earlierFile` (no file
    // there: the whole catalogue).
    static QList<EventRecord> StartingEvents(const QString &earlierFile);

    // Where an earlier installation left its events: "events.dat" in the program folder of a
    // portable installation, else "events-old.dat" in the per-user "Tovalo Calendar" folder.
    static QString EarlierEventsFile();

    // Folds events of equal names (without regard to case) into the last of them: its rules
    // are its own followed by those of its namesakes, nearest first. Only the last keeps its
    // place; the others are removed.
    static void MergeIntoLast(QList<EventRecord> &events);
};

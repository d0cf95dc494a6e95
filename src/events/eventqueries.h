#pragma once

#include <QList>
#include <QString>

#include "app/caldate.h"
#include "db/eventrecord.h"

// Queries on the list of all events, in the order the list holds them.
class EventQueries
{
public:
    // Appends a copy of each event occurring on the day to out (when given) and returns the
    // name of the first; without out it stops at the first match. Empty when none.
    static QString EventsOn(const QList<EventRecord> &events, const CalDate &day,
                            bool includeDisabled, QList<EventRecord> *out = nullptr);
    // The theme of the first enabled event on the day that has one; empty when none.
    static QString ThemeFor(const QList<EventRecord> &events, const CalDate &day);
    static bool FindEvent(const QList<EventRecord> &events, int id, EventRecord &out);
    // Like EventRules::NextOccurrence, but false for an unknown or disabled event.
    static bool NextOccurrenceOf(const QList<EventRecord> &events, int eventId, const CalDate &from,
                                 CalDate &next);
};

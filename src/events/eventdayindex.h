#pragma once

#include <map>
#include <utility>
#include <vector>

#include <QList>
#include <QString>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "events/eventdatecode.h"

// The events of a list with their rules read once, and for each month asked about the events
// of each of its days, so that the questions asked for every day cell neither read every rule
// of every event again nor test every event on every day. Answers in the list's order, as
// EventQueries does.
//
// It holds a shared copy of the list it was built from. Any change made to that list through
// a non-const access detaches the list from the copy, which is how IsFor() tells a stale index.
class EventDayIndex
{
public:
    explicit EventDayIndex(const QList<EventRecord> &events);

    // Whether the index still describes the list as it stands.
    bool IsFor(const QList<EventRecord> &events) const;

    // As EventQueries::EventsOn and EventQueries::ThemeFor.
    QString EventsOn(const CalDate &day, bool includeDisabled, QList<EventRecord> *out) const;
    QString ThemeFor(const CalDate &day) const;

private:
    // The positions of the events occurring on the day, enabled or not; empty for no real day.
    const std::vector<int> &OnDay(const CalDate &day) const;

    QList<EventRecord> m_events;
    std::vector<EventDateCode> m_codes;
    // Per event: its first rule in m_codes and the number of its rules.
    std::vector<std::pair<int, int>> m_rules;
    // Per month asked about: per day of it, the events occurring.
    mutable std::map<int, std::vector<std::vector<int>>> m_months;
};

#pragma once

#include <set>

#include <QList>

#include "db/eventrecord.h"
#include "events/eventlist.h"

// The copy of all events that the event editor changes before anything is stored. Changes are
// collected here (changed events and reminders are flagged, removed events and rules remembered
// by id) and written together by SaveChanges(). User-interface thread only.
class EventWorkingCopy
{
public:
    // Loads every stored event and sorts them by name.
    EventWorkingCopy();
    // A copy of the given events, sorted by name.
    explicit EventWorkingCopy(QList<EventRecord> events);

    // Stable sort by name compared in lower case (the editor's order).
    void SortByName();

    // With a valid index: replaces the stored copy when `event` differs from it (flagging it
    // changed), and hands over the reminders when `event.remindersChanged` is set; returns the
    // index. Otherwise appends `event`, flagged changed, and returns its index.
    int Put(int index, EventRecord event);
    // Removes the events at these indexes; the ids of stored ones are kept for deletion.
    void Remove(const QList<int> &indexes);
    // Removes rules of one event; the ids of stored ones are kept for deletion.
    void RemoveDates(int eventIndex, const QList<int> &ruleIndexes);
    // Writes the changed events and reminders and deletes what was removed. True when all of
    // it was written; what failed stays flagged (or remembered) so that a second call retries
    // it. Reload the program's event list and reminders afterwards: the ids of new rules are
    // set here but the other lists do not know them yet.
    bool SaveChanges();

    const EventList &events() const { return m_events; }
    EventList &events() { return m_events; }
    const std::set<int> &deletedEventIds() const { return m_deletedEventIds; }
    const std::set<int> &deletedDateIds() const { return m_deletedDateIds; }
    // The id the last event inserted by SaveChanges() received; -1 when none was inserted.
    int lastNewId() const { return m_lastNewId; }
    bool changed() const { return m_changed; }

private:
    bool SaveReminders(EventRecord &event);

    EventList m_events;
    std::set<int> m_deletedEventIds;
    std::set<int> m_deletedDateIds;
    int m_lastNewId = -1;
    bool m_changed = false;
};

#include "eventworkingcopy.h"

#include <algorithm>

#include "db/dbevents.h"
#include "db/sqltransaction.h"
#include "events/eventreminderwrites.h"

namespace {

// The fields the Events and EventDates rows hold; the bookkeeping fields are not compared.
bool SameStoredFields(const EventRecord &a, const EventRecord &b)
{
    return a.id == b.id && a.enabled == b.enabled && a.name == b.name && a.category == b.category &&
           a.icon == b.icon && a.theme == b.theme && a.dates == b.dates;
}

// Valid indexes, each once, highest first, so that removing one never moves the next.
QList<int> HighestFirst(const QList<int> &indexes, qsizetype count)
{
    QList<int> valid;
    for (const int index : indexes) {
        if (index >= 0 && index < count && !valid.contains(index))
            valid.append(index);
    }
    std::sort(valid.begin(), valid.end(), std::greater<int>());
    return valid;
}

} // namespace

EventWorkingCopy::EventWorkingCopy()
{
    m_events.Load();
    SortByName();
}

EventWorkingCopy::EventWorkingCopy(QList<EventRecord> events)
{
    m_events.Events() = std::move(events);
    SortByName();
}

void EventWorkingCopy::SortByName()
{
    QList<EventRecord> &list = m_events.Events();
    std::stable_sort(list.begin(), list.end(), [](const EventRecord &a, const EventRecord &b) {
        return a.name.toLower() < b.name.toLower();
    });
}

int EventWorkingCopy::Put(int index, EventRecord event)
{
    m_changed = true;
    QList<EventRecord> &list = m_events.Events();
    if (!m_events.IsValidIndex(index)) {
        event.changed = 1;
        list.append(std::move(event));
        return m_events.Count() - 1;
    }
    EventRecord &stored = list[index];
    if (!SameStoredFields(stored, event)) {
        // Reminders edited earlier stay unless this call brings newer ones.
        QList<ReminderRecord> reminders = std::move(stored.reminders);
        const int remindersChanged = stored.remindersChanged;
        stored = event;
        stored.changed = 1;
        stored.reminders = std::move(reminders);
        stored.remindersChanged = remindersChanged;
    }
    if (event.remindersChanged) {
        stored.reminders = std::move(event.reminders);
        stored.remindersChanged = 1;
    }
    return index;
}

void EventWorkingCopy::Remove(const QList<int> &indexes)
{
    QList<EventRecord> &list = m_events.Events();
    for (const int index : HighestFirst(indexes, list.size())) {
        // An event that was never stored has nothing to delete. Its id of -1 must not reach the
        // deletion either: the reminders of event -1 are all reminders linked to no event.
        if (list.at(index).id >= 0)
            m_deletedEventIds.insert(list.at(index).id);
        list.removeAt(index);
    }
    m_changed = true;
}

void EventWorkingCopy::RemoveDates(int eventIndex, const QList<int> &ruleIndexes)
{
    if (!m_events.IsValidIndex(eventIndex))
        return;
    QList<EventDateRecord> &dates = m_events.Events()[eventIndex].dates;
    for (const int index : HighestFirst(ruleIndexes, dates.size())) {
        if (dates.at(index).id >= 0)
            m_deletedDateIds.insert(dates.at(index).id);
        dates.removeAt(index);
    }
    m_changed = true;
}

bool EventWorkingCopy::SaveReminders(EventRecord &event)
{
    bool ok = true;
    QList<ReminderRecord> kept;
    for (ReminderRecord &reminder : event.reminders) {
        reminder.eventId = event.id;
        if (reminder.editState == EventReminderWrites::DeletedState) {
            // One that was never stored is simply dropped.
            if (reminder.id > 0 && !EventReminderWrites::Delete(reminder.id)) {
                ok = false;
                kept.append(reminder);
            }
            continue;
        }
        if (!EventReminderWrites::Save(reminder))
            ok = false;
        kept.append(reminder);
    }
    event.reminders = std::move(kept);
    return ok;
}

bool EventWorkingCopy::SaveChanges()
{
    if (!m_changed)
        return true;
    DbEvents store;
    // One transaction, so that a crash or a kill in the middle never stores an event with only
    // some of its rules or reminders changed. Each write below keeps its own savepoint, so what
    // fails is left out while the rest is kept; a failed commit keeps nothing, and the copy
    // goes back to what it was, flags and all.
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    const QList<EventRecord> before = m_events.Events();
    const std::set<int> deletedEventsBefore = m_deletedEventIds;
    const std::set<int> deletedDatesBefore = m_deletedDateIds;
    bool ok = true;
    m_lastNewId = -1;
    for (EventRecord &event : m_events.Events()) {
        if (event.changed) {
            const bool isNew = event.id == -1;
            if (store.Save(event)) {
                event.changed = 0;
                if (isNew)
                    m_lastNewId = event.id;
            } else {
                ok = false;
            }
        }
        // The reminders of an event that could not be stored would lose their link to it.
        if (event.remindersChanged && event.id != -1) {
            if (SaveReminders(event))
                event.remindersChanged = 0;
            else
                ok = false;
        }
    }

    if (!m_deletedEventIds.empty()) {
        if (EventReminderWrites::DeleteForEvents(m_deletedEventIds) &&
            store.DeleteEvents(m_deletedEventIds))
            m_deletedEventIds.clear();
        else
            ok = false;
    }
    if (store.DeleteDates(m_deletedDateIds))
        m_deletedDateIds.clear();
    else
        ok = false;

    if (!transaction.commit()) {
        m_events.Events() = before;
        m_deletedEventIds = deletedEventsBefore;
        m_deletedDateIds = deletedDatesBefore;
        m_lastNewId = -1;
        return false;
    }
    m_changed = !ok;
    return ok;
}

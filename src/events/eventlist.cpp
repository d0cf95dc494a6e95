/*
 * Keeps the program's event list and loads it either directly through DbEvents or on a worker
 * thread. The worker prefers an EventSnapshot that matches the file's DbFileState. Each instance()
 * call runs Settle, which waits for a pending load and takes over its events, index and state.
 * KeepSnapshot writes the rows read as a snapshot on another worker, and RefreshSnapshot rewrites
 * it when the file has changed. Day queries go through a cached EventDayIndex, and id queries scan
 * the list through EventQueries.
 */
#include "eventlist.h"

#include <memory>
#include <utility>

#include "db/dbevents.h"
#include "db/eventsnapshot.h"
#include "events/eventdayindex.h"
#include "events/eventqueries.h"

namespace {

std::unique_ptr<EventList> &Holder()
{
    static std::unique_ptr<EventList> list;
    return list;
}

} // namespace

EventList &EventList::instance()
{
    std::unique_ptr<EventList> &list = Holder();
    // Created lazily, so after Destroy a later call would create a fresh, empty list.
    if (!list)
        list = std::make_unique<EventList>();
    list->Settle();
    return *list;
}

void EventList::Destroy()
{
    Holder().reset();
}

void EventList::Load()
{
    // A load still running is superseded: its events are not wanted any more.
    m_loading = {};
    m_events.clear();
    DbEvents().LoadAll(m_events);
}

void EventList::LoadInBackground(const QString &path)
{
    m_path = path;
    // The lambda captures only the path and builds everything it returns, so the worker reads no
    // member of the list.
    m_loading = std::async(std::launch::async, [path] {
                    Loaded loaded;
                    const DbFileState state = DbFileState::Of(path);
                    if (EventSnapshot().Read(path, state, loaded.events)) {
                        loaded.read = true;
                        loaded.fromSnapshot = true;
                        loaded.state = state;
                    } else {
                        loaded.read = DbEvents::ReadAll(path, loaded.events, &loaded.state);
                    }
                    // Reading the rules for the index is half the work of the first month's
                    // queries.
                    if (loaded.read)
                        loaded.index = std::make_shared<const EventDayIndex>(loaded.events);
                    return loaded;
                }).share();
}

void EventList::Settle()
{
    if (!m_loading.valid())
        return;
    // A copy of the list made while it loaded shares the load and takes the same events.
    const std::shared_future<Loaded> loading = std::exchange(m_loading, {});
    // get() blocks until the worker has finished. The exchange leaves m_loading invalid, so later
    // calls return at once.
    const Loaded &loaded = loading.get();
    // A failed read falls back to Load, which reads the events through DbEvents on this thread.
    if (!loaded.read) {
        Load();
        return;
    }
    m_events = loaded.events;
    m_index = loaded.index;
    m_fromSnapshot = loaded.fromSnapshot;
    // Only rows read from the database are kept for KeepSnapshot. A load from a snapshot records
    // its state as already kept.
    if (loaded.fromSnapshot) {
        m_keptState = loaded.state;
    } else {
        m_readState = loaded.state;
        m_readEvents = loaded.events;
    }
}

void EventList::KeepSnapshot()
{
    // There is nothing to keep unless rows were read and no write has started. Since m_readState
    // is cleared below, a second call does nothing.
    if (!m_readState.isValid() || m_keeping.valid())
        return;
    m_keeping =
        std::async(std::launch::async, [path = m_path, state = m_readState, events = m_readEvents] {
            EventSnapshot().Write(path, state, events);
        }).share();
    m_keptState = std::exchange(m_readState, {});
    m_readEvents.clear();
}

void EventList::RefreshSnapshot()
{
    // Waits for KeepSnapshot's write so that m_keptState matches what is on disk before the
    // comparison.
    if (m_keeping.valid())
        m_keeping.wait();
    if (m_path.isEmpty())
        return;
    const DbFileState now = DbFileState::Of(m_path);
    // Rewrites only when the file's current state differs from the kept one. m_keptState changes
    // only after a successful write.
    if (!now.isValid() || now == m_keptState)
        return;
    QList<EventRecord> events;
    DbFileState state;
    if (DbEvents::ReadAll(m_path, events, &state) && state.isValid() &&
        EventSnapshot().Write(m_path, state, events))
        m_keptState = state;
}

bool EventList::SameName(const QString &a, const QString &b)
{
    return a.toLower() == b.toLower();
}

int EventList::IndexOfName(const QString &name) const
{
    const QString wanted = name.toLower();
    for (int i = 0; i < Count(); ++i) {
        if (m_events.at(i).name.toLower() == wanted)
            return i;
    }
    return -1;
}

const EventDayIndex &EventList::Index() const
{
    // The index built by the background load is reused while IsFor still holds. A detached list is
    // re-indexed on the next day query.
    if (!m_index || !m_index->IsFor(m_events))
        m_index = std::make_shared<const EventDayIndex>(m_events);
    return *m_index;
}

QString EventList::EventsOn(const CalDate &day, bool includeDisabled, QList<EventRecord> *out) const
{
    return Index().EventsOn(day, includeDisabled, out);
}

QString EventList::ThemeFor(const CalDate &day) const
{
    return Index().ThemeFor(day);
}

bool EventList::FindEvent(int id, EventRecord &out) const
{
    return EventQueries::FindEvent(m_events, id, out);
}

bool EventList::NextOccurrenceOf(int eventId, const CalDate &from, CalDate &next) const
{
    return EventQueries::NextOccurrenceOf(m_events, eventId, from, next);
}

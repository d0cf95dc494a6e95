#include "eventlist.h"

#include <memory>

#include "db/dbevents.h"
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
    if (!list)
        list = std::make_unique<EventList>();
    return *list;
}

void EventList::Destroy()
{
    Holder().reset();
}

void EventList::Load()
{
    m_events.clear();
    DbEvents().LoadAll(m_events);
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

QString EventList::EventsOn(const CalDate &day, bool includeDisabled, QList<EventRecord> *out) const
{
    return EventQueries::EventsOn(m_events, day, includeDisabled, out);
}

QString EventList::ThemeFor(const CalDate &day) const
{
    return EventQueries::ThemeFor(m_events, day);
}

bool EventList::FindEvent(int id, EventRecord &out) const
{
    return EventQueries::FindEvent(m_events, id, out);
}

bool EventList::NextOccurrenceOf(int eventId, const CalDate &from, CalDate &next) const
{
    return EventQueries::NextOccurrenceOf(m_events, eventId, from, next);
}

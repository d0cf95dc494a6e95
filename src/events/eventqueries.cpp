/*
 * Answers day and id questions by scanning a list of events from its start, so the first match in
 * list order decides. Whether an event occurs on a day is left to EventRules.
 */
#include "events/eventqueries.h"

#include "events/eventrules.h"

QString EventQueries::EventsOn(const QList<EventRecord> &events, const CalDate &day,
                               bool includeDisabled, QList<EventRecord> *out)
{
    QString first;
    bool any = false;
    for (const EventRecord &event : events) {
        if (!EventRules::EventOccursOn(event, day, includeDisabled))
            continue;
        // first keeps the first match's name, while later matches are still appended to out.
        if (!any)
            first = event.name;
        any = true;
        if (out == nullptr)
            break;
        out->append(event);
    }
    return first;
}

QString EventQueries::ThemeFor(const QList<EventRecord> &events, const CalDate &day)
{
    for (const EventRecord &event : events) {
        if (!event.theme.isEmpty() && EventRules::EventOccursOn(event, day, false))
            return event.theme;
    }
    return QString();
}

bool EventQueries::FindEvent(const QList<EventRecord> &events, int id, EventRecord &out)
{
    for (const EventRecord &event : events) {
        if (event.id == id) {
            out = event;
            return true;
        }
    }
    return false;
}

bool EventQueries::NextOccurrenceOf(const QList<EventRecord> &events, int eventId,
                                    const CalDate &from, CalDate &next)
{
    // next is reset first, so it is left unset whenever false is returned.
    next = CalDate();
    for (const EventRecord &event : events) {
        if (event.id != eventId)
            continue;
        // Only the first event with the id is looked at; if it is disabled, the search ends with
        // false.
        if (event.enabled == 0)
            return false;
        return EventRules::NextOccurrence(event, from, next);
    }
    return false;
}

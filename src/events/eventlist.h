#pragma once

#include <future>
#include <memory>

#include <QList>
#include <QString>

#include "app/caldate.h"
#include "db/dbfilestate.h"
#include "db/eventrecord.h"

class EventDayIndex;

// An ordered list of events as the store loads them. The program keeps one (instance()), which
// the calendar, the theme selection and the reminders ask; the event editor's working copy
// holds another. The order is the order of the events' ids, the order the store returns them
// in, and the queries answer in that order. User-interface thread only.
class EventList
{
public:
    // The program's list: created (empty) on first use, destroyed by Destroy() at shut-down.
    static EventList &instance();
    static void Destroy();

    // Empties the list and fills it with every stored event.
    void Load();
    // Load() on a worker thread, from the database file at `path` on a connection of the
    // worker's own, so that the start-up builds its windows meanwhile. The program's list waits
    // for it on its first use through instance(); when the file cannot be read there, the list
    // is loaded as Load() does. When the file is in the state a snapshot of its events was
    // kept for (EventSnapshot), the worker takes the snapshot instead of reading the rows.
    void LoadInBackground(const QString &path);
    // Whether the background load took its events from a snapshot.
    bool LoadedFromSnapshot() const { return m_fromSnapshot; }
    // Keeps the events the background load read from the rows as a snapshot for the next
    // start, on a worker. Once the program's window is shown.
    void KeepSnapshot();
    // When the file changed since the snapshot was kept or taken, reads it afresh and keeps
    // that, so that the next start finds a current one. At the end of the program.
    void RefreshSnapshot();
    // The index of the first event named `name`, without regard to case; -1 when none.
    int IndexOfName(const QString &name) const;
    // Whether two event names are the same, without regard to case.
    static bool SameName(const QString &a, const QString &b);

    const QList<EventRecord> &Events() const { return m_events; }
    QList<EventRecord> &Events() { return m_events; }
    int Count() const { return static_cast<int>(m_events.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    const EventRecord &At(int index) const { return m_events.at(index); }

    // The queries of EventQueries on this list.
    QString EventsOn(const CalDate &day, bool includeDisabled,
                     QList<EventRecord> *out = nullptr) const;
    QString ThemeFor(const CalDate &day) const;
    bool FindEvent(int id, EventRecord &out) const;
    bool NextOccurrenceOf(int eventId, const CalDate &from, CalDate &next) const;

private:
    struct Loaded
    {
        bool read = false;
        bool fromSnapshot = false;
        DbFileState state; // the file's, when the events stand for it
        QList<EventRecord> events;
        std::shared_ptr<const EventDayIndex> index;
    };
    // Takes over the background load's events, waiting for them if need be.
    void Settle();

    // Built on the first day query after a change; a change through Events() makes it stale.
    const EventDayIndex &Index() const;

    QList<EventRecord> m_events;
    mutable std::shared_ptr<const EventDayIndex> m_index;
    std::shared_future<Loaded> m_loading;

    // The background load's file, and what it read there for the snapshot.
    QString m_path;
    DbFileState m_readState;
    QList<EventRecord> m_readEvents;
    bool m_fromSnapshot = false;
    // The state the kept snapshot stands for.
    DbFileState m_keptState;
    std::shared_future<void> m_keeping;
};

#pragma once

#include <array>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/caldate.h"
#include "app/caldatetime.h"
#include "db/eventrecord.h"
#include "db/reminderrecord.h"
#include "events/datetimetext.h"

class DbReminders;

// Every reminder of the database, the queue of the pending ones in the order they fall due, and
// the questions the calendar, the views and the minute check ask of them. The program keeps one
// (instance()). All time comes from the program clock. User-interface thread only.
class ReminderSchedule
{
public:
    // The events that event-linked reminders follow.
    using EventSource = std::function<const QList<EventRecord> &()>;

    // The program's schedule: created (empty) on first use, destroyed by Destroy() at shut-down.
    static ReminderSchedule &instance();
    static void Destroy();
    // Installs a schedule of a test's own (nullptr removes it); ownership passes here.
    static void setInstanceForTests(std::unique_ptr<ReminderSchedule> schedule);

    // Without a source the schedule asks the program's event list.
    explicit ReminderSchedule(EventSource events = {});
    ~ReminderSchedule();
    ReminderSchedule(const ReminderSchedule &) = delete;
    ReminderSchedule &operator=(const ReminderSchedule &) = delete;

    // Reads every reminder from the database and rebuilds the queue; one-time reminders whose
    // time has passed are deleted from the database and kept in Expired() for the next
    // CheckMissed. Does nothing while the database is not open.
    void Reload();
    // Reload() deferred to the first use of instance(): the reminders' next times depend on the
    // events, which the start-up reads meanwhile on a worker.
    void ReloadOnFirstUse() { m_reloadDue = true; }
    // ReloadOnFirstUse(), with the rows read meanwhile on a worker from the database file at
    // `path` (the table is brought up to date first); the reload reads them itself when the
    // worker could not.
    void LoadInBackground(const QString &path);
    // Fills target with copies carrying their next time, soonest first, those without one last.
    // With stepPastLastCheck and the clock still in the minute of the last check, the times are
    // computed from the next minute, so that nothing alerted in this minute comes back. One-time
    // reminders whose time has passed are left out (their ids go to expiredIds when given).
    void Rebuild(QList<ReminderRecord> &target, bool stepPastLastCheck, bool enabledOnly,
                 std::set<int> *expiredIds = nullptr);
    // Takes the first pending reminder out when its minute has come: true when it is due now;
    // false when nothing is due yet, or when the first one was a minute or more late, which is
    // dropped without an alert (CheckMissed finds it again later).
    bool NextDue(ReminderRecord &out);

    // Stores a new reminder (enabled, whatever it said) and sets its id. False, with nothing
    // changed, when the database did not take it.
    bool Add(ReminderRecord &reminder);
    // Stores a changed reminder; false, with nothing changed, when the database did not take it.
    bool Update(ReminderRecord &reminder);
    // False when there is no such reminder or the database kept it.
    bool Delete(int id);
    bool SetEnabled(int id, int value);
    // Records an alert time on the record, in the schedule and in the database. The first two
    // always happen; the result says whether the database took it.
    bool MarkFired(ReminderRecord &reminder, qint64 when);
    // The clock moved other than by the passing of time (a suspend, a new zone, the clock set by
    // hand): the queue is computed anew for now. What fell due in a gap is left to CheckMissed.
    void ClockChanged();
    // Appends the enabled reminders that fell due after their last alert and before now, and
    // records now as their last alert; then those of Expired(), which empties.
    void CheckMissed(QList<ReminderRecord> &out);

    bool Get(int id, ReminderRecord &out) const;
    // Appends the reminders of one event (every reminder for -1), ascending by id.
    bool ForEvent(int eventId, QList<ReminderRecord> &out) const;
    // Appends the ids of the reminders shown on the day, by time of day, then by id.
    bool RemindersOn(const CalDate &day, bool includeDisabled, QList<int> &outIds) const;
    // Appends "time - text" for the enabled reminders marked for the calendar, in that order.
    bool ReminderLinesOn(const CalDate &day, QStringList &outLines) const;
    // Among the reminders marked for the calendar, or all with includeHidden.
    bool HasRemindersOn(const CalDate &day, bool includeDisabled, bool includeHidden) const;
    // Every reminder with its next time, enabled or not, apart from past one-time reminders.
    void ListAll(QList<ReminderRecord> &out);
    // The text of the first pending reminder when it falls due within 24 hours, and the time
    // left ("1h 30m", or "11h+" from 10 hours on when compact); empty otherwise.
    QString NextReminder(QString &outTimeLeft, bool compact) const;

    const ReminderMap &All() const { return m_all; }
    const QList<ReminderRecord> &Pending() const { return m_pending; }
    const QList<ReminderRecord> &Expired() const { return m_expired; }
    CalDateTime LastRebuild() const { return m_lastRebuild; }
    CalDateTime LastCheck() const { return m_lastCheck; }

private:
    const QList<EventRecord> &Events() const { return m_events(); }
    // The store, once the database is open; nullptr before.
    DbReminders *Store();
    void RebuildPending();
    // Whether a copy computed from its last alert falls due after it and before now.
    bool WasMissed(ReminderRecord &copy, const CalDateTime &now) const;
    QList<const ReminderRecord *> ShownOn(const CalDate &day, bool includeDisabled,
                                          bool calendarOnly) const;
    // Remembers an occurrence that was alerted or offered, so no clock move brings it back.
    void RecordGiven(const ReminderRecord &reminder);
    // Where the queue's next time of a reminder is searched from: `from`, or just past the minute
    // of its last alert when that is this minute, or past the last occurrence given in this run
    // when the clock went back before it.
    CalDateTime QueueFrom(const ReminderRecord &reminder, const CalDateTime &from,
                          const CalDateTime &now) const;

    // The reminders shown on each day of a month, as ShownOn answers, kept until a reminder or
    // the events change (the list detaches from m_shownEvents then) or today moves on.
    struct ShownKey
    {
        int year = 0;
        int month = 0;
        bool includeDisabled = false;
        bool calendarOnly = false;
        CalDate today;
        auto operator<=>(const ShownKey &) const = default;
    };
    struct ShownMonth
    {
        std::array<QList<const ReminderRecord *>, 31> days;
        // The calendar's lines of each day and of each reminder, made on first use, in the
        // clock style they were made in.
        std::array<std::optional<QStringList>, 31> lines;
        QHash<const ReminderRecord *, QString> lineOf;
        std::optional<DateTimeText::ClockStyle> linesStyle;
    };
    ShownMonth &ShownIn(const ShownKey &key) const;
    void ForgetShown();

    EventSource m_events;
    mutable std::map<ShownKey, ShownMonth> m_shown;
    mutable QList<EventRecord> m_shownEvents;
    std::unique_ptr<DbReminders> m_store;
    bool m_reloadDue = false;
    // The rows the background load read; none when it could not.
    std::future<std::optional<ReminderMap>> m_loading;
    ReminderMap m_all;
    QList<ReminderRecord> m_pending;
    CalDateTime m_lastRebuild;
    CalDateTime m_lastCheck;
    QList<ReminderRecord> m_expired;
    std::map<int, CalDateTime> m_given;
};

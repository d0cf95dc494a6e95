#include "events/reminderschedule.h"

#include <algorithm>

#include "app/clock.h"
#include "db/dbbase.h"
#include "db/dbreminders.h"
#include "events/datetimetext.h"
#include "events/eventlist.h"
#include "events/reminderrules.h"

namespace {

// No kind recurs within less than a day, so a rebuild every twelve hours brings every recurring
// reminder back into the queue before its next alert.
constexpr qint64 kRebuildAfterSeconds = 43200;
// An entry is handed out only in its own minute: at most a second or two early (the check runs
// one second past the minute) and never a minute late.
constexpr qint64 kDueBeforeSeconds = 2;
constexpr qint64 kLateLimitSeconds = -20;
constexpr qint64 kDaySeconds = 86400;

std::unique_ptr<ReminderSchedule> &Holder()
{
    static std::unique_ptr<ReminderSchedule> schedule;
    return schedule;
}

const QList<EventRecord> &ProgramEvents()
{
    return EventList::instance().Events();
}

// Soonest first; entries without a next time after all others; equal times keep their order.
void SortByNextTime(QList<ReminderRecord> &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const ReminderRecord &a, const ReminderRecord &b) {
                         if (a.nextTime.IsNone() || b.nextTime.IsNone())
                             return !a.nextTime.IsNone() && b.nextTime.IsNone();
                         return a.nextTime < b.nextTime;
                     });
}

qint64 NowSeconds()
{
    return Clock::instance().secondsSinceEpoch();
}

} // namespace

ReminderSchedule &ReminderSchedule::instance()
{
    std::unique_ptr<ReminderSchedule> &schedule = Holder();
    if (!schedule)
        schedule = std::make_unique<ReminderSchedule>();
    if (schedule->m_reloadDue)
        schedule->Reload();
    return *schedule;
}

void ReminderSchedule::Destroy()
{
    Holder().reset();
}

void ReminderSchedule::setInstanceForTests(std::unique_ptr<ReminderSchedule> schedule)
{
    Holder() = std::move(schedule);
}

ReminderSchedule::ReminderSchedule(EventSource events)
    : m_events(events ? std::move(events) : EventSource(ProgramEvents))
{}

ReminderSchedule::~ReminderSchedule() = default;

DbReminders *ReminderSchedule::Store()
{
    // Constructing a store would open the database in use, which is start-up's business.
    if (!m_store && DbBase::IsOpen())
        m_store = std::make_unique<DbReminders>();
    return DbBase::IsOpen() ? m_store.get() : nullptr;
}

void ReminderSchedule::LoadInBackground(const QString &path)
{
    m_reloadDue = true;
    DbReminders *store = Store();
    if (!store)
        return;
    // The worker reads the columns of today's version.
    store->Upgrade();
    m_loading = std::async(std::launch::async, [path]() -> std::optional<ReminderMap> {
        ReminderMap map;
        if (!DbReminders::ReadAll(path, map))
            return std::nullopt;
        return map;
    });
}

void ReminderSchedule::Reload()
{
    m_reloadDue = false;
    DbReminders *store = Store();
    if (!store)
        return;
    ForgetShown();
    m_all.clear();
    std::optional<ReminderMap> read;
    if (m_loading.valid())
        read = m_loading.get();
    if (read)
        m_all = std::move(*read);
    else
        store->LoadAll(m_all);

    std::set<int> expiredIds;
    Rebuild(m_pending, true, true, &expiredIds);
    if (!store->DeleteIds(expiredIds))
        return;
    for (int id : expiredIds) {
        auto it = m_all.find(id);
        if (it == m_all.end())
            continue;
        m_expired.append(it->second);
        m_all.erase(it);
    }
    ForgetShown();
}

void ReminderSchedule::Rebuild(QList<ReminderRecord> &target, bool stepPastLastCheck,
                               bool enabledOnly, std::set<int> *expiredIds)
{
    target.clear();
    const CalDateTime now = CalDateTime::Now();
    const CalDateTime from = (stepPastLastCheck && now == m_lastCheck) ? now.AddMinutes(1) : now;
    for (const auto &[id, reminder] : m_all) {
        if (enabledOnly && reminder.enabled == 0)
            continue;
        ReminderRecord copy = reminder;
        // Only the queue skips what was given; the reminders view shows this minute's times.
        const CalDateTime start = stepPastLastCheck ? QueueFrom(reminder, from, now) : from;
        ReminderRules::ComputeNextTime(copy, start, Events());
        if (ReminderRules::IsOneTime(copy) && !copy.nextTime.IsNone() && copy.nextTime < start) {
            if (expiredIds)
                expiredIds->insert(id);
            continue;
        }
        target.append(copy);
    }
    SortByNextTime(target);
    if (stepPastLastCheck)
        m_lastRebuild = now;
}

void ReminderSchedule::RebuildPending()
{
    Rebuild(m_pending, true, true);
}

CalDateTime ReminderSchedule::QueueFrom(const ReminderRecord &reminder, const CalDateTime &from,
                                        const CalDateTime &now) const
{
    // An alert stored in this very minute was given, maybe by a run that has just ended. Only
    // this minute: a last alert written under a clock since set back must not hold others back.
    if (reminder.lastTime > 0 && CalDateTime::FromEpochSeconds(reminder.lastTime) == now &&
        from == now)
        return now.AddMinutes(1);
    const auto it = m_given.find(reminder.id);
    if (it == m_given.end() || it->second < from)
        return from;
    // A clock set back by a day or more is being corrected: its days count again.
    if (CalDateTime::SecondsBetween(it->second, now) >= kDaySeconds)
        return from;
    return it->second.AddMinutes(1);
}

void ReminderSchedule::RecordGiven(const ReminderRecord &reminder)
{
    if (reminder.nextTime.IsNone())
        return;
    CalDateTime &given = m_given[reminder.id];
    given = std::max(given, reminder.nextTime);
}

void ReminderSchedule::ClockChanged()
{
    RebuildPending();
}

bool ReminderSchedule::NextDue(ReminderRecord &out)
{
    const CalDateTime now = CalDateTime::Now();
    // Also when the clock was set back by more than that: the queue was computed for a later time.
    if (qAbs(CalDateTime::SecondsBetween(now, m_lastRebuild)) > kRebuildAfterSeconds)
        RebuildPending();
    m_lastCheck = now;

    if (m_pending.isEmpty() || m_pending.first().nextTime.IsNone())
        return false;
    const qint64 ahead = CalDateTime::SecondsBetween(m_pending.first().nextTime, now);
    if (ahead >= kDueBeforeSeconds)
        return false;
    out = m_pending.takeFirst();
    if (ahead < kLateLimitSeconds)
        return false;
    RecordGiven(out);
    return true;
}

bool ReminderSchedule::Add(ReminderRecord &reminder)
{
    DbReminders *store = Store();
    ReminderRecord stored = reminder;
    stored.id = -1; // always a new row
    stored.enabled = 1;
    if (!store || !store->Save(stored))
        return false;
    reminder = stored;
    m_all[stored.id] = stored;
    ForgetShown();
    RebuildPending();
    return true;
}

bool ReminderSchedule::Update(ReminderRecord &reminder)
{
    DbReminders *store = Store();
    if (!store || !store->Save(reminder))
        return false;
    m_all[reminder.id] = reminder;
    ForgetShown();
    RebuildPending();
    return true;
}

bool ReminderSchedule::Delete(int id)
{
    DbReminders *store = Store();
    if (m_all.find(id) == m_all.end() || !store)
        return false;
    // A row already gone (deleted through an event meanwhile) counts as deleted.
    if (!store->DeleteIds({id}))
        return false;
    m_all.erase(id);
    ForgetShown();
    RebuildPending();
    return true;
}

bool ReminderSchedule::SetEnabled(int id, int value)
{
    auto it = m_all.find(id);
    if (it == m_all.end())
        return false;
    if (it->second.enabled == value)
        return true;
    DbReminders *store = Store();
    if (!store || !store->SetEnabled(id, value))
        return false;
    it->second.enabled = value;
    ForgetShown();
    RebuildPending();
    return true;
}

bool ReminderSchedule::MarkFired(ReminderRecord &reminder, qint64 when)
{
    reminder.lastTime = when;
    RecordGiven(reminder);
    auto it = m_all.find(reminder.id);
    if (it != m_all.end())
        it->second.lastTime = when;
    DbReminders *store = Store();
    return store && store->SetLastTime(reminder.id, when);
}

bool ReminderSchedule::WasMissed(ReminderRecord &copy, const CalDateTime &now) const
{
    const CalDateTime last = CalDateTime::FromEpochSeconds(copy.lastTime);
    ReminderRules::ComputeNextTime(copy, last.AddMinutes(1), Events());
    if (copy.nextTime.IsNone() || copy.nextTime <= last || copy.nextTime >= now)
        return false;
    // An alert given in this run before the clock moved is not missed, whatever the zone now.
    const auto given = m_given.find(copy.id);
    return given == m_given.end() || copy.nextTime > given->second;
}

void ReminderSchedule::CheckMissed(QList<ReminderRecord> &out)
{
    const CalDateTime now = CalDateTime::Now();
    QList<int> missed;
    for (const auto &[id, reminder] : m_all) {
        if (reminder.enabled == 0)
            continue;
        ReminderRecord copy = reminder;
        if (WasMissed(copy, now)) {
            out.append(copy);
            missed.append(static_cast<int>(out.size()) - 1);
        }
    }
    // Recorded after the pass, so that no record changes while the map is being read.
    const qint64 when = NowSeconds();
    for (int index : missed)
        MarkFired(out[index], when);

    for (const ReminderRecord &reminder : std::as_const(m_expired)) {
        if (reminder.enabled == 0)
            continue;
        ReminderRecord copy = reminder;
        if (WasMissed(copy, now))
            out.append(copy); // its row is gone, so there is nothing to record
    }
    m_expired.clear();
}

bool ReminderSchedule::Get(int id, ReminderRecord &out) const
{
    auto it = m_all.find(id);
    if (it == m_all.end())
        return false;
    out = it->second;
    return true;
}

bool ReminderSchedule::ForEvent(int eventId, QList<ReminderRecord> &out) const
{
    for (const auto &[id, reminder] : m_all) {
        if (eventId == -1 || reminder.eventId == eventId)
            out.append(reminder);
    }
    return true;
}

void ReminderSchedule::ForgetShown()
{
    m_shown.clear();
}

ReminderSchedule::ShownMonth &ReminderSchedule::ShownIn(const ShownKey &key) const
{
    const QList<EventRecord> &events = Events();
    if (events.constData() != m_shownEvents.constData() || events.size() != m_shownEvents.size()) {
        m_shown.clear();
        m_shownEvents = events;
    }
    const auto found = m_shown.find(key);
    if (found != m_shown.end())
        return found->second;
    // A month view asks about three months; the agenda walks on through many.
    if (m_shown.size() >= 24)
        m_shown.clear();
    ShownMonth &month = m_shown[key];
    for (const auto &[id, reminder] : m_all) {
        if (key.calendarOnly && (reminder.flags & ReminderRules::DisplayOnCalendar) == 0)
            continue;
        quint32 days = ReminderRules::DaysShownIn(reminder, key.month, key.year,
                                                  key.includeDisabled, events, key.today);
        for (int d = 0; days != 0; ++d, days >>= 1) {
            if ((days & 1) != 0)
                month.days[size_t(d)].append(&reminder);
        }
    }
    for (QList<const ReminderRecord *> &shown : month.days) {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const ReminderRecord *a, const ReminderRecord *b) {
                             return a->hour * 60 + a->minute < b->hour * 60 + b->minute;
                         });
    }
    return month;
}

QList<const ReminderRecord *> ReminderSchedule::ShownOn(const CalDate &day, bool includeDisabled,
                                                        bool calendarOnly) const
{
    if (!day.IsValid())
        return {};
    const ShownMonth &month =
        ShownIn({day.year, day.month, includeDisabled, calendarOnly, CalDate::Today()});
    return month.days[size_t(day.day - 1)];
}

bool ReminderSchedule::RemindersOn(const CalDate &day, bool includeDisabled,
                                   QList<int> &outIds) const
{
    const QList<const ReminderRecord *> shown = ShownOn(day, includeDisabled, false);
    for (const ReminderRecord *reminder : shown)
        outIds.append(reminder->id);
    return !shown.isEmpty();
}

bool ReminderSchedule::ReminderLinesOn(const CalDate &day, QStringList &outLines) const
{
    if (!day.IsValid())
        return false;
    ShownMonth &month = ShownIn({day.year, day.month, false, true, CalDate::Today()});
    const DateTimeText::ClockStyle style = DateTimeText::ClockStyle::System();
    if (month.linesStyle != style) {
        month.lines.fill(std::nullopt);
        month.lineOf.clear();
        month.linesStyle = style;
    }
    std::optional<QStringList> &lines = month.lines[size_t(day.day - 1)];
    if (!lines) {
        lines.emplace();
        // A daily reminder shows the same line on every day of the month: made once.
        for (const ReminderRecord *reminder : std::as_const(month.days[size_t(day.day - 1)])) {
            QString &line = month.lineOf[reminder];
            if (line.isNull()) {
                line = QStringLiteral("%1 - %2").arg(
                    DateTimeText::TimeOfDayText(reminder->hour, reminder->minute, -1, style),
                    reminder->text);
            }
            lines->append(line);
        }
    }
    outLines.append(*lines);
    return !lines->isEmpty();
}

bool ReminderSchedule::HasRemindersOn(const CalDate &day, bool includeDisabled,
                                      bool includeHidden) const
{
    return !ShownOn(day, includeDisabled, !includeHidden).isEmpty();
}

void ReminderSchedule::ListAll(QList<ReminderRecord> &out)
{
    Rebuild(out, false, false);
}

QString ReminderSchedule::NextReminder(QString &outTimeLeft, bool compact) const
{
    outTimeLeft.clear();
    if (m_pending.isEmpty() || m_pending.first().nextTime.IsNone())
        return QString();
    const ReminderRecord &first = m_pending.first();
    // An entry still waiting for this minute's check counts as due now.
    const qint64 seconds =
        std::max<qint64>(0, CalDateTime::SecondsBetween(first.nextTime, CalDateTime::Now()));
    if (seconds >= kDaySeconds)
        return QString();
    const qint64 hours = seconds / 3600;
    if (compact && hours > 9)
        outTimeLeft = QStringLiteral("%1h+").arg(hours);
    else
        outTimeLeft = QStringLiteral("%1h %2m").arg(hours).arg((seconds / 60) % 60);
    return first.text;
}

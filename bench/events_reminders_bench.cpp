/*
 * Times the reminder schedule's rebuild and its per-day queries over 5,000 reminders stored in a
 * temporary database. Each benchmark builds its own ReminderFixture, which installs a fixed clock,
 * writes the reminders through DbReminders in one transaction and loads them into a
 * ReminderSchedule. If the database cannot be set up, the schedule stays null and the benchmark
 * skips. Destruction reverses the setup: first the schedule, then the database, then the clock.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <QTemporaryDir>

#include "app/caldate.h"
#include "app/clock.h"
#include "db/dbreminders.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"

namespace {

// Thursday 5 March 2009, 10:00 in Berlin, for every run alike, or as many days before it as
// a benchmark sets.
class BenchClock : public Clock
{
public:
    QDateTime nowUtc() const override
    {
        // 9:00 UTC is 10:00 in Berlin in early March, one hour ahead. m_daysBack moves only the
        // day and keeps that hour.
        return QDateTime(QDate(2009, 3, 5).addDays(-m_daysBack), QTime(9, 0), Qt::UTC);
    }
    QTimeZone timeZone() const override { return QTimeZone(QByteArrayLiteral("Europe/Berlin")); }
    void setDaysBack(int days) { m_daysBack = days; }

private:
    int m_daysBack = 0;
};

// Fifty yearly events for the event-linked reminders to follow.
QList<EventRecord> Events()
{
    QList<EventRecord> events;
    for (int i = 0; i < 50; ++i) {
        EventRecord e;
        e.id = i + 1;
        e.enabled = 1;
        e.name = QStringLiteral("Event %1").arg(i);
        EventDateRecord rule;
        rule.eventId = e.id;
        // i % 12 + 1 and i % 28 + 1 keep the month and day in range. For example, i = 30 gives
        // month 7, day 3.
        rule.code = QString::asprintf("%02d%02d0000", i % 12 + 1, i % 28 + 1);
        e.dates.append(rule);
        events.append(e);
    }
    return events;
}

// A schedule holding 5,000 reminders of every kind, a third of them shown on the calendar,
// stored in a temporary database and loaded the way the start-up loads them.
class ReminderFixture
{
public:
    ReminderFixture()
        : m_events(Events())
    {
        // Installed before anything is loaded, so the schedule sees the fixed time from its first
        // Reload.
        Clock::setInstance(&m_clock);
        const QString file = m_dir.filePath(QStringLiteral("bench.kzd"));
        {
            SqlConnection db;
            db.open(file, SqlConnection::OpenMode::Create);
            // A table first, since an empty file is no database to open.
            db.executeScript(QStringLiteral("CREATE TABLE Misc (_name VARCHAR(255), _value TEXT)"));
        }
        // On failure the constructor returns before m_schedule is made, and the benchmarks detect
        // this through a null schedule().
        if (!DbBase::Open(file) || !DbReminders().CreateTable())
            return;
        Fill();
        // The schedule reads events through this callback, which returns m_events by reference.
        // The fixture must therefore outlive the schedule, which is why the destructor resets the
        // schedule first.
        m_schedule = std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; });
        m_schedule->Reload();
    }
    ~ReminderFixture()
    {
        m_schedule.reset();
        DbBase::Close();
        // Clears the global clock, so nothing read later points at m_clock once it is destroyed.
        Clock::setInstance(nullptr);
    }

    ReminderSchedule *schedule() const { return m_schedule.get(); }
    BenchClock &clock() { return m_clock; }

private:
    void Fill()
    {
        // Fixed seed, so every fixture in every run stores the same 5,000 reminders.
        std::mt19937 random(777);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        DbReminders store;
        SqlTransaction batch(DbBase::Connection());
        for (int i = 0; i < 5000; ++i) {
            ReminderRecord r;
            r.id = -1;
            // pick(0, 9) != 0 enables nine reminders in ten; below, pick(0, 2) == 0 puts one in
            // three on the calendar.
            r.enabled = pick(0, 9) != 0 ? 1 : 0;
            r.hour = static_cast<quint8>(pick(0, 23));
            r.minute = static_cast<quint8>(pick(0, 59));
            r.text = QStringLiteral("Reminder %1").arg(i);
            r.flags = pick(0, 2) == 0 ? ReminderRules::DisplayOnCalendar : 0;
            // Seven kinds, chosen evenly, so each kind takes about one seventh of the reminders.
            switch (pick(0, 6)) {
            case 0: // once, in the coming year
                r.recur = ReminderRules::Once;
                // 2009 or 2010, against a clock set in March 2009. Day 1 to 28 exists in every
                // month.
                r.year = 2009 + pick(0, 1);
                r.month = static_cast<quint8>(pick(1, 12));
                r.day = static_cast<quint8>(pick(1, 28));
                break;
            case 1:
                r.recur = ReminderRules::Daily;
                break;
            case 2:
                r.recur = ReminderRules::Weekly;
                r.weekdays = static_cast<quint8>(pick(1, 127));
                break;
            case 3:
                r.recur = ReminderRules::Monthly;
                r.day = static_cast<quint8>(pick(1, 31));
                break;
            case 4:
                r.recur = ReminderRules::Yearly;
                r.month = static_cast<quint8>(pick(1, 12));
                r.day = static_cast<quint8>(pick(1, 29));
                break;
            case 5:
                r.recur = ReminderRules::EveryNDays;
                r.year = 2008;
                r.month = static_cast<quint8>(pick(1, 12));
                r.day = static_cast<quint8>(pick(1, 28));
                r.nDays = pick(1, 30);
                break;
            default:
                r.recur = ReminderRules::EventLinked;
                r.eventId = pick(1, 50);
                // Offsets from -3 to 7 days around one of the 50 events from Events().
                r.nDays = pick(-3, 7);
                break;
            }
            // Each save runs inside the one transaction, which is committed after all 5,000 saves.
            store.Save(r);
        }
        batch.commit();
    }

    // Declared first, so it is destroyed last, after the destructor has already cleared the global
    // instance.
    BenchClock m_clock;
    QTemporaryDir m_dir;
    QList<EventRecord> m_events;
    std::unique_ptr<ReminderSchedule> m_schedule;
};

void BM_ReminderRebuild(benchmark::State &state)
{
    ReminderFixture fixture;
    if (!fixture.schedule()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    QList<ReminderRecord> pending;
    for (auto _ : state) {
        // The same pending list is passed in each round.
        fixture.schedule()->Rebuild(pending, true, true);
        benchmark::DoNotOptimize(pending.size());
    }
    // Reported after the loop: the number of reminders the schedule holds.
    state.counters["reminders"] = double(fixture.schedule()->All().size());
}
BENCHMARK(BM_ReminderRebuild)->Unit(benchmark::kMillisecond);

// One day's reminders, as the day's reminder list and the agenda ask for them.
void BM_RemindersOn(benchmark::State &state)
{
    ReminderFixture fixture;
    if (!fixture.schedule()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    // 16 March 2009 is eleven days after the clock's today.
    const CalDate day{16, 3, 2009};
    for (auto _ : state) {
        QList<int> ids;
        // ids is made afresh each round, so each call starts with an empty list.
        fixture.schedule()->RemindersOn(day, false, ids);
        benchmark::DoNotOptimize(ids.size());
    }
}
BENCHMARK(BM_RemindersOn)->Unit(benchmark::kMicrosecond);

// The lines of the 37 day cells a month view can show.
void BM_ReminderLinesOnMonth(benchmark::State &state)
{
    ReminderFixture fixture;
    if (!fixture.schedule()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    const CalDate first{1, 3, 2009};
    for (auto _ : state) {
        int lines = 0;
        // Cells 0 to 36 run from 1 March to 6 April 2009.
        for (int cell = 0; cell < 37; ++cell) {
            QStringList out;
            fixture.schedule()->ReminderLinesOn(first.AddDays(cell), out);
            lines += int(out.size());
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReminderLinesOnMonth)->Unit(benchmark::kMillisecond);

// The same with another today in every round, so that nothing gathered for one round serves the
// next (today decides which days still show their reminders).
void BM_ReminderLinesOnMonthNewToday(benchmark::State &state)
{
    ReminderFixture fixture;
    if (!fixture.schedule()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    const CalDate first{1, 3, 2009};
    int round = 0;
    for (auto _ : state) {
        // round % 1000 moves today back 0 to 999 days before 5 March 2009 and repeats after 1000
        // rounds.
        fixture.clock().setDaysBack(round++ % 1000);
        int lines = 0;
        for (int cell = 0; cell < 37; ++cell) {
            QStringList out;
            fixture.schedule()->ReminderLinesOn(first.AddDays(cell), out);
            lines += int(out.size());
        }
        benchmark::DoNotOptimize(lines);
    }
    fixture.clock().setDaysBack(0);
}
BENCHMARK(BM_ReminderLinesOnMonthNewToday)->Unit(benchmark::kMillisecond);

} // namespace

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/cachefiles.h"
#include "benchmarkevent.h"
#include "db/dbevents.h"
#include "db/dbfilestate.h"
#include "db/eventsnapshot.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "events/eventlist.h"

namespace {

// EventList::Load over a database of N events, one to three rules each (two rules an event on
// average), the names escaped; 10,000 is the goal's size, the others the growth series.
void BM_EventListLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kzd"));
    {
        // A file with something in it: an empty one is no database to open.
        SqlConnection db;
        db.open(file, SqlConnection::OpenMode::Create);
        db.executeScript(QStringLiteral("CREATE TABLE Misc (_name VARCHAR(255), _value TEXT)"));
    }
    DbEvents::SetSeedHook({});
    if (!DbBase::Open(file) || !DbEvents().CreateTable()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    {
        DbEvents store;
        SqlTransaction batch(DbBase::Connection());
        for (int i = 0; i < state.range(0); ++i) {
            EventRecord event = BenchmarkEvent(i);
            store.Save(event);
        }
        batch.commit();
    }
    EventList list;
    for (auto _ : state) {
        list.Load();
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["events"] = list.Count();
    DbBase::Close();
}
BENCHMARK(BM_EventListLoad)
    ->Arg(10000)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// What a start takes instead of EventListLoad when the database is as a kept snapshot found it:
// the same events, read from the snapshot file.
void BM_EventSnapshotRead(benchmark::State &state)
{
    QTemporaryDir dir;
    CacheFiles::SetRoot(dir.path());
    const QString file = dir.filePath(QStringLiteral("bench.kzd"));
    QList<EventRecord> events;
    for (int i = 0; i < state.range(0); ++i) {
        events.append(BenchmarkEvent(i));
        events.last().id = i + 1;
    }
    {
        SqlConnection db;
        db.open(file, SqlConnection::OpenMode::Create);
        db.executeScript(QStringLiteral("CREATE TABLE Misc (_name VARCHAR(255), _value TEXT)"));
    }
    const DbFileState fileState = DbFileState::Of(file);
    const EventSnapshot snapshot;
    if (!snapshot.Write(file, fileState, events)) {
        state.SkipWithError("cannot write the snapshot");
        return;
    }
    QList<EventRecord> read;
    for (auto _ : state) {
        snapshot.Read(file, fileState, read);
        benchmark::DoNotOptimize(read.size());
    }
    state.counters["events"] = double(read.size());
    CacheFiles::SetRoot({});
}
BENCHMARK(BM_EventSnapshotRead)
    ->Arg(10000)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

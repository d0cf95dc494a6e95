/*
 * Measures NotesCache::SetMonth against a database built on disk in a temporary directory, with
 * its Notes table filled in one transaction before timing. The build uses its own SqlConnection,
 * which closes at the end of its block before DbBase opens the file for the cache.
 */
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "db/dbbase.h"
#include "db/notescache.h"
#include "db/sqlconnection.h"

namespace {

// NotesCache::SetMonth over a database of 10,000 notes, one a day from 1990 on.
void BM_NotesCacheSetMonth(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kzd"));
    {
        SqlConnection db;
        db.open(file, SqlConnection::OpenMode::Create);
        db.executeScript(QStringLiteral(
            "CREATE TABLE Notes (_date TEXT CONSTRAINT MyFieldConstraint PRIMARY KEY, "
            "_text TEXT, _created VARCHAR(14), _modified VARCHAR(14))"));
        db.begin();
        QDate day(1990, 1, 1);
        // 10,000 consecutive days from 1 January 1990 run into 2017.
        for (int i = 0; i < 10000; ++i, day = day.addDays(1))
            db.execute(
                QStringLiteral("INSERT INTO Notes VALUES (?, ?, ?, ?)"),
                {QString::asprintf("%04d-%02d-%02d 00:00:00", day.year(), day.month(), day.day()),
                 QStringLiteral("Note number %1 with some text").arg(i),
                 QStringLiteral("20090305102030"), QStringLiteral("20090305102030")});
        db.commit();
    }
    if (!DbBase::Open(file)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    NotesCache cache;
    int month = 0;
    for (auto _ : state) {
        // month / 12 % 27 walks the years 1990 to 2016 and then wraps, so every month asked for
        // lies within the filled days. For example, month 330 gives 1990 + 27 % 27 = 1990, and 330
        // % 12 + 1 = 7.
        cache.SetMonth(1990 + month / 12 % 27, month % 12 + 1);
        benchmark::DoNotOptimize(cache.Near().size());
        ++month;
    }
    DbBase::Close();
}
BENCHMARK(BM_NotesCacheSetMonth)->Unit(benchmark::kMicrosecond);

} // namespace

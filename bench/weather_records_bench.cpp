/*
 * Times the hourly record lookups over a week built by WeatherDocuments::HourlyWeek. The Week
 * fixture loads that document into an HourlyData with no main weather record and lists one time
 * per hour of the week. Each benchmark builds the fixture outside the timed loop and reports items
 * as the lookups or rows it handled.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

#include "weather/hourlydata.h"
#include "weatherdocuments.h"

namespace {

struct Week
{
    Week()
        : data(nullptr, temp.filePath("cache"))
    {
        data.loadText(WeatherDocuments::HourlyWeek());
        // The document starts at local midnight at UTC-7, which is 07:00 UTC, so 07:30 UTC falls
        // halfway through the first hour and each later entry falls halfway through its own hour.
        const QDateTime first(QDate(2024, 6, 1), QTime(7, 30), Qt::UTC);
        for (int hour = 0; hour < WeatherDocuments::WeekHours; ++hour)
            times.append(first.addSecs(hour * 3600));
    }
    // Must stay declared before data, because members are built in declaration order and the
    // initializer of data reads temp.
    QTemporaryDir temp;
    HourlyData data;
    QList<QDateTime> times;
};

// One interpolated value for every hour of the week (at half past, between two times).
void BM_HourlyValueAtWeek(benchmark::State &state)
{
    Week week;
    const QString parameter = QStringLiteral("temperature//type=hourly");
    for (auto _ : state) {
        for (const QDateTime &t : week.times)
            benchmark::DoNotOptimize(week.data.valueAt(parameter, t, true, QString()));
    }
    // One item per lookup, which is 168 times per iteration.
    state.SetItemsProcessed(state.iterations() * week.times.size());
}
BENCHMARK(BM_HourlyValueAtWeek);

// The stepwise lookup of the 12-hour chance of precipitation.
void BM_HourlyValueAtWeekStepwise(benchmark::State &state)
{
    Week week;
    const QString parameter = QStringLiteral("probability-of-precipitation");
    for (auto _ : state) {
        for (const QDateTime &t : week.times)
            benchmark::DoNotOptimize(week.data.valueAt(parameter, t, false, QString()));
    }
    state.SetItemsProcessed(state.iterations() * week.times.size());
}
BENCHMARK(BM_HourlyValueAtWeekStepwise);

// Everything one row of the hourly page asks for, for the 24 rows of a page.
void BM_HourlyPageRows(benchmark::State &state)
{
    Week week;
    const QTime sunrise(6, 0), sunset(19, 0);
    for (auto _ : state) {
        for (int row = 0; row < 24; ++row) {
            // The first 24 hours of the week, as one hourly page shows them.
            const QDateTime &t = week.times[row];
            int hour = 0;
            benchmark::DoNotOptimize(week.data.hourLabel(t, hour));
            benchmark::DoNotOptimize(week.data.hourTemperature(t));
            benchmark::DoNotOptimize(week.data.hourFeelsLike(t));
            benchmark::DoNotOptimize(week.data.hourDewPoint(t));
            benchmark::DoNotOptimize(week.data.hourHumidity(t));
            benchmark::DoNotOptimize(week.data.hourPrecipChance(t));
            benchmark::DoNotOptimize(week.data.hourWind(t, true));
            benchmark::DoNotOptimize(week.data.hourConditionText(t, sunrise, sunset));
        }
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_HourlyPageRows);

} // namespace

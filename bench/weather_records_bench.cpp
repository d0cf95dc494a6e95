#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

#include "weather/hourlydata.h"

namespace {

constexpr int Hours = 7 * 24;

// A week of the hourly point forecast: one hourly layout for most parameters and a 12-hour one
// for the chance of precipitation, as the service sends them.
QByteArray WeekDocument()
{
    const QDateTime start(QDate(2024, 6, 1), QTime(0, 0), Qt::OffsetFromUTC, -7 * 3600);
    const auto time = [](const QDateTime &t) { return t.toString(Qt::ISODate).toLatin1(); };
    QByteArray text = "<?xml version=\"1.0\"?>\n<dwml version=\"1.0\">\n  <data>\n"
                      "    <time-layout time-coordinate=\"local\" summarization=\"none\">\n"
                      "      <layout-key>k-p1h-n168-1</layout-key>\n";
    for (int hour = 0; hour < Hours; ++hour)
        text +=
            "      <start-valid-time>" + time(start.addSecs(hour * 3600)) + "</start-valid-time>\n";
    text += "    </time-layout>\n"
            "    <time-layout time-coordinate=\"local\" summarization=\"12hourly\">\n"
            "      <layout-key>k-p12h-n14-2</layout-key>\n";
    for (int period = 0; period < Hours / 12; ++period)
        text += "      <start-valid-time>" + time(start.addSecs(period * 12 * 3600)) +
                "</start-valid-time>\n";
    text += "    </time-layout>\n    <parameters applicable-location=\"point1\">\n";
    const auto parameter = [&](const QByteArray &element, const QByteArray &type,
                               const QByteArray &layout, int count, int base) {
        text += "      <" + element + " type=\"" + type + "\" time-layout=\"" + layout +
                "\">\n        <name>" + element + "</name>\n";
        for (int i = 0; i < count; ++i)
            text += "        <value>" + QByteArray::number(base + (i * 7) % 23) + "</value>\n";
        text += "      </" + element + ">\n";
    };
    parameter("temperature", "hourly", "k-p1h-n168-1", Hours, 50);
    parameter("temperature", "apparent", "k-p1h-n168-1", Hours, 48);
    parameter("temperature", "dew point", "k-p1h-n168-1", Hours, 35);
    parameter("probability-of-precipitation", "12 hour", "k-p12h-n14-2", Hours / 12, 10);
    parameter("wind-speed", "sustained", "k-p1h-n168-1", Hours, 3);
    parameter("direction", "wind", "k-p1h-n168-1", Hours, 180);
    parameter("cloud-amount", "total", "k-p1h-n168-1", Hours, 30);
    parameter("humidity", "relative", "k-p1h-n168-1", Hours, 40);
    return text + "    </parameters>\n  </data>\n</dwml>\n";
}

struct Week
{
    Week()
        : data(nullptr, temp.filePath("cache"))
    {
        data.loadText(WeekDocument());
        const QDateTime first(QDate(2024, 6, 1), QTime(7, 30), Qt::UTC);
        for (int hour = 0; hour < Hours; ++hour)
            times.append(first.addSecs(hour * 3600));
    }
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

/*
 * Times how long the page templates take to fill the forecast and hourly pages from documents
 * built in code. Each benchmark installs a fixed clock through Clock::setInstance, loads the
 * documents into the weather records, reads the template from the data folder, and then times only
 * the fill step. After the timed loop it counts the row markers in the last page as the "rows"
 * counter. It then removes the clock again, since the clock object dies with the function.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/clock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/pagecontext.h"
#include "weather/pagetemplate.h"
#include "weather/weatherdata.h"
#include "weatherdocuments.h"

namespace {

// Noon on the first day of the week document, in its zone.
class NoonClock : public Clock
{
public:
    QDateTime nowUtc() const override
    {
        // 19:00 UTC is noon in the zone below while that zone keeps daylight time at UTC-7.
        return QDateTime(QDate(2024, 6, 1), QTime(19, 0), Qt::UTC);
    }
    QTimeZone timeZone() const override { return QTimeZone("America/Los_Angeles"); }
};

// An unreadable template yields an empty string, so the benchmark still runs and its rows counter
// reads 0.
QString ShippedTemplate(const char *name)
{
    QFile file(QStringLiteral(TOVALO_DATA_DIR "/") + QLatin1StringView(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

PageContext Context()
{
    PageContext context;
    context.icons32Dir = QStringLiteral("file:///usr/share/tovalo/Images/Weather/Option_04/32/");
    context.icons64Dir = QStringLiteral("file:///usr/share/tovalo/Images/Weather/Option_04/64/");
    context.logoDir = QStringLiteral("file:///usr/share/tovalo/Images/Logo/");
    context.providerSite = QStringLiteral("https://provider.example");
    context.providerName = QStringLiteral("Example Weather");
    context.locId = QStringLiteral("97630");
    return context;
}

// The forecast page of a ten-day forecast with the shipped template.
void BM_FillForecast(benchmark::State &state)
{
    NoonClock clock;
    Clock::setInstance(&clock);
    QTemporaryDir temp;
    ForecastData forecast(temp.filePath("cache"));
    forecast.loadText(WeatherDocuments::MainWithForecast(QDate(2024, 6, 1), 10));
    PageTemplate page(ShippedTemplate("forecast.wmt"));
    const PageContext context = Context();
    for (auto _ : state) {
        page.fillForecast(forecast, context);
        benchmark::DoNotOptimize(page.pageText());
    }
    // Counted after the loop from the last fill, so the timed part never pays for the count.
    state.counters["rows"] = double(page.pageText().count(QStringLiteral("class=\"cDay\"")));
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_FillForecast)->Unit(benchmark::kMicrosecond);

// The hourly page (24 rows) from a week of hourly forecast with the shipped template.
void BM_FillHourly(benchmark::State &state)
{
    NoonClock clock;
    Clock::setInstance(&clock);
    QTemporaryDir temp;
    WeatherData weather(temp.filePath("cache"));
    weather.loadText(WeatherDocuments::MainWithForecast(QDate(2024, 6, 1), 10));
    HourlyData hourly(&weather, temp.filePath("cache"));
    hourly.loadText(WeatherDocuments::HourlyWeek());
    PageTemplate page(ShippedTemplate("hourly.wmt"));
    const PageContext context = Context();
    for (auto _ : state) {
        // Both the fill's own result and the page text are kept, so neither call can be dropped as
        // unused.
        benchmark::DoNotOptimize(page.fillHourly(hourly, weather, context));
        benchmark::DoNotOptimize(page.pageText());
    }
    state.counters["rows"] = double(page.pageText().count(QStringLiteral("class=\"cHour\"")));
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_FillHourly)->Unit(benchmark::kMicrosecond);

} // namespace

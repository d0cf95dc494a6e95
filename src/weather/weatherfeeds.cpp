/*
 * Holds one process-wide WeatherFeeds behind a mutex. Every static entry point locks
 * instanceMutex, and instance() and CreateFeeds() share CreateLocked(), so the feeds are built at
 * most once however they are first reached. Each WeatherFeeds owns its three feeds, builds them in
 * member order and tears them down in the reverse dependency order. Destroy() and
 * setInstanceForTests() move the old object out under the lock and let it be destroyed only after
 * the lock is released.
 */
#include "weather/weatherfeeds.h"

#include <mutex>

#include "app/datafolder.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/weatherdata.h"
#include "weather/weathersource.h"

namespace {

std::mutex instanceMutex;
// Null until the first creation and again after Destroy(); it is read or written only while
// instanceMutex is held.
std::unique_ptr<WeatherFeeds> feedsInstance;

// Under instanceMutex.
WeatherFeeds &CreateLocked()
{
    // A later call finds the feeds and returns them unchanged, so the metric setting reaches the
    // hourly feed only when the feeds are first made.
    if (!feedsInstance) {
        feedsInstance = std::make_unique<WeatherFeeds>(DataFolder::CacheFolder());
        feedsInstance->hourlyData().setMetric(WeatherSource::Metric());
    }
    return *feedsInstance;
}

} // namespace

// The hourly feed receives a raw pointer to the main feed. This works because m_weather is
// declared, and so initialised, before m_hourly.
WeatherFeeds::WeatherFeeds(const QString &cacheFolder)
    : m_weather(std::make_unique<WeatherData>(cacheFolder))
    , m_forecast(std::make_unique<ForecastData>(cacheFolder))
    , m_hourly(std::make_unique<HourlyData>(m_weather.get(), cacheFolder))
{}

WeatherFeeds::~WeatherFeeds()
{
    // The hourly feed reads the main feed for its fall-backs, so it goes first.
    m_hourly.reset();
    m_forecast.reset();
    m_weather.reset();
}

WeatherFeeds &WeatherFeeds::instance()
{
    std::lock_guard lock(instanceMutex);
    return CreateLocked();
}

bool WeatherFeeds::exists()
{
    std::lock_guard lock(instanceMutex);
    return feedsInstance != nullptr;
}

void WeatherFeeds::CreateFeeds()
{
    std::lock_guard lock(instanceMutex);
    CreateLocked();
}

void WeatherFeeds::Destroy()
{
    // Declared outside the locked block, so the feeds are destroyed, and their caches saved, after
    // the mutex is released.
    std::unique_ptr<WeatherFeeds> released;
    {
        std::lock_guard lock(instanceMutex);
        released = std::move(feedsInstance);
    }
}

bool WeatherFeeds::SaveFeedCaches()
{
    std::lock_guard lock(instanceMutex);
    // No feeds means nothing is left to write, which counts as success.
    if (!feedsInstance)
        return true;
    WeatherData &weather = feedsInstance->weatherData();
    // Each save is stored before the results are combined, so a failed main save does not skip the
    // alert or hourly save.
    const bool main = weather.saveCache();
    const bool severe = weather.severeFeed().saveCache();
    const bool hourly = feedsInstance->hourlyData().saveCache();
    return main && severe && hourly;
}

void WeatherFeeds::setInstanceForTests(std::unique_ptr<WeatherFeeds> feeds)
{
    // Declared before the guard, so it is destroyed after the guard unlocks: the replaced feeds
    // are torn down outside the mutex.
    std::unique_ptr<WeatherFeeds> released;
    std::lock_guard lock(instanceMutex);
    released = std::move(feedsInstance);
    feedsInstance = std::move(feeds);
}

#pragma once

#include <memory>

#include <QString>

class ForecastData;
class HourlyData;
class WeatherData;

// The program's three weather records: the main feed (with its alert feed), the forecast view
// and the hourly forecast. Created together at start-up (each loads its cache, so the last known
// weather shows before any network access) and released at shut-down, when each saves its cache.
class WeatherFeeds
{
public:
    // Created on first use in DataFolder::CacheFolder(), as CreateFeeds does.
    static WeatherFeeds &instance();
    static bool exists();
    // Start-up: creates the feeds (main feed, forecast view, hourly feed, in this order) unless
    // they exist. The hourly feed takes its units from the setting Weather/Metric.
    static void CreateFeeds();
    // Shut-down: releases the feeds (hourly, forecast, main), which saves their caches.
    static void Destroy();
    // End of the session: writes the caches of the main feed, its alert feed and the hourly
    // feed now. False when one could not be written.
    static bool SaveFeedCaches();
    // Tests install their own feeds (nullptr removes them).
    static void setInstanceForTests(std::unique_ptr<WeatherFeeds> feeds);

    explicit WeatherFeeds(const QString &cacheFolder);
    ~WeatherFeeds();
    WeatherFeeds(const WeatherFeeds &) = delete;
    WeatherFeeds &operator=(const WeatherFeeds &) = delete;

    WeatherData &weatherData() { return *m_weather; }
    ForecastData &forecastData() { return *m_forecast; }
    HourlyData &hourlyData() { return *m_hourly; }

private:
    std::unique_ptr<WeatherData> m_weather;
    std::unique_ptr<ForecastData> m_forecast;
    std::unique_ptr<HourlyData> m_hourly;
};

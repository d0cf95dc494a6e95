#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QObject>
#include <QString>
#include <QTimer>

#include "weather/livelocation.h"

class WeatherFeeds;

// The weather update cycle: one worker thread at a time fetches the main feed (and its alert
// feed), refreshes the forecast from it and fetches the hourly forecast, and tells the main
// window through Notifications what changed. The worker touches nothing but the feeds, the
// status text and Notifications.
//
// Lives on the user-interface thread. It must go before the feeds and the settings do: its
// destructor stops the worker (ending its transfer) and waits for it.
class WeatherUpdater : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *UpdatingText = "Updating Weather...";
    // The status bar's word on a failed update, followed by the reason.
    static constexpr const char *FailedText = "Weather update failed: ";
    // Automatic updates never come more often than this, whatever UpdateTime says.
    static constexpr int MinimumIntervalMinutes = 10;

    // The wait before the automatic retry after failures failed updates in a row: ten minutes,
    // doubled for each further failure, never longer than the update interval.
    static int RetryDelayMs(int failures, int intervalMs);

    explicit WeatherUpdater(WeatherFeeds &feeds, QObject *parent = nullptr);
    ~WeatherUpdater() override;
    WeatherUpdater(const WeatherUpdater &) = delete;
    WeatherUpdater &operator=(const WeatherUpdater &) = delete;

    // Starts an update unless one runs. Without a location (LocId empty or "0") nothing starts,
    // and unless silent the main window is asked to set one. True when an update runs or was
    // already running.
    bool startUpdate(bool silent);
    bool isBusy() const;
    // Tells a running worker to stop, ends its transfer and waits for it.
    void stop();
    // Waits at most timeoutMs for a running worker to end; true when none runs.
    bool waitUntilIdle(int timeoutMs);

    // (Re)starts the automatic updates every Weather/UpdateTime minutes, or stops them for 0.
    // Called once when the updater's owner is set up, and again whenever UpdateTime changed.
    void applyUpdateTime();
    bool automaticUpdates() const { return m_timer.isActive(); }
    int automaticIntervalMs() const { return m_timer.interval(); }

    // The location the user chose ("Find Location", OK): stored as Weather/LocId and put first
    // in the recent list, then fetched. "0" turns the weather off: the feeds are emptied and
    // the windows told. The caller rebuilds its recent-locations menu afterwards.
    // With the live source the name ("City, Region, CC") is stored as Weather/LocName and its
    // country code as Weather/LocCountry.
    void setLocation(const QString &id, const QString &name);
    // Entry index of RecentLocations::List() chosen from the menu; as setLocation. False when
    // there is no such entry.
    bool chooseRecentLocation(int index);

    // Failed updates since the last good one.
    int failuresInARow() const;

private:
    struct Request
    {
        QString locId;
        bool live = true;
        LiveLocation place; // the live source's place, read from the settings
        bool metric = false;
        bool forecast = true;
        bool hourly = true;
    };

    static Request ReadRequest();
    // Weather/UpdateTime in milliseconds, at least ten minutes; 0 for updates on command only.
    static int RegularIntervalMs();
    static bool HasLocation(const Request &request);
    void run(Request request);
    // True when the main feed was updated; reason says why not.
    bool updateOnce(const Request &request, QString &reason);
    // On the user-interface thread after each run: the status word and the retry.
    void finished(bool ok, const QString &reason);
    bool cancelled() const { return m_cancelRun; }
    void clearWeather();

    WeatherFeeds &m_feeds;
    QTimer m_timer;

    mutable std::mutex m_mutex; // guards everything below but the flag
    std::condition_variable m_idle;
    std::thread m_worker;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_restart = false; // the location changed while the worker ran
    Request m_restartRequest;
    std::atomic<bool> m_cancelRun{false}; // ends the current run and its transfer
    int m_failures = 0;                   // user-interface thread only
};

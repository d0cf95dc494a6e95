#include "weather/weatherupdater.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/httpfetcher.h"
#include "weather/recentlocations.h"
#include "weather/statustextholder.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

namespace {

const QString Section = QStringLiteral("Weather");
constexpr int MinuteMs = 60'000;

} // namespace

WeatherUpdater::WeatherUpdater(WeatherFeeds &feeds, QObject *parent)
    : QObject(parent)
    , m_feeds(feeds)
{
    // Both deliver on the thread that first touches them: this one.
    Notifications::instance();
    StatusTextHolder::instance();
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { startUpdate(true); });
}

WeatherUpdater::~WeatherUpdater()
{
    stop();
}

WeatherUpdater::Request WeatherUpdater::ReadRequest()
{
    const AppSettings &settings = AppSettings::instance();
    Request request;
    request.locId = settings.GetString(Section, QStringLiteral("LocId"));
    request.metric = settings.GetInt(Section, QStringLiteral("Metric"), 0) != 0;
    request.forecast = settings.GetInt(Section, QStringLiteral("Forecast"), 1) != 0;
    request.hourly = settings.GetInt(Section, QStringLiteral("Hourly"), 1) != 0;
    return request;
}

bool WeatherUpdater::HasLocation(const QString &locId)
{
    return !locId.isEmpty() && locId != u"0";
}

bool WeatherUpdater::startUpdate(bool silent)
{
    // The settings are read here, on the user-interface thread, and handed to the worker.
    const Request request = ReadRequest();
    std::unique_lock lock(m_mutex);
    if (m_busy)
        return true;
    if (!HasLocation(request.locId)) {
        lock.unlock();
        if (!silent)
            Notifications::instance().postCommand(CommandId::SetLocation);
        return false;
    }
    // A worker that cleared busy has nothing left to do but return.
    if (m_worker.joinable())
        m_worker.join();
    m_busy = true;
    m_cancelRun = false;
    m_worker = std::thread(&WeatherUpdater::run, this, request);
    return true;
}

bool WeatherUpdater::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_busy;
}

void WeatherUpdater::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_restart = false;
        m_cancelRun = true;
    }
    if (m_worker.joinable())
        m_worker.join();
    std::lock_guard lock(m_mutex);
    m_stopping = false;
}

bool WeatherUpdater::waitUntilIdle(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_busy; });
}

void WeatherUpdater::run(Request request)
{
    HttpFetcher::setThreadAbortFlag(&m_cancelRun);
    while (true) {
        updateOnce(request);
        std::lock_guard lock(m_mutex);
        if (m_restart && !m_stopping) {
            m_restart = false;
            m_cancelRun = false;
            request = m_restartRequest;
            continue;
        }
        m_busy = false;
        m_idle.notify_all();
        break;
    }
    HttpFetcher::setThreadAbortFlag(nullptr);
}

void WeatherUpdater::updateOnce(const Request &request)
{
    Notifications &notifications = Notifications::instance();
    StatusTextHolder::instance().setText(QLatin1StringView(UpdatingText));

    WeatherData &weather = m_feeds.weatherData();
    const QString alertBefore = weather.alertTitle();
    bool changed = weather.fetchMain(request.locId, request.metric);
    if (changed)
        notifications.post(Notify::WeatherUpdated, 1);
    if (weather.alertTitle() != alertBefore)
        notifications.post(Notify::SevereChanged);

    // The forecast follows whatever the main feed holds, its cached copy included.
    if (request.forecast)
        changed |= m_feeds.forecastData().loadText(weather.textCopy());
    if (request.hourly && !cancelled())
        changed |= m_feeds.hourlyData().fetchHourly(weather.latitude(), weather.longitude(),
                                                    request.metric);
    if (changed)
        notifications.post(Notify::WeatherUpdated, 0);
    StatusTextHolder::instance().setText({});
}

void WeatherUpdater::applyUpdateTime()
{
    const int minutes = AppSettings::instance().GetInt(Section, QStringLiteral("UpdateTime"), 30);
    if (minutes <= 0) {
        m_timer.stop();
        return;
    }
    // A QTimer counts in int milliseconds: a longer interval waits as long as it can.
    m_timer.start(std::min(minutes, std::numeric_limits<int>::max() / MinuteMs) * MinuteMs);
}

void WeatherUpdater::setLocation(const QString &id, const QString &name)
{
    AppSettings::instance().SetString(Section, QStringLiteral("LocId"), id);
    RecentLocations::Add(id, name);
    if (id == u"0") {
        clearWeather();
        return;
    }
    const Request request = ReadRequest();
    if (HasLocation(request.locId)) {
        std::lock_guard lock(m_mutex);
        // The running update is for the old place: it ends early and the worker starts over.
        if (m_busy) {
            m_restart = true;
            m_restartRequest = request;
            m_cancelRun = true;
            return;
        }
    }
    startUpdate(false);
}

bool WeatherUpdater::chooseRecentLocation(int index)
{
    const QList<RecentLocations::Entry> entries = RecentLocations::List();
    if (index < 0 || index >= entries.size())
        return false;
    const RecentLocations::Entry entry = entries.at(index);
    setLocation(entry.id, entry.name);
    return true;
}

void WeatherUpdater::clearWeather()
{
    // The worker must not fill the feeds again after they were emptied.
    stop();
    m_feeds.weatherData().reset();
    m_feeds.forecastData().reset();
    m_feeds.hourlyData().reset();
    Notifications::instance().post(Notify::WeatherUpdated, 0);
}

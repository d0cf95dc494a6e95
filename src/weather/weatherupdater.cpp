#include "weather/weatherupdater.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/appconstants.h"
#include "app/applog.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/httpfetcher.h"
#include "weather/liveupdate.h"
#include "weather/recentlocations.h"
#include "weather/statustextholder.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathersource.h"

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
    request.live = WeatherSource::IsLive();
    if (request.live && !LiveLocation::FromSettings(request.place))
        request.place = {};
    request.metric = WeatherSource::Metric();
    request.forecast = settings.GetInt(Section, QStringLiteral("Forecast"), 1) != 0;
    request.hourly = settings.GetInt(Section, QStringLiteral("Hourly"), 1) != 0;
    return request;
}

bool WeatherUpdater::HasLocation(const Request &request)
{
    // The live source needs coordinates: an identifier of the designed provider asks nothing.
    if (request.live) {
        LiveLocation place;
        return LiveLocation::Parse(request.locId, place);
    }
    return !request.locId.isEmpty() && request.locId != u"0";
}

int WeatherUpdater::RetryDelayMs(int failures, int intervalMs)
{
    qint64 delay = qint64(MinimumIntervalMinutes) * MinuteMs;
    for (int i = 1; i < failures && delay < intervalMs; ++i)
        delay *= 2;
    return int(std::max<qint64>(std::min<qint64>(delay, intervalMs),
                                qint64(MinimumIntervalMinutes) * MinuteMs));
}

int WeatherUpdater::failuresInARow() const
{
    return m_failures;
}

bool WeatherUpdater::startUpdate(bool silent)
{
    // The settings are read here, on the user-interface thread, and handed to the worker.
    const Request request = ReadRequest();
    std::unique_lock lock(m_mutex);
    if (m_busy)
        return true;
    if (!HasLocation(request)) {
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
        QString reason;
        const bool ok = updateOnce(request, reason);
        std::lock_guard lock(m_mutex);
        // A run cut short by the user (a new place, the end) is no failed update.
        if (!m_cancelRun)
            QMetaObject::invokeMethod(
                this, [this, ok, reason] { finished(ok, reason); }, Qt::QueuedConnection);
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

bool WeatherUpdater::updateOnce(const Request &request, QString &reason)
{
    Notifications &notifications = Notifications::instance();
    StatusTextHolder::instance().setText(QLatin1StringView(UpdatingText));

    WeatherData &weather = m_feeds.weatherData();
    const QString alertBefore = weather.alertTitle();
    bool changed = false;
    if (request.live) {
        // The live forecast brings its hours along with the main feed.
        LiveUpdate live;
        changed = live.apply(m_feeds, request.place, request.metric, request.hourly);
        if (!changed)
            reason = live.reason();
    } else {
        changed = weather.fetchMain(request.locId, request.metric);
        if (!changed)
            reason = weather.lastError().isEmpty()
                         ? QStringLiteral("No address is set for the weather provider")
                         : weather.lastError();
    }
    const bool mainUpdated = changed;
    if (changed)
        notifications.post(Notify::WeatherUpdated, 1);
    if (weather.alertTitle() != alertBefore)
        notifications.post(Notify::SevereChanged);

    // The forecast follows whatever the main feed holds, its cached copy included.
    if (request.forecast)
        changed |= m_feeds.forecastData().loadText(weather.textCopy());
    if (request.hourly && !request.live && !cancelled())
        changed |= m_feeds.hourlyData().fetchHourly(weather.latitude(), weather.longitude(),
                                                    request.metric);
    if (changed)
        notifications.post(Notify::WeatherUpdated, 0);
    StatusTextHolder::instance().setText({});
    return mainUpdated;
}

void WeatherUpdater::finished(bool ok, const QString &reason)
{
    if (ok) {
        // Back to the regular interval after retries.
        if (m_failures > 0) {
            m_failures = 0;
            applyUpdateTime();
        }
        return;
    }
    ++m_failures;
    // Said once; the retries that follow fail quietly until one succeeds.
    if (m_failures == 1)
        StatusTextHolder::instance().setText(QLatin1StringView(FailedText) + reason);
    AppLog::instance().Add(QStringLiteral("WeatherUpdater"),
                           QLatin1StringView(FailedText) + reason);
    // Updates on command only are not retried either.
    const int interval = RegularIntervalMs();
    if (interval > 0)
        m_timer.start(RetryDelayMs(m_failures, interval));
}

int WeatherUpdater::RegularIntervalMs()
{
    const int minutes = AppSettings::instance().GetInt(Section, QStringLiteral("UpdateTime"), 30);
    if (minutes <= 0)
        return 0;
    // A QTimer counts in int milliseconds: a longer interval waits as long as it can. The
    // services ask for no more than one automatic update in ten minutes.
    return std::clamp(minutes, int(MinimumIntervalMinutes),
                      std::numeric_limits<int>::max() / MinuteMs) *
           MinuteMs;
}

void WeatherUpdater::applyUpdateTime()
{
    const int interval = RegularIntervalMs();
    if (interval <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(interval);
}

void WeatherUpdater::setLocation(const QString &id, const QString &name)
{
    AppSettings &settings = AppSettings::instance();
    settings.SetString(Section, QStringLiteral("LocId"), id);
    if (WeatherSource::IsLive() && id != u"0") {
        settings.SetString(Section, QStringLiteral("LocName"), name);
        settings.SetString(Section, QStringLiteral("LocCountry"), LiveLocation::CountryOf(name));
    }
    RecentLocations::Add(id, name);
    m_failures = 0;
    if (id == u"0") {
        clearWeather();
        return;
    }
    const Request request = ReadRequest();
    if (HasLocation(request)) {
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

/*
 * Tests that a full program start-up decides whether to post a weather update from how old the
 * cached feeds are. Each run builds a CalendarApp over FeedHooks, which stubs every start-up step
 * except creating, reading and destroying the real weather feeds. It records the command IDs
 * posted through Notifications while the app starts and shuts down. SetUp points the data folders
 * at a temporary tree, forces the connection state on and serves fixture files from a local HTTP
 * server. TearDown undoes each override and destroys the feed and settings singletons, so the next
 * run rebuilds them from disk.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "app/calendarapp.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "app/startuphooks.h"
#include "fixedclock.h"
#include "weather/connectionstate.h"
#include "weather/hourlydata.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherupdater.h"
#include "weathertestsupport.h"

namespace {

// The start-up with the program's real weather feeds and nothing else.
class FeedHooks : public StartupHooks
{
public:
    bool DropTables(int) override { return true; }
    void CreateFeeds() override { WeatherFeeds::CreateFeeds(); }
    DatabaseResult OpenDatabase(const QString &) override { return DatabaseResult::Opened; }
    void LoadLists() override {}
    bool CreateMainWindow() override { return true; }
    void RestorePlacement(const QString &, bool) override {}
    bool DatabaseIsOpen() override { return true; }
    // Reports the age of the feed data, so the start-up's choice to post an update rests on what
    // the feeds loaded from the cache folder.
    int WeatherAgeMinutes() override
    {
        return WeatherFeeds::instance().weatherData().minutesSinceFetch();
    }
    void ShowMainWindow() override {}
    void DestroyMainWindow() override {}
    // Destroying the feed singleton at release means the next start in the same test creates it
    // afresh from the cache files.
    void ReleaseProgramObjects() override { WeatherFeeds::Destroy(); }
    void CloseDatabase() override {}
    bool LoadForReading(const QString &, QString &) override { return true; }
    int RunHeadlessCommand(const CommandLineOptions &) override { return 0; }
};

class WeatherStartupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(m_server.isListening());
        // Both folders are made before the marker is written and before DataFolder is pointed at
        // them.
        QDir(m_root.path()).mkpath("program");
        QDir(m_root.path()).mkpath("user");
        // A portable marker keeps the migration tool out.
        QFile marker(m_root.filePath("program/local.dat"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        DataFolder::setProgramFolderForTests(m_root.filePath("program"));
        DataFolder::setPerUserRootForTests(m_root.filePath("user"));
        // The reset comes after the two setters so any folder already worked out is resolved again
        // from the new roots.
        DataFolder::resetForTests();
        ConnectionState::setOverrideForTests(true);
        // Each of the three feed paths answers from a fixture file; a full update therefore makes
        // one request per path, three in all.
        m_server.serve(WeatherData::RequestPath, WeatherFixture("current.xml"));
        m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
        m_server.serve(HourlyData::RequestPath, WeatherFixture("hourly.xml"));
    }
    void TearDown() override
    {
        WeatherFeeds::Destroy();
        AppSettings::Destroy();
        // std::nullopt removes the override, so later tests see the connection state from its
        // normal source.
        ConnectionState::setOverrideForTests(std::nullopt);
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    // Starts the program as far as its first weather actions and gives back the commands they
    // posted; the program is then shut down, which writes the settings and the caches.
    QList<int> startAndStop(const std::function<void()> &whileRunning = {})
    {
        FeedHooks hooks;
        CalendarApp app(hooks);
        app.setSingleInstanceName({});
        // The spy is attached before Start so commands posted during start-up are caught, and it
        // lives until after Shutdown.
        QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
        EXPECT_TRUE(app.Start({}));
        // Lets work that Start queued run before the callback, so the state it acts on is the one
        // after start-up.
        QCoreApplication::processEvents();
        if (whileRunning)
            whileRunning();
        app.Shutdown();
        QList<int> ids;
        // Only each call's first argument, the command ID, is kept.
        for (const QList<QVariant> &call : commands)
            ids << call.at(0).toInt();
        return ids;
    }

    QTemporaryDir m_root;
    LocalHttpServer m_server;
    // Held as a member so the same fixed local time stays in force for every start in the test
    // until advanceSecs moves it.
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 50)};
};

TEST_F(WeatherStartupTest, FreshCacheFromTheLastRunPostsNoUpdate)
{
    // The settings are saved and the singleton destroyed before the first start, so the app reads
    // LocId, Source and the three hosts back from the file as a real launch would.
    AppSettings &settings = AppSettings::instance();
    settings.SetString("Weather", "LocId", "97630");
    settings.SetString("Weather", "Source", "provider");
    for (const char *key : {"ProviderHost", "HourlyHost", "AlertHost"})
        settings.SetString("Weather", key, m_server.url({}));
    settings.Save();
    AppSettings::Destroy();

    // Nothing cached yet: the first start asks for an update, which runs while it lasts.
    const QList<int> first = startAndStop([] {
        WeatherUpdater updater(WeatherFeeds::instance());
        ASSERT_TRUE(updater.startUpdate(false));
        ASSERT_TRUE(updater.waitUntilIdle(20'000));
    });
    // Only the start-up posts a command here; the update run inside the callback adds nothing to
    // the list.
    EXPECT_EQ(first, QList<int>{32786});
    EXPECT_EQ(m_server.requestCount(), 3);
    for (const char *name : {"Current.xml", "Severe.xml", "Hourly.xml"})
        EXPECT_TRUE(QFile::exists(DataFolder::CacheFolder() + name)) << name;
    // Destroying the settings between runs makes each start reload what the previous shut-down
    // saved.
    AppSettings::Destroy();

    // Twenty minutes later the cache is fresh; past the update time it is not.
    m_clock.advanceSecs(20 * 60);
    EXPECT_EQ(startAndStop(), QList<int>());
    AppSettings::Destroy();
    // The total age is now 20 + 10 = 30 minutes, the interval an unset UpdateTime gives in the
    // updater tests, and that age already counts as stale.
    m_clock.advanceSecs(10 * 60);
    EXPECT_EQ(startAndStop(), QList<int>{32786});
    // The count stays at 3: the later starts post the command but run no update, so nothing more
    // is fetched.
    EXPECT_EQ(m_server.requestCount(), 3);
}

} // namespace

/*
 * Tests WeatherUpdater driving the three weather feeds against a local HTTP server: the requests
 * it makes, the notifications and commands it posts, caching, time-outs, stopping and location
 * changes, plus parsing of recent-location entries. The fixture extends WeatherServerTest, serves
 * fixture files on the main, alert and hourly paths, and builds a WeatherFeeds over the temporary
 * cache folder with an updater on top. Two spies on Notifications record every notified and
 * commandPosted signal, and helpers turn them and the server's request log into plain lists for
 * comparison. The fixed clock pins the time so cache ages come out exact.
 */
#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "app/notifications.h"
#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/recentlocations.h"
#include "weather/statustextholder.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherupdater.h"
#include "weathertestsupport.h"

namespace {

// These literal paths are compared with the server's request log, so they must match the paths the
// feeds request.
const QByteArray MainPath = "/widget/tovalo/weather-data.asp";
const QByteArray AlertPath = "/alerts/wwarssget.php";
const QByteArray HourlyPath = "/forecasts/xml/SOAP_server/ndfdXMLclient.php";

using Posted = std::pair<int, qint64>; // notification and its wparam

class WeatherUpdaterTest : public WeatherServerTest
{
protected:
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        m_server.serve(MainPath, WeatherFixture("current.xml"));
        m_server.serve(AlertPath, WeatherFixture("severe.xml"));
        m_server.serve(HourlyPath, WeatherFixture("hourly.xml"));
        setting("LocId", "97630");
        // The feeds use the per-test temporary cache folder, so each test starts with no cache
        // files.
        m_feeds = std::make_unique<WeatherFeeds>(cacheFolder());
        // The updater holds a reference to the feeds, which is why TearDown resets it first.
        m_updater = std::make_unique<WeatherUpdater>(*m_feeds);
        // Anything queued by an earlier test is not this test's.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_updater.reset();
        m_feeds.reset();
        WeatherServerTest::TearDown();
    }

    static void setting(const char *key, const QString &value)
    {
        AppSettings::instance().SetString("Weather", key, value);
    }

    // Runs one update to its end and delivers what it posted.
    void update()
    {
        // The 20-second wait bounds a hung update, and processEvents afterwards delivers what the
        // worker queued so the spies see it.
        ASSERT_TRUE(m_updater->startUpdate(false));
        ASSERT_TRUE(m_updater->waitUntilIdle(20'000));
        QCoreApplication::processEvents();
    }

    // Each notified call's two arguments become a pair of ID and wparam.
    QList<Posted> notifications() const
    {
        QList<Posted> posted;
        for (const QList<QVariant> &call : m_notified)
            posted.append({call.at(0).toInt(), call.at(1).toLongLong()});
        return posted;
    }
    QList<int> commands() const
    {
        QList<int> ids;
        for (const QList<QVariant> &call : m_commands)
            ids.append(call.at(0).toInt());
        return ids;
    }
    // Query strings are stripped so only the paths and their order are compared.
    QList<QByteArray> requestedPaths() const
    {
        QList<QByteArray> paths;
        for (const LocalHttpServer::Request &request : m_server.requests())
            paths.append(TargetPath(request.target));
        return paths;
    }

    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 50)};
    std::unique_ptr<WeatherFeeds> m_feeds;
    std::unique_ptr<WeatherUpdater> m_updater;
    QSignalSpy m_notified{&Notifications::instance(), &Notifications::notified};
    QSignalSpy m_commands{&Notifications::instance(), &Notifications::commandPosted};
};

TEST_F(WeatherUpdaterTest, OneUpdateFetchesEveryFeedCachesThemAndPostsInOrder)
{
    QSignalSpy status(&StatusTextHolder::instance(), &StatusTextHolder::textChanged);
    update();

    // The feeds are fetched one after another, main, alert and hourly, and the main request
    // carries only the location in its query.
    EXPECT_EQ(requestedPaths(), (QList<QByteArray>{MainPath, AlertPath, HourlyPath}));
    EXPECT_EQ(QueryItems(m_server.requests().at(0).target),
              (QList<std::pair<QString, QString>>{{"location", "97630"}}));
    // Main feed in, then the alert that appeared, then the whole update is over.
    EXPECT_EQ(notifications(), (QList<Posted>{{1064, 1}, {1066, 0}, {1064, 0}}));
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status.at(0).at(0).toString(), "Updating Weather...");
    EXPECT_EQ(status.at(1).at(0).toString(), "");
    EXPECT_FALSE(m_updater->isBusy());

    // No forecast path is served, so this forecast text was taken from the main feed.
    EXPECT_EQ(m_feeds->forecastData().dayText(0), "Sunny and warm");
    EXPECT_FALSE(m_feeds->hourlyData().layouts().isEmpty());

    // Shut-down writes the caches; the next start shows them and finds them fresh.
    m_updater.reset();
    m_feeds.reset();
    for (const char *name : {"Current.xml", "Severe.xml", "Hourly.xml"})
        EXPECT_TRUE(QFileInfo::exists(cacheFile(name))) << name;
    // The hourly cache holds the server's bytes unchanged.
    EXPECT_EQ(FileBytes(cacheFile("Hourly.xml")), WeatherFixture("hourly.xml"));

    m_clock.advanceSecs(20 * 60);
    // A second WeatherFeeds over the same folder loads the caches. With 20 minutes added on the
    // fixed clock, the age reads exactly 20.
    WeatherFeeds restarted(cacheFolder());
    EXPECT_EQ(restarted.weatherData().minutesSinceFetch(), 20);
    EXPECT_EQ(restarted.weatherData().placeName(), "Lakeview, OR");
    EXPECT_EQ(restarted.weatherData().alertTitle(), "Red Flag Warning");
}

TEST_F(WeatherUpdaterTest, FailedStepsPostOnlyWhatChanged)
{
    const QByteArray error500 = WeatherFixture("error500.html");
    struct Case
    {
        const char *name;
        QByteArray main;
        int mainStatus;
        QByteArray hourly;
        int hourlyStatus;
        QList<Posted> expected;
    } cases[] = {
        {"everything fails", error500, 500, error500, 500, {}},
        {"provider error, hourly in",
         WeatherFixture("failure.xml"),
         200,
         WeatherFixture("hourly.xml"),
         200,
         {{1064, 0}}},
        {"main feed in, hourly fails",
         WeatherFixture("current.xml"),
         200,
         error500,
         500,
         {{1064, 1}, {1066, 0}, {1064, 0}}},
    };
    for (const Case &c : cases) {
        // Both feeds are reset before each case, so changes are measured against empty data and
        // not against the previous case.
        m_feeds->weatherData().reset();
        m_feeds->hourlyData().reset();
        m_server.serve(MainPath, c.main, c.mainStatus, "text/html");
        m_server.serve(HourlyPath, c.hourly, c.hourlyStatus, "text/html");
        m_notified.clear();
        update();
        // With every fetch failing nothing is posted. A provider failure document with good hourly
        // data posts only (1064, 0). A good main feed posts the same three as a full success even
        // when the hourly fetch fails.
        EXPECT_EQ(notifications(), c.expected) << c.name;
    }
}

TEST_F(WeatherUpdaterTest, AnAlertThatEndsIsPostedAndTheForecastFollowsTheCachedFeed)
{
    update();
    ASSERT_EQ(m_feeds->weatherData().alertTitle(), "Red Flag Warning");

    // The provider now reports no alert but the hourly service is down.
    QByteArray calm = WeatherFixture("current.xml");
    // Flipping isactive to 0 is the only change from the first fetch, so any alert change comes
    // from that attribute.
    calm.replace("isactive=\"1\"", "isactive=\"0\"");
    m_server.serve(MainPath, calm);
    // An empty 500 answer on the hourly path makes that step fail.
    m_server.serve(HourlyPath, "", 500);
    m_notified.clear();
    update();
    // The ended alert gives the same three posts as the alert that appeared.
    EXPECT_EQ(notifications(), (QList<Posted>{{1064, 1}, {1066, 0}, {1064, 0}}));
    EXPECT_EQ(m_feeds->weatherData().alertTitle(), "");

    // A failed main fetch keeps the data; the forecast is taken from what the feed holds.
    m_server.serve(MainPath, WeatherFixture("error500.html"), 500, "text/html");
    // Resetting the forecast first shows that it is rebuilt from the kept main feed text after the
    // main fetch fails; both copies end up equal to calm.
    m_feeds->forecastData().reset();
    m_notified.clear();
    update();
    EXPECT_EQ(m_feeds->weatherData().textCopy(), calm);
    EXPECT_EQ(m_feeds->forecastData().textCopy(), calm);
    EXPECT_EQ(notifications(), (QList<Posted>{{1064, 0}}));
}

TEST_F(WeatherUpdaterTest, ServerThatNeverAnswersEndsAtTheTimeOutAndKeepsTheData)
{
    update();
    const QByteArray before = m_feeds->weatherData().textCopy();
    const QByteArray hourlyBefore = m_feeds->hourlyData().textCopy();

    // Silent routes never answer, so only WeatherServerTest's 4-second total time-out ends each
    // fetch.
    m_server.serveSilently(MainPath);
    m_server.serveSilently(HourlyPath);
    m_notified.clear();
    ASSERT_TRUE(m_updater->startUpdate(true));
    // Two silent requests of at most 4 s each (the fixture's total time-out).
    ASSERT_TRUE(m_updater->waitUntilIdle(30'000));
    QCoreApplication::processEvents();

    EXPECT_EQ(m_feeds->weatherData().textCopy(), before);
    EXPECT_EQ(m_feeds->hourlyData().textCopy(), hourlyBefore);
    // The alert from the first update is still there because the timed-out fetches replaced
    // nothing.
    EXPECT_EQ(m_feeds->weatherData().alertTitle(), "Red Flag Warning");
    // Only the forecast, refreshed from the unchanged main feed, counts as a change.
    EXPECT_EQ(notifications(), (QList<Posted>{{1064, 0}}));
}

TEST_F(WeatherUpdaterTest, StopEndsTheRunningTransferAndWaitsForTheWorker)
{
    // Only an abort ends this transfer before the time-out, which would leave another error.
    HttpFetcher::setDefaultTimeouts(10'000, 30'000);
    m_server.serveSilently(MainPath);
    ASSERT_TRUE(m_updater->startUpdate(false));
    // Polls until the silent request reaches the server, so stop is called mid-transfer and not
    // before the fetch begins.
    while (m_server.requestCount() == 0)
        QThread::msleep(10);

    // A second request while busy starts nothing.
    EXPECT_TRUE(m_updater->startUpdate(false));

    // stop aborts the transfer and waits for the worker, so isBusy is already false on the next
    // line.
    m_updater->stop();
    EXPECT_FALSE(m_updater->isBusy());
    // The aborted fetch records its error but no fetch time, which stays 0.
    EXPECT_EQ(m_feeds->weatherData().lastError(), "Transfer aborted");
    EXPECT_EQ(m_feeds->weatherData().fetchTime(), 0);
    // The stopped run skipped the hourly forecast.
    EXPECT_EQ(requestedPaths(), QList<QByteArray>{MainPath});
}

TEST_F(WeatherUpdaterTest, WithoutALocationNothingStarts)
{
    struct Case
    {
        const char *locId;
        bool silent;
        QList<int> expected;
    } cases[] = {
        {"", false, {32771}},
        {"", true, {}},
        {"0", false, {32771}},
        {"0", true, {}},
    };
    // An empty LocId and "0" both count as no location. startUpdate returns false and stays idle,
    // and only the non-silent call posts 32771.
    for (const Case &c : cases) {
        setting("LocId", c.locId);
        m_commands.clear();
        EXPECT_FALSE(m_updater->startUpdate(c.silent));
        QCoreApplication::processEvents();
        EXPECT_EQ(commands(), c.expected) << c.locId << " " << c.silent;
        EXPECT_FALSE(m_updater->isBusy());
    }
    // No case reaches the server.
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(WeatherUpdaterTest, AutomaticUpdatesFollowUpdateTime)
{
    struct Case
    {
        const char *updateTime; // nullptr: not set
        bool active;
        int intervalMs;
    } cases[] = {
        {nullptr, true, 30 * 60'000},
        {"45", true, 45 * 60'000},
        {"0", false, 0},
        {"-5", false, 0},
        {"Manual", false, 0},
        {"99999999", true, 35'791 * 60'000},
    };
    // An unset value means 30 minutes, while zero, negative and non-numeric values turn automatic
    // updates off. A huge value is capped at 35,791 minutes: 35,791 × 60,000 = 2,147,460,000 ms
    // fits in a signed 32-bit int, and one more minute, 2,147,520,000, would not.
    for (const Case &c : cases) {
        // Each case installs a new settings object; only the first leaves UpdateTime unset.
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("timer.ini")));
        if (c.updateTime)
            setting("UpdateTime", c.updateTime);
        // Rereads UpdateTime from the current settings; automaticUpdates and automaticIntervalMs
        // report the result.
        m_updater->applyUpdateTime();
        EXPECT_EQ(m_updater->automaticUpdates(), c.active) << c.updateTime;
        if (c.active) {
            EXPECT_EQ(m_updater->automaticIntervalMs(), c.intervalMs) << c.updateTime;
        }
    }
}

TEST_F(WeatherUpdaterTest, ChosenLocationIsStoredListedAndFetched)
{
    // Each setLocation starts an update, so the wait lets it finish before the next change.
    m_updater->setLocation("97630", "Lakeview, OR (97630)");
    ASSERT_TRUE(m_updater->waitUntilIdle(20'000));
    m_updater->setLocation("EUR|DE|GM003|BERLIN", "Berlin, DE");
    ASSERT_TRUE(m_updater->waitUntilIdle(20'000));

    EXPECT_EQ(AppSettings::instance().GetString("Weather", "LocId"), "EUR|DE|GM003|BERLIN");
    // Entries are quoted id and name pairs, newest first.
    EXPECT_EQ(AppSettings::instance().GetList("Weather", "Location"),
              (QStringList{"\"EUR|DE|GM003|BERLIN\" \"Berlin, DE\"",
                           "\"97630\" \"Lakeview, OR (97630)\""}));
    const auto requests = m_server.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(TargetPath(requests.last().target), HourlyPath);
    // Each update ends with main, alert and hourly in that order, so the third-last request is the
    // Berlin main fetch, its | characters escaped as %7C.
    EXPECT_TRUE(requests.at(requests.size() - 3).target.contains("location=EUR%7CDE"));

    // The older entry moves to the top and is fetched again.
    const qsizetype before = m_server.requestCount();
    // Index 1 is the older entry. Choosing it moves it to index 0 without a duplicate and starts a
    // fetch.
    ASSERT_TRUE(m_updater->chooseRecentLocation(1));
    ASSERT_TRUE(m_updater->waitUntilIdle(20'000));
    EXPECT_EQ(AppSettings::instance().GetString("Weather", "LocId"), "97630");
    EXPECT_EQ(RecentLocations::List().at(0).id, "97630");
    EXPECT_EQ(RecentLocations::List().size(), 2);
    // The first request after the count taken above is the new main fetch, ending with the chosen
    // id.
    EXPECT_TRUE(m_server.requests().at(before).target.endsWith("location=97630"));

    // With two entries, only indices 0 and 1 are accepted.
    EXPECT_FALSE(m_updater->chooseRecentLocation(2));
    EXPECT_FALSE(m_updater->chooseRecentLocation(-1));
}

TEST_F(WeatherUpdaterTest, TurningTheWeatherOffEmptiesEveryFeed)
{
    update();
    ASSERT_FALSE(m_feeds->weatherData().textCopy().isEmpty());
    const qsizetype requests = m_server.requestCount();
    m_notified.clear();

    // A LocId of 0 turns the weather off. The setting is stored, no request is made, every feed is
    // emptied at once and a single (1064, 0) is posted.
    m_updater->setLocation("0", "Lakeview, OR (97630)");
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requestCount(), requests);
    EXPECT_EQ(AppSettings::instance().GetString("Weather", "LocId"), "0");
    EXPECT_TRUE(m_feeds->weatherData().textCopy().isEmpty());
    EXPECT_TRUE(m_feeds->forecastData().textCopy().isEmpty());
    EXPECT_TRUE(m_feeds->hourlyData().textCopy().isEmpty());
    EXPECT_EQ(m_feeds->weatherData().alertTitle(), "");
    EXPECT_EQ(notifications(), (QList<Posted>{{1064, 0}}));

    // Saving removes the caches.
    m_feeds.reset();
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Current.xml")));
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Hourly.xml")));
}

TEST_F(WeatherUpdaterTest, NewLocationDuringAnUpdateEndsItAndFetchesTheNewPlace)
{
    HttpFetcher::setDefaultTimeouts(10'000, 30'000);
    // The route matches the whole target with ?location=OLD, so only the first fetch hangs and the
    // new place's request is answered normally.
    LocalHttpServer::Route silent;
    silent.behaviour = LocalHttpServer::Behaviour::Silent;
    m_server.setRoute(MainPath + "?location=OLD", silent);
    setting("LocId", "OLD");
    ASSERT_TRUE(m_updater->startUpdate(true));
    while (m_server.requestCount() == 0)
        QThread::msleep(10);

    // Changing location mid-update ends the hung fetch and starts another, which is why the second
    // logged request is the new main fetch.
    m_updater->setLocation("97630", "Lakeview, OR (97630)");
    ASSERT_TRUE(m_updater->waitUntilIdle(20'000));
    QCoreApplication::processEvents();

    EXPECT_EQ(m_server.requests().at(1).target, MainPath + "?location=97630");
    EXPECT_EQ(m_feeds->weatherData().placeName(), "Lakeview, OR");
    EXPECT_FALSE(m_feeds->hourlyData().layouts().isEmpty());
}

TEST(RecentLocationEntries, ParseIdAndName)
{
    struct Case
    {
        const char *entry;
        bool ok;
        const char *id, *name;
    } cases[] = {
        {"\"97630\" \"Lakeview, OR (97630)\"", true, "97630", "Lakeview, OR (97630)"},
        {"97630 \"Lakeview, OR\"", true, "97630", "Lakeview, OR"},
        {"\"EUR|DE|GM003|BERLIN\" \"Berlin\"", true, "EUR|DE|GM003|BERLIN", "Berlin"},
        {"\"97630\"", true, "97630", ""},
        {"  \"97630\"   \"Lakeview", true, "97630", "Lakeview"},
        {"\"\" \"Nowhere\"", false, "", "Nowhere"},
        {"", false, "", ""},
    };
    // The id may be quoted or bare, the name may be missing, an unclosed quote runs to the end and
    // extra spaces are skipped. Parse fills the entry even when it fails: an empty id returns
    // false yet the name is still read.
    for (const Case &c : cases) {
        RecentLocations::Entry entry;
        EXPECT_EQ(RecentLocations::Parse(c.entry, entry), c.ok) << c.entry;
        EXPECT_EQ(entry.id, c.id) << c.entry;
        EXPECT_EQ(entry.name, c.name) << c.entry;
    }
}

} // namespace

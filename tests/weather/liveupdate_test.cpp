/*
 * Tests the live weather source against a local HTTP server, in three parts: NwsAlerts parsing and
 * the RSS it builds, WeatherUpdater runs over WeatherFeeds, and the retry-delay arithmetic.
 * LiveUpdateTest writes the location and unit settings and routes the forecast, air-quality and
 * alerts paths to fixture bodies. It then builds the feeds, and the updater on top of them, and
 * tears them down in the reverse order. Each run goes through update(), which waits for the
 * updater to go idle and pumps the event loop so queued results arrive before anything is checked.
 */
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/notifications.h"
#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/liveupdate.h"
#include "weather/nwsalerts.h"
#include "weather/statustextholder.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherupdater.h"
#include "weathertestsupport.h"

namespace {

// MIME type for the forecast and air-quality routes; the later tests also use it when they replace
// the alerts route.
const QByteArray Json = "application/json";

// With the empty fixture no events come out and the feed check is skipped. With the full fixture
// three events come out in a fixed order, and the RSS built from them must load into a SevereFeed
// whose title is the first event.
TEST(NwsAlertsTest, NoneOneOrSeveralAlertsMostSevereFirst)
{
    struct Case
    {
        const char *fixture;
        QStringList events;
        // Empty for the fixture with no alerts, where the title is never compared.
        const char *title; // the alert feed's title
    } cases[] = {
        {"nws-alerts-none.json", {}, ""},
        {"nws-alerts.json",
         {"Red Flag Warning", "Heat Advisory", "Special Weather Statement"},
         "Red Flag Warning"},
    };
    // Both cases build their SevereFeed on the same cache path inside this one temporary folder.
    QTemporaryDir temp;
    for (const Case &c : cases) {
        NwsAlerts alerts;
        ASSERT_TRUE(alerts.read(QJsonDocument::fromJson(WeatherFixture(c.fixture)).object()));
        QStringList events;
        for (const NwsAlerts::Alert &alert : alerts.alerts())
            events.append(alert.event);
        EXPECT_EQ(events, c.events) << c.fixture;
        SevereFeed feed(temp.filePath("cache"));
        if (!events.isEmpty()) {
            // The link passed in holds an '&' between its query keys, and loadText must still
            // accept the document built around it.
            ASSERT_TRUE(feed.loadText(alerts.rss("https://example.invalid/?a=1&b=2")));
            EXPECT_EQ(feed.title(), QLatin1StringView(c.title));
        }
    }
    // One alert, with a null headline: the description stands in.
    const QByteArray one = R"({"type":"FeatureCollection","features":[{"properties":
        {"event":"Flood Watch","headline":null,"severity":"Unknown","areaDesc":"A & B",
         "description":"Rivers rise."}}]})";
    NwsAlerts alerts;
    ASSERT_TRUE(alerts.read(QJsonDocument::fromJson(one).object()));
    ASSERT_EQ(alerts.alerts().size(), 1);
    // With an empty link the item still appears: its title joins the event and areaDesc with " -
    // ", and the '&' of the area comes out as "&amp;".
    EXPECT_TRUE(alerts.rss({}).contains("<title>Flood Watch - A &amp; B</title>"));
    EXPECT_TRUE(alerts.rss({}).contains("<description>Rivers rise.</description>"));
    // A lone Feature, rather than a collection of them, is refused.
    EXPECT_FALSE(alerts.read(QJsonObject{{"type", "Feature"}}));
    EXPECT_EQ(NwsAlerts::SeverityRank("Extreme"), 0);
    // A severity word outside the known ones ranks 4, after Extreme's 0.
    EXPECT_EQ(NwsAlerts::SeverityRank("whatever"), 4);
}

class LiveUpdateTest : public WeatherServerTest
{
protected:
    // Settings are written before the feeds and updater are built, so both start out with a live
    // source at these coordinates and with Fahrenheit units.
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        setting("Source", "live");
        // For the live source the identifier is "latitude,longitude"; another test shows that an
        // empty, "0" or all-digit value starts no run.
        setting("LocId", "42.1888,-120.3458");
        setting("LocName", "Lakeview, Oregon, US");
        setting("LocCountry", "US");
        // "0" is what makes the forecast request ask for temperature_unit=fahrenheit, as the first
        // test checks.
        setting("Metric", "0");
        m_server.serve("/v1/forecast", WeatherFixture("openmeteo-forecast-fahrenheit.json"), 200,
                       Json);
        m_server.serve("/v1/air-quality", WeatherFixture("openmeteo-air-quality-us.json"), 200,
                       Json);
        // Served with the same geo+json type that the alerts request sends in its Accept header.
        m_server.serve("/alerts/active", WeatherFixture("nws-alerts.json"), 200,
                       "application/geo+json");
        m_feeds = std::make_unique<WeatherFeeds>(cacheFolder());
        m_updater = std::make_unique<WeatherUpdater>(*m_feeds);
        // Delivers whatever constructing the feeds and updater queued, so it cannot land inside a
        // test's first check.
        QCoreApplication::processEvents();
    }
    // The updater was built from the feeds, so it is destroyed first.
    void TearDown() override
    {
        m_updater.reset();
        m_feeds.reset();
        WeatherServerTest::TearDown();
    }

    // Writes to the application-wide AppSettings singleton under the "Weather" group, so the value
    // outlives this fixture instance.
    static void setting(const char *key, const QString &value)
    {
        AppSettings::instance().SetString("Weather", key, value);
    }

    // Pass false for the runs the updater is expected to refuse; startUpdate's return is compared
    // rather than asserted, so the wait still happens.
    void update(bool expectStart = true)
    {
        EXPECT_EQ(m_updater->startUpdate(true), expectStart);
        // An ASSERT inside this helper returns only from update(), not from the calling test,
        // which then goes on with its checks.
        ASSERT_TRUE(m_updater->waitUntilIdle(20'000));
        // The run's end reaches the updater queued, and its status word after that.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Request targets reduced to their paths by TargetPath, in the order the server received them.
    QList<QByteArray> requestedPaths() const
    {
        QList<QByteArray> paths;
        for (const LocalHttpServer::Request &request : m_server.requests())
            paths.append(TargetPath(request.target));
        return paths;
    }

    // Pins local time to 10:50 on 1 June 2024 for every run in the fixture.
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 50)};
    std::unique_ptr<WeatherFeeds> m_feeds;
    std::unique_ptr<WeatherUpdater> m_updater;
};

// One run makes exactly three requests, in the order forecast, air quality, alerts, and fills the
// place, alert, daily and hourly records.
TEST_F(LiveUpdateTest, OneUpdateFillsEveryRecordFromThreeRequests)
{
    QSignalSpy notified(&Notifications::instance(), &Notifications::notified);
    update();
    EXPECT_EQ(requestedPaths(),
              (QList<QByteArray>{"/v1/forecast", "/v1/air-quality", "/alerts/active"}));
    // The first request is the forecast: latitude comes from the first half of LocId, Fahrenheit
    // from Metric "0", and ten days are asked.
    const auto query = QueryItems(m_server.requests().at(0).target);
    EXPECT_TRUE(query.contains(std::pair<QString, QString>("latitude", "42.1888")));
    EXPECT_TRUE(query.contains(std::pair<QString, QString>("temperature_unit", "fahrenheit")));
    EXPECT_TRUE(query.contains(std::pair<QString, QString>("forecast_days", "10")));
    // The alerts request carries LocId unchanged as its only query key, "point".
    const LocalHttpServer::Request alerts = m_server.requests().at(2);
    EXPECT_EQ(QueryItems(alerts.target),
              (QList<std::pair<QString, QString>>{{"point", "42.1888,-120.3458"}}));
    EXPECT_EQ(alerts.header("Accept"), "application/geo+json");
    // The expected User-Agent is the fixed product prefix followed by " (".
    EXPECT_TRUE(alerts.header("User-Agent").startsWith("Tovalo Calendar ("));

    const WeatherData &weather = m_feeds->weatherData();
    EXPECT_EQ(weather.placeName(), "Lakeview, Oregon, US");
    EXPECT_EQ(weather.alertTitle(), "Red Flag Warning");
    // The alert link is built from the latitude and longitude of LocId.
    EXPECT_EQ(weather.alertUrl(),
              "https://forecast.weather.gov/MapClick.php?lat=42.1888&lon=-120.3458");
    EXPECT_EQ(m_feeds->forecastData().dayText(0), "Partly cloudy");
    EXPECT_FALSE(m_feeds->hourlyData().layouts().isEmpty());
    EXPECT_EQ(m_updater->failuresInARow(), 0);
    // The main feed, the alert that appeared, the end of the update.
    QList<int> ids;
    // Collects the first argument of each notified emission; the expected list repeats its first
    // value, once for the main feed and once for the end.
    for (const QList<QVariant> &call : notified)
        ids.append(call.at(0).toInt());
    EXPECT_EQ(ids, (QList<int>{1064, 1066, 1064}));

    // The caches hold the translated documents for the next start.
    m_updater.reset();
    m_feeds.reset();
    // A new WeatherFeeds on the same folder, with no run made, must read back the place, the alert
    // title and the hourly layouts from the caches.
    WeatherFeeds restarted(cacheFolder());
    EXPECT_EQ(restarted.weatherData().placeName(), "Lakeview, Oregon, US");
    EXPECT_EQ(restarted.weatherData().severeFeed().title(), "Red Flag Warning");
    EXPECT_FALSE(restarted.hourlyData().layouts().isEmpty());
}

// A place outside the US makes the run skip the alerts request and leaves no active alert.
TEST_F(LiveUpdateTest, PlacesOutsideTheUsAskNoAlertsAndNoLocationAsksNothing)
{
    setting("LocId", "52.5244,13.4105");
    setting("LocName", "Berlin, Land Berlin, DE");
    setting("LocCountry", "DE");
    update();
    EXPECT_EQ(requestedPaths(), (QList<QByteArray>{"/v1/forecast", "/v1/air-quality"}));
    EXPECT_EQ(m_feeds->weatherData().alertActive(), 0);

    // An empty id, "0" and an all-digit id each make startUpdate return false, so the count stays
    // at the two Berlin requests.
    for (const char *id : {"", "0", "97630"}) {
        setting("LocId", id);
        update(false);
    }
    EXPECT_EQ(m_server.requests().size(), 2);
}

// An all-digit LocId is not fetched: the updater refuses to start and posts one command instead.
TEST_F(LiveUpdateTest, AnIdentifierOfTheProviderAsksForAPlaceInsteadOfFetching)
{
    // A settings file from the designed feeds, or one typed by hand.
    setting("LocId", "97630");
    QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
    EXPECT_FALSE(m_updater->startUpdate(false));
    // The posted command reaches the spy only once the event loop runs.
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 32771);
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(LiveUpdateTest, BadAnswersKeepTheLastGoodDataSayOnceAndRetryWithBackoff)
{
    update();
    ASSERT_EQ(m_feeds->weatherData().placeName(), "Lakeview, Oregon, US");
    // Snapshot of the good document; each failed run must leave it byte for byte unchanged.
    const QByteArray good = m_feeds->weatherData().textCopy();
    m_updater->applyUpdateTime();

    // Nine MiB of spaces wrapped as {"a": ... 1} is valid JSON, so only its size can reject it.
    QByteArray huge(9 * 1024 * 1024, ' ');
    huge.prepend("{\"a\":");
    huge.append("1}");
    struct Case
    {
        const char *what;
        QByteArray body;
        int status;
        const char *reason;
    } cases[] = {
        {"not JSON", "<html>oops</html>", 200, "not JSON"},
        {"cut short", R"({"latitude": 42.1, "current": {"temperature_2m": 7)", 200, "cut short"},
        {"an error with a reason", R"({"error":true,"reason":"Cannot initialize WeatherVariable"})",
         400, "Cannot initialize WeatherVariable"},
        {"absurd numbers",
         QByteArray(WeatherFixture("openmeteo-forecast-fahrenheit.json"))
             .replace("\"temperature_2m\": 72.4", "\"temperature_2m\": 7200.4"),
         200, "impossible temperature"},
        {"far too much data", huge, 200, "larger than"},
    };
    // Mirrors what failuresInARow should report after each bad case: 1, 2, 3 and so on.
    int failures = 0;
    for (const Case &c : cases) {
        m_server.serve("/v1/forecast", c.body, c.status, Json);
        // A new spy for each case, so texts holds only this run's status changes.
        QSignalSpy status(&StatusTextHolder::instance(), &StatusTextHolder::textChanged);
        update();
        ++failures;
        EXPECT_EQ(m_feeds->weatherData().textCopy(), good) << c.what;
        EXPECT_EQ(m_feeds->weatherData().placeName(), "Lakeview, Oregon, US") << c.what;
        EXPECT_EQ(m_updater->failuresInARow(), failures) << c.what;
        QStringList texts;
        for (const QList<QVariant> &call : status)
            texts.append(call.at(0).toString());
        // Only the first case, "not JSON", has its reason checked against the status text; that
        // run makes three status changes.
        if (failures == 1) {
            ASSERT_EQ(texts.size(), 3) << c.what;
            EXPECT_TRUE(texts.last().startsWith("Weather update failed: ")) << c.what;
            EXPECT_TRUE(texts.last().contains(QLatin1StringView(c.reason)))
                << texts.last().toStdString();
        } else {
            // Said once: the later failures leave the status bar to its default.
            EXPECT_EQ(texts, (QStringList{"Updating Weather...", ""})) << c.what;
        }
        EXPECT_TRUE(m_updater->automaticUpdates());
        // The five cases give 1 to 5 failures against a 30-minute interval: 10, 20, 30, 30 and 30
        // minutes, by the arithmetic tested below.
        EXPECT_EQ(m_updater->automaticIntervalMs(),
                  WeatherUpdater::RetryDelayMs(failures, 30 * 60'000))
            << c.what;
    }

    // A good answer ends the retries: the regular interval again.
    m_server.serve("/v1/forecast", WeatherFixture("openmeteo-forecast-fahrenheit.json"), 200, Json);
    // After the good answer the count returns to 0 and the interval to the regular 30 minutes.
    update();
    EXPECT_EQ(m_updater->failuresInARow(), 0);
    EXPECT_EQ(m_updater->automaticIntervalMs(), 30 * 60'000);
}

// A broken air-quality answer and a failed alerts request do not count as a failed run: air
// quality becomes empty and the last alert title stays.
TEST_F(LiveUpdateTest, AirOrAlertsFailingStillUpdatesAndKeepsTheLastAlerts)
{
    update();
    ASSERT_EQ(m_feeds->weatherData().alertTitle(), "Red Flag Warning");
    m_server.serve("/v1/air-quality", "nonsense", 200, Json);
    // An empty body with status 503, which the server sends with its generic reason word.
    m_server.serve("/alerts/active", "", 503, Json);
    update();
    EXPECT_EQ(m_updater->failuresInARow(), 0);
    EXPECT_EQ(m_feeds->weatherData().airQuality(), "");
    EXPECT_EQ(m_feeds->weatherData().alertTitle(), "Red Flag Warning");

    // A valid answer with no alerts is what clears the kept title.
    m_server.serve("/alerts/active", WeatherFixture("nws-alerts-none.json"), 200, Json);
    update();
    EXPECT_EQ(m_feeds->weatherData().alertTitle(), "");
}

// The first retry waits ten minutes and each later failure doubles the wait, capped at the
// interval. For example, 4 failures at 120 minutes give 10·2³ = 80, and 5 failures give 160,
// capped to 120. An interval below ten minutes caps the first retry too, as in {1, 10, 10}.
TEST(WeatherUpdaterRetryTest, RetriesWaitTenMinutesDoublingUpToTheInterval)
{
    constexpr int Minute = 60'000;
    struct Case
    {
        int failures;
        int intervalMinutes;
        int delayMinutes;
    } cases[] = {
        {1, 30, 10},  {2, 30, 20},  {3, 30, 30},   {9, 30, 30},
        {1, 120, 10}, {4, 120, 80}, {5, 120, 120}, {1, 10, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeatherUpdater::RetryDelayMs(c.failures, c.intervalMinutes * Minute),
                  c.delayMinutes * Minute)
            << c.failures << " " << c.intervalMinutes;
}

} // namespace

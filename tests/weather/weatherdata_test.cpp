/*
 * Tests WeatherData, which holds the main weather feed, builds display texts from it, caches it,
 * and fetches the main feed and then that feed's alert feed through SevereFeed. Doc wraps elements
 * in the feed's root, and loaded() makes a WeatherData whose cache lies in a temporary folder.
 * FixedClock pins the clock and the user's zone, because loading records the fetch time and the
 * observation time is converted with it. The fetch tests use WeatherServerTest's local server. An
 * active alert flag causes a second request for the zone, a calm feed empties the alert feed, a
 * bad response keeps the previous data, and reset removes both cache files.
 */
#include <functional>
#include <memory>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/clockstyle.h"
#include "weather/weatherdata.h"
#include "weathertestsupport.h"

namespace {

const QString Deg = QStringLiteral(u"\u00B0");
const QTimeZone Berlin("Europe/Berlin");
const QTimeZone LosAngeles("America/Los_Angeles");

// Wraps feed elements in the adc_database root that loadText accepts.
QByteArray Doc(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?>\n<adc_database>" + inner + "</adc_database>";
}

// Fahrenheit units, so the variant cases can show the unit suffixes.
const QByteArray UnitsF = "<units><temp>F</temp><dist>MI</dist><speed>MPH</speed>"
                          "<pres>IN</pres><prec>IN</prec></units>";

class WeatherDataTest : public testing::Test
{
protected:
    // A main feed holding text, as if fetched now.
    std::unique_ptr<WeatherData> loaded(const QByteArray &text)
    {
        auto data = std::make_unique<WeatherData>(m_temp.filePath("cache"));
        EXPECT_TRUE(data->loadText(text));
        return data;
    }

    QTemporaryDir m_temp;
};

TEST_F(WeatherDataTest, AccessorsOfTheFixtureFeed)
{
    // The clock is pinned before loading, because the fetch time taken then anchors the
    // observation time.
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    const auto data = loaded(WeatherFixture("current.xml"));
    const WeatherData &w = *data;
    // The first temperature flag adds feels-like in parentheses. The second gives the bare number
    // without degree sign or unit, as windSpeed(true) does for speed.
    const std::pair<QString, QString> cases[] = {
        {w.latitude(), "42.18"},
        {w.longitude(), "-120.34"},
        {w.placeName(), "Lakeview, OR"},
        {w.temperature(true, false), "72" + Deg + " (70" + Deg + ") F"},
        {w.temperature(false, false), "72" + Deg + " F"},
        {w.temperature(true, true), "72"},
        {w.feelsLike(), "70" + Deg + " F"},
        {w.dewPoint(), "46" + Deg + " F"},
        {w.humidity(), "40%"},
        {w.conditionText(), "Partly Sunny"},
        {w.iconNumber(), "03"},
        {w.windDirection(), "NW"},
        {w.windSpeed(false), "8MPH"},
        {w.windSpeed(true), "8"},
        {w.wind(), "NW 8MPH"},
        {w.pressure(), "30.12IN (Rising)"},
        {w.visibility(), "10 MI"},
        {w.uvIndex(), "5 (Moderate)"},
        {w.sunrise(), "6:12 AM"},
        {w.sunset(), "7:58 PM"},
        {w.alertUrl(), "http://example.invalid/alerts?zone=ORZ031&partner=tovalo"},
        {w.alertZone(), "ORZ031"},
        {w.alertTitle(), "Severe Weather Warning"},
        {w.treePollen(), "Moderate"},
        {w.weedPollen(), "Low"},
        {w.grassPollen(), "High"},
        {w.moldLevel(), "Low"},
        {w.airQuality(), "Good"},
        {w.observationTime(), "06/01/24 19:45"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // 1 comes from the isactive flag of the feed's alert areas.
    EXPECT_EQ(w.alertActive(), 1);
    EXPECT_EQ(w.sunriseTime(), QTime(6, 12));
    EXPECT_EQ(w.sunsetTime(), QTime(19, 58));
}

TEST_F(WeatherDataTest, AnEmptyFeedGivesEmptyTexts)
{
    // Nothing is loaded and the temporary folder holds no cache, so every text is built from
    // absent elements.
    WeatherData w(m_temp.filePath("cache"));
    for (const QString &text :
         {w.latitude(), w.placeName(), w.temperature(true, false), w.temperature(false, true),
          w.feelsLike(), w.dewPoint(), w.windSpeed(false), w.wind(), w.pressure(), w.visibility(),
          w.uvIndex(), w.sunrise(), w.observationTime(), w.alertTitle(), w.alertUrl(),
          w.airQuality()})
        EXPECT_EQ(text, "");
    EXPECT_EQ(w.alertActive(), 0);
    // Unreadable or missing sun times fall back to 6:00 and 19:00.
    EXPECT_EQ(w.sunriseTime(), QTime(6, 0));
    EXPECT_EQ(w.sunsetTime(), QTime(19, 0));
}

struct VariantCase
{
    const char *label;
    QByteArray inner;
    std::function<QString(const WeatherData &)> accessor;
    QString expected;
};

TEST_F(WeatherDataTest, TextsAreComposedOnlyFromWhatIsThere)
{
    const auto cc = [](const QByteArray &xml) {
        return Doc(UnitsF + "<currentconditions>" + xml + "</currentconditions>");
    };
    // Each case shows how absent parts are left out. A missing temperature drops the leading value
    // and space. A missing tendency keeps empty parentheses. Visibility given as a word drops the
    // unit. A UV category without an index gives nothing. A CALM wind gives only the direction. A
    // speed with no direction keeps the leading space. A state with no city has no comma. An
    // inactive alert flag hides the URL.
    const VariantCase cases[] = {
        {"no temperature, feels-like only",
         cc("<temperature></temperature><realfeel>70</realfeel>"),
         [](const WeatherData &w) { return w.temperature(true, false); }, "(70" + Deg + ") F"},
        {"nothing at all", cc("<temperature/>"),
         [](const WeatherData &w) { return w.temperature(true, false); }, ""},
        {"pressure without tendency", cc("<pressure>30.12</pressure>"),
         [](const WeatherData &w) { return w.pressure(); }, "30.12IN ()"},
        {"visibility in words", cc("<visibility>Unlimited</visibility>"),
         [](const WeatherData &w) { return w.visibility(); }, "Unlimited"},
        {"uv category without index", cc("<uvindex>Low</uvindex>"),
         [](const WeatherData &w) { return w.uvIndex(); }, ""},
        {"calm wind", cc("<winddirection>CALM</winddirection><windspeed>Calm</windspeed>"),
         [](const WeatherData &w) { return w.wind(); }, "CALM"},
        {"speed without direction", cc("<windspeed>5</windspeed>"),
         [](const WeatherData &w) { return w.wind(); }, " 5MPH"},
        {"place without city", Doc("<local><state>OR</state></local>"),
         [](const WeatherData &w) { return w.placeName(); }, "OR"},
        {"alert flag off hides the page",
         Doc("<watchwarnareas isactive=\"0\"><url>u</url></watchwarnareas>"),
         [](const WeatherData &w) { return w.alertUrl(); }, ""},
    };
    for (const VariantCase &c : cases) {
        const auto data = loaded(c.inner);
        EXPECT_EQ(c.accessor(*data), c.expected) << c.label;
    }
}

struct ObservationCase
{
    const char *label;
    QTimeZone userZone;
    QDateTime fetchedAt; // the clock during the fetch
    QDateTime shownAt;   // the clock when the text is asked for
    QByteArray local;    // the "local" element's content
    const char *expected;
};

// Each expected value is the location's clock time at its feed offset, plus one hour when
// obsDaylight is 1, taken as the latest such moment not after the fetch and converted to the
// user's zone. For example, 10:45 at -8 with daylight is 17:45 UTC, which is 19:45 in Berlin
// summer time. At -3.5 with daylight, 7:30 is 10:00 UTC, which is 12:00 in Berlin.
TEST_F(WeatherDataTest, ObservationTimeIsShownInTheUsersZone)
{
    const auto at = [](int y, int mo, int d, int h, int mi, const QTimeZone &zone) {
        return FixedClock::local(y, mo, d, h, mi, 30, zone);
    };
    const ObservationCase cases[] = {
        {"location nine hours behind", Berlin, at(2024, 6, 1, 19, 46, Berlin),
         at(2024, 6, 1, 19, 50, Berlin),
         "<time>10:45</time><timeZone>-8</timeZone><obsDaylight>1</obsDaylight>", "06/01/24 19:45"},
        {"the user's day has turned, the location's has not", Berlin, at(2024, 6, 2, 0, 10, Berlin),
         at(2024, 6, 2, 0, 11, Berlin),
         "<time>15:10</time><timeZone>-8</timeZone><obsDaylight>1</obsDaylight>", "06/02/24 00:10"},
        {"observed before midnight, fetched after", LosAngeles, at(2024, 6, 2, 0, 2, LosAngeles),
         at(2024, 6, 2, 0, 3, LosAngeles),
         "<time>23:55</time><timeZone>-8</timeZone><obsDaylight>1</obsDaylight>", "06/01/24 23:55"},
        {"the location's day has turned, the user's has not", LosAngeles,
         at(2024, 6, 1, 16, 31, LosAngeles), at(2024, 6, 1, 16, 40, LosAngeles),
         "<time>01:30</time><timeZone>1</timeZone><obsDaylight>1</obsDaylight>", "06/01/24 16:30"},
        {"data from yesterday keep yesterday's date", Berlin, at(2024, 6, 1, 19, 46, Berlin),
         at(2024, 6, 2, 10, 0, Berlin),
         "<time>10:45</time><timeZone>-8</timeZone><obsDaylight>1</obsDaylight>", "06/01/24 19:45"},
        {"fetched in winter time, shown in summer time", Berlin, at(2024, 3, 31, 1, 31, Berlin),
         at(2024, 3, 31, 12, 0, Berlin),
         "<time>01:30</time><timeZone>1</timeZone><obsDaylight>0</obsDaylight>", "03/31/24 01:30"},
        {"a half-hour zone", Berlin, at(2024, 6, 1, 12, 0, Berlin), at(2024, 6, 1, 12, 5, Berlin),
         "<time>7:30</time><timeZone>-3.5</timeZone><obsDaylight>1</obsDaylight>",
         "06/01/24 12:00"},
        {"no colon: the provider's text", Berlin, at(2024, 6, 1, 19, 46, Berlin),
         at(2024, 6, 1, 19, 50, Berlin), "<time>1045</time><timeZone>-8</timeZone>",
         "06/01/24 10:45 AM"},
        {"no clock time: nothing", Berlin, at(2024, 6, 1, 19, 46, Berlin),
         at(2024, 6, 1, 19, 50, Berlin), "<timeZone>-8</timeZone>", ""},
    };
    for (const ObservationCase &c : cases) {
        // FixedClock also sets the user's zone, so Berlin and Los Angeles cases can run on one
        // machine.
        FixedClock clock(c.fetchedAt, c.userZone);
        const auto data = loaded(Doc("<local>" + c.local +
                                     "</local><currentconditions><observationtime>10:45 "
                                     "AM</observationtime></currentconditions>"));
        // The clock moves on after loading, so the expected values depend on the fetch time and
        // not on when the text is read.
        clock.set(c.shownAt);
        EXPECT_EQ(data->observationTime(), c.expected) << c.label;
    }
}

TEST_F(WeatherDataTest, ObservationTimeUsesTheUsersClockStyle)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    const auto data = loaded(WeatherFixture("current.xml"));
    // The override changes the clock format to "7:45 PM" and is cleared afterwards so later tests
    // get the default style.
    ClockStyle::setOverrideForTests(ClockStyle{true, false});
    EXPECT_EQ(data->observationTime(), "06/01/24 7:45 PM");
    ClockStyle::setOverrideForTests(std::nullopt);
}

// A flagged area with no alert text yet gets a fixed title. A feed title loses everything from " -
// " on. The "no active watches" text, in any case, means no title. An inactive flag hides even a
// real warning.
TEST_F(WeatherDataTest, AlertTitleComesFromTheAlertFeed)
{
    const QByteArray active = Doc("<watchwarnareas isactive=\"1\" zone=\"ORZ031\"/>");
    const QByteArray inactive = Doc("<watchwarnareas isactive=\"0\" zone=\"ORZ031\"/>");
    const auto rss = [](const QByteArray &title) {
        return "<rss><channel><item><title>" + title + "</title></item></channel></rss>";
    };
    struct Case
    {
        const char *label;
        QByteArray main;
        QByteArray severe; // empty: the alert feed holds nothing
        const char *expected;
    } cases[] = {
        {"flagged, no alert text yet", active, {}, "Severe Weather Warning"},
        {"warning name before the area", active, rss("Red Flag Warning - Lake County"),
         "Red Flag Warning"},
        {"service says nothing is active", active,
         rss("There are no active watches, warnings or advisories"), ""},
        {"same in capitals", active, rss("THERE ARE NO ACTIVE WATCHES"), ""},
        {"not flagged", inactive, rss("Red Flag Warning - Lake County"), ""},
    };
    for (const Case &c : cases) {
        const auto data = loaded(c.main);
        // An empty severe document means the alert feed is left unloaded rather than loaded with
        // empty text.
        if (!c.severe.isEmpty()) {
            ASSERT_TRUE(data->severeFeed().loadText(c.severe));
        }
        EXPECT_EQ(data->alertTitle(), c.expected) << c.label;
    }
}

TEST(WeatherDataRequest, PathAndQueryKeys)
{
    struct Case
    {
        const char *locId;
        bool metric;
        const char *expected;
    } cases[] = {
        {"", false, "/widget/tovalo/weather-data.asp"},
        {"97630", false, "/widget/tovalo/weather-data.asp?location=97630"},
        {"97630", true, "/widget/tovalo/weather-data.asp?location=97630&metric=1"},
        {"EUR|DE|GM003|BERLIN", false,
         "/widget/tovalo/weather-data.asp?location=EUR%7CDE%7CGM003%7CBERLIN"},
        {"LAKE VIEW&x=1", false, "/widget/tovalo/weather-data.asp?location=LAKE%20VIEW%26x%3D1"},
        // Without a location the metric flag still begins the query.
        {"", true, "/widget/tovalo/weather-data.asp?metric=1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeatherData::requestPathAndQuery(c.locId, c.metric), c.expected) << c.locId;
}

class WeatherDataFetch : public WeatherServerTest
{
protected:
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        // Both endpoints are served, so one fetchMain can follow the main feed with its alert
        // request.
        m_server.serve("/widget/tovalo/weather-data.asp", WeatherFixture("current.xml"));
        m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
    }
};

TEST_F(WeatherDataFetch, MainFeedAndItsAlertFeedEndToEnd)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    {
        WeatherData data(cacheFolder());
        ASSERT_TRUE(data.fetchMain("97630", true));
        const auto requests = m_server.requests();
        // The second request asks for the zone named in the fetched main feed, ORZ031 in the
        // fixture.
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(TargetPath(requests[0].target), "/widget/tovalo/weather-data.asp");
        EXPECT_EQ(QueryItems(requests[0].target),
                  (QList<std::pair<QString, QString>>{{"location", "97630"}, {"metric", "1"}}));
        EXPECT_EQ(TargetPath(requests[1].target), "/alerts/wwarssget.php");
        EXPECT_EQ(QueryItems(requests[1].target),
                  (QList<std::pair<QString, QString>>{{"zone", "ORZ031"}}));

        EXPECT_EQ(data.placeName(), "Lakeview, OR");
        EXPECT_EQ(data.alertTitle(), "Red Flag Warning");
        // The clock has not moved since the fetch, so no minutes have passed.
        EXPECT_EQ(data.minutesSinceFetch(), 0);
    }
    // Both documents are cached and come back at the next start.
    EXPECT_EQ(FileBytes(cacheFile("Current.xml")), WeatherFixture("current.xml"));
    EXPECT_EQ(FileBytes(cacheFile("Severe.xml")), WeatherFixture("severe.xml"));
    // A new object reads both caches when constructed, with no request.
    WeatherData again(cacheFolder());
    EXPECT_EQ(again.temperature(false, false), "72" + Deg + " F");
    EXPECT_EQ(again.alertTitle(), "Red Flag Warning");
}

TEST_F(WeatherDataFetch, WithoutAnAlertTheAlertFeedIsEmptied)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    WeatherData data(cacheFolder());
    ASSERT_TRUE(data.fetchMain("97630", false));
    // Saving while an alert is held writes Severe.xml, which the calm fetch must later remove.
    ASSERT_TRUE(data.severeFeed().saveCache());
    ASSERT_TRUE(QFileInfo::exists(cacheFile("Severe.xml")));

    QByteArray calm = WeatherFixture("current.xml");
    calm.replace("isactive=\"1\"", "isactive=\"0\"");
    m_server.serve("/widget/tovalo/weather-data.asp", calm);
    ASSERT_TRUE(data.fetchMain("97630", false));
    // Two requests from the first fetch plus the main one now; the inactive flag skips the alert
    // request.
    EXPECT_EQ(m_server.requestCount(), 3); // no second alert request
    EXPECT_EQ(data.alertTitle(), "");
    EXPECT_TRUE(data.severeFeed().textCopy().isEmpty());
    // Saving an empty alert feed deletes its cache file instead of writing an empty one.
    ASSERT_TRUE(data.severeFeed().saveCache());
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Severe.xml")));
}

TEST_F(WeatherDataFetch, BadResponsesKeepThePreviousData)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    WeatherData data(cacheFolder());
    ASSERT_TRUE(data.fetchMain("97630", false));
    // The accepted feed text, compared after each rejected response.
    const QByteArray good = data.textCopy();

    struct Case
    {
        const char *label;
        QByteArray body;
        int status;
    } cases[] = {
        {"provider error", WeatherFixture("failure.xml"), 200},
        {"server error page", WeatherFixture("error500.html"), 500},
        {"portal page", "<html><body>Sign in</body></html>", 200},
        {"empty body", "", 200},
    };
    for (const Case &c : cases) {
        // Each response replaces the served main feed, and status 500 covers a server error page.
        m_server.serve("/widget/tovalo/weather-data.asp", c.body, c.status);
        const qsizetype before = m_server.requestCount();
        EXPECT_FALSE(data.fetchMain("97630", false)) << c.label;
        EXPECT_EQ(m_server.requestCount(), before + 1)
            << c.label << ": the alert feed is left alone";
        EXPECT_EQ(data.textCopy(), good) << c.label;
        EXPECT_EQ(data.temperature(false, true), "72") << c.label;
        EXPECT_EQ(data.alertTitle(), "Red Flag Warning") << c.label;
    }
}

TEST_F(WeatherDataFetch, NoProviderHostMakesNoRequest)
{
    // With an empty provider host, fetchMain fails before any request reaches the server.
    AppSettings::instance().SetString("Weather", "ProviderHost", "");
    WeatherData data(cacheFolder());
    EXPECT_FALSE(data.fetchMain("97630", false));
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(WeatherDataFetch, ResetForgetsTheFeedAndItsAlerts)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 46));
    {
        WeatherData data(cacheFolder());
        ASSERT_TRUE(data.fetchMain("97630", false));
        // After reset the texts are empty and minutesSinceFetch reports -1, as for a feed never
        // fetched.
        data.reset();
        EXPECT_EQ(data.placeName(), "");
        EXPECT_EQ(data.alertTitle(), "");
        EXPECT_EQ(data.minutesSinceFetch(), -1);
    }
    // With the object gone, neither cache file remains, so the next start loads nothing.
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Current.xml")));
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Severe.xml")));
}

} // namespace

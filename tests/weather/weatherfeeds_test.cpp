/*
 * Tests that the weather feeds singleton loads its three cached XML feeds when created, without
 * any request reaching the test server. It also tests that saving at session end writes each
 * feed's raw bytes to the cache folder, and that those files stay after the feeds are destroyed.
 * Each test relies on WeatherServerTest for its temporary folder, settings and local server, and
 * on FixedClock to pin the current time.
 */
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weathertestsupport.h"

namespace {

class WeatherFeedsTest : public WeatherServerTest
{
protected:
    void TearDown() override
    {
        // The static singleton is destroyed before the base fixture's teardown, so feeds left
        // alive by a failing test do not carry over into the next test.
        WeatherFeeds::Destroy();
        WeatherServerTest::TearDown();
    }

    // Creates the mycache folder on demand and reports success only when every byte was written.
    // The tests assert on the result, so a failed write stops the test instead of leaving a
    // missing cache file unnoticed.
    bool writeCache(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(m_temp.filePath("mycache"));
        QFile file(m_temp.filePath("mycache/" + name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

TEST_F(WeatherFeedsTest, StartUpShowsTheCachedWeatherBeforeAnyRequest)
{
    // The cache folder setting points into the temporary folder, so CreateFeeds reads the files
    // written just below.
    AppSettings::instance().SetString("General", "CacheDir", m_temp.filePath("mycache"));
    AppSettings::instance().SetString("Weather", "Metric", "1");
    ASSERT_TRUE(writeCache("Current.xml", WeatherFixture("current.xml")));
    ASSERT_TRUE(writeCache("Hourly.xml", WeatherFixture("hourly.xml")));
    ASSERT_TRUE(writeCache("Severe.xml", WeatherFixture("severe.xml")));
    // The clock is pinned at 22:00 local time, so the hourly lookup at that hour reads a known
    // entry of the cached hourly feed.
    FixedClock clock(FixedClock::local(2024, 6, 1, 22));

    EXPECT_FALSE(WeatherFeeds::exists());
    WeatherFeeds::CreateFeeds();
    ASSERT_TRUE(WeatherFeeds::exists());
    WeatherFeeds &feeds = WeatherFeeds::instance();
    EXPECT_EQ(feeds.weatherData().placeName(), "Lakeview, OR");
    EXPECT_EQ(feeds.weatherData().alertTitle(), "Red Flag Warning");
    EXPECT_EQ(feeds.forecastData().dayText(0), "Sunny and warm");
    EXPECT_TRUE(feeds.hourlyData().metric());
    EXPECT_EQ(feeds.hourlyData().hourPrecipChance(FixedClock::local(2024, 6, 1, 22)), "20%");
    // A count of zero shows that every value checked above came from the cache files alone.
    EXPECT_EQ(m_server.requestCount(), 0);

    // Creating again keeps the same feeds.
    WeatherFeeds::CreateFeeds();
    EXPECT_EQ(&WeatherFeeds::instance(), &feeds);
    WeatherFeeds::Destroy();
    EXPECT_FALSE(WeatherFeeds::exists());
}

TEST_F(WeatherFeedsTest, SessionEndWritesTheCachesAndShutDownKeepsThem)
{
    m_server.serve("/widget/tovalo/weather-data.asp", WeatherFixture("current.xml"));
    m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
    m_server.serve("/forecasts/xml/SOAP_server/ndfdXMLclient.php", WeatherFixture("hourly.xml"));
    FixedClock clock(FixedClock::local(2024, 6, 1, 19, 25));
    // Installs feeds built on the fixture's cache folder directly, instead of going through
    // CreateFeeds.
    WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(cacheFolder()));
    WeatherFeeds &feeds = WeatherFeeds::instance();

    // A change to "no location" forgets everything; then a location is chosen again.
    feeds.weatherData().reset();
    feeds.forecastData().reset();
    feeds.hourlyData().reset();
    // The main fetch supplies the latitude and longitude that the hourly fetch needs, so it must
    // come first.
    ASSERT_TRUE(feeds.weatherData().fetchMain("97630", false));
    ASSERT_TRUE(feeds.hourlyData().fetchHourly(feeds.weatherData().latitude(),
                                               feeds.weatherData().longitude(), false));
    EXPECT_EQ(feeds.hourlyData().hourWind(FixedClock::local(2024, 6, 1, 22), false), "NW 9mph");

    // All three files must exist before Destroy. The byte-for-byte checks after Destroy show the
    // files are kept and hold the server's responses unchanged.
    ASSERT_TRUE(WeatherFeeds::SaveFeedCaches());
    for (const char *name : {"Current.xml", "Severe.xml", "Hourly.xml"})
        EXPECT_TRUE(QFileInfo::exists(cacheFile(name))) << name;
    WeatherFeeds::Destroy();
    EXPECT_EQ(FileBytes(cacheFile("Current.xml")), WeatherFixture("current.xml"));
    EXPECT_EQ(FileBytes(cacheFile("Hourly.xml")), WeatherFixture("hourly.xml"));
    EXPECT_EQ(FileBytes(cacheFile("Severe.xml")), WeatherFixture("severe.xml"));
}

} // namespace

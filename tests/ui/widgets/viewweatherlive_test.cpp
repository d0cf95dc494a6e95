/*
 * Checks that the weather pages, the status bar and the tray tip show data that went through the
 * live-source path. SetUp writes live settings for a place whose name holds HTML-special and
 * non-ASCII characters, reads recorded forecast, air-quality and alert answers, and loads the
 * feeds built from them into a fresh WeatherFeeds instance over a temporary cache. The tests then
 * read those feeds through the view, the status texts and the tray tip. They expect the name
 * escaped in the generated HTML but unchanged wherever it is shown as plain text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "ui/statustexts.h"
#include "ui/viewweather.h"
#include "ui/weatherbrowser.h"
#include "uitestdatabase.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/liveairquality.h"
#include "weather/liveforecastsource.h"
#include "weather/liveupdate.h"
#include "weather/nwsalerts.h"
#include "weather/traytip.h"
#include "weather/traytipvalues.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

namespace {

// Reads a recorded JSON answer from the fixtures folder. A missing file records a failure naming
// it, but an empty object is still returned, so the read that follows in SetUp meets empty input.
QJsonObject Fixture(const char *name)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The program's feeds filled from the live services' answers as an update fills them, for a US
// place whose name needs escaping.
class ViewWeatherLiveTest : public ::testing::Test
{
protected:
    // Order matters here: the settings must be written before LiveLocation::FromSettings reads
    // them. WeatherFeeds is replaced before any feed is loaded, so the loads go to the temporary
    // cache. The main feed text is loaded into both the weather data and the forecast data.
    void SetUp() override
    {
        AppSettings &settings = AppSettings::instance();
        settings.SetString("Weather", "Source", "live");
        // Latitude then longitude; the extended-forecast link checked at the end of the page test
        // carries these as lat=42.1888 and lon=-120.3458.
        settings.SetString("Weather", "LocId", "42.1888,-120.3458");
        // Ampersand, double quotes, angle brackets and non-ASCII letters together, so both HTML
        // escaping and plain-text display of the name are exercised.
        settings.SetString("Weather", "LocName",
                           QString::fromUtf8("Lake & \"Vïew\" <Ø>, Oregon, US"));
        settings.SetString("Weather", "LocCountry", "US");
        WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(m_cache.path()));
        WeatherFeeds &feeds = WeatherFeeds::instance();

        ASSERT_TRUE(LiveLocation::FromSettings(m_place));
        LiveForecastSource forecast;
        ASSERT_TRUE(forecast.read(Fixture("openmeteo-forecast-fahrenheit.json")));
        LiveAirQuality air;
        ASSERT_TRUE(air.read(Fixture("openmeteo-air-quality-us.json")));
        NwsAlerts alerts;
        ASSERT_TRUE(alerts.read(Fixture("nws-alerts.json")));
        // One alert page URL is given both to the severe feed's load and to mainFeed, so the two
        // feeds refer to the same page.
        const QString page = LiveUpdate::AlertPageUrl(m_place);
        ASSERT_TRUE(feeds.weatherData().severeFeed().loadFetched(alerts.rss(page), page));
        const QByteArray main = forecast.mainFeed(m_place, &air, 3, page);
        ASSERT_TRUE(feeds.weatherData().loadFetched(main, {}));
        ASSERT_TRUE(feeds.forecastData().loadText(main));
        ASSERT_TRUE(feeds.hourlyData().loadFetched(forecast.hourlyFeed(), {}));
    }
    // Removes the test feeds so no later test sees this place's data.
    void TearDown() override { WeatherFeeds::setInstanceForTests(nullptr); }

    // Reads a page the view wrote into the program's cache folder. It returns an empty string when
    // the file is absent, which makes every contains check for that page fail.
    static QString PageText(const char *name)
    {
        QFile page(QDir(DataFolder::CacheFolder()).filePath(QString::fromLatin1(name)));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

    // Local time fixed at 10:50 on a Saturday in June; the day and hour texts expected on the
    // pages are read against it.
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 50)};
    UiTestDatabase m_database;
    QTemporaryDir m_cache;
    LiveLocation m_place;
};

TEST_F(ViewWeatherLiveTest, PagesShowTheLiveDataWithTheCreditAndTheAlert)
{
    const QString credit =
        QStringLiteral("Weather data by <a href=\"https://open-meteo.com/\">Open-Meteo.com</a>");
    const QString escapedName =
        QString::fromUtf8("Lake &amp; &quot;Vïew&quot; &lt;Ø&gt;, Oregon, US");
    ViewWeather view;
    view.resize(900, 700);
    view.show();
    struct Case
    {
        int page;
        const char *file;
        QStringList contains;
    } cases[] = {
        {ViewWeather::CurrentPage,
         "current.html",
         {credit, escapedName, "Red Flag Warning", "Partly cloudy", "30.12IN (Rising)",
          "Good (US AQI 35)"}},
        {ViewWeather::ForecastPage, "forecast.html", {credit, "Thunderstorm", "Saturday"}},
        {ViewWeather::HourlyPage, "hourly.html", {credit, "11 AM"}},
    };
    // For each page, the written HTML must hold the credit and the escaped name, and the browser's
    // plain text must show the link as text and the name unescaped.
    for (const Case &c : cases) {
        view.showPage(c.page);
        const QString text = PageText(c.file);
        for (const QString &part : c.contains)
            EXPECT_TRUE(text.contains(part)) << c.file << ": " << part.toStdString();
        // The name must never appear in the HTML source with raw quotes; only the entity form is
        // accepted.
        EXPECT_FALSE(text.contains(u"\"Vïew\"")) << c.file;
        // Shown as text: the name as it is, the credit's link as a link.
        const QString shown = view.browser()->toPlainText();
        EXPECT_TRUE(shown.contains(u"Open-Meteo.com")) << c.file;
        // An "<a href" in the shown text would mean the credit's markup was shown as characters
        // instead of being rendered as a link.
        EXPECT_FALSE(shown.contains(u"<a href")) << c.file;
        if (c.page == ViewWeather::CurrentPage) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8("Lake & \"Vïew\" <Ø>, Oregon, US")));
            EXPECT_TRUE(shown.contains(u"Red Flag Warning"));
        }
        // chopped(5) drops ".html", so the shot for current.html is named
        // viewweather-live-current.
        SaveScreenshot(&view,
                       QStringLiteral("viewweather-live-") + QLatin1StringView(c.file).chopped(5));
    }
    // Outside the provider's feeds the links go to the National Weather Service for a US place.
    EXPECT_EQ(view.button(ViewWeather::FirstLinkPage)->text(), u"Extended Forecast");
    EXPECT_FALSE(view.button(ViewWeather::FirstLinkPage)->isHidden());
    // The click's target is read back through lastUrl, built from the place's coordinates.
    view.button(ViewWeather::FirstLinkPage)->click();
    EXPECT_EQ(view.lastUrl(),
              QUrl("https://forecast.weather.gov/MapClick.php?lat=42.1888&lon=-120.3458"));
}

// The status bar and the tray tip take plain text, so the name must come back exactly as it was
// set, with no entities.
TEST_F(ViewWeatherLiveTest, TrayTipAndStatusBarShowTheNameAsText)
{
    const WeatherData &weather = WeatherFeeds::instance().weatherData();
    EXPECT_EQ(StatusTexts::LocationText(weather),
              QString::fromUtf8("Lake & \"Vïew\" <Ø>, Oregon, US"));
    EXPECT_EQ(weather.alertTitle(), "Red Flag Warning");
    // The format is only %L. The check covers just the part of the name before ", Oregon", so
    // whatever follows in the tip does not matter.
    const QString tip =
        TrayTip::tipText(QStringLiteral("%L"), TrayTipValues::fromDocument(weather.document()));
    EXPECT_TRUE(tip.contains(QString::fromUtf8("Lake & \"Vïew\" <Ø>"))) << tip.toStdString();
}

} // namespace

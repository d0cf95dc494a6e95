/*
 * Tests ViewNavigation, the side pane, under a FixedClock two seconds before midnight, over the
 * shipped theme, a fresh WeatherFeeds cached in a temporary folder, a UiTestDatabase with its own
 * settings, and a RecordingShell that records addresses instead of opening them. Most tests load a
 * weather fixture into the shared WeatherData, refresh the pane and find its labels by object
 * name. Others call the static helpers SummaryLine, ProviderPageUrl and AlertPoints directly,
 * click the view buttons, drive the clock with Tick, or set the weather timer through settings and
 * RestartWeatherTimer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/datafolder.h"
#include "display/displayfont.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "display/widgets/ctrlclock.h"
#include "events/eventlist.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "ui/navbutton.h"
#include "ui/viewnavigation.h"
#include "uitestdatabase.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathericoncache.h"
#include "weather/weatherupdater.h"

namespace {

// Reads a weather fixture file; a file that cannot be opened yields an empty document.
QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pane over the shipped data and theme, with the weather of the fixture document.
class ViewNavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cache.isValid());
        // Points the program folder at the shipped runtime data, so themes and weather icons come
        // from there.
        DataFolder::setProgramFolderForTests(QStringLiteral(TOVALO_RUNTIME_DIR));
        // Dropped first, so the theme loads into a fresh instance rather than one an earlier test
        // left.
        ThemeData::Destroy();
        ASSERT_TRUE(TheTheme().LoadTheme(QStringLiteral("Themes/BlueSky.kzt")));
        // Weather data and downloads go to this test's temporary folder.
        WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(m_cache.path()));
        // The icons follow this test's program folder, whatever an earlier test looked in.
        WeatherIconCache::instance().reset();
    }
    void TearDown() override
    {
        // Every singleton the tests touch is dropped, so the next test starts from scratch.
        EventList::Destroy();
        ThemeSelector::Destroy();
        WeatherFeeds::setInstanceForTests(nullptr);
        ThemeData::Destroy();
        DataFolder::setProgramFolderForTests({});
    }

    static WeatherData &Weather() { return WeatherFeeds::instance().weatherData(); }
    // Writes into the settings UiTestDatabase installed, so the values vanish with the test.
    static void Set(const char *section, const char *key, const char *value)
    {
        AppSettings::instance().SetString(QLatin1String(section), QLatin1String(key),
                                          QLatin1String(value));
    }
    // Finds a child label by object name; nullptr if the pane has none, which the tests then
    // dereference.
    static QLabel *Label(const ViewNavigation &pane, const char *name)
    {
        return pane.findChild<QLabel *>(QLatin1String(name));
    }

    // Two seconds before midnight, so two one-second steps in the clock test cross into the next
    // day.
    FixedClock clock{FixedClock::local(2009, 3, 10, 23, 59, 58)};
    // Must exist before any Set call, since it installs the AppSettings instance Set writes to.
    UiTestDatabase database;
    // Records each address the pane asks to open, checked through calls().
    RecordingShell shell;
    QTemporaryDir m_cache;
};

TEST_F(ViewNavigationTest, ShowsTheWeatherSummaryOfTheCurrentRecord)
{
    ASSERT_TRUE(Weather().loadText(Fixture("current.xml")));
    Set("CustomUI", "NavLine2", "pressure");
    ViewNavigation pane;
    pane.resize(180, 720);
    // Fills the labels from the loaded record.
    pane.RefreshWeather();
    pane.show();
    SaveScreenshot(&pane, QStringLiteral("navigation-pane"));

    EXPECT_EQ(Label(pane, "conditions")->text(), QStringLiteral("Partly Sunny"));
    EXPECT_EQ(Label(pane, "temperature")->text(), QStringLiteral("72° (70°) F"));
    EXPECT_EQ(Label(pane, "summaryLine1")->text(), QStringLiteral("Humidity: 40%"));
    // A word the pane does not know leaves its line empty, hidden and disabled.
    EXPECT_TRUE(Label(pane, "summaryLine2")->text().isEmpty());
    EXPECT_FALSE(Label(pane, "summaryLine2")->isVisible());
    EXPECT_FALSE(Label(pane, "summaryLine2")->isEnabled());
    EXPECT_EQ(Label(pane, "summaryLine3")->text(), QStringLiteral("Visibility: 10 MI"));
    EXPECT_EQ(Label(pane, "summaryLine4")->text(), QStringLiteral("Wind: NW 8MPH"));
    EXPECT_TRUE(Label(pane, "weatherPicture")->isVisible());
    EXPECT_FALSE(Label(pane, "weatherPicture")->pixmap().isNull());
    EXPECT_EQ(Label(pane, "alertLabel")->text(), QStringLiteral("Severe Weather Warning"));

    // Without weather the lines of known words hold a single blank.
    Weather().reset();
    pane.RefreshWeather();
    SaveScreenshot(&pane, QStringLiteral("navigation-pane-no-weather"));
    // A known word keeps its line visible with one space, while the unknown word's line stays
    // empty and hidden.
    EXPECT_EQ(Label(pane, "summaryLine1")->text(), QStringLiteral(" "));
    EXPECT_TRUE(Label(pane, "summaryLine1")->isVisible());
    EXPECT_FALSE(Label(pane, "alertLabel")->isVisible());
    EXPECT_FALSE(Label(pane, "conditions")->isVisible());
    EXPECT_FALSE(Label(pane, "weatherPicture")->isVisible());
}

TEST_F(ViewNavigationTest, SummaryLinesByTheirSettingWord)
{
    ASSERT_TRUE(Weather().loadText(Fixture("current.xml")));
    // Setting word and expected line; upper and lower case pick the same line, and an unknown or
    // empty word gives nothing.
    const struct
    {
        const char *setting;
        const char *line;
    } cases[] = {
        {"Humidity", "Humidity: 40%"},
        {"HUMIDITY", "Humidity: 40%"},
        {"uv", "UV: 5 (Moderate)"},
        {"Visibility", "Visibility: 10 MI"},
        {"wind", "Wind: NW 8MPH"},
        {"pressure", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(ViewNavigation::SummaryLine(QLatin1String(c.setting), &Weather()),
                  QString::fromUtf8(c.line));
    }
    // Without weather a known word gives a single blank and an unknown one an empty string,
    // matching the pane's labels above.
    EXPECT_EQ(ViewNavigation::SummaryLine(QStringLiteral("Wind"), nullptr), QStringLiteral(" "));
    EXPECT_EQ(ViewNavigation::SummaryLine(QStringLiteral("pressure"), nullptr), QString());
}

TEST_F(ViewNavigationTest, ViewButtonsAskForTheirViewOnce)
{
    ViewNavigation pane;
    pane.show();
    QSignalSpy views(&pane, &ViewNavigation::viewRequested);
    auto *weather = pane.findChild<NavButton *>(QStringLiteral("weatherButton"));
    auto *calendar = pane.findChild<NavButton *>(QStringLiteral("calendarButton"));
    EXPECT_TRUE(calendar->isChecked());
    // The second click on the already checked button asks for nothing, so one signal is expected.
    QTest::mouseClick(weather, Qt::LeftButton);
    QTest::mouseClick(weather, Qt::LeftButton);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.at(0).at(0).toInt(), ViewNavigation::WeatherView);
    EXPECT_EQ(pane.currentView(), ViewNavigation::WeatherView);
    EXPECT_TRUE(weather->isChecked());
    EXPECT_FALSE(calendar->isChecked());

    // The menu's view commands go the same way.
    pane.ShowView(ViewNavigation::TodoView);
    pane.ShowView(ViewNavigation::TodoView);
    pane.ShowView(7);
    ASSERT_EQ(views.size(), 2);
    EXPECT_TRUE(pane.findChild<NavButton *>(QStringLiteral("todoButton"))->isChecked());
    EXPECT_FALSE(weather->isChecked());
}

TEST_F(ViewNavigationTest, LinksOpenTheAlertAndTheProvidersForecastPage)
{
    ASSERT_TRUE(Weather().loadText(Fixture("current.xml")));
    Set("Weather", "Source", "provider");
    Set("Weather", "LocId", "OR 97630");
    // Location and metric flag go into the provider page's query.
    Set("Weather", "Metric", "1");
    // Without the provider's site there is no page, and no credit to show.
    EXPECT_TRUE(ViewNavigation::ProviderPageUrl().isEmpty());
    Set("Weather", "ProviderUrl", "https://weather.example/");
    // Built from the provider site plus a fixed page, with the location percent-encoded and the
    // metric flag carried over.
    EXPECT_EQ(ViewNavigation::ProviderPageUrl(),
              QStringLiteral("https://weather.example/world-index-forecast.asp"
                             "?partner=tovalo&locCode=OR%2097630&metric=1"));

    ViewNavigation pane;
    pane.resize(180, 720);
    pane.show();
    // The alert address comes from the fixture's weather document.
    QTest::mouseClick(Label(pane, "alertLabel"), Qt::LeftButton);
    pane.OpenProviderPage();
    ASSERT_EQ(shell.calls().size(), 2);
    EXPECT_EQ(shell.calls()[0].target,
              QStringLiteral("http://example.invalid/alerts?zone=ORZ031&partner=tovalo"));
    EXPECT_EQ(shell.calls()[1].target, ViewNavigation::ProviderPageUrl());
    // The site's host names the link when no name is set.
    EXPECT_TRUE(Label(pane, "providerLink")->text().contains(QStringLiteral("weather.example")));
    EXPECT_TRUE(Label(pane, "providedBy")->isVisible());
    SaveScreenshot(&pane, QStringLiteral("navigation-pane-alert"));

    // No alert, no address: a click opens nothing.
    Weather().reset();
    pane.RefreshWeather();
    SaveScreenshot(&pane, QStringLiteral("navigation-pane-no-weather"));
    pane.OpenAlertPage();
    // Still two: neither call opened anything.
    EXPECT_EQ(shell.calls().size(), 2);
}

TEST_F(ViewNavigationTest, TheLiveSourceCreditsOpenMeteoLinked)
{
    ASSERT_TRUE(Weather().loadText(Fixture("current.xml")));
    // With no source set, the page is the live source's own site.
    EXPECT_EQ(ViewNavigation::ProviderPageUrl(), QStringLiteral("https://open-meteo.com/"));
    ViewNavigation pane;
    pane.resize(180, 720);
    pane.show();
    EXPECT_TRUE(
        Label(pane, "providerLink")->text().contains(QStringLiteral(">Open-Meteo.com</a>")));
    EXPECT_TRUE(Label(pane, "providedBy")->isVisible());
    pane.OpenProviderPage();
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls()[0].target, QStringLiteral("https://open-meteo.com/"));
    SaveScreenshot(&pane, QStringLiteral("navigation-pane-live"));
}

TEST_F(ViewNavigationTest, TheAlertLabelShrinksUntilItsWordsFit)
{
    // Eighteen points when the words fit at that width; that is the largest size used.
    EXPECT_EQ(ViewNavigation::AlertPoints(QStringLiteral("Flood Watch"), 160), 18);
    // A long word brings the size down until it fits; one that never fits gets the smallest.
    const QString word = QStringLiteral("Thunderstorm");
    const int points = ViewNavigation::AlertPoints(word, 120);
    EXPECT_LT(points, 18);
    EXPECT_GE(points, 12);
    // This size fits and one point more does not, so AlertPoints returns the largest size that
    // fits.
    EXPECT_LE(
        QFontMetrics(DisplayFont::Make(QStringLiteral("Arial"), points)).horizontalAdvance(word),
        120);
    EXPECT_GT(QFontMetrics(DisplayFont::Make(QStringLiteral("Arial"), points + 1))
                  .horizontalAdvance(word),
              120);
    // A word that never fits gets 12 points, the smallest.
    EXPECT_EQ(ViewNavigation::AlertPoints(QStringLiteral("Supercalifragilistic"), 40), 12);
}

TEST_F(ViewNavigationTest, TheClockTimerFollowsTheTimeAndNoticesANewDay)
{
    ViewNavigation pane;
    QSignalSpy clockTexts(&pane, &ViewNavigation::clockTextChanged);
    QSignalSpy days(&pane, &ViewNavigation::dayChanged);
    // Digital, so the text changes with the minute as the next checks rely on.
    pane.clock()->SetType(CtrlClock::Digital);
    // The first Tick always sends the clock text.
    pane.Tick();
    EXPECT_EQ(clockTexts.size(), 1);
    EXPECT_EQ(days.size(), 0);
    // The digital clock's text changes with the minute, not the second.
    clock.advanceSecs(1);
    pane.Tick();
    EXPECT_EQ(clockTexts.size(), 1);
    // The new day's event theme is put on at once.
    EventRecord snow;
    snow.theme = QStringLiteral("Winter.kzt");
    EventDateRecord rule;
    rule.code = QStringLiteral("03110000");
    snow.dates.append(rule);
    EventList::instance().Events().append(snow);
    // From 23:59:59 to 00:00:00: a new minute and a new day, so one more text and one dayChanged.
    clock.advanceSecs(1);
    pane.Tick();
    EXPECT_EQ(clockTexts.size(), 2);
    EXPECT_EQ(days.size(), 1);
    EXPECT_EQ(QFileInfo(TheTheme().path()).fileName(), QStringLiteral("Winter.kzt"));
    // Another Tick on the same day adds no dayChanged.
    pane.Tick();
    EXPECT_EQ(days.size(), 1);
}

TEST_F(ViewNavigationTest, ThePaneRunsTheWeatherUpdates)
{
    ViewNavigation pane;
    WeatherUpdater &updater = pane.weatherUpdater();
    EXPECT_TRUE(updater.automaticUpdates());
    // Thirty minutes by default, in milliseconds.
    EXPECT_EQ(updater.automaticIntervalMs(), 30 * 60000);
    // An update time of 0 turns automatic updates off; 45 gives 45 × 60000 ms.
    Set("Weather", "UpdateTime", "0");
    pane.RestartWeatherTimer();
    EXPECT_FALSE(updater.automaticUpdates());
    Set("Weather", "UpdateTime", "45");
    pane.RestartWeatherTimer();
    EXPECT_EQ(updater.automaticIntervalMs(), 45 * 60000);

    // "Update Weather" without a location asks for one.
    QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
    // No location is set in this test's settings, so the command asks for one.
    pane.UpdateWeather();
    // The command is posted, so it is delivered here before the spy is read.
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), int(CommandId::SetLocation));
    // No fetch was started.
    EXPECT_FALSE(updater.isBusy());
}

} // namespace

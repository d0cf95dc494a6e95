/*
 * Tests the options sheet opened with F9 from the main window, and that its changes take effect at
 * once: weather units and update interval, tray text colour, desklet preview hooks and global hot
 * keys. A test builds and shows the window through Shown(). PressF9 then activates it, arranges a
 * WhenModal handler that edits the sheet and accepts or rejects it, and clicks F9. SetUp installs
 * a reminder schedule over m_events and weather feeds rooted in a temporary cache directory.
 * TearDown destroys the window before removing these and the desklet hooks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "../../weather/localhttpserver.h"
#include "app/appconstants.h"
#include "app/appsettings.h"
#include "db/dbreminders.h"
#include "display/themedata.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/dlgoptions.h"
#include "ui/globalhotkeys.h"
#include "ui/mainframe.h"
#include "ui/optionscommand.h"
#include "ui/pageoptionsdesklet.h"
#include "ui/pageoptionshotkeys.h"
#include "ui/pageoptionstrayinfo.h"
#include "ui/pageoptionsweather.h"
#include "ui/viewnavigation.h"
#include "uitestdatabase.h"
#include "weather/connectionstate.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherupdater.h"
#include "weather/widgets/ctrayicon.h"

namespace {

// Reads a weather fixture, or returns an empty array if the file can't be opened. In the metric
// test, an empty read would make both bodies equal and fail the ASSERT_NE there.
QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window over a fresh database, settings and weather cache, at a fixed time.
class OptionsCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DbReminders().CreateTable());
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
        // The feeds keep their cache in m_cache, a temporary directory removed with the fixture.
        WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(m_cache.path()));
    }
    void TearDown() override
    {
        m_frame.reset();
        OptionsCommand::SetDeskletHooks({});
        WeatherFeeds::setInstanceForTests(nullptr);
        ReminderSchedule::setInstanceForTests(nullptr);
        ThemeData::Destroy();
    }

    static AppSettings &Settings() { return AppSettings::instance(); }

    MainFrame &Shown()
    {
        // Each call replaces any earlier window with a newly built one.
        m_frame = std::make_unique<MainFrame>();
        QCoreApplication::sendPostedEvents();
        m_frame->setGeometry(100, 80, 900, 600);
        m_frame->show();
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        return *m_frame;
    }

    // Presses F9 and runs change on the sheet it shows, then OK (or Cancel).
    bool PressF9(const std::function<void(DlgOptions &)> &change, bool ok = true)
    {
        // The key goes to the window in front, as the person's would.
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        bool shown = false;
        // The handler has to be set before the key click, because the sheet runs modally inside
        // keyClick.
        WhenModal([&](QDialog *dialog) {
            auto *sheet = qobject_cast<DlgOptions *>(dialog);
            ASSERT_NE(sheet, nullptr);
            shown = true;
            change(*sheet);
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
        QTest::keyClick(m_frame.get(), Qt::Key_F9);
        // Stays false if F9 never opened a sheet.
        return shown;
    }

    // 10:00:30 on 5 March 2009.
    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    UiTestDatabase m_database;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    QTemporaryDir m_cache;
    QList<EventRecord> m_events;
    std::unique_ptr<MainFrame> m_frame;
};

TEST_F(OptionsCommandTest, F9OpensTheSheetOverTheMainWindow)
{
    MainFrame &frame = Shown();
    QAction *options = frame.action(int(CommandId::Options));
    ASSERT_NE(options, nullptr);
    frame.UpdateCommandStates();
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(options->shortcut(), QKeySequence(Qt::Key_F9));
    const bool shown = PressF9(
        [](DlgOptions &sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
            EXPECT_EQ(sheet.pages().size(), DlgOptions::PageCount);
            SaveScreenshot(&sheet, QStringLiteral("options-from-f9"));
        },
        false);
    EXPECT_TRUE(shown);
}

TEST_F(OptionsCommandTest, MetricTakesEffectAtTheNextUpdateWithoutARestart)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray imperial = Fixture("current.xml");
    QByteArray metric = imperial;
    // The metric body differs only in the unit marker; ASSERT_NE confirms the fixture held
    // "<temp>F</temp>".
    metric.replace("<temp>F</temp>", "<temp>C</temp>");
    ASSERT_NE(metric, imperial);
    // Requests whose target contains metric=1 get the metric body, so the unit in the result shows
    // which request was made.
    server.setHandler("/widget/tovalo/weather-data.asp",
                      [&](const LocalHttpServer::Request &request) {
                          LocalHttpServer::Route route;
                          route.body = request.target.contains("metric=1") ? metric : imperial;
                          return route;
                      });
    // All three weather hosts point at the local server.
    for (const char *key : {"ProviderHost", "HourlyHost", "AlertHost"})
        Settings().SetString("Weather", key, server.url(QString()));
    Settings().SetString("Weather", "LocId", QStringLiteral("97630"));
    Settings().SetString("Weather", "Source", QStringLiteral("provider"));
    Settings().SetString("Weather", "Metric", QStringLiteral("0"));
    // Forces the connection to count as up; the override is cleared at the end of the test.
    ConnectionState::setOverrideForTests(true);

    MainFrame &frame = Shown();
    // Delivers posted events, waits up to 20 s for the updater to go idle, then flushes again so
    // the results reach the feeds.
    const auto update = [&] {
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(frame.navigationPane()->weatherUpdater().waitUntilIdle(20'000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    frame.RunCommand(int(CommandId::UpdateWeather));
    update();
    // A reference is kept, so the second check reads the data after the second update.
    const WeatherData &weather = WeatherFeeds::instance().weatherData();
    EXPECT_TRUE(weather.temperature(false, false).endsWith(u'F'))
        << weather.temperature(false, false).toStdString();

    // Switching to metric fetches again at once, in metric units.
    ASSERT_TRUE(PressF9([](DlgOptions &sheet) { sheet.weather()->metricBox()->setChecked(true); }));
    update();
    EXPECT_TRUE(weather.temperature(false, false).endsWith(u'C'))
        << weather.temperature(false, false).toStdString();
    ConnectionState::setOverrideForTests(std::nullopt);
}

TEST_F(OptionsCommandTest, ANewUpdateIntervalRearmsTheWeatherTimer)
{
    MainFrame &frame = Shown();
    const WeatherUpdater &updater = frame.navigationPane()->weatherUpdater();
    // The default is 30 minutes, which is 1,800,000 ms; choosing "90" gives 5,400,000 ms, and
    // "Manual" turns automatic updates off.
    EXPECT_EQ(updater.automaticIntervalMs(), 30 * 60'000);
    ASSERT_TRUE(PressF9([](DlgOptions &sheet) {
        sheet.weather()->updateTimeList()->setCurrentText(QStringLiteral("90"));
    }));
    EXPECT_TRUE(updater.automaticUpdates());
    EXPECT_EQ(updater.automaticIntervalMs(), 90 * 60'000);
    ASSERT_TRUE(PressF9([](DlgOptions &sheet) {
        sheet.weather()->updateTimeList()->setCurrentText(QStringLiteral("Manual"));
    }));
    EXPECT_FALSE(updater.automaticUpdates());
}

TEST_F(OptionsCommandTest, ANewTrayTextColourRepaintsTheTrayPictureAtOnce)
{
    // Weather to show: the main-feed fixture in the cache.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"),
                            m_cache.filePath(QStringLiteral("Current.xml"))));
    WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(m_cache.path()));
    Settings().SetInt("TrayIcon", "Info1", 1);
    Settings().SetInt("TrayIcon", "Info2", 0);
    MainFrame &frame = Shown();
    // A 16×16 picture taken before the colour changes.
    const QImage before = frame.trayIcon().icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(before.isNull());

    const Colour green = MakeColour(0, 255, 0);
    ASSERT_TRUE(
        PressF9([&](DlgOptions &sheet) { sheet.trayInfo()->colourButton(0)->choose(green); }));
    const QImage after =
        frame.trayIcon().icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(after, before.convertToFormat(QImage::Format_ARGB32));
    int greenPixels = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QColor pixel = after.pixelColor(x, y);
            // A pixel counts as green when it is mostly opaque, its green is above 200 and its red
            // and blue are below 60.
            greenPixels +=
                pixel.alpha() > 128 && pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60
                    ? 1
                    : 0;
        }
    EXPECT_GT(greenPixels, 0);
}

TEST_F(OptionsCommandTest, TheDeskletHooksPreviewRestoreAndReload)
{
    QList<int> previews;
    int restores = 0;
    int reloads = 0;
    // The frame hooks in its own desklet; these stand in for it.
    Shown();
    // Set after Shown, so these replace the frame's own hooks. The preview hook records the
    // translucency it gets, and the fourth entry is left empty.
    OptionsCommand::SetDeskletHooks(
        {[&](Colour, int translucency, int) { previews.append(translucency); },
         [&] { ++restores; },
         [&] { ++reloads; },
         {}});
    ASSERT_TRUE(
        PressF9([](DlgOptions &sheet) { sheet.desklet()->opacitySlider()->setValue(50); }, false));
    EXPECT_EQ(previews, QList<int>({50}));
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(Settings().GetString("Desklet", "Translucency", QStringLiteral("<absent>")),
              QStringLiteral("<absent>"));
    // OK leads to one reload and stores "70".
    ASSERT_TRUE(PressF9([](DlgOptions &sheet) { sheet.desklet()->opacitySlider()->setValue(70); }));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Settings().GetString("Desklet", "Translucency"), QStringLiteral("70"));
    // OK wrote the settings file.
    EXPECT_FALSE(Settings().changed());
}

TEST_F(OptionsCommandTest, ClearingAllFourHotKeysReleasesThemAll)
{
    // keys and texts line up by index; the loops run to HotKeyText::Count over these four entries.
    const char *keys[] = {"Open", "Reminder", "LockDesklet", "UpdateWeather"};
    const char *texts[] = {"csa 79", "csa 82", "csa 76", "csa 87"};
    for (int i = 0; i < HotKeyText::Count; ++i)
        Settings().SetString("System_HotKeys", keys[i], QString::fromLatin1(texts[i]));
    MainFrame &frame = Shown();
    // Only a real X server grabs keys (xvfb-run with QT_QPA_PLATFORM=xcb).
    const bool grabbing = frame.hotKeys().isRegistered(GlobalHotKeys::CommandFor(0));
    ASSERT_TRUE(PressF9([](DlgOptions &sheet) {
        for (int i = 0; i < HotKeyText::Count; ++i)
            sheet.hotKeys()->clearButton(i)->click();
    }));
    for (int i = 0; i < HotKeyText::Count; ++i) {
        EXPECT_EQ(Settings().GetString("System_HotKeys", keys[i]), QString()) << keys[i];
        EXPECT_FALSE(frame.hotKeys().isRegistered(GlobalHotKeys::CommandFor(i))) << keys[i];
    }
    // The checks above run either way; the skip reports that the release of the keys could not be
    // seen here.
    if (!grabbing)
        GTEST_SKIP() << "no X server here: the keys were never grabbed";
}

} // namespace

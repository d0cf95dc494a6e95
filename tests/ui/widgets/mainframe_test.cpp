#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "app/windowplacement.h"
#include "db/dbreminders.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/mainframe.h"
#include "ui/mainmenus.h"
#include "uitestdatabase.h"
#include "weather/weatherfeeds.h"
#include "weather/widgets/ctrayicon.h"

namespace {

int Id(CommandId command)
{
    return int(command);
}

// A main window over a fresh database and settings, at a fixed time.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DbReminders().CreateTable());
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
    }
    void TearDown() override
    {
        m_frame.reset();
        ReminderSchedule::setInstanceForTests(nullptr);
    }

    static AppSettings &Settings() { return AppSettings::instance(); }

    MainFrame &Frame()
    {
        if (!m_frame) {
            m_frame = std::make_unique<MainFrame>();
            QCoreApplication::sendPostedEvents();
        }
        return *m_frame;
    }

    // Shows the window at a known place and lets it settle.
    MainFrame &Shown()
    {
        MainFrame &frame = Frame();
        frame.setGeometry(100, 80, 900, 600);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        return frame;
    }

    static void Settle() { QTest::qWait(20); }

    // The close box: a close the window system asks for.
    static void CloseBox(QWidget &window)
    {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&window, &event);
        if (event.isAccepted())
            window.hide();
    }

    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    UiTestDatabase m_database;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    QList<EventRecord> m_events;
    std::unique_ptr<MainFrame> m_frame;
};

TEST_F(MainFrameTest, TheCloseBoxHidesToTheTrayOnlyWhenBothSettingsAllowIt)
{
    struct Case
    {
        int enabled, closeToTray;
        bool toTray;
    };
    for (const Case &c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(QStringLiteral("Enabled %1 CloseToTray %2")
                         .arg(c.enabled)
                         .arg(c.closeToTray)
                         .toStdString());
        Settings().SetInt("TrayIcon", "Enabled", c.enabled);
        Settings().SetInt("TrayIcon", "CloseToTray", c.closeToTray);
        Settings().SetString("General", "Window", QString());
        MainFrame &frame = Shown();
        QSignalSpy closed(&frame, &MainFrame::closed);
        CloseBox(frame);
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(closed.count(), c.toTray ? 0 : 1);
        // Only a real close saves the placement.
        EXPECT_EQ(Settings().GetString("General", "Window").isEmpty(), c.toTray);
        m_frame.reset();
    }
}

TEST_F(MainFrameTest, TheProgramsOwnCloseIsForGood)
{
    // As when the program is told to end (a signal, the end of the session).
    MainFrame &frame = Shown();
    QSignalSpy closed(&frame, &MainFrame::closed);
    frame.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Settings().GetString("General", "Window").isEmpty());
}

TEST_F(MainFrameTest, ExitFromTheTrayEndsTheProgramAndSavesThePlacement)
{
    MainFrame &frame = Shown();
    CloseBox(frame); // to the tray
    EXPECT_FALSE(frame.isVisible());
    QSignalSpy closed(&frame, &MainFrame::closed);
    QAction *exit = frame.trayAction(Id(CommandId::Exit));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), u"E&xit Tovalo");
    exit->trigger();
    EXPECT_EQ(closed.count(), 1);
    const auto placement = WindowPlacement::Parse(Settings().GetString("General", "Window"));
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->normal.size(), QSize(900, 600));
    EXPECT_EQ(Settings().GetInt("General", "StatusBar", -1), 1);
}

TEST_F(MainFrameTest, MinimisingHidesTheWindowWhenTheTrayTakesIt)
{
    for (const int minToTray : {1, 0}) {
        SCOPED_TRACE(minToTray);
        Settings().SetInt("TrayIcon", "MinToTray", minToTray);
        MainFrame &frame = Shown();
        frame.setWindowState(Qt::WindowMinimized);
        Settle();
        EXPECT_TRUE(frame.isMinimized());
        EXPECT_EQ(frame.isVisible(), minToTray == 0);
        // The tray's "Open" brings it back as it was before.
        if (minToTray) {
            frame.RunCommand(Id(CommandId::Open));
            EXPECT_TRUE(frame.isVisible());
            EXPECT_FALSE(frame.isMinimized());
        }
        m_frame.reset();
    }
}

TEST_F(MainFrameTest, ClosingWhileMinimisedStoresTheStateToRestoreTo)
{
    Settings().SetInt("TrayIcon", "CloseToTray", 0);
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        MainFrame &frame = Shown();
        if (maximised) {
            frame.setWindowState(Qt::WindowMaximized);
            Settle();
        }
        frame.setWindowState(frame.windowState() | Qt::WindowMinimized);
        Settle();
        frame.RunCommand(Id(CommandId::Exit));
        const auto placement = WindowPlacement::Parse(Settings().GetString("General", "Window"));
        ASSERT_TRUE(placement.has_value());
        EXPECT_EQ(placement->showState, maximised ? 3 : 1);
        EXPECT_EQ(placement->normal, QRect(100, 80, 900, 600));
        m_frame.reset();
    }
}

TEST_F(MainFrameTest, APostedCommandRunsWhatTheMenuRuns)
{
    MainFrame &frame = Shown();
    Notifications::instance().postCommand(CommandId::ViewTodo);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.currentView(), MainFrame::TodoView);
    EXPECT_TRUE(frame.action(Id(CommandId::ViewTodo))->isChecked());

    frame.action(Id(CommandId::ViewReminders))->trigger();
    EXPECT_EQ(frame.currentView(), MainFrame::RemindersView);
    EXPECT_FALSE(frame.action(Id(CommandId::ViewTodo))->isChecked());
}

TEST_F(MainFrameTest, AcceleratorsRunTheirCommands)
{
    MainFrame &frame = Shown();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F7);
    EXPECT_EQ(frame.currentView(), MainFrame::RemindersView);
    QTest::keyClick(&frame, Qt::Key_F8);
    EXPECT_EQ(frame.currentView(), MainFrame::TodoView);
    QTest::keyClick(&frame, Qt::Key_F5);
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);

    QTest::keyClick(&frame, Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);
}

TEST_F(MainFrameTest, CalendarCommandsAreEnabledOnlyWithTheCalendarShown)
{
    MainFrame &frame = Frame();
    const int calendarOnly[] = {Id(CommandId::GoToToday),       Id(CommandId::PrevMonth),
                                Id(CommandId::NextYear),        Id(CommandId::SelectDate),
                                Id(CommandId::ToggleForecasts), Id(CommandId::ToggleMoonPhases)};
    for (const int view : {0, 1, 2, 3, 0}) {
        frame.ShowView(view);
        for (const int command : calendarOnly)
            EXPECT_EQ(frame.action(command)->isEnabled(), view == 0) << command << " " << view;
        EXPECT_TRUE(frame.action(Id(CommandId::AddReminder))->isEnabled());
    }
}

TEST_F(MainFrameTest, ChecksFollowTheSettings)
{
    Settings().SetInt("Calendar", "Forecast", 0);
    Settings().SetInt("General", "Clock", 0);
    Settings().SetInt("General", "StatusBar", 0);
    MainFrame &frame = Frame();
    EXPECT_FALSE(frame.action(Id(CommandId::ToggleForecasts))->isChecked());
    EXPECT_TRUE(frame.action(Id(CommandId::ToggleReminders))->isChecked());
    EXPECT_TRUE(frame.action(Id(CommandId::ClockDigital))->isChecked());
    EXPECT_FALSE(frame.action(Id(CommandId::ClockAnalog))->isChecked());
    EXPECT_TRUE(frame.statusBar()->isHidden());
    EXPECT_FALSE(frame.action(Id(CommandId::ToggleStatusBar))->isChecked());
    // Text size 3 is "Medium".
    EXPECT_TRUE(frame.action(Id(CommandId::TextSizeLargest) + 3)->isChecked());

    frame.RunCommand(Id(CommandId::ToggleForecasts));
    frame.RunCommand(Id(CommandId::ClockAnalog));
    frame.RunCommand(Id(CommandId::TextSizeLargest));
    EXPECT_EQ(Settings().GetInt("Calendar", "Forecast"), 1);
    EXPECT_TRUE(frame.action(Id(CommandId::ToggleForecasts))->isChecked());
    EXPECT_EQ(Settings().GetInt("General", "Clock"), 1);
    EXPECT_EQ(Settings().GetInt("General", "FontSize"), 6);
    EXPECT_TRUE(frame.action(Id(CommandId::TextSizeLargest))->isChecked());
}

TEST_F(MainFrameTest, StatusBarShowsTheNextReminderAndTheWeather)
{
    m_clock.set(FixedClock::local(2009, 3, 5, 10, 0, 0));
    QTemporaryDir cache;
    QFile::copy(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"),
                cache.filePath(QStringLiteral("Current.xml")));
    QFile current(cache.filePath(QStringLiteral("Current.xml")));
    ASSERT_TRUE(current.open(QIODevice::ReadWrite));
    // Fetched 75 minutes before now.
    ASSERT_TRUE(
        current.setFileTime(m_clock.nowUtc().addSecs(-75 * 60), QFileDevice::FileModificationTime));
    current.close();
    WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(cache.path()));

    MainFrame &frame = Shown();
    EXPECT_EQ(frame.statusPane(0)->text(), u"Ready");
    EXPECT_EQ(frame.statusPane(1)->text(), u"Lakeview, OR");
    EXPECT_TRUE(frame.statusPane(2)->text().startsWith(u"Weather: "));
    EXPECT_EQ(frame.statusPane(3)->text(), u"1h 15m");

    ReminderRecord call;
    call.id = -1;
    call.enabled = 1;
    call.recur = 0;
    call.year = 2009;
    call.month = 3;
    call.day = 5;
    call.hour = 11;
    call.minute = 30;
    call.text = QStringLiteral("call the bank");
    ASSERT_TRUE(ReminderSchedule::instance().Add(call));
    Notifications::instance().post(Notify::DataChanged);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.statusPane(0)->text(), u"Next Reminder (1h 30m): call the bank");
    SaveScreenshot(&frame, QStringLiteral("mainframe"));

    m_frame.reset();
    WeatherFeeds::setInstanceForTests(nullptr);
}

TEST_F(MainFrameTest, RecentThemesListsTheFirstTenWithTheirKinds)
{
    QStringList themes;
    for (int i = 12; i >= 1; --i)
        themes.append(QStringLiteral("Themes/Theme%1.kzt").arg(i, 2, 10, QLatin1Char('0')));
    for (const QString &theme : themes)
        Settings().AddToList("Theme", "Theme", theme, false);
    MainFrame &frame = Frame();
    const QList<QAction *> items = frame.menus().recentThemesMenu()->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.first()->text(), u"Theme01 (Theme)");
    EXPECT_EQ(items.first()->data().toInt(), Id(CommandId::RecentTheme));
    EXPECT_EQ(items.last()->data().toInt(), Id(CommandId::RecentTheme) + 9);
}

TEST_F(MainFrameTest, TheTrayMenuOpensWithOpenAsItsDefault)
{
    MainFrame &frame = Frame();
    QMenu *tray = frame.menus().trayMenu();
    QStringList texts;
    for (QAction *item : tray->actions())
        texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts, QStringList({"Open", "-", "&Update Weather", "Show &Desklet", "&Lock Desklet",
                                  "-", "E&xit Tovalo"}));
    EXPECT_EQ(tray->defaultAction(), frame.trayAction(Id(CommandId::Open)));
}

TEST_F(MainFrameTest, GoingToADateShowsTheCalendar)
{
    MainFrame &frame = Frame();
    frame.ShowView(MainFrame::TodoView);
    Notifications::instance().post(Notify::GoToDate, 2009, (7 << 16) | 4);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);
}

} // namespace

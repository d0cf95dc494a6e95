/*
 * Tests the main window: the close box and minimising with and without a notification area, saving
 * the window placement, and commands reached through actions, keys, posted notifications and
 * `RunCommand`. It also covers which commands are enabled and checked, the status bar, the
 * recent-theme, recent-location and tray menus, shell launches and the tray tip. The fixture
 * replaces the reminder schedule with one that reads its events from `m_events`. It keeps a
 * scripted prompt and a recording shell alive for every test, and builds the window lazily so a
 * test can change settings first. A test that builds several windows resets `m_frame` between them
 * so each one reads the settings afresh.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "app/windowplacement.h"
#include "db/dbreminders.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "display/widgets/printdialogs.h"
#include "display/widgets/viewcalendar.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "ui/mainframe.h"
#include "ui/mainmenus.h"
#include "ui/recentmenutext.h"
#include "ui/viewnavigation.h"
#include "ui/viewweather.h"
#include "uitestdatabase.h"
#include "weather/recentlocations.h"
#include "weather/weatherfeeds.h"
#include "weather/widgets/ctrayicon.h"
#include "weather/widgets/trayavailability.h"
#include "weatherfixture.h"

namespace {

// Actions and `RunCommand` take plain ints, and menu items are looked up with offsets such as
// `RecentTheme + 9`.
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
        // The offscreen desktop has no notification area; these tests have one unless they say.
        TrayAvailability::setForTests(true);
        // The reminders table exists before the schedule is created over it.
        ASSERT_TRUE(DbReminders().CreateTable());
        // The lambda captures `this`, so TearDown must remove this schedule before the fixture,
        // and `m_events` with it, goes away.
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
    }
    void TearDown() override
    {
        // The window is destroyed first, while the tray override and the schedule it uses are
        // still in place.
        m_frame.reset();
        TrayAvailability::setForTests(std::nullopt);
        ReminderSchedule::setInstanceForTests(nullptr);
        // The next test starts from the default theme again.
        ThemeData::Destroy();
    }

    static AppSettings &Settings() { return AppSettings::instance(); }

    MainFrame &Frame()
    {
        if (!m_frame) {
            m_frame = std::make_unique<MainFrame>();
            // Delivers events posted during construction, so a new window has settled before it is
            // checked.
            QCoreApplication::sendPostedEvents();
        }
        return *m_frame;
    }

    // Shows the window at a known place and lets it settle.
    MainFrame &Shown()
    {
        MainFrame &frame = Frame();
        // This geometry is what the placement tests expect back as the saved normal rectangle and
        // size.
        frame.setGeometry(100, 80, 900, 600);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        return frame;
    }

    // Gives window-state changes 20 ms to reach the window before they are checked.
    static void Settle() { QTest::qWait(20); }

    // The close box: a close the window system asks for.
    static void CloseBox(QWidget &window)
    {
        // Being marked spontaneous makes the event look like one from the window system, unlike
        // `close()`, which the program's own close test uses. Hiding on acceptance copies what the
        // window system would do. An ignored event leaves any hiding to the window itself.
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&window, &event);
        if (event.isAccepted())
            window.hide();
    }

    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    UiTestDatabase m_database;
    // Kept as members so every test has dialogs answered and shell launches recorded, including
    // those that never mention them.
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    QList<EventRecord> m_events;
    std::unique_ptr<MainFrame> m_frame;
};

// Only the pair (1, 1) goes to the tray. With either setting at 0, the close box closes for good,
// emits `closed` once and saves the placement.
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
        // The placement is cleared before each case, so an empty value afterwards shows that this
        // close saved nothing.
        Settings().SetString("General", "Window", QString());
        MainFrame &frame = Shown();
        QSignalSpy closed(&frame, &MainFrame::closed);
        CloseBox(frame);
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(closed.count(), c.toTray ? 0 : 1);
        // Only a real close saves the placement.
        EXPECT_EQ(Settings().GetString("General", "Window").isEmpty(), c.toTray);
        // Each case gets a new window that reads the case's settings.
        m_frame.reset();
    }
}

// On a desktop without a notification area the close box and minimising hid the window for
// good: only a second start brought it back.
TEST_F(MainFrameTest, WithoutANotificationAreaTheWindowIsNeverHiddenInIt)
{
    // `Note` is the text explaining the missing area. It is empty again once the area exists.
    TrayAvailability::setForTests(false);
    EXPECT_FALSE(TrayAvailability::Note().isEmpty());
    {
        // The close box ends the program as with the tray option off, and saves the placement.
        MainFrame &frame = Shown();
        QSignalSpy closed(&frame, &MainFrame::closed);
        CloseBox(frame);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(Settings().GetString("General", "Window").isEmpty());
        m_frame.reset();
    }
    {
        // Minimising leaves the task-bar entry.
        MainFrame &frame = Shown();
        frame.setWindowState(Qt::WindowMinimized);
        QTest::qWait(100);
        EXPECT_TRUE(frame.isMinimized());
        EXPECT_TRUE(frame.isVisible());
        m_frame.reset();
    }

    // The area goes away while the window is kept in it: the window comes back, minimised.
    TrayAvailability::setForTests(true);
    EXPECT_TRUE(TrayAvailability::Note().isEmpty());
    // The window is hidden in the tray first. The area then disappears, and the window has up to 6
    // s to reappear minimised, without a real close.
    MainFrame &frame = Shown();
    QSignalSpy closed(&frame, &MainFrame::closed);
    CloseBox(frame);
    ASSERT_FALSE(frame.isVisible());
    TrayAvailability::setForTests(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isVisible(); }, 6000));
    EXPECT_TRUE(frame.isMinimized());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(MainFrameTest, TheProgramsOwnCloseIsForGood)
{
    // As when the program is told to end (a signal, the end of the session).
    MainFrame &frame = Shown();
    QSignalSpy closed(&frame, &MainFrame::closed);
    // This close is not spontaneous, so it ends the program even with the default settings, under
    // which the close box goes to the tray.
    frame.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Settings().GetString("General", "Window").isEmpty());
}

TEST_F(MainFrameTest, WindowsWithoutAParentCarryTheProgramIcon)
{
    // With the application icon cleared first, the matching cache keys show that building the
    // window gave the program's icon to windows created afterwards.
    QApplication::setWindowIcon(QIcon());
    const MainFrame &frame = Frame();
    const QDialog alone; // as the reminder alert opens while the frame is in the tray
    EXPECT_FALSE(alone.windowIcon().isNull());
    EXPECT_EQ(alone.windowIcon().cacheKey(), frame.windowIcon().cacheKey());
}

TEST_F(MainFrameTest, ExitFromTheTrayEndsTheProgramAndSavesThePlacement)
{
    MainFrame &frame = Shown();
    // Under the default settings the close box hides the window to the tray.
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
    // -1 as the default tells a missing StatusBar value apart from a saved one.
    EXPECT_EQ(Settings().GetInt("General", "StatusBar", -1), 1);
}

TEST_F(MainFrameTest, MinimisingHidesTheWindowWhenTheTrayTakesIt)
{
    // With MinToTray 1 the minimised window is hidden. With 0 it stays visible in the task bar.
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

// The pane's second timer only repaints the clock: hidden in the tray or minimised, the window
// keeps a single timer for the next midnight, and shown again it is brought up to date at once.
TEST_F(MainFrameTest, AWindowNobodySeesRunsNoRepaintTimer)
{
    // MinToTray 0 keeps the minimised window visible, so the timer checks below see minimising
    // itself rather than hiding.
    Settings().SetInt("TrayIcon", "MinToTray", 0);
    MainFrame &frame = Shown();
    auto *pane = frame.findChild<ViewNavigation *>();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->clockTimer().isActive());
    EXPECT_FALSE(pane->dayTimer().isActive());

    // 10:00:30 to a second past midnight.
    const int toMidnight = ((13 * 60 + 59) * 60 + 31) * 1000;
    frame.hide();
    EXPECT_FALSE(pane->clockTimer().isActive());
    ASSERT_TRUE(pane->dayTimer().isActive());
    EXPECT_EQ(pane->dayTimer().interval(), toMidnight);

    QSignalSpy clockTexts(pane, &ViewNavigation::clockTextChanged);
    // An hour passes while the window is hidden. Showing it must update the clock text exactly
    // once, straight away.
    m_clock.advanceSecs(3600);
    frame.show();
    EXPECT_TRUE(pane->clockTimer().isActive());
    EXPECT_FALSE(pane->dayTimer().isActive());
    EXPECT_EQ(clockTexts.size(), 1);

    frame.setWindowState(Qt::WindowMinimized);
    Settle();
    ASSERT_TRUE(frame.isMinimized());
    EXPECT_FALSE(pane->clockTimer().isActive());
    EXPECT_TRUE(pane->dayTimer().isActive());
    frame.setWindowState(Qt::WindowNoState);
    Settle();
    EXPECT_TRUE(pane->clockTimer().isActive());
    EXPECT_FALSE(pane->dayTimer().isActive());
}

TEST_F(MainFrameTest, ClosingWhileMinimisedStoresTheStateToRestoreTo)
{
    Settings().SetInt("TrayIcon", "CloseToTray", 0);
    // Minimising from a normal window and from a maximised one must save show state 1 and 3
    // respectively. The normal rectangle is the `Shown` geometry in both cases.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        MainFrame &frame = Shown();
        if (maximised) {
            frame.setWindowState(Qt::WindowMaximized);
            Settle();
        }
        // The minimised flag is added to the current state, so the maximised state is kept
        // underneath it.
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
    // Delivers only what was posted to `Notifications`, which runs the command as its menu item
    // would.
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.currentView(), MainFrame::TodoView);
    EXPECT_TRUE(frame.action(Id(CommandId::ViewTodo))->isChecked());

    // Picking another view unchecks the previous view's item.
    frame.action(Id(CommandId::ViewReminders))->trigger();
    EXPECT_EQ(frame.currentView(), MainFrame::RemindersView);
    EXPECT_FALSE(frame.action(Id(CommandId::ViewTodo))->isChecked());
}

TEST_F(MainFrameTest, AcceleratorsRunTheirCommands)
{
    MainFrame &frame = Shown();
    // Shortcuts reach only the active window, so the test waits for it before sending keys.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F7);
    EXPECT_EQ(frame.currentView(), MainFrame::RemindersView);
    QTest::keyClick(&frame, Qt::Key_F8);
    EXPECT_EQ(frame.currentView(), MainFrame::TodoView);
    QTest::keyClick(&frame, Qt::Key_F5);
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);

    // A plain N runs no command and leaves the view where it is.
    QTest::keyClick(&frame, Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);
}

TEST_F(MainFrameTest, CalendarCommandsAreEnabledOnlyWithTheCalendarShown)
{
    MainFrame &frame = Frame();
    const int calendarOnly[] = {Id(CommandId::GoToToday),       Id(CommandId::PrevMonth),
                                Id(CommandId::NextYear),        Id(CommandId::SelectDate),
                                Id(CommandId::ToggleForecasts), Id(CommandId::ToggleMoonPhases),
                                Id(CommandId::PrintCalendar)};
    // View 0 is the calendar. The loop comes back to it at the end, so commands disabled in other
    // views must be enabled again. Adding a reminder stays enabled in every view.
    for (const int view : {0, 1, 2, 3, 0}) {
        frame.ShowView(view);
        for (const int command : calendarOnly)
            EXPECT_EQ(frame.action(command)->isEnabled(), view == 0) << command << " " << view;
        EXPECT_TRUE(frame.action(Id(CommandId::AddReminder))->isEnabled());
    }
}

// Counts the "Print Calendar" dialogs asked for and closes each at once.
class CountingPrintDialogs : public QtPrintDialogs
{
public:
    // Installs itself as the print-dialog instance for as long as it lives, so it must be declared
    // before the window runs a print command.
    CountingPrintDialogs() { PrintDialogs::setInstance(this); }
    ~CountingPrintDialogs() override { PrintDialogs::setInstance(nullptr); }
    Choice AskPrintCalendar(QWidget *, const std::function<void()> &) override
    {
        ++asked;
        // Closing at once means nothing is printed.
        return Choice::Close;
    }
    int asked = 0;
};

TEST_F(MainFrameTest, CtrlPOpensPrintCalendarOnlyOverTheCalendar)
{
    CountingPrintDialogs dialogs;
    MainFrame &frame = Shown();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(frame.action(Id(CommandId::PrintCalendar))->text(), "&Print...");
    QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
    // The same `asked` count after the weather view's key press and `RunCommand` shows both were
    // refused there.
    EXPECT_EQ(dialogs.asked, 1);
    // Not over the weather, not even as a posted command.
    frame.ShowView(MainFrame::WeatherView);
    QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
    frame.RunCommand(Id(CommandId::PrintCalendar));
    EXPECT_EQ(dialogs.asked, 1);
}

TEST_F(MainFrameTest, ChecksFollowTheSettings)
{
    // The settings are written before the window is built, so the checks show what it reads at
    // start-up.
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
    // Running the largest-size command stores 6.
    EXPECT_EQ(Settings().GetInt("General", "FontSize"), 6);
    EXPECT_TRUE(frame.action(Id(CommandId::TextSizeLargest))->isChecked());
}

TEST_F(MainFrameTest, StatusBarShowsTheNextReminderAndTheWeather)
{
    m_clock.set(FixedClock::local(2009, 3, 5, 10, 0, 0));
    // The clock is moved to the exact hour, so the reminder below is due 1 h 30 min later.
    WeatherFixture weather(75);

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
    // A data-changed notification makes the status bar pick up the new reminder.
    Notifications::instance().post(Notify::DataChanged);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.statusPane(0)->text(), u"Next Reminder (1h 30m): call the bank");
    SaveScreenshot(&frame, QStringLiteral("mainframe"));
    m_frame.reset();
}

TEST_F(MainFrameTest, RecentThemesListsTheFirstTenWithTheirKinds)
{
    QStringList themes;
    // Adds Theme12 down to Theme01, so the last one added, Theme01, is listed first.
    for (int i = 12; i >= 1; --i)
        themes.append(QStringLiteral("Themes/Theme%1.kzt").arg(i, 2, 10, QLatin1Char('0')));
    for (const QString &theme : themes)
        Settings().AddToList("Theme", "Theme", theme, false);
    MainFrame &frame = Frame();
    const QList<QAction *> items = frame.menus().recentThemesMenu()->actions();
    // Only ten of the twelve are listed. Their ids run from `RecentTheme` to `RecentTheme + 9`.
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
    // The packed value holds the day above bit 16 and the month below it: here day 4 of month 7.
    Notifications::instance().post(Notify::GoToDate, 2009, (4 << 16) | 7);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.currentView(), MainFrame::CalendarView);
    const CalendarRenderer &calendar = frame.calendarView()->renderer();
    EXPECT_EQ(calendar.SelectedDate().ToQDate(), QDate(2009, 7, 4));

    // The Calendar menu moves the month the view shows.
    frame.RunCommand(Id(CommandId::NextMonth));
    EXPECT_EQ(calendar.state().shownMonth, 8);
    frame.RunCommand(Id(CommandId::PrevYear));
    EXPECT_EQ(calendar.state().shownYear, 2008);
    frame.RunCommand(Id(CommandId::GoToToday));
    EXPECT_EQ(calendar.state().shownMonth, 3);
    EXPECT_EQ(calendar.state().shownYear, 2009);
}

TEST_F(MainFrameTest, ASevereAlertAskedAboutOpensTheCurrentConditions)
{
    WeatherFixture weather;
    // Only the popup is on, so the prompt is the alert's single visible effect.
    Settings().SetInt("Severe", "Sound", 0);
    Settings().SetInt("Severe", "Balloon", 0);
    Settings().SetInt("Severe", "Popup", 1);
    MainFrame &frame = Shown();
    // The alert is for the chosen place; without one the view shows how to choose it.
    Settings().SetString("Weather", "LocId", "97630");
    // The queued Ok answers the alert box.
    m_prompt.push(PromptAnswer::Ok);
    Notifications::instance().post(Notify::SevereChanged);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    ASSERT_EQ(m_prompt.asked().size(), 1);
    EXPECT_EQ(m_prompt.asked().first().caption, u"Severe Weather Alert");
    EXPECT_EQ(m_prompt.asked().first().text, u"Severe Weather Warning");
    // The answer posts the weather view and its first page.
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.currentView(), MainFrame::WeatherView);
    EXPECT_EQ(frame.weatherView()->currentPage(), ViewWeather::CurrentPage);
    m_frame.reset();
}

TEST_F(MainFrameTest, TheQuickReminderCommandStoresAOneTimeReminder)
{
    MainFrame &frame = Frame();
    // The handler runs when the quick-set dialog opens as a modal. It fills in the text and one
    // hour, then accepts.
    WhenModal([](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"dlgReminderQuickSet");
        dialog->findChild<QLineEdit *>(QStringLiteral("descriptionEdit"))
            ->setText(QStringLiteral("tea"));
        dialog->findChild<QSpinBox *>(QStringLiteral("hoursSpin"))->setValue(1);
        dialog->accept();
    });
    // As the hot key Reminder runs it.
    frame.RunCommand(Id(CommandId::QuickReminder));
    QList<ReminderRecord> all;
    ReminderSchedule::instance().ListAll(all);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().text, u"tea");
    EXPECT_EQ(all.first().recur, 0);
    // One hour from 10:00:30 gives hour 11, stored as a one-time reminder.
    EXPECT_EQ(all.first().hour, 11);
}

TEST_F(MainFrameTest, ARecentThemeThatCannotBeLoadedIsReportedAndLeavesTheList)
{
    // The theme added last, BlueSky, is listed first, so index 1 is the missing file.
    Settings().AddToList("Theme", "Theme", "Themes/Missing.kzt", true);
    Settings().AddToList("Theme", "Theme", "Themes/BlueSky.kzt", true);
    MainFrame &frame = Frame();
    ASSERT_EQ(frame.menus().recentThemesMenu()->actions().size(), 2);

    // A failed load shows a message and takes the file off the list, leaving only BlueSky.
    frame.RunCommand(Id(CommandId::RecentTheme) + 1);
    EXPECT_EQ(m_prompt.lastText(), u"The file could not be found.");
    const QList<QAction *> items = frame.menus().recentThemesMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->text(), u"BlueSky (Theme)");

    // Random-theme mode is on before BlueSky is picked, and picking a theme from the list turns it
    // off again.
    Settings().SetInt("Theme", "Type", 1);
    frame.RunCommand(Id(CommandId::RecentTheme));
    EXPECT_EQ(Settings().GetInt("Theme", "Type"), 0);
    EXPECT_TRUE(TheTheme().path().endsWith(u"/Themes/BlueSky.kzt"));
    EXPECT_EQ(Settings().GetString("General", "Theme"), u"Themes/BlueSky.kzt");
    // Check marks are refreshed only by `UpdateCommandStates`, so it is called before the check is
    // read.
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.menus().recentThemesMenu()->actions().first()->isChecked());
}

TEST_F(MainFrameTest, LoadThemeAsksForAFileWithTheImageTypeForImages)
{
    // Two empty answers cancel both dialogs, which leaves the theme list untouched.
    ScriptedFileChooser files({QString(), QString()});
    MainFrame &frame = Frame();
    frame.RunCommand(Id(CommandId::LoadTheme));
    frame.RunCommand(Id(CommandId::LoadThemeImage));
    ASSERT_EQ(files.asked().size(), 2);
    const FileRequest &themes = files.asked().at(0);
    EXPECT_EQ(themes.title, u"Open Theme");
    EXPECT_TRUE(themes.start.endsWith(u"/Themes"));
    EXPECT_EQ(themes.selectedFilter, 0);
    ASSERT_EQ(themes.filters.size(), 5);
    EXPECT_EQ(themes.filters.at(1).text, u"Theme Packs (*.wtp)");
    const FileRequest &images = files.asked().at(1);
    EXPECT_TRUE(images.start.endsWith(u"/Themes/Images"));
    // Images start in the images folder with the fourth filter selected. Theme files start in
    // Themes with the first filter selected.
    EXPECT_EQ(images.selectedFilter, 3);
    EXPECT_EQ(images.filters.at(3).text, u"Images (*.jpg; *.gif; *.bmp)");
    // Cancelled: nothing changed.
    EXPECT_TRUE(Settings().GetList("Theme", "Theme").isEmpty());
}

TEST_F(MainFrameTest, RecentLocationsShowTheirNamesAndMarkTheCurrentOne)
{
    RecentLocations::Add(QStringLiteral("97630"), QStringLiteral("Lakeview, OR (97630)"));
    RecentLocations::Add(QStringLiteral("EUR|DE|GM003|BERLIN"), QStringLiteral("Berlin, DE"));
    Settings().SetString("Weather", "LocId", "97630");
    MainFrame &frame = Frame();
    const QList<QAction *> items = frame.menus().recentLocationsMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    // The location added last is listed first. Only the entry whose id matches `LocId` is checked.
    EXPECT_EQ(items.at(0)->text(), u"Berlin, DE");
    EXPECT_EQ(items.at(1)->text(), u"Lakeview, OR (97630)");
    EXPECT_FALSE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(1)->isChecked());
}

TEST_F(MainFrameTest, HelpAndTheWebPagesOpenThroughTheShell)
{
    // The surrounding spaces must be trimmed before the address reaches the shell.
    Settings().SetString("Web", "Home", " https://tovalo.example/ ");
    Settings().SetString("Web", "Updates", "https://tovalo.example/update");
    MainFrame &frame = Frame();
    EXPECT_TRUE(frame.action(Id(CommandId::WebHome))->isEnabled());
    // No FAQ address is set, so that item is disabled and running it launches nothing. That is why
    // only three calls are recorded.
    EXPECT_FALSE(frame.action(Id(CommandId::WebFaq))->isEnabled());

    frame.RunCommand(Id(CommandId::Help));
    frame.RunCommand(Id(CommandId::WebHome));
    frame.RunCommand(Id(CommandId::WebUpdates));
    frame.RunCommand(Id(CommandId::WebFaq));
    ASSERT_EQ(m_shell.calls().size(), 3);
    EXPECT_TRUE(m_shell.calls().at(0).target.endsWith(u"/Help/index.html"));
    EXPECT_TRUE(QFile::exists(m_shell.calls().at(0).target));
    EXPECT_EQ(m_shell.calls().at(1).target, u"https://tovalo.example/");
    // The update page is opened with a version query appended.
    EXPECT_TRUE(m_shell.calls().at(2).target.startsWith(u"https://tovalo.example/update?ver="));
}

TEST_F(MainFrameTest, TheTrayTipFollowsTheWeather)
{
    MainFrame &frame = Frame();
    // Nothing fetched yet: no tip, and the program's own picture.
    EXPECT_TRUE(frame.trayIcon().tooltip().isEmpty());
    // Until weather arrives, the tray shows the window's own icon.
    EXPECT_EQ(frame.trayIcon().icon().cacheKey(), frame.windowIcon().cacheKey());

    WeatherFixture weather;
    Notifications::instance().post(Notify::WeatherUpdated, 0);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(frame.trayIcon().tooltip(), u"72\u00b0F  (70\u00b0F)\nPartly Sunny");
    EXPECT_NE(frame.trayIcon().icon().cacheKey(), frame.windowIcon().cacheKey());

    // The backslash-n is written literally in the setting and comes out as a CRLF line break in
    // the tip.
    Settings().SetString("TrayIcon", "TipFormat", "%C\\n%L");
    frame.UpdateTrayTip();
    EXPECT_EQ(frame.trayIcon().tooltip(), u"Partly Sunny\r\nLakeview, OR");
    m_frame.reset();
}

TEST_F(MainFrameTest, EveryMenuOpensWithDistinctMnemonics)
{
    MainFrame &frame = Shown();
    QList<QMenu *> menus = frame.menus().topMenus();
    menus.append(frame.menus().trayMenu());
    for (QMenu *menu : menus) {
        const QString title = menu->title().remove(u'&');
        SCOPED_TRACE(title.toStdString());
        QList<QChar> mnemonics;
        for (QAction *item : menu->actions()) {
            const QString text = item->text();
            const qsizetype mark = text.indexOf(u'&');
            // Skips items with no mnemonic, a trailing ampersand, or an escaped "&&". Letters are
            // compared lower-cased, so A and a clash.
            if (mark < 0 || mark + 1 >= text.size() || text.at(mark + 1) == u'&')
                continue;
            const QChar letter = text.at(mark + 1).toLower();
            EXPECT_FALSE(mnemonics.contains(letter)) << text.toStdString();
            mnemonics.append(letter);
        }
        // Each menu is also popped up and photographed, with a file name built from its title.
        menu->popup(frame.mapToGlobal(QPoint(20, 20)));
        QTest::qWait(50);
        SaveScreenshot(menu,
                       QStringLiteral("menu-") + QString(title).replace(u' ', u'-').toLower());
        menu->hide();
    }
}

TEST_F(MainFrameTest, RandomThemeTurnsRandomThemesOnAndLoadsOne)
{
    MainFrame &frame = Frame();
    EXPECT_FALSE(frame.action(Id(CommandId::RandomTheme))->isChecked());
    frame.RunCommand(Id(CommandId::RandomTheme));
    EXPECT_EQ(Settings().GetInt("Theme", "Type"), 1);
    EXPECT_TRUE(frame.action(Id(CommandId::RandomTheme))->isChecked());
    const QString drawn = Settings().GetPath("General", "Theme");
    ASSERT_FALSE(drawn.isEmpty());
    // Both paths are cleaned first, so differently written forms of the same file still compare
    // equal.
    EXPECT_EQ(QDir::cleanPath(drawn), QDir::cleanPath(TheTheme().path()));
    // Random themes never draw a file meant for an event.
    EXPECT_FALSE(QFileInfo(drawn).fileName().startsWith(u"event", Qt::CaseInsensitive));
    const QList<QAction *> recent = frame.menus().recentThemesMenu()->actions();
    ASSERT_FALSE(recent.isEmpty());
    // The drawn theme also becomes the first recent-theme item, labelled as the menu labels any
    // theme.
    EXPECT_EQ(recent.first()->text(), RecentMenuText::ThemeItem(drawn));
}

} // namespace

#pragma once

#include <array>
#include <memory>

#include <QMainWindow>
#include <QPointer>

#include "weather/balloonhost.h"

class CTrayIcon;
class DeskletHolder;
class DlgGoToDate;
class FrameAlertSinks;
class GlobalHotKeys;
class MainMenus;
class MinuteCheck;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class ReminderBalloons;
class SleepWatcher;
class ThemeCommands;
class ViewCalendar;
class ViewNavigation;
class ViewReminders;
class ViewTodo;
class ViewWeather;

// The main window "Tovalo Calendar": the menus and their commands, the status bar, the
// navigation pane beside the four views, the tray icon and the global hot keys. It relays what
// other parts post through Notifications to the views, the tray icon and the status bar.
class MainFrame : public QMainWindow, public BalloonHost
{
    Q_OBJECT
public:
    enum View : int
    {
        CalendarView = 0,
        WeatherView = 1,
        RemindersView = 2,
        TodoView = 3,
        ViewCount = 4,
    };

    // At a program's start, what the first painted window does not need waits for FinishStart(),
    // called once it has painted: the program's icon, the tray icon with its tip and picture,
    // the desklet, a window of its own, and the look for reminders missed while the program was
    // not running.
    enum class StartWork
    {
        Now,
        AfterFirstPaint,
    };
    explicit MainFrame(QWidget *parent = nullptr, StartWork work = StartWork::Now);
    void FinishStart();
    ~MainFrame() override;

    // Runs a command as its menu item, accelerator, tray item, hot key or a posted command does.
    void RunCommand(int command);
    // The menu-bar action of a command; nullptr for a command without one.
    QAction *action(int command) const;
    QAction *trayAction(int command) const;
    MainMenus &menus() const { return *m_menus; }
    // Enabled states, checks and radio marks after the current view and the settings.
    void UpdateCommandStates();

    void ShowView(int index);
    int currentView() const { return m_currentView; }
    QWidget *view(int index) const;
    ViewCalendar *calendarView() const { return m_calendar; }
    ViewWeather *weatherView() const { return m_weatherView; }
    ViewNavigation *navigationPane() const { return m_navigation; }
    ViewReminders *remindersView() const { return m_reminders; }
    ViewTodo *todoView() const { return m_todo; }

    // The message pane: the text, or without one the next reminder or "Ready". The weather panes
    // are brought up to date with it.
    void SetStatusText(const QString &text);
    QLabel *statusPane(int index) const { return m_panes.at(size_t(index)); }
    void RebuildRecentThemes();
    void RebuildRecentLocations();
    // The tray tip from TrayIcon/TipFormat and the tray picture (the program's icon without one).
    void UpdateTrayTip();
    CTrayIcon &trayIcon() const { return *m_tray; }
    GlobalHotKeys &hotKeys() const { return *m_hotKeys; }
    DeskletHolder &desklet() const { return *m_desklet; }

    // Writes General/Window and General/StatusBar.
    void SavePlacement();
    // Whether the window has been on the screen in this run: only then does it have a placement
    // of its own to save.
    bool WasShown() const { return m_wasShown; }
    // Shows, restores and raises the window (another copy asked for it).
    void ShowAndActivate();
    // "E&xit": saves the placement and closes for good, whatever the tray settings say.
    void ExitProgram();

    bool ShowBalloon(const QString &title, const QString &text) override;
    void ShowCurrentConditions() override;

    // The reminders' minute check (the reminders view's) and where it sends its alerts.
    MinuteCheck &minuteCheck() const;
    ReminderBalloons &reminderBalloons() const { return *m_balloons; }

signals:
    // The window closed for good: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The options sheet's Desklet page previews on this frame's desklet.
    void ConnectDeskletToOptions();
    void createViews();
    void createStatusBar();
    void createTrayIcon();
    void showTrayIcon();
    void connectNotifications();
    void onNotified(int code, qint64 wparam, qint64 lparam);
    void onWeatherUpdated(int wparam);
    void onDataChanged();
    void onCheckMissed();
    void onGoToDate(qint64 wparam, qint64 lparam);
    void onSevereChanged();
    void refreshWeatherPanes();
    void refreshAllViews();
    // The calendar took on a theme of its own choosing: the other views follow it.
    void refreshOtherViews();
    void runDayCommand(int command, const QDate &day);
    void showViewOnly(int index);
    void setLocation();
    void markRecentEntries();

    bool runViewCommand(int command);
    bool runCalendarCommand(int command);
    bool runThemeCommand(int command);
    bool runWeatherCommand(int command);
    bool runReminderCommand(int command);
    bool runNoteCommand(int command);
    bool runHelpCommand(int command);
    bool runWindowCommand(int command);
    void toggleFromTray();
    void toggleFromHotKey();
    void setTextSize(int step);
    void selectDate(const QDate &start);

    bool trayCloses() const;
    bool trayMinimises() const;

    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<ReminderBalloons> m_balloons;
    std::unique_ptr<FrameAlertSinks> m_sinks;
    std::unique_ptr<ThemeCommands> m_themes;
    CTrayIcon *m_tray = nullptr;
    GlobalHotKeys *m_hotKeys = nullptr;
    DeskletHolder *m_desklet = nullptr;
    SleepWatcher *m_sleep = nullptr;
    QSplitter *m_splitter = nullptr;
    ViewNavigation *m_navigation = nullptr;
    QStackedWidget *m_views = nullptr;
    ViewCalendar *m_calendar = nullptr;
    ViewWeather *m_weatherView = nullptr;
    ViewReminders *m_reminders = nullptr;
    ViewTodo *m_todo = nullptr;
    std::array<QLabel *, 4> m_panes{};
    QPointer<DlgGoToDate> m_goToDate;
    int m_currentView = CalendarView;
    bool m_exiting = false;
    bool m_wasShown = false;
};

/*
 * Builds and runs the program's main window: the navigation pane and stacked views, the status bar
 * panes, the tray icon, global hot keys, menus and the desklet. Every command id, whether it comes
 * from a menu, a hot key, the tray or a posted command, goes through RunCommand, which offers it
 * to each group handler in turn until one claims it. Notifications posted elsewhere arrive in
 * onNotified and refresh the parts concerned. Closing or minimising sends the window to the tray
 * when the settings allow it and a notification area exists. m_exiting marks closes that end the
 * program.
 */
#include "ui/mainframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/caldate.h"
#include "app/notifications.h"
#include "app/shell.h"
#include "app/widgets/logwindow.h"
#include "app/widgets/windowplacer.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "display/widgets/ctrlclock.h"
#include "display/widgets/deskletholder.h"
#include "display/widgets/viewcalendar.h"
#include "events/eventchanges.h"
#include "events/minutecheck.h"
#include "events/reminderschedule.h"
#include "events/soundqueue.h"
#include "events/widgets/balloonsupport.h"
#include "events/widgets/dlgremindereditor.h"
#include "events/widgets/dlgremindermissed.h"
#include "events/widgets/dlgreminderquickset.h"
#include "events/widgets/dlgremindersday.h"
#include "events/widgets/eventdialogs.h"
#include "ui/dlgabout.h"
#include "ui/dlggotodate.h"
#include "ui/framealertsinks.h"
#include "ui/globalhotkeys.h"
#include "ui/icalcommands.h"
#include "ui/mainmenus.h"
#include "ui/notecommands.h"
#include "ui/optionscommand.h"
#include "ui/programicon.h"
#include "ui/recentmenutext.h"
#include "ui/reminderballoons.h"
#include "ui/sleepwatcher.h"
#include "ui/statustexts.h"
#include "ui/themecommands.h"
#include "ui/traymanagerwatch.h"
#include "ui/viewnavigation.h"
#include "ui/viewreminders.h"
#include "ui/viewtodo.h"
#include "ui/viewweather.h"
#include "ui/webpages.h"
#include "ui/windowopacity.h"
#include "weather/balloonnotifier.h"
#include "weather/recentlocations.h"
#include "weather/severealertreaction.h"
#include "weather/statustextholder.h"
#include "weather/trayinfo.h"
#include "weather/traytip.h"
#include "weather/traytipvalues.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherupdater.h"
#include "weather/widgets/ctrayicon.h"
#include "weather/widgets/dlgfindlocation.h"
#include "weather/widgets/trayavailability.h"

namespace {

const QString General = QStringLiteral("General");
const QString TrayIconSection = QStringLiteral("TrayIcon");
const QString ThemeSection = QStringLiteral("Theme");
const QString Calendar = QStringLiteral("Calendar");
const QString Weather = QStringLiteral("Weather");

int Id(CommandId command)
{
    return int(command);
}

// True for ids from first up to but not including first+count, so the offset from first gives the
// index into that group. Example: RecentTheme+2 is the third recent-theme entry.
bool Between(int command, CommandId first, int count)
{
    return command >= Id(first) && command < Id(first) + count;
}

AppSettings &Settings()
{
    return AppSettings::instance();
}

} // namespace

// The balloon callback reaches m_sinks only when it runs, after construction. m_sinks takes
// *m_balloons, which must already exist, so the declaration order of these members matters.
MainFrame::MainFrame(QWidget *parent, StartWork work)
    : QMainWindow(parent)
    , m_balloons(std::make_unique<ReminderBalloons>(
          [this](const ReminderRecord &reminder) { m_sinks->showAlertFromBalloon(reminder); }))
    , m_sinks(std::make_unique<FrameAlertSinks>(*m_balloons, [this] { ShowAndActivate(); }))
    , m_themes(std::make_unique<ThemeCommands>([this] { refreshAllViews(); }))
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromLatin1(AppTitle));
    resize(1100, 760);

    // Menu commands go to RunCommand, and item states are refreshed each time a menu is about to
    // open, so checks and enabling are computed on demand.
    m_menus =
        std::make_unique<MainMenus>(menuBar(), this, [this](int command) { RunCommand(command); });
    connect(m_menus.get(), &MainMenus::aboutToShowMenu, this, [this] { UpdateCommandStates(); });

    // The views come first because the minute check, the theme hooks and the status texts below
    // use them. m_desklet is still null here.
    createViews();
    createStatusBar();
    if (Settings().GetInt(General, QStringLiteral("StatusBar"), 1) == 0)
        statusBar()->hide();
    // The tray icon object exists from now on, but FinishStart creates and shows it in the
    // notification area.
    createTrayIcon();

    m_hotKeys = new GlobalHotKeys(this);
    connect(m_hotKeys, &GlobalHotKeys::activated, this, &MainFrame::RunCommand);
    // A hot key emits its command id, which runs through RunCommand like a menu item. Keys another
    // program holds stay unregistered without a message.
    m_hotKeys->RegisterFromSettings();

    // With random themes the theme drawn at start-up is the newest recent one.
    if (Settings().GetInt(ThemeSection, QStringLiteral("Type")) == 1 && ThemeData::exists() &&
        !TheTheme().path().isEmpty())
        Settings().AddToList(ThemeSection, QStringLiteral("Theme"), TheTheme().path(), true);
    // The recent menus are built after the entry above, so the current theme appears in the list
    // and gets its check mark.
    RebuildRecentThemes();
    RebuildRecentLocations();

    // An empty text fills the message pane with what StatusTexts::MessageText gives for the
    // reminder schedule, and it also fills the three weather panes.
    SetStatusText({});
    connect(&StatusTextHolder::instance(), &StatusTextHolder::textChanged, this,
            &MainFrame::SetStatusText);

    // The minute check belongs to the reminders view made in createViews, and its due alerts go
    // through m_sinks until the destructor clears them.
    minuteCheck().setSinks(m_sinks.get());
    // An edit that changes today's event theme re-themes the calendar.
    EventChanges::SetThemeHook(
        [] { ThemeSelector::instance().ApplyMonthTheme(ThemeSelector::FullReason); });
    BalloonNotifier::instance().setHost(this);
    BalloonNotifier::instance().setReminders(m_balloons.get());

    // After the system resumes from sleep, a missed-reminder check is posted, which onNotified
    // turns into onCheckMissed.
    m_sleep = new SleepWatcher(this);
    connect(m_sleep, &SleepWatcher::resumed, this,
            [] { Notifications::instance().post(Notify::CheckMissed); });

    connectNotifications();
    // The lists are loaded by now: the desklet shows them from the start.
    m_desklet = new DeskletHolder([] { return WindowOpacity::Supported(); }, this);
    connect(m_desklet, &DeskletHolder::showMainWindowRequested, this, &MainFrame::ShowAndActivate);
    connect(m_desklet, &DeskletHolder::focusMainWindowRequested, this, [this] {
        if (isVisible())
            activateWindow();
    });
    // Otherwise FinishStart is left to the caller. Until it runs there is no tray icon, no
    // program-wide window icon and no first missed-reminder check.
    if (work == StartWork::Now)
        FinishStart();
    ConnectDeskletToOptions();
    UpdateCommandStates();
    // Started only after the sinks are set and the notifications connected, so a reminder falling
    // due finds them in place.
    minuteCheck().start();
}

// Undoes each global hook the constructor installed, so that singletons outliving the frame no
// longer call into it. The balloon host is cleared only when it is still this frame.
MainFrame::~MainFrame()
{
    BalloonNotifier &notifier = BalloonNotifier::instance();
    if (notifier.host() == this)
        notifier.setHost(nullptr);
    notifier.setReminders(nullptr);
    minuteCheck().stop();
    minuteCheck().setSinks(nullptr);
    ThemeSelector::instance().SetCalendarHooks({}, {});
    EventChanges::SetThemeHook({});
    // Null when the dialog was never opened or is already gone.
    if (m_goToDate)
        delete m_goToDate.data();
}

void MainFrame::createViews()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);

    m_navigation = new ViewNavigation(m_splitter);
    m_splitter->addWidget(m_navigation);
    // Button clicks use showViewOnly, since the pane has already updated its own buttons.
    connect(m_navigation, &ViewNavigation::viewRequested, this, &MainFrame::showViewOnly);
    connect(m_navigation, &ViewNavigation::clockTextChanged, this, [this] { SetStatusText({}); });
    // A new day: the calendar goes to it (the pane has already asked for the day's theme).
    connect(m_navigation, &ViewNavigation::dayChanged, this, [this] {
        // A new day moves the calendar to today, and the desklet takes the new date.
        m_calendar->renderer().ShowToday();
        m_desklet->NewDay();
    });

    m_views = new QStackedWidget(m_splitter);
    m_views->setObjectName(QStringLiteral("views"));
    // The order of addWidget fixes the stack indices: calendar, weather, reminders, to-do.
    // CalendarView, WeatherView and the view commands (ViewCalendar plus the index) rely on that
    // order.
    m_calendar = new ViewCalendar(m_views);
    m_views->addWidget(m_calendar);
    connect(m_calendar, &ViewCalendar::dayCommand, this,
            [this](CommandId command, QDate day) { runDayCommand(int(command), day); });
    connect(m_calendar, &ViewCalendar::viewCommand, this, [this](CommandId command, QDate day) {
        if (command == CommandId::SelectDate)
            selectDate(day);
    });
    // A theme change in the calendar restyles the other views only, since the calendar already
    // drew itself with the new theme.
    connect(m_calendar, &ViewCalendar::themeChanged, this, &MainFrame::refreshOtherViews);
    m_weatherView = new ViewWeather(m_views);
    m_views->addWidget(m_weatherView);
    m_reminders = new ViewReminders(m_views);
    m_views->addWidget(m_reminders);
    m_todo = new ViewTodo(m_views);
    m_views->addWidget(m_todo);
    m_splitter->addWidget(m_views);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The pane gets its preferred width and the views get the rest. With stretch factors 0 and 1,
    // only the views grow when the window widens.
    m_splitter->setSizes({m_navigation->sizeHint().width(), 900});
    setCentralWidget(m_splitter);
    m_views->setCurrentIndex(CalendarView);

    // The theme selector reads the month and year shown to pick a theme, and after changing the
    // theme it asks for every view to be refreshed.
    ThemeSelector::instance().SetCalendarHooks(
        [this](int &month, int &year) {
            month = m_calendar->renderer().state().shownMonth;
            year = m_calendar->renderer().state().shownYear;
            return true;
        },
        [this] { refreshAllViews(); });
    // Today's month in the theme chosen for it.
    m_calendar->Start();
    // m_desklet is still null here, and refreshOtherViews skips it.
    refreshOtherViews();
    // The keyboard moves the calendar's day from the start.
    m_calendar->setFocus();
}

void MainFrame::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0 is the stretching message pane. Panes 1 to 3 are permanent and at least as wide as
    // their template text plus 8 pixels.
    const char *names[] = {"statusMessage", "statusLocation", "statusObserved", "statusAge"};
    const char *templates[] = {nullptr, StatusTexts::LocationTemplate,
                               StatusTexts::ObservedTemplate, StatusTexts::AgeTemplate};
    for (int i = 0; i < 4; ++i) {
        auto *pane = new QLabel(bar);
        pane->setObjectName(QString::fromLatin1(names[i]));
        if (i == 0) {
            // A minimum of 1 pixel overrides the label's own minimum, so a long message is cut off
            // instead of widening the window.
            pane->setMinimumWidth(1);
            bar->addWidget(pane, 1);
        } else {
            const int width =
                pane->fontMetrics().horizontalAdvance(QString::fromLatin1(templates[i]));
            pane->setMinimumWidth(width + 8);
            pane->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(pane);
        }
        m_panes[size_t(i)] = pane;
    }
}

void MainFrame::createTrayIcon()
{
    m_tray = new CTrayIcon(this);
    m_tray->SetMenu(m_menus->trayMenu());
}

void MainFrame::showTrayIcon()
{
    // Runs only once, and later calls return here.
    if (m_tray->created())
        return;
    m_tray->Create(this, QString(), windowIcon());
    // Open, which toggles the window, becomes the tray menu's default item.
    m_tray->SetMenuDefaultItem(m_menus->trayAction(Id(CommandId::Open)));
    // When the setting disables the icon, it is still created and is then hidden.
    if (Settings().GetInt(TrayIconSection, QStringLiteral("Enabled"), 1) == 0)
        m_tray->Hide();
    // A window kept in a notification area that goes away could not be reached: it comes back,
    // minimised, so that the task bar holds it.
    auto *trayWatch = new TrayAvailability(this);
    TrayManagerWatch::Follow(trayWatch);
    connect(trayWatch, &TrayAvailability::changed, this, [this](bool available) {
        // Only a window that is hidden and not being closed by the program comes back.
        if (!available && !isVisible() && !m_exiting)
            showMinimized();
    });
}

void MainFrame::connectNotifications()
{
    Notifications &notifications = Notifications::instance();
    connect(&notifications, &Notifications::notified, this, &MainFrame::onNotified);
    connect(&notifications, &Notifications::commandPosted, this, &MainFrame::RunCommand);
}

MinuteCheck &MainFrame::minuteCheck() const
{
    return *m_reminders->minuteCheck();
}

QWidget *MainFrame::view(int index) const
{
    return index >= 0 && index < ViewCount ? m_views->widget(index) : nullptr;
}

QAction *MainFrame::action(int command) const
{
    return m_menus->action(command);
}

QAction *MainFrame::trayAction(int command) const
{
    return m_menus->trayAction(command);
}

// ---- Views ----

void MainFrame::ShowView(int index)
{
    if (index < 0 || index >= ViewCount)
        return;
    // The pane shows its button pressed and asks for the view, unless it shows it already.
    m_navigation->ShowView(index);
    // Called in both cases, so the view is switched even when the pane already showed it.
    showViewOnly(index);
}

void MainFrame::showViewOnly(int index)
{
    if (index < 0 || index >= ViewCount)
        return;
    // m_currentView decides which calendar commands UpdateCommandStates enables.
    m_currentView = index;
    m_views->setCurrentIndex(index);
    // The weather view opens on its current conditions; its HTML view starts on first use.
    if (index == WeatherView && m_weatherView->currentPage() < 0)
        m_weatherView->showPage(ViewWeather::CurrentPage);
    m_views->currentWidget()->setFocus();
    UpdateCommandStates();
}

void MainFrame::refreshAllViews()
{
    m_calendar->ReloadTheme();
    refreshOtherViews();
}

void MainFrame::refreshOtherViews()
{
    m_navigation->ApplyTheme();
    m_todo->ApplyTheme();
    m_reminders->update();
    m_weatherView->Restyle();
    // The desklet may take the theme's base colour.
    if (m_desklet)
        m_desklet->ApplyColours();
}

// ---- Status bar ----

void MainFrame::SetStatusText(const QString &text)
{
    // The weather panes are refreshed together with the message, so any status text change brings
    // them up to date as well.
    m_panes[0]->setText(StatusTexts::MessageText(text, ReminderSchedule::instance()));
    refreshWeatherPanes();
}

void MainFrame::refreshWeatherPanes()
{
    // Without weather feeds the three panes are emptied instead of keeping old values.
    if (!WeatherFeeds::exists()) {
        for (int i = 1; i < 4; ++i)
            m_panes[size_t(i)]->clear();
        return;
    }
    const WeatherData &weather = WeatherFeeds::instance().weatherData();
    m_panes[1]->setText(StatusTexts::LocationText(weather));
    m_panes[2]->setText(StatusTexts::ObservedText(weather));
    m_panes[3]->setText(StatusTexts::AgeText(weather));
}

void MainFrame::FinishStart()
{
    // For every window, also those without a parent here such as the reminder alert. Drawn on a
    // worker, and only now: the window manager takes a new icon for a window already shown,
    // and drawing it sooner would slow down the first paint.
    QApplication::setWindowIcon(ProgramIcon::Icon());
    // Finding a notification area waits on the display server and the session bus.
    showTrayIcon();
    // The tray's picture of the weather is drawn with fonts of its own.
    UpdateTrayTip();
    // The desklet is filled only now, alongside the tray.
    m_desklet->Refresh();
    // The first missed-reminder check is posted once the window and tray exist.
    Notifications::instance().post(Notify::CheckMissed);
}

// ---- Tray ----

void MainFrame::UpdateTrayTip()
{
    const QString format = Settings().GetString(TrayIconSection, QStringLiteral("TipFormat"),
                                                TrayTip::DefaultFormat());
    TrayTipValues values;
    // Without weather feeds the values stay default-constructed, and the tip is formatted from
    // them all the same.
    if (WeatherFeeds::exists())
        values = TrayTipValues::fromDocument(WeatherFeeds::instance().weatherData().document());
    m_tray->SetTooltipText(TrayTip::tipText(format, values));
    const QIcon picture = BuildTrayIconImage(values);
    // When there is nothing to draw (a null picture), the tray shows the window icon instead.
    m_tray->SetIcon(picture.isNull() ? windowIcon() : picture);
}

bool MainFrame::ShowBalloon(const QString &title, const QString &text)
{
    return m_tray->ShowBalloon(title, text);
}

void MainFrame::ShowCurrentConditions()
{
    ShowAndActivate();
    // Both commands come back through commandPosted to RunCommand: the weather view first, then
    // its current-conditions page.
    Notifications::instance().postCommand(CommandId::ViewWeather);
    Notifications::instance().postCommand(CommandId::WeatherCurrentPage);
}

// ---- Recent lists ----

void MainFrame::RebuildRecentThemes()
{
    QStringList texts;
    for (const QString &path : Settings().GetList(ThemeSection, QStringLiteral("Theme")))
        texts.append(RecentMenuText::ThemeItem(path));
    m_menus->setRecentThemes(texts);
    markRecentEntries();
}

void MainFrame::RebuildRecentLocations()
{
    QStringList names;
    for (const RecentLocations::Entry &entry : RecentLocations::List())
        names.append(entry.name);
    m_menus->setRecentLocations(names);
    markRecentEntries();
}

void MainFrame::markRecentEntries()
{
    // Only the entry at CurrentRecentIndex is checked, and an index that no entry has checks none.
    const int theme = ThemeCommands::CurrentRecentIndex();
    for (int i = 0; i < RecentMenuSize; ++i)
        m_menus->setChecked(Id(CommandId::RecentTheme) + i, i == theme);
    const QString locId = Settings().GetString(Weather, QStringLiteral("LocId"));
    const QList<RecentLocations::Entry> locations = RecentLocations::List();
    // An entry is checked only when it exists and its id equals the stored LocId. An empty LocId
    // checks none, even if some entry's id is empty.
    for (int i = 0; i < RecentMenuSize; ++i)
        m_menus->setChecked(Id(CommandId::RecentLocation) + i, i < locations.size() &&
                                                                   !locId.isEmpty() &&
                                                                   locations.at(i).id == locId);
}

// ---- Notifications ----

void MainFrame::onNotified(int code, qint64 wparam, qint64 lparam)
{
    switch (Notify(code)) {
    case Notify::WeatherUpdated:
        onWeatherUpdated(int(wparam));
        break;
    case Notify::SevereChanged:
        onSevereChanged();
        break;
    case Notify::DataChanged:
        onDataChanged();
        break;
    case Notify::CheckMissed:
        onCheckMissed();
        break;
    case Notify::GoToDate:
        onGoToDate(wparam, lparam);
        break;
    case Notify::TodoListChanged:
    case Notify::TodoItemChanged:
        // Both to-do notifications reach the view with their code and item id, and the desklet
        // reloads its to-do part.
        m_todo->OnNotify(code, wparam);
        m_desklet->RefreshTodo();
        break;
    case Notify::TrayCallback:
        // Nothing to do in the frame.
        break;
    }
}

void MainFrame::onWeatherUpdated(int wparam)
{
    m_calendar->Refresh();
    m_desklet->RefreshWeather();
    UpdateTrayTip();
    m_navigation->RefreshWeather();
    m_weatherView->WeatherUpdated(wparam);
    refreshWeatherPanes();
    // A theme that follows the weather is redrawn in full, calendar included.
    if (ThemeData::exists() && TheTheme().WeatherThemeUpdate())
        refreshAllViews();
}

void MainFrame::onSevereChanged()
{
    // The desklet takes on or leaves the alert colour.
    m_desklet->RefreshWeather();
    if (!WeatherFeeds::exists())
        return;
    // Alert sounds go through the sound queue, and balloons are used only where the shell supports
    // them.
    const SevereAlertReaction reaction(
        [](const QString &path) { SoundQueue::instance().Queue(path); }, ShellSupportsBalloons());
    reaction.react(WeatherFeeds::instance().weatherData().alertTitle());
}

void MainFrame::onDataChanged()
{
    // Everything that shows stored data is refreshed together: the frame, the reminders list, the
    // calendar, the desklet and the status text.
    update();
    m_reminders->OnNotify(int(Notify::DataChanged), 0);
    m_calendar->Refresh();
    m_desklet->DataChanged();
    SetStatusText({});
}

void MainFrame::onCheckMissed()
{
    QList<ReminderRecord> missed;
    ReminderSchedule::instance().CheckMissed(missed);
    if (missed.isEmpty())
        return;
    // The dialog is modal, so all the missed reminders are shown at once and the call returns only
    // when it closes.
    DlgReminderMissed dialog(missed, this);
    dialog.exec();
}

void MainFrame::onGoToDate(qint64 wparam, qint64 lparam)
{
    // Invalid parameters are ignored. Otherwise the calendar view is shown and moved to that day.
    const QDate day = DlgGoToDate::FromParameters(wparam, lparam);
    if (!day.isValid())
        return;
    ShowView(CalendarView);
    m_calendar->renderer().ShowDate(day.year(), day.month(), day.day());
}

// ---- Commands ----

void MainFrame::RunCommand(int command)
{
    // The || chain stops at the first handler that returns true, so the order decides which group
    // owns an id that two groups know. AddReminder, AddEvent and EditEvents arrive here for
    // today's date only, because runDayCommand gets them from the calendar with a day. An id that
    // no handler claims is ignored.
    runViewCommand(command) || runCalendarCommand(command) || runThemeCommand(command) ||
        runWeatherCommand(command) || runReminderCommand(command) || runNoteCommand(command) ||
        runHelpCommand(command) || runWindowCommand(command);
}

bool MainFrame::runViewCommand(int command)
{
    if (Between(command, CommandId::ViewCalendar, ViewCount)) {
        ShowView(command - Id(CommandId::ViewCalendar));
        return true;
    }
    if (Between(command, CommandId::TextSizeLargest, TextScale::StepCount)) {
        // The text-size items run from largest to smallest, while the steps run the other way. If
        // StepCount were 5, TextSizeLargest+0 would be step 4 and TextSizeLargest+4 step 0.
        setTextSize(TextScale::StepCount - 1 - (command - Id(CommandId::TextSizeLargest)));
        return true;
    }
    switch (CommandId(command)) {
    case CommandId::ClockAnalog:
    case CommandId::ClockDigital: {
        // Stored as 1 for analog and 0 for digital, and the clock receives the same value.
        const int analog = command == Id(CommandId::ClockAnalog) ? 1 : 0;
        Settings().SetInt(General, QStringLiteral("Clock"), analog);
        m_navigation->clock()->SetType(analog);
        break;
    }
    case CommandId::ToggleStatusBar:
        // Flips the visibility of the status bar. The setting is written only by SavePlacement.
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case CommandId::WeatherCurrentPage:
        m_weatherView->showPage(ViewWeather::CurrentPage);
        break;
    default:
        // Ids outside these cases are left to the next handler, and no states are updated.
        return false;
    }
    UpdateCommandStates();
    return true;
}

void MainFrame::setTextSize(int step)
{
    TextScale::instance().SetStep(step);
    // The step is stored at once, then every view that draws text is redrawn at the new size.
    TextScale::instance().StoreStep();
    m_calendar->Refresh();
    m_reminders->ApplyTextSize();
    m_todo->ApplyTextSize();
    m_weatherView->Restyle();
    UpdateCommandStates();
}

bool MainFrame::runCalendarCommand(int command)
{
    switch (CommandId(command)) {
    case CommandId::ToggleForecasts:
    case CommandId::ToggleReminders:
    case CommandId::ToggleMoonPhases:
        m_calendar->RunCommand(CommandId(command));
        UpdateCommandStates();
        return true;
    case CommandId::GoToToday:
        // The result is whatever the calendar's RunCommand returns, so an id the calendar refuses
        // goes on to the later handlers.
        return m_calendar->RunCommand(CommandId::CalendarToday);
    case CommandId::PrevMonth:
        return m_calendar->RunCommand(CommandId::CalendarPrevMonth);
    case CommandId::NextMonth:
        return m_calendar->RunCommand(CommandId::CalendarNextMonth);
    case CommandId::PrevYear:
        return m_calendar->RunCommand(CommandId::CalendarPrevYear);
    case CommandId::NextYear:
        return m_calendar->RunCommand(CommandId::CalendarNextYear);
    case CommandId::PrintCalendar:
        // Printing belongs to the calendar view, and only while it is shown.
        if (m_currentView == CalendarView)
            m_calendar->RunCommand(CommandId::PrintCalendar);
        // Claimed even outside the calendar view, so no later handler sees it.
        return true;
    case CommandId::SelectDate:
        selectDate(m_calendar->renderer().SelectedDate().ToQDate());
        return true;
    default:
        return false;
    }
}

void MainFrame::selectDate(const QDate &start)
{
    // Only one go-to-date dialog exists at a time. It is made modeless on first use and only
    // raised afterwards, so the start date counts only when the dialog is created.
    if (!m_goToDate) {
        m_goToDate = new DlgGoToDate(start, this);
        m_goToDate->show();
    }
    m_goToDate->raise();
    m_goToDate->activateWindow();
}

void MainFrame::runDayCommand(int command, const QDate &day)
{
    const CalDate date = CalDate::FromQDate(day);
    // After a note is edited or cleared, only the calendar is redrawn, and the date passed in is
    // not used.
    const auto redraw = [this](const QDate &) { m_calendar->Refresh(); };
    switch (CommandId(command)) {
    case CommandId::EditNote:
        EditNote(day.year(), day.month(), day.day(), this, redraw);
        break;
    case CommandId::ClearNote:
        ClearNote(day.year(), day.month(), day.day(), redraw);
        break;
    case CommandId::AddEvent:
        EventDialogs::AddEvent(date, nullptr, false, this);
        break;
    case CommandId::EditEvents:
        EventDialogs::EditEvents(date, -1, false, this);
        break;
    case CommandId::AddReminder: {
        DlgReminderEditor editor(date, this);
        editor.exec();
        break;
    }
    case CommandId::DayReminders: {
        DlgRemindersDay reminders(date, this);
        reminders.exec();
        break;
    }
    default:
        break;
    }
}

bool MainFrame::runThemeCommand(int command)
{
    if (Between(command, CommandId::RecentTheme, RecentMenuSize)) {
        m_themes->OpenRecent(command - Id(CommandId::RecentTheme), this);
        // The recent list and its check marks are rebuilt whatever opening the entry did.
        RebuildRecentThemes();
        return true;
    }
    switch (CommandId(command)) {
    case CommandId::LoadTheme:
    case CommandId::LoadThemeImage:
        if (m_themes->LoadFromDialog(command == Id(CommandId::LoadThemeImage), this))
            RebuildRecentThemes();
        return true;
    case CommandId::RandomTheme:
        if (m_themes->LoadRandom())
            RebuildRecentThemes();
        UpdateCommandStates();
        return true;
    default:
        return false;
    }
}

bool MainFrame::runWeatherCommand(int command)
{
    if (Between(command, CommandId::RecentLocation, RecentMenuSize)) {
        // The offset from RecentLocation is the index into the recent-location list.
        m_navigation->weatherUpdater().chooseRecentLocation(command -
                                                            Id(CommandId::RecentLocation));
        RebuildRecentLocations();
        return true;
    }
    switch (CommandId(command)) {
    case CommandId::SetLocation:
        setLocation();
        return true;
    case CommandId::UpdateWeather:
    case CommandId::NavUpdateWeather:
        m_navigation->UpdateWeather();
        return true;
    default:
        return false;
    }
}

void MainFrame::setLocation()
{
    // The dialog starts from the stored location id, and cancelling leaves the location as it was.
    DlgFindLocation dialog(Settings().GetString(Weather, QStringLiteral("LocId")), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_navigation->weatherUpdater().setLocation(dialog.selectedId(), dialog.displayName());
    RebuildRecentLocations();
}

bool MainFrame::runReminderCommand(int command)
{
    switch (CommandId(command)) {
    case CommandId::StopPlayback:
        SoundQueue::instance().Stop();
        return true;
    case CommandId::AddReminder: {
        DlgReminderEditor editor(CalDate::Today(), this);
        editor.exec();
        return true;
    }
    case CommandId::QuickReminder: {
        DlgReminderQuickSet quick(this);
        quick.exec();
        return true;
    }
    case CommandId::EditEvents:
        EventDialogs::EditEvents(CalDate::Today(), -1, false, this);
        return true;
    case CommandId::AddEvent:
        EventDialogs::AddEvent(CalDate::Today(), nullptr, false, this);
        return true;
    case CommandId::ImportIcal:
        IcalCommands::ImportFromMenu(this);
        return true;
    case CommandId::ExportIcal:
        IcalCommands::ExportFromMenu(this);
        return true;
    default:
        return false;
    }
}

bool MainFrame::runNoteCommand(int command)
{
    switch (CommandId(command)) {
    case CommandId::ShowAllNotes:
        ShowNotesList(this);
        return true;
    case CommandId::DeleteOldNotes:
        DeleteOldNotes();
        return true;
    case CommandId::DeleteAllNotes:
        DeleteAllNotes();
        return true;
    default:
        return false;
    }
}

bool MainFrame::runHelpCommand(int command)
{
    switch (CommandId(command)) {
    case CommandId::Help:
        Shell::instance().openDocument(WebPages::HelpPath());
        return true;
    case CommandId::WebHome:
    case CommandId::WebSupport:
    case CommandId::WebFaq:
    case CommandId::WebThemes:
    case CommandId::WebUpdates: {
        const QString address = WebPages::Address(command);
        // An item with no address does nothing, and UpdateCommandStates also disables it.
        if (!address.isEmpty())
            Shell::instance().openDocument(address);
        return true;
    }
    case CommandId::About: {
        DlgAbout about(this);
        about.exec();
        return true;
    }
    case CommandId::ShowLog: {
        // The log window is modal and closes before the command returns.
        LogWindow log(this);
        log.exec();
        return true;
    }
    default:
        return false;
    }
}

bool MainFrame::runWindowCommand(int command)
{
    switch (CommandId(command)) {
    case CommandId::Open:
        // Open from the tray toggles by visibility, while the hot key toggles by focus.
        toggleFromTray();
        return true;
    case CommandId::HotKeyOpen:
        toggleFromHotKey();
        return true;
    case CommandId::Exit:
        ExitProgram();
        return true;
    case CommandId::Options:
        OptionsCommand::Run(*this);
        return true;
    case CommandId::ShowDesklet:
        m_desklet->ToggleShown();
        // Focus goes back to the frame after the desklet is shown or hidden.
        activateWindow();
        UpdateCommandStates();
        return true;
    case CommandId::LockDesklet:
        m_desklet->ToggleLock();
        UpdateCommandStates();
        return true;
    default:
        return false;
    }
}

void MainFrame::ConnectDeskletToOptions()
{
    // The hooks outlive a frame in tests; a guarded pointer turns them into no-ops then.
    const QPointer<DeskletHolder> desklet = m_desklet;
    // There are four hooks: a preview of a colour, translucency and colour type; applying the
    // colours; a full refresh; and a weather refresh.
    OptionsCommand::SetDeskletHooks({
        [desklet](Colour colour, int translucency, int colourType) {
            if (desklet)
                desklet->Preview(colour, translucency, colourType);
        },
        [desklet] {
            if (desklet)
                desklet->ApplyColours();
        },
        [desklet] {
            if (desklet)
                desklet->Refresh();
        },
        [desklet] {
            if (desklet)
                desklet->RefreshWeather();
        },
    });
}

void MainFrame::UpdateCommandStates()
{
    const bool calendar = m_currentView == CalendarView;
    // Calendar-only commands are disabled whenever another view is current.
    for (const CommandId command :
         {CommandId::GoToToday, CommandId::PrevMonth, CommandId::NextMonth, CommandId::PrevYear,
          CommandId::NextYear, CommandId::SelectDate, CommandId::ToggleForecasts,
          CommandId::ToggleReminders, CommandId::ToggleMoonPhases, CommandId::PrintCalendar})
        m_menus->setEnabled(Id(command), calendar);
    // Locking needs a desktop that shows the desklet's own opacity.
    m_menus->setEnabled(Id(CommandId::ShowDesklet), true);
    // Lock is enabled only when a desklet exists and supports locking.
    m_menus->setEnabled(Id(CommandId::LockDesklet),
                        m_desklet->Exists() && m_desklet->LockSupported());
    m_menus->setChecked(Id(CommandId::LockDesklet), m_desklet->IsLocked());
    for (int i = 0; i < ViewCount; ++i)
        m_menus->setChecked(Id(CommandId::ViewCalendar) + i, i == m_currentView);

    AppSettings &settings = Settings();
    const bool analog = settings.GetInt(General, QStringLiteral("Clock"), 1) != 0;
    m_menus->setChecked(Id(CommandId::ClockAnalog), analog);
    m_menus->setChecked(Id(CommandId::ClockDigital), !analog);
    const int step = TextScale::instance().step();
    // This uses the same reversed mapping as runViewCommand: the item for step s is
    // TextSizeLargest + StepCount - 1 - s.
    for (int i = 0; i < TextScale::StepCount; ++i)
        m_menus->setChecked(Id(CommandId::TextSizeLargest) + i,
                            TextScale::StepCount - 1 - i == step);
    m_menus->setChecked(Id(CommandId::ToggleForecasts),
                        settings.GetInt(Calendar, QStringLiteral("Forecast"), 1) != 0);
    m_menus->setChecked(Id(CommandId::ToggleReminders),
                        settings.GetInt(Calendar, QStringLiteral("Reminders"), 1) != 0);
    m_menus->setChecked(Id(CommandId::ToggleMoonPhases),
                        settings.GetInt(Calendar, QStringLiteral("MoonPhases"), 1) != 0);
    m_menus->setChecked(Id(CommandId::ToggleStatusBar), !statusBar()->isHidden());
    m_menus->setChecked(Id(CommandId::RandomTheme),
                        settings.GetInt(ThemeSection, QStringLiteral("Type")) == 1);
    m_menus->setChecked(Id(CommandId::ShowDesklet),
                        settings.GetInt(QStringLiteral("Desklet"), QStringLiteral("Enabled"), 1) !=
                            0);
    // Stop playback is enabled only while the sound queue is running.
    m_menus->setEnabled(Id(CommandId::StopPlayback), SoundQueue::instance().IsRunning());
    for (const CommandId command : {CommandId::WebHome, CommandId::WebSupport, CommandId::WebFaq,
                                    CommandId::WebThemes, CommandId::WebUpdates})
        m_menus->setEnabled(Id(command), !WebPages::Address(Id(command)).isEmpty());
    markRecentEntries();
}

// ---- Showing, hiding, closing ----

void MainFrame::ShowAndActivate()
{
    // The window is un-minimised first, so that show() brings it back at normal size.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window placed by the window manager, not by us, is placed anew each time it is mapped, so
    // one back from the tray would leave where the user moved it; asking for the place it has
    // makes that place ours.
    if (QWindow *window = windowHandle(); window && !isVisible())
        window->setPosition(window->position());
    show();
    raise();
    activateWindow();
}

void MainFrame::toggleFromTray()
{
    if (isVisible()) {
        hide();
        return;
    }
    ShowAndActivate();
}

void MainFrame::toggleFromHotKey()
{
    // A visible window that is behind others is brought forward instead of hidden, and only the
    // active window hides.
    if (isVisible() && isActiveWindow()) {
        hide();
        return;
    }
    ShowAndActivate();
}

// Without a notification area the window is never hidden in it: it could not be brought back.
bool MainFrame::trayCloses() const
{
    return Settings().GetInt(TrayIconSection, QStringLiteral("Enabled"), 1) != 0 &&
           Settings().GetInt(TrayIconSection, QStringLiteral("CloseToTray"), 1) != 0 &&
           TrayAvailability::Available();
}

// Same checks as trayCloses, but with MinToTray. Every setting counts as on when it is unset.
bool MainFrame::trayMinimises() const
{
    return Settings().GetInt(TrayIconSection, QStringLiteral("Enabled"), 1) != 0 &&
           Settings().GetInt(TrayIconSection, QStringLiteral("MinToTray"), 1) != 0 &&
           TrayAvailability::Available();
}

void MainFrame::SavePlacement()
{
    // Runs on every final close. The status bar's visibility is stored here and not when it is
    // toggled.
    Settings().SetString(General, QStringLiteral("Window"), WindowPlacer::Capture(*this));
    Settings().SetInt(General, QStringLiteral("StatusBar"), statusBar()->isHidden() ? 0 : 1);
}

void MainFrame::ExitProgram()
{
    // Set before close, so that closeEvent does not send the window to the tray.
    m_exiting = true;
    close();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Only the close box (a close the window system asks for) goes to the tray; the program's
    // own closes, "Exit" and the end of the application, close for good.
    if (!m_exiting && event->spontaneous() && trayCloses()) {
        event->ignore();
        hide();
        return;
    }
    SavePlacement();
    event->accept();
    // closed is emitted only for a final close, never for one that went to the tray.
    emit closed();
}

void MainFrame::showEvent(QShowEvent *event)
{
    // Records that the window has been shown at least once. It is never reset in this file.
    m_wasShown = true;
    QMainWindow::showEvent(event);
}

void MainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only a change into the minimised state, with minimising to the tray enabled, hides the
    // window.
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !trayMinimises())
        return;
    // Hidden once the minimising is over, so the window manager is not asked mid-change.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the window may have been restored before the timer ran.
        if (isMinimized())
            hide();
    });
}

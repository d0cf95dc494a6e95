/*
 * Builds the main window's menu bar, a tray menu and one accelerator that has no menu item. Every
 * item is a QAction whose data is its integer command id, and triggering it passes that id to the
 * single handler. add records menu-bar actions in m_actions and addTray records tray actions in
 * m_trayActions, so setEnabled and setChecked reach both copies of a command that appears in each
 * place (UpdateWeather, ShowDesklet, Exit). The top menus and the tray forward their aboutToShow
 * as aboutToShowMenu. fillRecent rebuilds the two recent submenus in place and keeps m_actions
 * free of entries for deleted actions.
 */
#include "ui/mainmenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/appconstants.h"

namespace {

// The int made here is both the QAction data and the key in the action hashes, so the lookups in
// action, setEnabled and setChecked must use the same conversion.
int Id(CommandId command)
{
    return int(command);
}

} // namespace

MainMenus::MainMenus(QMenuBar *bar, QWidget *window, Handler handler, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_handler(std::move(handler))
{
    // The call order sets the left-to-right order of the menu bar and the order of m_topMenus.
    buildFile(bar);
    buildView(bar);
    buildCalendar(bar);
    buildWeather(bar);
    buildOthers(bar);
    buildTray();

    // Accelerators without a menu item.
    auto *log = new QAction(QStringLiteral("Log"), m_window);
    // The action is added to the window rather than to a menu, which lets its shortcut work while
    // nothing shows it; WindowShortcut makes it fire whenever focus is anywhere inside that
    // window.
    log->setData(Id(CommandId::ShowLog));
    log->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
    log->setShortcutContext(Qt::WindowShortcut);
    connect(log, &QAction::triggered, this, [this] { m_handler(Id(CommandId::ShowLog)); });
    m_window->addAction(log);
    // Registering it lets action(ShowLog), setEnabled and setChecked reach it like any menu item.
    m_actions.insert(Id(CommandId::ShowLog), log);
}

// Gets a menu item for a command and wires it to the handler, and returns it so the caller can
// make it checkable or add it to a group. An empty shortcut leaves the item without a key. A
// second add with the same id replaces the hash entry, but the earlier action stays connected.
QAction *MainMenus::add(QMenu *menu, int command, const QString &text, const QKeySequence &shortcut)
{
    auto *action = menu->addAction(text);
    action->setData(command);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // command is captured by value, so each recent entry built in a loop reports its own id.
    connect(action, &QAction::triggered, this, [this, command] { m_handler(command); });
    m_actions.insert(command, action);
    return action;
}

// Tray items get no shortcut and go into their own hash, so a command can have one action in each
// menu without replacing either entry.
QAction *MainMenus::addTray(int command, const QString &text)
{
    auto *action = m_tray->addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { m_handler(command); });
    m_trayActions.insert(command, action);
    return action;
}

QMenu *MainMenus::addTopMenu(QMenuBar *bar, const QString &title)
{
    QMenu *menu = bar->addMenu(title);
    // The menu pointer is captured, so listeners can tell which top menu is opening and refresh
    // only its states.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit aboutToShowMenu(menu); });
    m_topMenus.append(menu);
    return menu;
}

void MainMenus::buildFile(QMenuBar *bar)
{
    m_file = addTopMenu(bar, QStringLiteral("&File"));
    m_file->setObjectName(QStringLiteral("menuFile"));
    add(m_file, Id(CommandId::LoadTheme), QStringLiteral("Load Theme..."),
        QKeySequence(Qt::CTRL | Qt::Key_T));
    add(m_file, Id(CommandId::LoadThemeImage), QStringLiteral("Load Theme (Image)..."),
        QKeySequence(Qt::CTRL | Qt::Key_I));
    m_recentThemes = m_file->addMenu(QStringLiteral("&Recent Themes"));
    m_recentThemes->setObjectName(QStringLiteral("menuRecentThemes"));
    add(m_file, Id(CommandId::RandomTheme), QStringLiteral("Random Theme"))->setCheckable(true);
    m_file->addSeparator();
    add(m_file, Id(CommandId::PrintCalendar), QStringLiteral("&Print..."),
        QKeySequence(Qt::CTRL | Qt::Key_P));
    m_file->addSeparator();
    add(m_file, Id(CommandId::Exit), QStringLiteral("E&xit"));
    // Starts the submenu empty, which leaves it disabled until setRecentThemes supplies names.
    fillRecent(m_recentThemes, Id(CommandId::RecentTheme), {});
}

void MainMenus::buildView(QMenuBar *bar)
{
    QMenu *view = addTopMenu(bar, QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    // A QActionGroup is exclusive by default, so checking one view unchecks the other three;
    // clocks and sizes below behave the same way.
    auto *views = new QActionGroup(this);
    const struct
    {
        CommandId command;
        const char *text;
        Qt::Key key;
    } viewItems[] = {{CommandId::ViewCalendar, "&Calendar", Qt::Key_F5},
                     {CommandId::ViewWeather, "&Weather", Qt::Key_F6},
                     {CommandId::ViewReminders, "&Reminders", Qt::Key_F7},
                     {CommandId::ViewTodo, "&Todo", Qt::Key_F8}};
    for (const auto &item : viewItems) {
        QAction *action =
            add(view, Id(item.command), QString::fromLatin1(item.text), QKeySequence(item.key));
        action->setCheckable(true);
        views->addAction(action);
    }
    view->addSeparator();

    QMenu *clock = view->addMenu(QStringLiteral("Clock"));
    auto *clocks = new QActionGroup(this);
    for (const auto &[command, text] : {std::pair{CommandId::ClockAnalog, "&Analog"},
                                        std::pair{CommandId::ClockDigital, "&Digital"}}) {
        QAction *action = add(clock, Id(command), QString::fromLatin1(text));
        action->setCheckable(true);
        clocks->addAction(action);
    }

    QMenu *size = view->addMenu(QStringLiteral("Text Si&ze"));
    auto *sizes = new QActionGroup(this);
    const char *sizeTexts[] = {"Largest", "Larger",  "Large",   "Medium",
                               "Small",   "Smaller", "Smallest"};
    // The count of 7 matches sizeTexts; the ids run from TextSizeLargest's id through that id plus
    // 6, Largest first.
    for (int i = 0; i < 7; ++i) {
        QAction *action =
            add(size, Id(CommandId::TextSizeLargest) + i, QString::fromLatin1(sizeTexts[i]));
        action->setCheckable(true);
        sizes->addAction(action);
    }

    QMenu *calendar = view->addMenu(QStringLiteral("Calendar"));
    add(calendar, Id(CommandId::ToggleForecasts), QStringLiteral("Weather &Forecasts"))
        ->setCheckable(true);
    add(calendar, Id(CommandId::ToggleReminders), QStringLiteral("&Reminders"))->setCheckable(true);
    add(calendar, Id(CommandId::ToggleMoonPhases), QStringLiteral("&Moon Phases"))
        ->setCheckable(true);
    view->addSeparator();
    add(view, Id(CommandId::ToggleStatusBar), QStringLiteral("&Status Bar"))->setCheckable(true);
}

void MainMenus::buildCalendar(QMenuBar *bar)
{
    QMenu *calendar = addTopMenu(bar, QStringLiteral("&Calendar"));
    calendar->setObjectName(QStringLiteral("menuCalendar"));
    // The calendar view handles Home and Ctrl with the arrows itself (keyboard navigation of the
    // selected day); the menu only names them.
    add(calendar, Id(CommandId::GoToToday), QStringLiteral("Go to &Today\tHome"));
    calendar->addSeparator();
    // As with Home above, the text after the tab is shown as the key, but no QKeySequence is set,
    // so these items run only when clicked.
    add(calendar, Id(CommandId::PrevMonth), QStringLiteral("&Previous Month\tCtrl+Left"));
    add(calendar, Id(CommandId::NextMonth), QStringLiteral("Next &Month\tCtrl+Right"));
    add(calendar, Id(CommandId::PrevYear), QStringLiteral("Pre&vious Year\tCtrl+Down"));
    add(calendar, Id(CommandId::NextYear), QStringLiteral("Next &Year\tCtrl+Up"));
    calendar->addSeparator();
    add(calendar, Id(CommandId::SelectDate), QStringLiteral("Select &Date..."),
        QKeySequence(Qt::CTRL | Qt::Key_D));
}

void MainMenus::buildWeather(QMenuBar *bar)
{
    m_weather = addTopMenu(bar, QStringLiteral("&Weather"));
    m_weather->setObjectName(QStringLiteral("menuWeather"));
    add(m_weather, Id(CommandId::SetLocation), QStringLiteral("Set &Location..."));
    m_recentLocations = m_weather->addMenu(QStringLiteral("&Recent Locations"));
    m_recentLocations->setObjectName(QStringLiteral("menuRecentLocations"));
    m_weather->addSeparator();
    add(m_weather, Id(CommandId::UpdateWeather), QStringLiteral("&Update Weather"),
        QKeySequence(Qt::CTRL | Qt::Key_W));
    // Same empty start as the recent themes: a disabled submenu until setRecentLocations fills it.
    fillRecent(m_recentLocations, Id(CommandId::RecentLocation), {});
}

void MainMenus::buildOthers(QMenuBar *bar)
{
    QMenu *events = addTopMenu(bar, QStringLiteral("&Events"));
    events->setObjectName(QStringLiteral("menuEvents"));
    add(events, Id(CommandId::EditEvents), QStringLiteral("&Edit Events..."),
        QKeySequence(Qt::CTRL | Qt::Key_E));
    add(events, Id(CommandId::AddEvent), QStringLiteral("&Add Event..."));
    events->addSeparator();
    add(events, Id(CommandId::ImportIcal), QStringLiteral("&Import iCalendar..."));
    add(events, Id(CommandId::ExportIcal), QStringLiteral("E&xport iCalendar..."));

    QMenu *reminders = addTopMenu(bar, QStringLiteral("&Reminders"));
    reminders->setObjectName(QStringLiteral("menuReminders"));
    add(reminders, Id(CommandId::AddReminder), QStringLiteral("&Add Reminder..."),
        QKeySequence(Qt::SHIFT | Qt::Key_R));
    add(reminders, Id(CommandId::QuickReminder), QStringLiteral("Add &Quick Reminder..."),
        QKeySequence(Qt::CTRL | Qt::Key_R));
    reminders->addSeparator();
    add(reminders, Id(CommandId::StopPlayback), QStringLiteral("Stop Playback"));

    QMenu *notes = addTopMenu(bar, QStringLiteral("&Notes"));
    notes->setObjectName(QStringLiteral("menuNotes"));
    add(notes, Id(CommandId::ShowAllNotes), QStringLiteral("&Show All Notes..."));
    notes->addSeparator();
    add(notes, Id(CommandId::DeleteOldNotes), QStringLiteral("Delete &Old Notes..."));
    add(notes, Id(CommandId::DeleteAllNotes), QStringLiteral("Delete &All Notes..."));

    QMenu *tools = addTopMenu(bar, QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("menuTools"));
    add(tools, Id(CommandId::Options), QStringLiteral("&Options..."), QKeySequence(Qt::Key_F9));
    add(tools, Id(CommandId::ShowDesklet), QStringLiteral("Show &Desklet"))->setCheckable(true);

    QMenu *help = addTopMenu(bar, QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    add(help, Id(CommandId::Help), QStringLiteral("&Help..."));
    help->addSeparator();
    add(help, Id(CommandId::WebHome), QStringLiteral("Tovalo Calendar Home"));
    add(help, Id(CommandId::WebSupport), QStringLiteral("Contact Support"));
    add(help, Id(CommandId::WebFaq), QStringLiteral("FAQ"));
    add(help, Id(CommandId::WebThemes), QStringLiteral("Download Themes"));
    add(help, Id(CommandId::WebUpdates), QStringLiteral("Check for updates"));
    help->addSeparator();
    add(help, Id(CommandId::About), QStringLiteral("&About Tovalo Calendar..."));
}

void MainMenus::buildTray()
{
    // The tray menu is parented to the window but put in no bar; trayMenu() gives it to whoever
    // shows it.
    m_tray = new QMenu(QStringLiteral("Tray"), m_window);
    m_tray->setObjectName(QStringLiteral("menuTray"));
    connect(m_tray, &QMenu::aboutToShow, this, [this] { emit aboutToShowMenu(m_tray); });
    addTray(Id(CommandId::Open), QStringLiteral("Open"));
    m_tray->addSeparator();
    addTray(Id(CommandId::UpdateWeather), QStringLiteral("&Update Weather"));
    addTray(Id(CommandId::ShowDesklet), QStringLiteral("Show &Desklet"))->setCheckable(true);
    addTray(Id(CommandId::LockDesklet), QStringLiteral("&Lock Desklet"))->setCheckable(true);
    m_tray->addSeparator();
    addTray(Id(CommandId::Exit), QStringLiteral("E&xit Tovalo"));
    // The Open item inserted at the top is marked as the menu's default action.
    m_tray->setDefaultAction(m_trayActions.value(Id(CommandId::Open)));
}

QAction *MainMenus::action(int command) const
{
    // QHash::value returns nullptr for an id that was never added, or for a recent slot beyond the
    // current list.
    return m_actions.value(command);
}

QAction *MainMenus::trayAction(int command) const
{
    return m_trayActions.value(command);
}

void MainMenus::setEnabled(int command, bool enabled)
{
    // Either hash may lack the id, so each lookup is checked before use, and an unknown id does
    // nothing.
    if (QAction *item = m_actions.value(command))
        item->setEnabled(enabled);
    if (QAction *item = m_trayActions.value(command))
        item->setEnabled(enabled);
}

void MainMenus::setChecked(int command, bool checked)
{
    if (QAction *item = m_actions.value(command))
        item->setChecked(checked);
    if (QAction *item = m_trayActions.value(command))
        item->setChecked(checked);
}

void MainMenus::setRecentThemes(const QStringList &texts)
{
    fillRecent(m_recentThemes, Id(CommandId::RecentTheme), texts);
}

void MainMenus::setRecentLocations(const QStringList &texts)
{
    fillRecent(m_recentLocations, Id(CommandId::RecentLocation), texts);
}

// Command ids first through first plus RecentMenuSize minus 1 are reserved for one submenu. Hash
// entries are removed before clear() deletes the actions, so m_actions is never left with pointers
// to deleted actions.
void MainMenus::fillRecent(QMenu *menu, int first, const QStringList &texts)
{
    for (int i = 0; i < RecentMenuSize; ++i)
        m_actions.remove(first + i);
    menu->clear();
    // Groups from earlier fills are direct children of the menu and would otherwise build up on
    // every refill.
    qDeleteAll(menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    auto *group = new QActionGroup(menu);
    // No entry is marked when none is the current theme or location.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Names past RecentMenuSize are dropped. With three names the entries get ids first, first + 1
    // and first + 2.
    for (int i = 0; i < texts.size() && i < RecentMenuSize; ++i) {
        // An "&" in a file or place name is text, not a mnemonic.
        QString text = texts.at(i);
        // For example "R&D" becomes "R&&D" and is shown as R&D.
        text.replace(u'&', QStringLiteral("&&"));
        QAction *action = add(menu, first + i, text);
        action->setCheckable(true);
        group->addAction(action);
    }
    // An empty list leaves no actions, so the submenu's own item in the parent menu is disabled.
    menu->menuAction()->setEnabled(!menu->isEmpty());
}

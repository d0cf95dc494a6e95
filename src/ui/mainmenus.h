#pragma once

#include <functional>

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar, its hidden accelerators and the tray menu. Every item is a QAction
// whose data is its command id; triggering any of them hands the id to the one command handler,
// so a menu item, an accelerator, a tray item, a hot key and a posted command all run the same
// code.
class MainMenus : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int command)>;

    // Fills the window's menu bar and adds the window-wide accelerators to it.
    MainMenus(QMenuBar *bar, QWidget *window, Handler handler, QObject *parent = nullptr);

    // The menu-bar action of a command (for a recent entry, the entry's own); nullptr for none.
    QAction *action(int command) const;
    // The tray menu's action of a command; nullptr for none.
    QAction *trayAction(int command) const;
    QMenu *trayMenu() const { return m_tray; }
    QMenu *fileMenu() const { return m_file; }
    QMenu *weatherMenu() const { return m_weather; }
    QMenu *recentThemesMenu() const { return m_recentThemes; }
    QMenu *recentLocationsMenu() const { return m_recentLocations; }
    QList<QMenu *> topMenus() const { return m_topMenus; }

    // Enables a command in the menu bar and the tray alike.
    void setEnabled(int command, bool enabled);
    void setChecked(int command, bool checked);

    // Replaces the entries of a recent submenu; entry i gets command first + i, at most ten.
    void setRecentThemes(const QStringList &texts);
    void setRecentLocations(const QStringList &texts);

signals:
    // A top menu or the tray menu is about to open: states are brought up to date.
    void aboutToShowMenu(QMenu *menu);

private:
    QAction *add(QMenu *menu, int command, const QString &text, const QKeySequence &shortcut = {});
    QAction *addTray(int command, const QString &text);
    QMenu *addTopMenu(QMenuBar *bar, const QString &title);
    void fillRecent(QMenu *menu, int first, const QStringList &texts);
    void buildFile(QMenuBar *bar);
    void buildView(QMenuBar *bar);
    void buildCalendar(QMenuBar *bar);
    void buildWeather(QMenuBar *bar);
    void buildOthers(QMenuBar *bar);
    void buildTray();

    QWidget *m_window;
    Handler m_handler;
    QHash<int, QAction *> m_actions;
    QHash<int, QAction *> m_trayActions;
    QList<QMenu *> m_topMenus;
    QMenu *m_file = nullptr;
    QMenu *m_weather = nullptr;
    QMenu *m_recentThemes = nullptr;
    QMenu *m_recentLocations = nullptr;
    QMenu *m_tray = nullptr;
};

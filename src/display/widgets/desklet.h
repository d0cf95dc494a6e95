#pragma once

#include <functional>

#include <QDate>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "app/colour.h"
#include "display/deskletlayout.h"
#include "display/deskletparts.h"

class QDateEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The desklet: a small frameless window on the desktop with the picked day, its first event
// and note (edited in place), the day's weather, the next reminder and the to-do list. It can
// be locked (click-through, kept at the bottom), hides parts with nothing to show, snaps to
// screen edges while dragged and remembers where it was put.
//
// It reaches the main window only through Notifications and its signals; DeskletHolder makes it
// and relays the main window's refreshes.
class Desklet : public QWidget
{
    Q_OBJECT
public:
    // The right-click menu's command ids.
    enum Command : int
    {
        LockCommand = 32773,
        ShowCalendarCommand = 32782,
        ShowWeatherCommand = 32783,
        ShowTodoCommand = 32784,
        UpdateWeatherCommand = 32786,
        AutoHideCommand = 32805,
        HideCommand = 32807,
        ExitCommand = 57665,
    };

    // opacitySupported tells whether the desktop shows per-window opacity (a compositing
    // manager runs); without it the desklet is opaque and cannot be locked.
    explicit Desklet(std::function<bool()> opacitySupported, QWidget *parent = nullptr);
    ~Desklet() override;

    // Reads the settings (colours, parts, auto-hide, lock), shows today and starts the
    // reminder line's timer.
    void Initialise();
    // Lock, auto-hide, parts and colours from the settings (after the options sheet).
    void LoadSettings();
    // Moves the window to its stored position (or the top right of the work area) and shows it
    // without activating it; later moves are stored.
    void PlaceAndShow();

    // The colours and opacity: type 1 takes the theme's base colour (unless the severe colour
    // applies), the text black or white by lightness.
    void ApplyColours(Colour colour, int opacity, int type);
    // ApplyColours from the settings, with the severe-weather colour while an alert is active.
    void LoadColours();
    void ShowDay(const QDate &day);
    // The weather of the picked day again (new data, another icon set), and the alert colour.
    void RefreshWeather();
    // The picked day's event and note again, unless the note is being edited.
    void RefreshNote();
    void RefreshTodo();
    // The next-reminder line, at once.
    void RebuildReminderLine();
    // A new day began: a desklet that showed the old today moves on to the new one.
    void DayChanged(const QDate &oldDay);

    void SetParts(const DeskletParts &parts);
    // Auto-hide, when on: forced on deactivation and when it was just turned on.
    void ApplyAutoHide(bool forced);
    void SetLocked(bool locked);
    void RunCommand(int command);

    bool IsLocked() const { return m_locked; }
    bool AutoHide() const { return m_autoHide; }
    DeskletParts Parts() const { return m_parts; }
    QDate Day() const { return m_day; }
    Colour BackColour() const { return m_back; }
    bool LockSupported() const;
    // The visible part of the window, relative to it.
    QRect VisibleRegion() const;
    const DeskletLayout &Layout() const { return m_layout; }
    // The right-click menu with its checks; the caller owns it.
    QMenu *BuildMenu(QWidget *parent);

    QPlainTextEdit *noteEditor() const { return m_note; }
    QTreeWidget *todoList() const { return m_todo; }

signals:
    // "Hide Desklet" was chosen (Enabled is already 0).
    void hideRequested();
    // A double click: the main window comes up.
    void showMainWindowRequested();
    // The desklet was locked: the keyboard goes back to the main window.
    void focusMainWindowRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    QWidget *ControlWidget(DeskletLayout::Control control) const;
    void ApplyParts();
    void ApplyLock();
    void ApplyOpacity();
    void ShowLocation(const QString &location);
    void ShowPicture(const QString &iconNumber);
    void ReminderTick();
    void NoteFocusIn();
    void NoteFocusOut();
    void TodoChanged(QTreeWidgetItem *item, int column);
    bool SevereActive() const;

    std::function<bool()> m_opacitySupported;
    DeskletLayout m_layout;
    DeskletParts m_parts;
    bool m_locked = false;
    bool m_autoHide = true;
    bool m_positionRestored = false;
    bool m_filling = false;
    bool m_toldStoreFailure = false;
    Colour m_back = NoColour;
    int m_opacity = 100;
    QDate m_day;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QTimer m_reminderTimer;

    QLabel *m_weekday = nullptr;
    QLabel *m_temperature = nullptr;
    QPushButton *m_prev = nullptr;
    QDateEdit *m_picker = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_event = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_conditions = nullptr;
    QLabel *m_location = nullptr;
    QLabel *m_reminder = nullptr;
    QTreeWidget *m_todo = nullptr;
};

#pragma once

#include <memory>

#include <QDate>
#include <QTimer>
#include <QWidget>

#include "app/appconstants.h"
#include "display/calendarrenderer.h"

class CalendarData;
class CalendarPrintCommands;
class QMenu;

// The calendar view: hosts the month renderer, paints through its kept drawing, turns mouse,
// keys and focus into its operations, shows the hover text after the mouse rests 500 ms, and
// hands everything that opens a dialog to its owner as commands.
class ViewCalendar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HoverDelayMs = 500;

    // Draws the program's data.
    explicit ViewCalendar(QWidget *parent = nullptr);
    // Draws the given data, which must outlive the view.
    explicit ViewCalendar(CalendarData &data, QWidget *parent = nullptr);
    ~ViewCalendar() override;

    CalendarRenderer &renderer() { return m_renderer; }
    CalendarPrintCommands &printCommands() { return *m_print; }

    // Opens on today with the program's theme.
    void Start();
    // The data of some days changed.
    void Refresh();
    // A theme was loaded into the program's theme.
    void ReloadTheme();
    // Asks the theme selection for the shown month's theme (reasons of ThemeSelector).
    void ApplyMonthTheme(int reason);

    // The calendar's own commands (month and year, today, the display switches, "[Show Date]"
    // for the menu's cell, printing). False for a command that is not the view's.
    bool RunCommand(CommandId id);
    // The header menu and the cell menu; each action carries its command id as data.
    std::unique_ptr<QMenu> BuildHeaderMenu();
    std::unique_ptr<QMenu> BuildCellMenu();
    // Runs a menu's choice: the view's own commands here, day commands for the menu's cell.
    void RunMenuChoice(CommandId id);

    bool hoverTimerActive() const { return m_hoverTimer.isActive(); }

signals:
    // Something to open for a day: EditNote, ClearNote, AddEvent (the new-event wizard),
    // EditEvents, AddReminder, DayReminders.
    void dayCommand(CommandId id, QDate day);
    // SelectDate ("Go to date", opened on the selected day).
    void viewCommand(CommandId id, QDate selected);
    // The view loaded another theme for its month (the theme selection chose it): the other
    // views that show the theme redraw.
    void themeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Setup();
    void ShowHover();
    void StopHover();
    void EmitAction(const CalendarAction &action);

    std::unique_ptr<CalendarData> m_ownData;
    CalendarRenderer m_renderer;
    QTimer m_hoverTimer;
    CalendarPrintCommands *m_print = nullptr;
};

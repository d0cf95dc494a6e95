/*
 * Hosts a CalendarRenderer in a widget. The renderer keeps the month's state and drawing, and this
 * class feeds it the widget's size, paint requests, mouse, keys and focus. The renderer calls back
 * through two handlers set in Setup: one schedules a repaint, the other picks a theme for a newly
 * shown month. Menus are built here from the renderer's state. A chosen command is first offered
 * to the view's own commands and then to the print commands, and whatever is left goes out as a
 * dayCommand or viewCommand signal for the owner. The single-shot hover timer holds back the hover
 * text until the mouse rests, and clicks, handled keys, leaving, hiding and focus loss cancel it.
 */
#include "viewcalendar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "display/picture.h"
#include "display/programcalendardata.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "display/widgets/calendarprintcommands.h"

namespace {

QDate ToQDate(const CalDate &day)
{
    return day.ToQDate();
}

// The command id travels in the action's data as an int, and contextMenuEvent reads it back with
// toInt to run the choice.
QAction *AddCommand(QMenu &menu, const QString &text, CommandId id)
{
    QAction *action = menu.addAction(text);
    action->setData(int(id));
    return action;
}

} // namespace

ViewCalendar::ViewCalendar(QWidget *parent)
    : QWidget(parent)
    , m_ownData(std::make_unique<ProgramCalendarData>())
    , m_renderer(*m_ownData)
{
    Setup();
}

ViewCalendar::ViewCalendar(CalendarData &data, QWidget *parent)
    : QWidget(parent)
    , m_renderer(data)
{
    Setup();
}

ViewCalendar::~ViewCalendar() = default;

void ViewCalendar::Setup()
{
    setObjectName(QStringLiteral("ViewCalendar"));
    // Mouse tracking delivers moves while no button is pressed, which the hover timer depends on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The renderer paints every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hoverTimer.setObjectName(QStringLiteral("hoverTimer"));
    m_hoverTimer.setParent(this);
    // Because the timer is single-shot and start() restarts it, each qualifying move pushes the
    // hover text out to 500 ms after the latest one.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(HoverDelayMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &ViewCalendar::ShowHover);
    m_renderer.SetScreenBound(Picture::LargestScreen());
    m_renderer.setUpdateHandler([this] { update(); });
    m_renderer.setMonthThemeHandler([this](int reason) { ApplyMonthTheme(reason); });
    // Parented to the view, so Qt deletes it together with the view.
    m_print = new CalendarPrintCommands(m_renderer, this);
}

void ViewCalendar::Start()
{
    m_renderer.Start(TheTheme());
}

void ViewCalendar::Refresh()
{
    m_renderer.Invalidate();
}

void ViewCalendar::ReloadTheme()
{
    m_renderer.ReloadBackground(TheTheme());
}

void ViewCalendar::ApplyMonthTheme(int reason)
{
    const CalendarState &state = m_renderer.state();
    // When the selection reports no change, no theme is reloaded and no themeChanged is emitted.
    if (!ThemeSelector::instance().SelectTheme(CalDate{-1, state.shownMonth, state.shownYear},
                                               reason))
        return;
    ReloadTheme();
    emit themeChanged();
}

bool ViewCalendar::RunCommand(CommandId id)
{
    switch (id) {
    case CommandId::CalendarPrevMonth:
        m_renderer.ShowPrevMonth();
        return true;
    case CommandId::CalendarNextMonth:
        m_renderer.ShowNextMonth();
        return true;
    case CommandId::CalendarPrevYear:
        m_renderer.ShowPrevYear();
        return true;
    case CommandId::CalendarNextYear:
        m_renderer.ShowNextYear();
        return true;
    case CommandId::CalendarToday:
        m_renderer.ShowToday();
        return true;
    case CommandId::ShowDate:
        // Selects the cell that the renderer's state records as the menu's cell.
        m_renderer.SelectCell(m_renderer.state().menuCell);
        return true;
    case CommandId::ToggleForecasts:
        m_renderer.ToggleForecasts();
        return true;
    case CommandId::ToggleReminders:
        m_renderer.ToggleReminders();
        return true;
    case CommandId::ToggleMoonPhases:
        m_renderer.ToggleMoonPhases();
        return true;
    default:
        break;
    }
    // Commands not handled above go to the print commands. Their answer tells RunMenuChoice
    // whether to keep looking.
    return m_print->Run(id);
}

void ViewCalendar::RunMenuChoice(CommandId id)
{
    if (RunCommand(id))
        return;
    // SelectDate concerns the whole view, so it carries the selected day rather than the menu's
    // day.
    if (id == CommandId::SelectDate) {
        emit viewCommand(id, ToQDate(m_renderer.SelectedDate()));
        return;
    }
    const CalDate day = m_renderer.MenuDate();
    // Day commands need a valid menu day. Without one, the choice is dropped silently.
    if (day.IsValid())
        emit dayCommand(id, ToQDate(day));
}

std::unique_ptr<QMenu> ViewCalendar::BuildHeaderMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    AddCommand(*menu, QStringLiteral("Go to &Today"), CommandId::CalendarToday);
    AddCommand(*menu, QStringLiteral("&Previous Month"), CommandId::CalendarPrevMonth);
    AddCommand(*menu, QStringLiteral("Next &Month"), CommandId::CalendarNextMonth);
    AddCommand(*menu, QStringLiteral("Pre&vious Year"), CommandId::CalendarPrevYear);
    AddCommand(*menu, QStringLiteral("Next &Year"), CommandId::CalendarNextYear);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("Select &Date..."), CommandId::SelectDate);
    return menu;
}

std::unique_ptr<QMenu> ViewCalendar::BuildCellMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const CalendarState &state = m_renderer.state();
    AddCommand(*menu, QStringLiteral("[Show Date]"), CommandId::ShowDate);
    AddCommand(*menu, QStringLiteral("&Edit Note..."), CommandId::EditNote);
    AddCommand(*menu, QStringLiteral("&Clear Note"), CommandId::ClearNote);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("&Add Event..."), CommandId::AddEvent);
    AddCommand(*menu, QStringLiteral("&Edit Events..."), CommandId::EditEvents);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("&Add Reminder..."), CommandId::AddReminder);
    QAction *editReminder =
        AddCommand(*menu, QStringLiteral("&Edit Reminder..."), CommandId::DayReminders);
    // Edit Reminder stays in the menu but is greyed out when the menu's day has no reminders.
    editReminder->setEnabled(m_renderer.HasReminders(m_renderer.MenuDate()));
    menu->addSeparator();
    // The three display switches become checkable actions whose checks mirror the current state.
    // Choosing one toggles it through RunCommand.
    const struct
    {
        const char *text;
        CommandId id;
        bool on;
    } switches[] = {
        {"Weather &Forecasts", CommandId::ToggleForecasts, state.showForecasts},
        {"&Reminders", CommandId::ToggleReminders, state.showReminders},
        {"&Moon Phases", CommandId::ToggleMoonPhases, state.showMoonPhases},
    };
    for (const auto &item : switches) {
        QAction *action = AddCommand(*menu, QLatin1String(item.text), item.id);
        action->setCheckable(true);
        action->setChecked(item.on);
    }
    return menu;
}

void ViewCalendar::EmitAction(const CalendarAction &action)
{
    const QDate day = ToQDate(action.day);
    switch (action.kind) {
    case CalendarAction::EditNote:
        emit dayCommand(CommandId::EditNote, day);
        break;
    case CalendarAction::DayReminders:
        emit dayCommand(CommandId::DayReminders, day);
        break;
    case CalendarAction::NewEvent:
        emit dayCommand(CommandId::AddEvent, day);
        break;
    case CalendarAction::EditEvents:
        emit dayCommand(CommandId::EditEvents, day);
        break;
    // A None action emits nothing.
    case CalendarAction::None:
        break;
    }
}

void ViewCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The theme and text scale are fetched on every paint, so a reloaded theme shows at the next
    // repaint.
    m_renderer.DrawCalendar(painter, rect(), TheTheme(), TextScale::instance());
}

void ViewCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, then the renderer gets the new rect so its layout matches
    // before the next paint.
    m_renderer.SetClientRect(rect());
}

void ViewCalendar::mousePressEvent(QMouseEvent *event)
{
    StopHover();
    if (event->button() == Qt::LeftButton)
        m_renderer.LeftClick(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void ViewCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click with any other button is ignored and leaves the hover running.
    if (event->button() != Qt::LeftButton)
        return;
    StopHover();
    EmitAction(m_renderer.DoubleClick(event->position().toPoint()));
}

void ViewCalendar::mouseMoveEvent(QMouseEvent *event)
{
    // The wait restarts only when MouseMoved returns true. Other moves leave any pending timeout
    // as it is.
    if (m_renderer.MouseMoved(event->position().toPoint()))
        m_hoverTimer.start();
}

void ViewCalendar::leaveEvent(QEvent *event)
{
    StopHover();
    QWidget::leaveEvent(event);
}

void ViewCalendar::hideEvent(QHideEvent *event)
{
    // A hover that was waiting would fire into a window nobody sees.
    StopHover();
    QWidget::hideEvent(event);
}

void ViewCalendar::focusOutEvent(QFocusEvent *event)
{
    StopHover();
    QWidget::focusOutEvent(event);
}

void ViewCalendar::ShowHover()
{
    m_hoverTimer.stop();
    // The text is built for the last mouse position the renderer recorded, not for a fresh reading
    // of the cursor.
    m_renderer.BuildHoverText(m_renderer.state().lastMouse);
}

void ViewCalendar::StopHover()
{
    m_hoverTimer.stop();
    m_renderer.HideHover();
}

void ViewCalendar::contextMenuEvent(QContextMenuEvent *event)
{
    StopHover();
    QPoint at = event->pos();
    QPoint global = event->globalPos();
    // The menu key points nowhere in particular (Qt gives the view's middle): it stands for the
    // selected day, and the menu opens on that day.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const int cell = m_renderer.state().selectedCell;
        // With no selected day (a negative cell), the keyboard opens no menu.
        if (cell < 0)
            return;
        at = m_renderer.CellRect(cell).center();
        // The global position is recomputed from the cell's centre so the menu pops up over the
        // selected day.
        global = mapToGlobal(at);
    }
    std::unique_ptr<QMenu> menu;
    // RightClick sorts the point into header, cell or nothing, and nothing opens no menu.
    switch (m_renderer.RightClick(at)) {
    case CalendarMenu::Header:
        menu = BuildHeaderMenu();
        break;
    case CalendarMenu::Cell:
        menu = BuildCellMenu();
        break;
    case CalendarMenu::None:
        return;
    }
    // exec blocks and returns null when the menu is dismissed, in which case nothing runs. The
    // unique_ptr deletes the menu when the function returns.
    if (QAction *chosen = menu->exec(global))
        RunMenuChoice(CommandId(chosen->data().toInt()));
}

void ViewCalendar::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        ctrl ? m_renderer.ShowPrevMonth() : m_renderer.SelectPrevDay();
        break;
    case Qt::Key_Right:
        ctrl ? m_renderer.ShowNextMonth() : m_renderer.SelectNextDay();
        break;
    case Qt::Key_Up:
        // Ctrl+Up moves a year forward and Ctrl+Down a year back, while plain Up and Down move the
        // selection by a week.
        ctrl ? m_renderer.ShowNextYear() : m_renderer.SelectWeekUp();
        break;
    case Qt::Key_Down:
        ctrl ? m_renderer.ShowPrevYear() : m_renderer.SelectWeekDown();
        break;
    case Qt::Key_Home:
        m_renderer.ShowToday();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's way to the selected day's note.
        if (m_renderer.SelectedDate().IsValid())
            emit dayCommand(CommandId::EditNote, ToQDate(m_renderer.SelectedDate()));
        break;
    default:
        // Unhandled keys go to QWidget and return early, so they leave the hover alone. Every
        // handled key ends in the StopHover below.
        QWidget::keyPressEvent(event);
        return;
    }
    StopHover();
}

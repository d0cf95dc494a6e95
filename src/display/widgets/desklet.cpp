/*
 * A frameless tool window that shows one day: its date, events, note, weather and next reminder,
 * plus the to-do list. Each of these is a child control placed by DeskletLayout. Which groups show
 * is kept in m_parts. SetParts stores a change, lays the controls out again through ApplyParts and
 * masks the window to the visible region. ShowDay fills every control from DeskletDay, while the
 * Refresh methods redo only their own part. m_filling marks the code's own changes so that signal
 * handlers ignore them.
 */
#include "display/widgets/desklet.h"

#include <memory>

#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>

#include "app/appconstants.h"
#include "app/caldate.h"
#include "app/clock.h"
#include "app/notifications.h"
#include "app/prompt.h"
#include "db/notescache.h"
#include "db/todolist.h"
#include "display/colourslots.h"
#include "display/deskletcolours.h"
#include "display/deskletday.h"
#include "display/deskletsettings.h"
#include "display/themedata.h"
#include "events/reminderschedule.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathericonset.h"

namespace {

using Control = DeskletLayout::Control;

// Both the constructor and ApplyParts walk this list, so a control left out here is never
// positioned, shown or hidden.
constexpr Control AllControls[] = {
    Control::Weekday,    Control::Temperature, Control::PrevButton,   Control::DatePicker,
    Control::NextButton, Control::EventText,   Control::NoteEditor,   Control::Picture,
    Control::Conditions, Control::Location,    Control::ReminderLine, Control::TodoList,
};

// The controls a locked desklet hides: nothing there could be clicked.
bool HiddenWhenLocked(Control control)
{
    return control == Control::PrevButton || control == Control::DatePicker ||
           control == Control::NextButton || control == Control::TodoList;
}

// Used for both columns of a completed to-do row, in place of the background's text colour.
constexpr QRgb CompleteRgb = 0xFFA0A0A0;

QDate Today()
{
    return CalDate::Today().ToQDate();
}

QScreen *PrimaryScreen()
{
    return QGuiApplication::primaryScreen();
}

} // namespace

// The layout is built from the primary screen's logical DPI, or 96 when there is no screen. The
// opacitySupported callback is what LockSupported asks.
Desklet::Desklet(std::function<bool()> opacitySupported, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_opacitySupported(std::move(opacitySupported))
    , m_layout(PrimaryScreen() ? PrimaryScreen()->logicalDotsPerInchX() : 96.0,
               PrimaryScreen() ? PrimaryScreen()->logicalDotsPerInchY() : 96.0)
{
    setObjectName(QStringLiteral("desklet"));
    setWindowTitle(QStringLiteral("Desklet"));
    // Showing the desklet does not take activation from the window the user is in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    BuildControls();
    setFixedSize(m_layout.WindowRect().size());
    // Single shot, because ReminderTick restarts the timer each time it runs.
    m_reminderTimer.setSingleShot(true);
    connect(&m_reminderTimer, &QTimer::timeout, this, &Desklet::ReminderTick);
}

Desklet::~Desklet() = default;

void Desklet::BuildControls()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // Pixel sizes come from the layout, which was built with the screen's DPI.
    font.setPixelSize(m_layout.FontPixels(8));
    setFont(font);

    const auto label = [this](const char *name, Qt::Alignment alignment) {
        auto *created = new QLabel(this);
        created->setObjectName(QString::fromLatin1(name));
        created->setAlignment(alignment);
        return created;
    };
    m_weekday = label("weekday", Qt::AlignCenter);
    m_temperature = label("temperature", Qt::AlignCenter);
    // The temperature stands out at 12 points.
    QFont large = font;
    large.setPixelSize(m_layout.FontPixels(12));
    m_temperature->setFont(large);
    m_event = label("eventText", Qt::AlignLeft | Qt::AlignVCenter);
    m_picture = label("picture", Qt::AlignCenter);
    m_conditions = label("conditions", Qt::AlignHCenter | Qt::AlignTop);
    m_conditions->setWordWrap(true);
    m_location = label("location", Qt::AlignCenter);
    m_reminder = label("reminderLine", Qt::AlignLeft | Qt::AlignVCenter);

    m_prev = new QPushButton(QStringLiteral("<"), this);
    m_prev->setObjectName(QStringLiteral("prevButton"));
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    connect(m_prev, &QPushButton::clicked, this, [this] { ShowDay(m_day.addDays(-1)); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowDay(m_day.addDays(1)); });

    m_picker = new QDateEdit(this);
    m_picker->setObjectName(QStringLiteral("datePicker"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    // m_filling is set while ShowDay sets the picker itself, so that change does not call ShowDay
    // again.
    connect(m_picker, &QDateEdit::dateChanged, this, [this](QDate day) {
        if (!m_filling && day.isValid() && day != m_day)
            ShowDay(day);
    });

    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("noteEditor"));
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setTabChangesFocus(true);
    // The filter reports the note's focus changes: focus in clears the placeholder, focus out
    // stores the note.
    m_note->installEventFilter(this);

    m_todo = new QTreeWidget(this);
    m_todo->setObjectName(QStringLiteral("todoList"));
    m_todo->setColumnCount(2);
    m_todo->setHeaderLabels({QStringLiteral("Completion"), QStringLiteral("Description")});
    m_todo->setHeaderHidden(true);
    m_todo->setRootIsDecorated(false);
    m_todo->setFrameShape(QFrame::NoFrame);
    m_todo->setColumnWidth(0, m_layout.ControlRect(Control::TodoList).width() / 4);
    connect(m_todo, &QTreeWidget::itemChanged, this, &Desklet::TodoChanged);

    // These are the full-layout rects. ApplyParts later replaces them with rects for the parts
    // shown.
    for (const Control control : AllControls)
        ControlWidget(control)->setGeometry(m_layout.ControlRect(control));
}

QWidget *Desklet::ControlWidget(Control control) const
{
    switch (control) {
    case Control::Weekday:
        return m_weekday;
    case Control::Temperature:
        return m_temperature;
    case Control::PrevButton:
        return m_prev;
    case Control::DatePicker:
        return m_picker;
    case Control::NextButton:
        return m_next;
    case Control::EventText:
        return m_event;
    case Control::NoteEditor:
        return m_note;
    case Control::Picture:
        return m_picture;
    case Control::Conditions:
        return m_conditions;
    case Control::Location:
        return m_location;
    case Control::ReminderLine:
        return m_reminder;
    case Control::TodoList:
        return m_todo;
    }
    return nullptr;
}

// Settings come first, since the parts and lock they set are used by auto-hide and the reminder
// line. ReminderTick also starts the timer.
void Desklet::Initialise()
{
    LoadSettings();
    RefreshTodo();
    ShowDay(Today());
    ReminderTick();
}

void Desklet::LoadSettings()
{
    const DeskletSettings settings = DeskletSettings::Load();
    m_autoHide = settings.autoHide;
    m_parts = settings.parts;
    // A stored lock is dropped where opacity is not supported. ApplyLock already calls ApplyParts,
    // so only one of them runs.
    const bool locked = settings.locked && LockSupported();
    if (locked != m_locked) {
        m_locked = locked;
        ApplyLock();
    } else {
        ApplyParts();
    }
    LoadColours();
}

void Desklet::PlaceAndShow()
{
    // The primary screen's available area comes first, then the other screens' areas, so
    // StartPosition gets them in that order.
    QList<QRect> areas;
    if (QScreen *primary = PrimaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != PrimaryScreen())
            areas.append(screen->availableGeometry());
    }
    move(DeskletLayout::StartPosition(DeskletSettings::Load().position, VisibleRegion(), areas));
    show();
    // Set only after show(). Moves during placement reach moveEvent while this is false, so they
    // are not stored as user moves.
    m_positionRestored = true;
}

// ---- Colours ----

bool Desklet::SevereActive() const
{
    return WeatherFeeds::exists() && !WeatherFeeds::instance().weatherData().alertTitle().isEmpty();
}

void Desklet::LoadColours()
{
    const DeskletSettings settings = DeskletSettings::Load();
    // During a severe alert with that setting on, the severe colour is used with type 0.
    if (settings.severe && SevereActive())
        ApplyColours(settings.severeColour, settings.opacity, 0);
    else
        ApplyColours(settings.back, settings.opacity, settings.colourType);
}

void Desklet::ApplyColours(Colour colour, int opacity, int type)
{
    // Without a theme, the base colour is NoColour.
    const Colour themeBase = ThemeData::exists() ? TheTheme().baseColour() : NoColour;
    const Colour back = DeskletColours::Background(type, colour, themeBase, false, NoColour);
    const QColor text = ToQColor(DeskletColours::TextColour(back));
    QPalette palette = this->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, ToQColor(back));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    setPalette(palette);
    // The event label gets its own palette, coloured by the theme's events slot when that slot is
    // set.
    QPalette eventPalette = palette;
    const Colour events =
        ThemeData::exists() ? TheTheme().SlotColour(ColourSlot::EventsColor) : NoColour;
    if (events != NoColour)
        eventPalette.setColor(QPalette::WindowText, ToQColor(events));
    m_event->setPalette(eventPalette);
    m_opacity = DeskletColours::ClampedOpacity(opacity);
    ApplyOpacity();
    // Only a changed background rebuilds the to-do rows, since their text colour is derived from
    // it.
    if (back != m_back) {
        m_back = back;
        RefreshTodo();
        update();
    }
}

void Desklet::ApplyOpacity()
{
    // Without support, or at full opacity, the window is made fully opaque. Otherwise the alpha is
    // divided by 255 to give Qt's 0 to 1 range.
    if (!LockSupported() || DeskletColours::IsOpaque(m_opacity)) {
        setWindowOpacity(1.0);
        return;
    }
    setWindowOpacity(DeskletColours::Alpha(m_opacity) / 255.0);
}

bool Desklet::LockSupported() const
{
    // An empty callback counts as not supported.
    return m_opacitySupported && m_opacitySupported();
}

// ---- The day ----

void Desklet::ShowDay(const QDate &day)
{
    if (!day.isValid())
        return;
    m_day = day;
    m_filling = true;
    m_picker->setDate(day);
    m_filling = false;
    const DeskletDay shown = DeskletDay::Read(day, Today());
    m_weekday->setText(shown.longDate);
    m_event->setText(shown.eventText);
    m_temperature->setText(shown.temperature);
    m_conditions->setText(shown.conditions);
    ShowLocation(shown.location);
    ShowPicture(shown.iconNumber);
    m_note->setPlainText(shown.note);
    // Runs after the note text is set, because auto-hide reads it.
    ApplyAutoHide(false);
}

void Desklet::ShowLocation(const QString &location)
{
    // A long place name keeps its beginning; the whole name is in the tooltip.
    const QFontMetrics metrics(m_location->font());
    m_location->setText(metrics.elidedText(location, Qt::ElideRight, m_location->width()));
    m_location->setToolTip(location);
}

void Desklet::ShowPicture(const QString &iconNumber)
{
    QImage picture;
    // A missing icon number or a failed load leaves the picture empty.
    if (iconNumber.isEmpty() || !loadWeatherIcon(picture, iconNumber, false)) {
        m_picture->clear();
        return;
    }
    const QSize room = m_picture->size();
    // Only a larger icon is scaled down, keeping its aspect ratio: 128×64 into 64×64 becomes
    // 64×32. A smaller icon keeps its own size.
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->setPixmap(QPixmap::fromImage(picture));
}

void Desklet::RefreshWeather()
{
    LoadColours();
    DeskletDay shown;
    if (WeatherFeeds::exists()) {
        WeatherFeeds &feeds = WeatherFeeds::instance();
        // The offset from today, e.g. 2 for the day after tomorrow and negative for past days.
        // Without feeds, null data is passed.
        shown.ReadWeather(int(Today().daysTo(m_day)), &feeds.weatherData(), &feeds.forecastData());
    } else {
        shown.ReadWeather(int(Today().daysTo(m_day)), nullptr, nullptr);
    }
    m_temperature->setText(shown.temperature);
    m_conditions->setText(shown.conditions);
    ShowLocation(shown.location);
    ShowPicture(shown.iconNumber);
}

void Desklet::RefreshNote()
{
    const DeskletDay shown = DeskletDay::Read(m_day, Today());
    m_event->setText(shown.eventText);
    // What the user is typing stays; it is stored when the editor loses the focus.
    if (!m_note->hasFocus())
        m_note->setPlainText(shown.note);
    ApplyAutoHide(false);
}

void Desklet::DayChanged(const QDate &oldDay)
{
    // Moves to the new today only when the ended day was the one shown. A day the user picked
    // stays.
    if (m_day == oldDay)
        ShowDay(Today());
}

void Desklet::RefreshTodo()
{
    m_filling = true;
    m_todo->clear();
    const QColor text = ToQColor(DeskletColours::TextColour(m_back));
    for (const TodoItem &item : TodoList::instance().Items()) {
        auto *row = new QTreeWidgetItem(m_todo);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setData(0, Qt::UserRole, item.id);
        row->setText(0, item.completion);
        row->setText(1, item.desc);
        row->setCheckState(0, item.IsComplete() ? Qt::Checked : Qt::Unchecked);
        for (int column = 0; column < 2; ++column)
            row->setForeground(column, item.IsComplete() ? QColor::fromRgba(CompleteRgb) : text);
    }
    m_filling = false;
    ApplyAutoHide(false);
}

void Desklet::TodoChanged(QTreeWidgetItem *row, int column)
{
    // Skips rows being built by RefreshTodo and changes to other columns.
    if (m_filling || column != 0)
        return;
    TodoItem item;
    // A row whose item is no longer in the list is left as it is.
    if (!TodoList::instance().Find(row->data(0, Qt::UserRole).toInt(), item))
        return;
    const bool checked = row->checkState(0) == Qt::Checked;
    if (checked == item.IsComplete())
        return;
    // As in the to-do view: unchecking starts the item again from nothing.
    item.completion = checked ? QStringLiteral("100%") : QStringLiteral("0%");
    if (TodoList::instance().Update(item))
        Notifications::instance().post(Notify::TodoItemChanged, item.id);
}

// ---- The reminder line ----

void Desklet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The line counts down to the next reminder: brought up to date at once.
    if (!m_reminderTimer.isActive())
        ReminderTick();
}

void Desklet::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // While hidden, the line is not updated.
    m_reminderTimer.stop();
}

void Desklet::ReminderTick()
{
    // Restarts the single-shot timer with the delay Clock gives for second 2, so each tick
    // schedules the next.
    m_reminderTimer.start(int(Clock::instance().msecsToSecondPastMinute(2)));
    RebuildReminderLine();
}

void Desklet::RebuildReminderLine()
{
    QString timeLeft;
    // With the calendar part hidden, the reminder line is built in compact form.
    const bool compact = !m_parts.calendar;
    const QString text = ReminderSchedule::instance().NextReminder(timeLeft, compact);
    const QString line = DeskletDay::ReminderLine(text, timeLeft, compact);
    if (line != m_reminder->text())
        m_reminder->setText(line);
}

// ---- The note ----

bool Desklet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_note) {
        if (event->type() == QEvent::FocusIn)
            NoteFocusIn();
        else if (event->type() == QEvent::FocusOut)
            NoteFocusOut();
    }
    // Focus events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}

void Desklet::NoteFocusIn()
{
    if (m_note->toPlainText() == QLatin1String(DeskletDay::Placeholder))
        m_note->clear();
}

void Desklet::NoteFocusOut()
{
    const QString text = m_note->toPlainText();
    NotesCache &notes = NotesCache::instance();
    const QString stored = notes.GetNote(m_day.year(), m_day.month(), m_day.day());
    // ShouldStore compares the typed text with the stored note, so an unchanged note is not
    // written again.
    if (DeskletDay::ShouldStore(text, stored)) {
        if (!notes.SetNote(m_day.year(), m_day.month(), m_day.day(), text)) {
            // The text stays in the editor, so nothing typed is lost; said once, not at every
            // change of focus.
            if (!m_toldStoreFailure) {
                m_toldStoreFailure = true;
                // Deferred, so the prompt opens after the focus change has finished.
                QTimer::singleShot(0, this, [] {
                    Prompt::show(QStringLiteral("The note could not be saved."), PromptButtons::Ok,
                                 PromptIcon::Warning);
                });
            }
            return;
        }
        // After a successful store, the next failure is reported again.
        m_toldStoreFailure = false;
        Notifications::instance().post(Notify::DataChanged);
    }
    if (text.isEmpty())
        m_note->setPlainText(DeskletDay::NoteShown(text));
}

// ---- Parts, auto-hide and lock ----

void Desklet::SetParts(const DeskletParts &parts)
{
    // The comparison is made before normalising, and the normalised parts are what get stored.
    if (parts == m_parts)
        return;
    const DeskletParts shown = parts.Normalised();
    // A calendar change switches the reminder line between full and compact.
    const bool calendarChanged = shown.calendar != m_parts.calendar;
    m_parts = shown;
    ApplyParts();
    DeskletSettings::SetParts(m_parts);
    if (calendarChanged)
        RebuildReminderLine();
    update();
}

void Desklet::ApplyParts()
{
    for (const Control control : AllControls) {
        QWidget *widget = ControlWidget(control);
        widget->setGeometry(m_layout.PlacedRect(control, m_parts));
        widget->setVisible(DeskletLayout::IsShown(control, m_parts) &&
                           !(m_locked && HiddenWhenLocked(control)));
    }
    QPainterPath path;
    // The window is masked to the visible region as a rounded rect whose corner radius is half of
    // CornerSize.
    const int corner = DeskletLayout::CornerSize / 2;
    path.addRoundedRect(QRectF(VisibleRegion()), corner, corner);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QRect Desklet::VisibleRegion() const
{
    return m_layout.VisibleRegion(m_parts);
}

void Desklet::ApplyAutoHide(bool forced)
{
    if (!m_autoHide)
        return;
    const bool hasNote = DeskletDay::HasNote(m_note->toPlainText());
    const bool hasTodo = m_todo->topLevelItemCount() > 0;
    // The parts follow whether there is a note or to-do items, whether this was forced and whether
    // the window is active.
    SetParts(m_parts.AutoHidden(hasNote, hasTodo, forced, isActiveWindow()));
}

void Desklet::SetLocked(bool locked)
{
    locked = locked && LockSupported();
    if (locked == m_locked)
        return;
    m_locked = locked;
    DeskletSettings::SetLocked(m_locked);
    ApplyLock();
    if (m_locked)
        emit focusMainWindowRequested();
}

void Desklet::ApplyLock()
{
    const bool wasVisible = isVisible();
    // Changing these flags hides the window; it comes back where it was.
    setWindowFlag(Qt::WindowTransparentForInput, m_locked);
    setWindowFlag(Qt::WindowStaysOnBottomHint, m_locked);
    ApplyParts();
    // Setting the flags hides a visible window, so it is shown again.
    if (wasVisible)
        show();
    if (m_locked)
        lower();
}

void Desklet::RunCommand(int command)
{
    switch (command) {
    case AutoHideCommand:
        m_autoHide = !m_autoHide;
        DeskletSettings::SetAutoHide(m_autoHide);
        // Turning auto-hide off brings back calendar and to-do and keeps the weather setting.
        if (m_autoHide)
            ApplyAutoHide(true);
        else
            SetParts(DeskletParts{true, m_parts.weather, true});
        break;
    case ShowCalendarCommand:
        SetParts(m_parts.Toggled(DeskletParts::Toggle::Calendar));
        break;
    case ShowWeatherCommand:
        SetParts(m_parts.Toggled(DeskletParts::Toggle::Weather));
        break;
    case ShowTodoCommand:
        SetParts(m_parts.Toggled(DeskletParts::Toggle::Todo));
        break;
    case UpdateWeatherCommand:
        Notifications::instance().postCommand(CommandId::NavUpdateWeather);
        break;
    case HideCommand:
        // Disabled in the settings first, then others are asked to hide the window.
        DeskletSettings::SetEnabled(false);
        emit hideRequested();
        break;
    case LockCommand:
        SetLocked(!m_locked);
        break;
    case ExitCommand:
        Notifications::instance().postCommand(CommandId::Exit);
        break;
    default:
        break;
    }
}

QMenu *Desklet::BuildMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Desklet"), parent);
    menu->setObjectName(QStringLiteral("deskletMenu"));
    const auto add = [this, menu](int command, const QString &text, bool checkable, bool checked) {
        QAction *action = menu->addAction(text);
        action->setData(command);
        action->setCheckable(checkable);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        return action;
    };
    add(AutoHideCommand, QStringLiteral("Auto-hide Calendar/Todo"), true, m_autoHide);
    menu->addSeparator();
    add(ShowWeatherCommand, QStringLiteral("Show Weather"), true, m_parts.weather);
    add(ShowCalendarCommand, QStringLiteral("Show Calendar"), true, m_parts.calendar);
    add(ShowTodoCommand, QStringLiteral("Show Todo"), true, m_parts.todo);
    menu->addSeparator();
    add(UpdateWeatherCommand, QStringLiteral("&Update Weather"), false, false);
    add(HideCommand, QStringLiteral("Hide &Desklet"), false, false);
    // The lock item stays disabled where locking is not supported.
    add(LockCommand, QStringLiteral("&Lock Desklet"), true, m_locked)->setEnabled(LockSupported());
    menu->addSeparator();
    add(ExitCommand, QStringLiteral("E&xit Tovalo"), false, false);
    return menu;
}

// ---- The window ----

void Desklet::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is deleted when exec returns.
    const std::unique_ptr<QMenu> menu(BuildMenu(this));
    menu->exec(event->globalPos());
}

void Desklet::mousePressEvent(QMouseEvent *event)
{
    // On Wayland, the compositor moves the window, so it is not snapped.
    if (event->button() == Qt::LeftButton && !m_locked &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // A client cannot place itself there: the compositor moves it, without snapping.
        if (QWindow *window = windowHandle())
            window->startSystemMove();
    } else if (event->button() == Qt::LeftButton && !m_locked) {
        m_dragging = true;
        // The offset keeps the window from jumping so its corner lands under the cursor.
        m_dragOffset = event->globalPosition().toPoint() - pos();
    }
    QWidget::mousePressEvent(event);
}

void Desklet::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QPoint target = event->globalPosition().toPoint() - m_dragOffset;
    // Snapped against the screen under the cursor. With no screen there, the move is not snapped.
    if (QScreen *screen = QGuiApplication::screenAt(event->globalPosition().toPoint()))
        target = DeskletLayout::Snapped(target, VisibleRegion(), screen->geometry());
    move(target);
}

void Desklet::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void Desklet::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click ends any drag started by its first press.
    m_dragging = false;
    if (event->button() == Qt::LeftButton)
        emit showMainWindowRequested();
}

void Desklet::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Every move after placement is saved as the position.
    if (m_positionRestored)
        DeskletSettings::SetPosition(DeskletLayout::FormatPosition(pos()));
}

void Desklet::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Losing activation forces auto-hide. Gaining it while locked sends the window back below the
    // others.
    if (!isActiveWindow())
        ApplyAutoHide(true);
    else if (m_locked)
        lower();
}

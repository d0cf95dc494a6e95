#pragma once

#include <array>
#include <functional>

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include "app/caldate.h"
#include "display/calendarday.h"
#include "display/calendarlayout.h"
#include "display/calendarstate.h"
#include "display/cellgeometry.h"
#include "display/cellpictures.h"

class CalendarData;
class QPainter;
class TextScale;
class ThemeData;
struct CalendarDrawing;
struct CalendarOptions;

// The cell and the part of it under a point.
struct CellHit
{
    int index = -1;
    CellPart part = CellPart::None;
};

// What a double click asks the owner to open, for the day.
struct CalendarAction
{
    enum Kind
    {
        None,
        EditNote,
        DayReminders,
        NewEvent,
        EditEvents,
    };
    Kind kind = None;
    CalDate day;
};

enum class CalendarMenu
{
    None,
    Header,
    Cell,
};

// The month view: lays out and draws a month with the user's data into any paint device, and
// holds the view's state (shown month, selection, display switches, hover text) with the
// operations that change it. The window, printing and the headless picture all draw through
// DrawCalendar; on screen the finished drawing is kept and drawn again until something changes.
class CalendarRenderer
{
public:
    // Reasons for the theme selection to look again at the theme.
    static constexpr int ThemeReasonStart = 0;
    static constexpr int ThemeReasonMonth = 2;

    explicit CalendarRenderer(CalendarData &data);
    ~CalendarRenderer();
    CalendarRenderer(const CalendarRenderer &) = delete;
    CalendarRenderer &operator=(const CalendarRenderer &) = delete;

    // Called with a reason whenever the shown month changes (and at Start with reason 0); the
    // owner chooses the theme and, when it changed, calls ReloadBackground.
    void setMonthThemeHandler(std::function<void(int reason)> handler);
    // Called whenever the picture changed and the window should paint again.
    void setUpdateHandler(std::function<void()> handler);

    // Opens on today: the start-up theme, its picture, today selected, the display switches
    // and the notes of today's month.
    void Start(ThemeData &theme);
    // Loads the theme's background picture and gives the theme its base colour. The same
    // unchanged file is not read again.
    void ReloadBackground(ThemeData &theme);
    // A renderer drawing only on screen keeps its picture no larger than needed to cover
    // `bound`; printing then reads the file again at full size. Empty (the default) keeps the
    // full size, as headless pictures need.
    void SetScreenBound(const QSize &bound) { m_screenBound = bound; }

    // Draws the month into the client rectangle. On screen (the text scale not printing) a
    // drawing of the same rectangle is drawn again from the cache.
    void DrawCalendar(QPainter &painter, const QRect &client, const ThemeData &theme,
                      const TextScale &scale);
    // The client rectangle that hit tests refer to before the first drawing.
    void SetClientRect(const QRect &client);

    const CalendarState &state() const { return m_state; }
    CalDate CellDate(int index) const;
    // Where a cell lies in the client rectangle.
    QRect CellRect(int index);
    int CellOf(const CalDate &date) const;
    CalDate SelectedDate() const { return CellDate(m_state.selectedCell); }
    CalDate MenuDate() const { return CellDate(m_state.menuCell); }
    // Any reminder on the day, disabled and hidden ones too (the cell menu's "Edit Reminder...").
    bool HasReminders(const CalDate &day) const;

    void ShowPrevMonth();
    void ShowNextMonth();
    void ShowPrevYear();
    void ShowNextYear();
    void ShowToday();
    void ShowDate(int year, int month, int day);
    // -1 selects none.
    void SelectCell(int index);
    void SelectNextDay() { MoveSelection(1); }
    void SelectPrevDay() { MoveSelection(-1); }
    void SelectWeekDown() { MoveSelection(7); }
    void SelectWeekUp() { MoveSelection(-7); }

    // The display switches: each change is stored in section Calendar.
    void ToggleForecasts();
    void ToggleReminders();
    void ToggleMoonPhases();

    // A left click on the header's parts navigates, in the grid it selects.
    void LeftClick(QPoint point);
    // The click's selection, then what the part under the point opens. The forecast of a day
    // from today on opens the provider's page for it at once.
    CalendarAction DoubleClick(QPoint point);
    // Hides the hover text; in the grid the cell under the point (or the selected one) becomes
    // the menu's cell.
    CalendarMenu RightClick(QPoint point);
    CellHit CellHitTest(QPoint point);

    // A move to a new position hides the hover text; true when the position is new (the hover
    // timer starts again).
    bool MouseMoved(QPoint point);
    // The hover text for the point (when the hover timer fires); true when it changed.
    bool BuildHoverText(QPoint point);
    bool SetHoverText(const QString &text, int x, int y, bool wrap);
    bool HideHover();

    // Drops the finished drawing and asks for a new one (data, theme or settings changed).
    void Invalidate();

    // The provider's forecast page for a day `fday` days from today plus 1; empty without a
    // provider address.
    static QString ForecastPageAddress(int fday);

private:
    void ShowMonth(int month, int year);
    void MoveSelection(int step);
    void SetSwitch(bool &value, const char *key);
    void RequestUpdate();
    void EnsureMoon();
    // The regions that clicks and hover refer to, for the current text size.
    const CalendarLayout &Layout();

    CalendarDrawing MakeDrawing(QPainter &painter, const QRect &client, const ThemeData &theme,
                                const TextScale &scale, const CalendarOptions &options) const;
    // Everything but the selection's frame and the details pane.
    void DrawMonth(QPainter &painter, const QRect &client, const ThemeData &theme,
                   const TextScale &scale, const CalendarOptions &options);
    // The selection's frame and, on screen, the details pane of the selected day.
    void DrawSelection(QPainter &painter, const QRect &client, const ThemeData &theme,
                       const TextScale &scale, const CalendarOptions &options);
    // Takes the selection out of the kept drawing.
    void InvalidateSelection();
    // Where DrawSelection may draw on screen.
    QRegion SelectionAreas(const QRect &client, const TextScale &scale) const;
    void DrawBackground(CalendarDrawing &drawing);
    void DrawGrid(CalendarDrawing &drawing, const std::array<CalendarDay, 37> &days);
    void DrawWeekdayRow(CalendarDrawing &drawing);
    void DrawHover(QPainter &painter, const QRect &client, const TextScale &scale);
    const QImage &ScaledBackground(const QSize &size, const QRect &source, bool smooth);

    CalendarData &m_data;
    CalendarState m_state;
    CalendarLayout m_layout;
    std::function<void(int)> m_monthTheme;
    std::function<void()> m_update;
    // The background stretched to the last client size.
    QImage m_scaled;
    QString m_backgroundPath;
    QDateTime m_backgroundTime;
    QRect m_scaledSource;
    bool m_scaledSmooth = false;
    QSize m_screenBound;
    // The day cells' drawn contents, kept across drawings until anything they show changes.
    CellPictures m_cellPictures;
};

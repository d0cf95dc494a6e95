/*
 * Implements the month view's state changes, hit tests, hover text and drawing. Navigation,
 * selection and switch changes update m_state and then call either Invalidate, which drops the
 * kept month picture, or InvalidateSelection, which only restores the pixels under the last
 * selection; both end in the update handler so the owner repaints. On screen DrawCalendar draws
 * the month once into a cached image, stores the pixels the selection will cover, draws the
 * selection over them and then lays the hover box on top. Printing draws month and selection
 * straight onto the painter with a full-size background. Hit tests use m_layout, which is rebuilt
 * whenever the client rectangle or the base text size changes, so clicks match the last drawing.
 */
#include "calendarrenderer.h"

#include <algorithm>

#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QUrl>

#include "app/appsettings.h"
#include "app/prompt.h"
#include "app/shell.h"
#include "display/calendardata.h"
#include "display/calendardrawing.h"
#include "display/calendaroptions.h"
#include "display/colourslots.h"
#include "display/daycellpainter.h"
#include "display/detailspanepainter.h"
#include "display/displayfont.h"
#include "display/drawquality.h"
#include "display/hoverbox.h"
#include "display/hovertext.h"
#include "display/monthgrid.h"
#include "display/monthheaderpainter.h"
#include "display/plaintext.h"
#include "display/shapes.h"
#include "display/styledtext.h"
#include "display/textfitting.h"
#include "display/textscale.h"
#include "display/textstyles.h"
#include "display/themedata.h"
#include "events/datetimetext.h"
#include "weather/feedhosts.h"

namespace {

// Settings section holding the three display switches read by ReadSwitch and written by SetSwitch.
const QString CalendarSection = QStringLiteral("Calendar");

// A missing key reads as 1, so every switch starts on; any nonzero stored value counts as on.
bool ReadSwitch(const char *key)
{
    return AppSettings::instance().GetInt(CalendarSection, QLatin1String(key), 1) != 0;
}

// Off unless General/MoonLocal is stored as nonzero; read anew on each call, so a changed setting
// reaches the next hit test or hover text.
bool MoonLocal()
{
    return AppSettings::instance().GetInt(QStringLiteral("General"), QStringLiteral("MoonLocal"),
                                          0) != 0;
}

} // namespace

// Loads the moon pictures once and shows today's month; the selection and the display switches are
// set only by Start.
CalendarRenderer::CalendarRenderer(CalendarData &data)
    : m_data(data)
{
    m_state.moonTable.LoadPictures();
    const CalDate today = CalDate::Today();
    m_state.shownMonth = today.month;
    m_state.shownYear = today.year;
}

CalendarRenderer::~CalendarRenderer() = default;

void CalendarRenderer::setMonthThemeHandler(std::function<void(int reason)> handler)
{
    m_monthTheme = std::move(handler);
}

void CalendarRenderer::setUpdateHandler(std::function<void()> handler)
{
    m_update = std::move(handler);
}

void CalendarRenderer::Start(ThemeData &theme)
{
    // If the handler already reloaded the chosen theme's picture, the ReloadBackground below finds
    // the same unchanged file and does not read it again.
    if (m_monthTheme)
        m_monthTheme(ThemeReasonStart);
    ReloadBackground(theme);
    const CalDate today = CalDate::Today();
    m_state.shownMonth = today.month;
    m_state.shownYear = today.year;
    // CellOf uses the shown month set just above, so today's cell is looked up in today's grid.
    m_state.selectedCell = CellOf(today);
    m_state.menuCell = -1;
    m_state.showForecasts = ReadSwitch("Forecast");
    m_state.showReminders = ReadSwitch("Reminders");
    m_state.showMoonPhases = ReadSwitch("MoonPhases");
    m_data.SetMonth(today.year, today.month);
    Invalidate();
}

void CalendarRenderer::ReloadBackground(ThemeData &theme)
{
    const QString path = theme.bgImagePath();
    const QDateTime modified = QFileInfo(path).lastModified();
    // The loaded picture is kept only when the path is non-empty and unchanged, the file's
    // modification time is the same and a picture is actually held; an empty path always goes
    // through Load.
    const bool kept = !path.isEmpty() && path == m_backgroundPath && modified == m_backgroundTime &&
                      !m_state.background.IsNull();
    if (!kept) {
        // The load is limited by m_screenBound; dropping the stretched copy makes the next screen
        // drawing scale the new picture.
        m_state.background.Load(path, m_screenBound);
        m_backgroundPath = path;
        m_backgroundTime = modified;
        m_scaled = QImage();
    }
    // With a picture the theme takes its base colour from it and has its navigation part limited
    // to the picture's size; without one the base colour is white.
    if (!m_state.background.IsNull()) {
        theme.SetBaseColour(m_state.background.BaseColour());
        theme.ClampNavPart(m_state.background.width(), m_state.background.height());
    } else {
        theme.SetBaseColour(MakeColour(255, 255, 255));
    }
    Invalidate();
}

void CalendarRenderer::SetClientRect(const QRect &client)
{
    // A new text size moves the grid as much as a new window size does.
    const int basePixels = TextScale::instance().BasePixels();
    // Otherwise the existing layout is kept, so asking for it on every click costs nothing.
    if (client != m_layout.client() || basePixels != m_layout.basePixels())
        m_layout = CalendarLayout(client, basePixels);
}

const CalendarLayout &CalendarRenderer::Layout()
{
    // Passed its own client rectangle, so only a changed base text size rebuilds the layout before
    // a hit test.
    SetClientRect(m_layout.client());
    return m_layout;
}

CalDate CalendarRenderer::CellDate(int index) const
{
    // The grid is built from the shown month on each call, so results always follow the last
    // ShowMonth.
    return MonthGrid(m_state.shownMonth, m_state.shownYear).CellDate(index);
}

QRect CalendarRenderer::CellRect(int index)
{
    return Layout().CellRect(index);
}

int CalendarRenderer::CellOf(const CalDate &date) const
{
    return MonthGrid(m_state.shownMonth, m_state.shownYear).CellOf(date);
}

bool CalendarRenderer::HasReminders(const CalDate &day) const
{
    // An invalid date answers false without asking the data.
    return day.IsValid() && m_data.HasReminders(day, true);
}

void CalendarRenderer::RequestUpdate()
{
    if (m_update)
        m_update();
}

void CalendarRenderer::Invalidate()
{
    // An empty cache makes the next DrawCalendar redraw the whole month, and with selectionDrawn
    // false the selection is then drawn again over it.
    m_state.cache.Clear();
    m_state.selectionDrawn = false;
    RequestUpdate();
}

void CalendarRenderer::InvalidateSelection()
{
    // The month stays; only where the selection was drawn it is put back.
    if (!m_state.selectionDrawn)
        return RequestUpdate();
    // Each stored area holds the pixels from before the selection was drawn; copying them back
    // leaves the kept month as it was without a selection, so the next drawing only adds the new
    // one.
    for (const AreaCache &area : std::as_const(m_state.underSelection))
        area.PutBack(m_state.cache.image());
    m_state.selectionDrawn = false;
    RequestUpdate();
}

// Navigation

void CalendarRenderer::ShowMonth(int month, int year)
{
    // Years outside 1..MaxYear are ignored, so stepping back from year 1 or on from MaxYear does
    // nothing. The selected cell index is kept, so it marks the same grid position in the new
    // month.
    if (year < 1 || year > CalDate::MaxYear)
        return;
    m_state.shownMonth = month;
    m_state.shownYear = year;
    // The theme handler runs before the data and the drawing, so a changed theme's picture is
    // loaded first.
    if (m_monthTheme)
        m_monthTheme(ThemeReasonMonth);
    m_data.EnsureMonth(year, month);
    Invalidate();
}

void CalendarRenderer::ShowPrevMonth()
{
    int month = m_state.shownMonth;
    int year = m_state.shownYear;
    PrevMonth(month, year);
    ShowMonth(month, year);
}

void CalendarRenderer::ShowNextMonth()
{
    int month = m_state.shownMonth;
    int year = m_state.shownYear;
    NextMonth(month, year);
    ShowMonth(month, year);
}

void CalendarRenderer::ShowPrevYear()
{
    // Keeps the month and the selected cell index; a year below 1 is refused by ShowMonth.
    ShowMonth(m_state.shownMonth, m_state.shownYear - 1);
}

void CalendarRenderer::ShowNextYear()
{
    ShowMonth(m_state.shownMonth, m_state.shownYear + 1);
}

void CalendarRenderer::ShowToday()
{
    const CalDate today = CalDate::Today();
    ShowDate(today.year, today.month, today.day);
}

void CalendarRenderer::ShowDate(int year, int month, int day)
{
    // CalDate takes day, month and year in that order; an invalid date such as 31 February leaves
    // the view unchanged.
    const CalDate date{day, month, year};
    if (!date.IsValid())
        return;
    // The shown month is set before CellOf so the cell is looked up in the new month's grid;
    // ShowMonth then sets it again and draws.
    m_state.shownMonth = month;
    m_state.shownYear = year;
    m_state.selectedCell = CellOf(date);
    ShowMonth(month, year);
}

void CalendarRenderer::SelectCell(int index)
{
    // Any index outside the grid becomes -1, no selection; an unchanged selection asks for no
    // repaint.
    const int cell = (index >= 0 && index < MonthGrid::CellCount) ? index : -1;
    if (cell == m_state.selectedCell)
        return;
    m_state.selectedCell = cell;
    InvalidateSelection();
}

void CalendarRenderer::MoveSelection(int step)
{
    // With no selection the move starts from cell 0. Example: step 7 from cell 33 gives 40, past
    // the last of the 37 cells, so the date seven days after cell 33's date is looked for in the
    // next month.
    const int from = std::max(m_state.selectedCell, 0);
    const int to = from + step;
    if (to >= 0 && to < MonthGrid::CellCount) {
        m_state.selectedCell = to;
        InvalidateSelection();
        return;
    }
    // Off the grid: the neighbouring month, on the cell of the date one step on.
    const CalDate target = CellDate(from).AddDays(step);
    if (step > 0)
        ShowNextMonth();
    else
        ShowPrevMonth();
    // When the date is not in the new month's grid the selection keeps its earlier index.
    const int cell = CellOf(target);
    if (cell >= 0)
        SelectCell(cell);
}

void CalendarRenderer::SetSwitch(bool &value, const char *key)
{
    // Flips the switch, stores it as 1 or 0 and redraws the whole month, since any cell may show
    // or hide the item.
    value = !value;
    AppSettings::instance().SetInt(CalendarSection, QLatin1String(key), value ? 1 : 0);
    Invalidate();
}

void CalendarRenderer::ToggleForecasts()
{
    SetSwitch(m_state.showForecasts, "Forecast");
}

void CalendarRenderer::ToggleReminders()
{
    SetSwitch(m_state.showReminders, "Reminders");
}

void CalendarRenderer::ToggleMoonPhases()
{
    SetSwitch(m_state.showMoonPhases, "MoonPhases");
}

// Mouse

void CalendarRenderer::LeftClick(QPoint point)
{
    // Header parts are tested before the grid, in this order; their rectangles are recorded only
    // by a screen drawing of DrawMonth.
    if (m_state.prevMiniRect.contains(point)) {
        ShowPrevMonth();
        return;
    }
    if (m_state.nextMiniRect.contains(point)) {
        ShowNextMonth();
        return;
    }
    // The year text is widened by 20 pixels on each side; a click left of its centre goes back a
    // year, right of it forward. An empty rectangle would still grow to 40 pixels wide, hence the
    // check.
    const QRect year = m_state.yearTextRect.adjusted(-20, 0, 20, 0);
    if (!m_state.yearTextRect.isEmpty() && year.contains(point)) {
        if (point.x() < year.center().x())
            ShowPrevYear();
        else
            ShowNextYear();
        return;
    }
    // A click on the month name returns to today.
    if (m_state.monthTextRect.contains(point)) {
        ShowToday();
        return;
    }
    const int cell = Layout().HitTest(point);
    if (cell >= 0)
        SelectCell(cell);
}

CalendarAction CalendarRenderer::DoubleClick(QPoint point)
{
    // The first click's navigation or selection happens here too, so the day acted on is the one
    // now selected.
    LeftClick(point);
    CellHit hit = CellHitTest(point);
    // The details pane stands for the selected day's note; the header opens nothing.
    if (hit.index < 0) {
        // Outside the grid, or with no selection, nothing opens; a point in the grid but on no
        // cell counts as the selected day's note.
        if (!Layout().grid().contains(point) || m_state.selectedCell < 0)
            return {};
        hit = {m_state.selectedCell, CellPart::NoteText};
    }
    const CalDate day = CellDate(hit.index);
    switch (hit.part) {
    case CellPart::NoteText:
        return {CalendarAction::EditNote, day};
    case CellPart::DayNumber:
        return {CalendarAction::DayReminders, day};
    // A day with events opens the editor; otherwise the user picks the wizard (Yes), the editor
    // (No) or nothing (Cancel or any other answer).
    case CellPart::EventsStrip: {
        if (!m_data.Events(day).isEmpty())
            return {CalendarAction::EditEvents, day};
        PromptRequest request;
        request.caption = QStringLiteral("New Event?");
        request.text = QStringLiteral("Do you want to create a new event?\n\nYes: Run New Event "
                                      "Wizard\nNo: Run Event Editor");
        request.buttons = PromptButtons::YesNoCancel;
        request.icon = PromptIcon::Question;
        switch (Prompt::instance().ask(request)) {
        case PromptAnswer::Yes:
            return {CalendarAction::NewEvent, day};
        case PromptAnswer::No:
            return {CalendarAction::EditEvents, day};
        default:
            return {};
        }
    }
    case CellPart::Forecast: {
        // A negative count gives no address and opens nothing; otherwise fday counts from 1, so a
        // count of 0 asks for fday 1.
        const int days = CalDate::DaysBetween(day, CalDate::Today());
        const QString address = days >= 0 ? ForecastPageAddress(days + 1) : QString();
        if (!address.isEmpty())
            Shell::instance().openDocument(address);
        return {};
    }
    case CellPart::Moon:
    case CellPart::None:
        break;
    }
    return {};
}

CalendarMenu CalendarRenderer::RightClick(QPoint point)
{
    // Any hover text is hidden before a menu is chosen.
    HideHover();
    const CalendarLayout &layout = Layout();
    // The header comes first; a point in the grid but on no cell falls back to the selected cell,
    // and with neither no menu opens.
    if (layout.header().contains(point))
        return CalendarMenu::Header;
    if (!layout.grid().contains(point))
        return CalendarMenu::None;
    int cell = layout.HitTest(point);
    if (cell < 0)
        cell = m_state.selectedCell;
    if (cell < 0)
        return CalendarMenu::None;
    // MenuDate reads this cell later, so menu commands act on it even if the selection changes
    // meanwhile.
    m_state.menuCell = cell;
    return CalendarMenu::Cell;
}

void CalendarRenderer::EnsureMoon()
{
    // The table is computed from the first cell's date; this runs before every lookup of a day's
    // phase.
    m_state.moonTable.Compute(CellDate(0), MoonLocal());
}

CellHit CalendarRenderer::CellHitTest(QPoint point)
{
    CellHit hit;
    const CalendarLayout &layout = Layout();
    hit.index = layout.HitTest(point);
    if (hit.index < 0)
        return hit;
    const CalDate day = CellDate(hit.index);
    EnsureMoon();
    // Where each part lies depends on whether the cell shows a moon and a forecast, so both are
    // worked out from the same switches and data the drawing uses.
    const bool moon =
        m_state.showMoonPhases && m_state.moonTable.PhaseOfDay(day) != MoonPhaseCode::None;
    DayForecast forecast;
    const bool weather = m_state.showForecasts && m_data.Forecast(day, forecast);
    const TextScale &scale = TextScale::instance();
    // Sizes come from the current text scale with a factor of 1.0, not from a drawing.
    const CellGeometry::Sizes sizes{scale.BaseSize(), scale.BasePixels(), 1.0, false};
    hit.part = CellGeometry(layout.CellRect(hit.index), sizes, moon, weather).PartAt(point);
    return hit;
}

// Hover

bool CalendarRenderer::MouseMoved(QPoint point)
{
    // A repeated report of the same position changes nothing and returns false.
    if (point == m_state.lastMouse)
        return false;
    m_state.lastMouse = point;
    HideHover();
    return true;
}

bool CalendarRenderer::BuildHoverText(QPoint point)
{
    const CellHit hit = CellHitTest(point);
    // No cell or no part under the point hides any shown text; HideHover's result then tells
    // whether anything changed.
    if (hit.index < 0 || hit.part == CellPart::None)
        return HideHover();
    EnsureMoon();
    const HoverText::Context context{
        m_data,     TheTheme(), m_state.moonTable, CalDate::Today(), m_state.showReminders,
        MoonLocal()};
    // HoverText::Build sets wrap for texts the box should wrap.
    bool wrap = false;
    const QString text = HoverText::Build(hit.part, CellDate(hit.index), context, wrap);
    if (text.isEmpty())
        return HideHover();
    return SetHoverText(text, point.x(), point.y(), wrap);
}

bool CalendarRenderer::SetHoverText(const QString &text, int x, int y, bool wrap)
{
    // The same text again changes nothing, even at a new point, so the box stays where it first
    // appeared.
    if (text == m_state.hoverText)
        return false;
    m_state.hoverText = text;
    m_state.hoverAt = QPoint(x, y);
    m_state.hoverWrap = wrap;
    // Cleared until DrawHover measures the box again.
    m_state.hoverRect = QRect();
    // The box is laid over the kept drawing, which stays.
    RequestUpdate();
    return true;
}

bool CalendarRenderer::HideHover()
{
    if (m_state.hoverText.isEmpty())
        return false;
    m_state.hoverText.clear();
    m_state.hoverRect = QRect();
    RequestUpdate();
    return true;
}

QString CalendarRenderer::ForecastPageAddress(int fday)
{
    AppSettings &settings = AppSettings::instance();
    const QString weather = QStringLiteral("Weather");
    const QString location = settings.GetString(weather, QStringLiteral("LocId"));
    const QString metric =
        settings.GetString(weather, QStringLiteral("Metric"), QStringLiteral("0"));
    // A location of exactly five digits uses the zipcode query; anything else, empty included,
    // uses the world query with locCode.
    bool digits = location.size() == 5;
    for (QChar c : location)
        digits = digits && c.isDigit();
    // Location and metric value are percent-encoded before they go into the query.
    const QString code = QString::fromLatin1(QUrl::toPercentEncoding(location));
    const QString query =
        digits ? QStringLiteral("/forecast-details.asp?partner=tovalo&traveler=0&metric=%1&"
                                "zipcode=%2&fday=%3")
               : QStringLiteral("/world-forecast-details.asp?partner=tovalo&traveler=0&metric=%1&"
                                "locCode=%2&fday=%3");
    // The metric fills %1, the location code %2 and fday %3.
    return FeedHosts::Url(
        FeedHosts::Provider,
        query.arg(QString::fromLatin1(QUrl::toPercentEncoding(metric)), code).arg(fday));
}

// Drawing

void CalendarRenderer::DrawCalendar(QPainter &painter, const QRect &client, const ThemeData &theme,
                                    const TextScale &scale)
{
    // Printing is decided by the text scale alone: a printing scale draws straight onto the
    // painter, with no cache, layout update or hover box.
    const bool printing = scale.printing();
    const CalendarOptions options = CalendarOptions::Read(
        printing, m_state.showForecasts, m_state.showReminders, m_state.showMoonPhases);
    m_state.moonTable.Compute(CellDate(0), options.moonLocal);
    if (printing) {
        // A page is finer than a screen: the picture kept for the window may be too coarse.
        Picture kept;
        // A background reduced to the screen bound is replaced by the file at full size while the
        // page is drawn, then put back, so the window keeps its smaller picture.
        if (m_state.background.IsReduced()) {
            kept = m_state.background;
            m_state.background.Load(m_backgroundPath);
        }
        DrawMonth(painter, client, theme, scale, options);
        DrawSelection(painter, client, theme, scale, options);
        if (!kept.IsNull()) {
            m_state.background = kept;
            // Lets the full-size picture go now, not at the next load.
            kept.Clear();
        }
        return;
    }

    // Hit tests follow the rectangle last drawn on screen.
    SetClientRect(client);
    // The cache works in device pixels: with a ratio of 2, a 400x300 client gets an 800x600 image.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The whole month is redrawn only when the cache is empty or was kept for another rectangle;
    // the selection then has to be drawn again over the fresh image.
    if (!m_state.cache.Holds(client)) {
        const QSize pixels = (QSizeF(client.size()) * ratio).toSize();
        QImage month = m_state.cache.Canvas(pixels, QImage::Format_RGB32);
        month.setDevicePixelRatio(ratio);
        {
            QPainter target(&month);
            // Shifts the painter so the client's top left lands on the image's origin while the
            // drawing code keeps client coordinates.
            target.translate(-client.topLeft());
            DrawMonth(target, client, theme, scale, options);
        }
        m_state.cache.Keep(month, client);
        m_state.selectionDrawn = false;
    }
    if (!m_state.selectionDrawn) {
        // Drawn over the kept month in place, after keeping what it covers.
        QImage &image = m_state.cache.image();
        const QRegion areas = SelectionAreas(client, scale);
        // The copies of the last selection lend their memory to this one's.
        m_state.underSelection.resize(areas.rectCount());
        qsizetype n = 0;
        for (const QRect &area : areas) {
            const QRect at = area.translated(-client.topLeft());
            // Each area is made relative to the image, scaled by the ratio, widened to whole
            // pixels and clipped to the image. Example: with ratio 1.5 an area at 3,3 of size 5x5
            // covers 4.5..12, stored as 4,4 of size 8x8.
            const QRect pixels =
                QRectF(at.x() * ratio, at.y() * ratio, at.width() * ratio, at.height() * ratio)
                    .toAlignedRect() &
                image.rect();
            m_state.underSelection[n++].Store(image, pixels);
        }
        QPainter target(&image);
        target.translate(-client.topLeft());
        // Clipping to the stored areas keeps the selection off any pixel that InvalidateSelection
        // would not put back.
        target.setClipRegion(areas);
        DrawSelection(target, client, theme, scale, options);
        m_state.selectionDrawn = true;
    }
    // The kept image, selection included, goes first and the hover box over it, so a hover change
    // needs no redraw of the month.
    m_state.cache.DrawTo(painter);
    DrawHover(painter, client, scale);
}

CalendarDrawing CalendarRenderer::MakeDrawing(QPainter &painter, const QRect &client,
                                              const ThemeData &theme, const TextScale &scale,
                                              const CalendarOptions &options) const
{
    const int base = scale.BaseSize();
    // A fresh layout is built from the given client and scale, apart from m_layout, so a
    // page-sized drawing leaves the window's hit tests alone.
    return CalendarDrawing{painter,
                           theme,
                           scale,
                           CalendarLayout(client, scale.BasePixels()),
                           options,
                           base,
                           scale.BasePixels(),
                           scale.Scale(),
                           TextFitting::BaseFont(base),
                           CalDate::Today()};
}

QRegion CalendarRenderer::SelectionAreas(const QRect &client, const TextScale &scale) const
{
    const int cell = m_state.selectedCell;
    // With no selection the region is empty, so nothing is stored or drawn over.
    if (cell < 0)
        return {};
    // A little room round both: outlines of texts at their edges reach past them.
    constexpr int Room = 4;
    const CalendarLayout layout(client, scale.BasePixels());
    // The cell and the details pane, each grown by Room on every side, then clipped to the client.
    QRegion areas(layout.CellRect(cell).adjusted(-Room, -Room, Room, Room));
    areas += layout.detailsPane().adjusted(-Room, -Room, Room, Room);
    return areas & client;
}

void CalendarRenderer::DrawSelection(QPainter &painter, const QRect &client, const ThemeData &theme,
                                     const TextScale &scale, const CalendarOptions &options)
{
    const int cell = m_state.selectedCell;
    if (cell < 0)
        return;
    CalendarDrawing drawing = MakeDrawing(painter, client, theme, scale, options);
    painter.save();
    DrawQuality::Apply(painter, options.highQuality);
    painter.setFont(drawing.baseFont);
    const QRect rect = drawing.layout.CellRect(cell);
    Shapes::FrameRect(painter, QRect(rect.topLeft(), rect.size() - QSize(1, 1)),
                      theme.SlotColour(ColourSlot::HiliteSelectColor), true);
    // A printed page gets only the frame; the details pane is drawn on screen only.
    if (!options.printing) {
        const MonthGrid grid(m_state.shownMonth, m_state.shownYear);
        const CalDate date = grid.CellDate(cell);
        const CalendarDay day =
            CalendarDay::Gather(date, grid.IsInMonth(date), m_data, options, m_state.moonTable);
        m_cellPictures.DrawPane(drawing, drawing.layout.detailsPane(), day);
    }
    painter.restore();
}

void CalendarRenderer::DrawMonth(QPainter &painter, const QRect &client, const ThemeData &theme,
                                 const TextScale &scale, const CalendarOptions &options)
{
    CalendarDrawing drawing = MakeDrawing(painter, client, theme, scale, options);
    painter.save();
    DrawQuality::Apply(painter, options.highQuality);
    DrawBackground(drawing);
    painter.setFont(drawing.baseFont);

    const MonthHeaderPainter::Result header = MonthHeaderPainter::Draw(
        drawing, m_state.shownMonth, m_state.shownYear, m_state.background);
    // Click rectangles are recorded only on screen, so drawing a page does not move them off the
    // window's header.
    if (!options.printing) {
        m_state.monthTextRect = header.monthText;
        m_state.yearTextRect = header.yearText;
        m_state.prevMiniRect = header.prevMini;
        m_state.nextMiniRect = header.nextMini;
        m_state.detailsPaneRect = drawing.layout.detailsPane();
    }

    const MonthGrid grid(m_state.shownMonth, m_state.shownYear);
    // Each cell's data is gathered once, before the grid is drawn.
    std::array<CalendarDay, MonthGrid::CellCount> days;
    for (int i = 0; i < MonthGrid::CellCount; ++i) {
        const CalDate date = grid.CellDate(i);
        days[i] =
            CalendarDay::Gather(date, grid.IsInMonth(date), m_data, options, m_state.moonTable);
    }
    DrawGrid(drawing, days);
    DrawWeekdayRow(drawing);
    painter.restore();
}

const QImage &CalendarRenderer::ScaledBackground(const QSize &size, const QRect &source,
                                                 bool smooth)
{
    // The stretched picture is rebuilt only when the target size, the source strip or the
    // smoothing changes; ReloadBackground drops it for a new picture.
    if (m_scaled.size() != size || m_scaledSource != source || m_scaledSmooth != smooth) {
        m_scaled = m_state.background.TakeScaledPart(source, size, smooth);
        m_scaledSource = source;
        m_scaledSmooth = smooth;
    }
    return m_scaled;
}

void CalendarRenderer::DrawBackground(CalendarDrawing &drawing)
{
    const ThemeData &theme = drawing.theme;
    const QRect &client = drawing.layout.client();
    const Colour body = theme.SlotColour(ColourSlot::BodyBackColor);
    // In order: a body colour fills everything; otherwise, with no picture, the navigation colour
    // fills; otherwise the picture is stretched over the client.
    if (body != NoColour) {
        Shapes::FillRect(drawing.painter, client, body);
        return;
    }
    const Picture &picture = m_state.background;
    if (picture.IsNull()) {
        Shapes::FillRect(drawing.painter, client, theme.SlotColour(ColourSlot::NavBackColor));
        return;
    }
    // An image theme keeps the picture's left strip for the navigation pane.
    QRect source(0, 0, picture.width(), picture.height());
    // The left strip is cut off only when the theme has no header picture start (-1) and no header
    // colour and the start column lies inside the picture. Example: a 1200-wide picture with start
    // 200 stretches columns 200..1199 over the client.
    if (theme.headerBmpStartY() == -1 &&
        theme.SlotColour(ColourSlot::HeaderBackColor) == NoColour && theme.bgBmpStartX() >= 1 &&
        theme.bgBmpStartX() < picture.width())
        source.setLeft(theme.bgBmpStartX());
    // A page stretches straight from the picture instead of the kept screen copy.
    if (drawing.options.printing) {
        picture.StretchPart(drawing.painter, client, source.left(), 0,
                            source.left() + source.width(), source.height());
        return;
    }
    // The stretched picture is kept: a window of the same size draws it again unchanged.
    const qreal ratio =
        drawing.painter.device() ? drawing.painter.device()->devicePixelRatioF() : 1.0;
    QImage scaled = ScaledBackground((QSizeF(client.size()) * ratio).toSize(), source,
                                     drawing.options.highQuality);
    scaled.setDevicePixelRatio(ratio);
    drawing.painter.drawImage(client.topLeft(), scaled);
}

void CalendarRenderer::DrawGrid(CalendarDrawing &drawing,
                                const std::array<CalendarDay, MonthGrid::CellCount> &days)
{
    QPainter &p = drawing.painter;
    const ThemeData &theme = drawing.theme;
    const CalendarLayout &layout = drawing.layout;
    const CalendarOptions &options = drawing.options;
    // r and h are the client's right and bottom edges, one past its last pixel; g is the grid's
    // top, w and c a cell's width and height.
    const int l = layout.client().left();
    const int r = l + layout.client().width();
    const int h = layout.client().top() + layout.client().height();
    const int g = layout.gridTop();
    const int w = layout.cellWidth();
    const int c = layout.cellHeight();

    const Colour gridColour = theme.SlotColour(ColourSlot::GridColor);
    if (gridColour != NoColour) {
        // Printed lines are twice as thick as on screen.
        const int pen = options.printing ? 4 : 2;
        // Five horizontal lines between the six rows, 5 pixels in from the sides; with gridTop 100
        // and a cell height of 80 the first lies at y 185.
        for (int k = 1; k <= 5; ++k)
            Shapes::Line(p, QPoint(l + 5, g + 5 + c * k), QPoint(r - 5, g + 5 + c * k), gridColour,
                         pen);
        // The lines stop above the details pane from the third column on.
        for (int k = 1; k <= 6; ++k)
            Shapes::Line(p, QPoint(l + 5 + w * k, g + 5),
                         QPoint(l + 5 + w * k, k <= 2 ? h - 5 : g + 5 + 5 * c), gridColour, pen);
    }

    // Today is framed only when it falls in the shown grid.
    const int todayCell = CellOf(drawing.today);
    if (todayCell >= 0)
        Shapes::FrameRect(p, layout.CellRect(todayCell),
                          theme.SlotColour(ColourSlot::HiliteTodayColor));

    const Colour tick = theme.SlotColour(ColourSlot::RemindTickColor);
    for (int i = 0; i < MonthGrid::CellCount; ++i) {
        const CalendarDay &day = days[i];
        const QRect cell = layout.CellRect(i);
        // Per cell, in order: shading of days outside the month, a red stroke across past days,
        // today's shade, the reminder tick, then the cell's contents on top.
        if (options.shadeNonMonth && !day.inMonth)
            Shapes::FillTranslucentRect(p, cell, theme.NonMonthShade());
        // The stroke runs from bottom left to top right, 10 pixels in from the corners; it and
        // today's shade are drawn on screen only.
        if (options.strikeoutPast && !options.printing && day.date < drawing.today) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, options.highQuality);
            Shapes::TranslucentLine(p, QPointF(cell.left() + 10, cell.top() + cell.height() - 10),
                                    QPointF(cell.left() + cell.width() - 10, cell.top() + 10),
                                    qRgb(255, 0, 0));
            p.restore();
        }
        if (options.shadeToday && !options.printing && day.date == drawing.today)
            Shapes::FillTranslucentRect(p, cell.adjusted(1, 1, -1, -1), theme.TodayShade());
        // A triangle in the cell's top left corner, 10 pixels along its top and left edges.
        if (day.marked && tick != NoColour) {
            const QPoint corner = cell.topLeft();
            Shapes::FillPolygon(
                p,
                QPolygon({corner + QPoint(1, 1), corner + QPoint(11, 1), corner + QPoint(1, 11)}),
                tick);
        }
        const CellGeometry geometry(cell, drawing.CellSizes(), day.moonPhase != MoonPhaseCode::None,
                                    day.hasForecast);
        m_cellPictures.Draw(drawing, geometry, day, m_state.moonTable);
    }
    // Only a screen drawing calls DrawingDone on the cell pictures.
    if (!options.printing)
        m_cellPictures.DrawingDone();
}

void CalendarRenderer::DrawWeekdayRow(CalendarDrawing &drawing)
{
    QPainter &p = drawing.painter;
    const ThemeData &theme = drawing.theme;
    const QRect &row = drawing.layout.weekdayRow();
    Shapes::FillRect(p, row, theme.SlotColour(ColourSlot::DowBackColor));

    const TextStyle style =
        TextStyles::For(TextRole::WeekdayNames, theme, drawing.scale, drawing.baseFont);
    const QFontMetrics metrics(style.font);
    // Full names are used only when "Wednesday" plus 10 pixels fits within a cell; otherwise every
    // column gets short names, so the row never mixes the two.
    const bool full =
        metrics.horizontalAdvance(QStringLiteral("Wednesday")) + 10 < drawing.layout.cellWidth();
    if (drawing.options.highlightDow && !drawing.options.printing)
        Shapes::FillTranslucentRect(p, drawing.layout.WeekdayColumn(drawing.today.Weekday()),
                                    theme.DowHighlightColour());

    // Centred vertically in the row, or set at its top when the text is taller than the row.
    const int top = row.top() + std::max(0, (row.height() - metrics.height()) / 2);
    for (int column = 0; column < CalendarLayout::Columns; ++column) {
        const QRect box = drawing.layout.WeekdayColumn(column);
        const QString name =
            full ? CalDate::WeekdayName(column) : DateTimeText::ShortWeekdayName(column);
        // The column's centre; the plain path is told to centre the name on it.
        const int x = box.left() + box.width() / 2;
        if (style.smooth) {
            DrawStyledText(p, name, x, top, x, top, style);
        } else {
            p.setFont(style.font);
            PlainText::Draw(p, QPoint(x, top), name, style.colour,
                            PlainText::Centre | PlainText::Top);
        }
    }
}

void CalendarRenderer::DrawHover(QPainter &painter, const QRect &client, const TextScale &scale)
{
    if (m_state.hoverText.isEmpty())
        return;
    const int size = TextFitting::HoverFontSize(scale.BaseSize());
    // A zero or negative size from the text scale shows no box.
    if (size <= 0)
        return;
    const HoverBox box = HoverBox::Measure(m_state.hoverText, m_state.hoverWrap,
                                           DisplayFont::Make(QStringLiteral("Arial"), size),
                                           m_state.hoverAt, client);
    // Records where the box was drawn; SetHoverText and HideHover clear it again.
    m_state.hoverRect = box.rect();
    box.Draw(painter);
}

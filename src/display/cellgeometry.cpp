/*
 * Splits one day cell into the boxes its parts are drawn in and hit-tested against. The day number
 * and events strip run along the top, the moon sits at the bottom right, the forecast icon and
 * text fill the bottom left of the moon, and the note takes the rest. The constructor fixes every
 * box once, and PartAt only reads them.
 */
#include "cellgeometry.h"

#include "display/calendarlayout.h"

int CellGeometry::MoonSize(int cellWidth, const Sizes &sizes)
{
    // Cells narrower than 115 pixels get the 16-pixel moon; when printing at scale 1.5, the
    // 24-pixel moon becomes 36.
    const int size = cellWidth < 115 ? 16 : 24;
    return sizes.printing ? int(size * sizes.scale) : size;
}

CellGeometry::CellGeometry(const QRect &cell, const Sizes &sizes, bool hasMoon, bool hasForecast)
    : m_cell(cell)
{
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    const int b = sizes.baseSize;
    const int bpx = sizes.basePixels;

    m_dayNumber = CalendarLayout::Edges(left, top, left + 2 * b, top + bpx + 10);
    m_events = CalendarLayout::Edges(left + 2 * b + 5, top + 3, right, top + bpx + 10);

    const int moon = MoonSize(cell.width(), sizes);
    // The moon needs its size plus a 2-pixel border across and the day number's row above;
    // otherwise m_moon stays empty with width 0, so the forecast gets the whole width.
    if (hasMoon && cell.width() >= moon + 4 && cell.height() >= moon + bpx + 12)
        m_moon = CalendarLayout::Edges(right - moon - 2, bottom - moon - 2, right, bottom);

    const int forecastRight = right - m_moon.width();
    const int room = forecastRight - left;
    // For example, a 60 by 45 cell without a moon has room 60 > 56 and shows the forecast; with
    // room 50 the cell would also need a height above 51.
    m_forecastShown =
        hasForecast && cell.height() >= 37 && room >= 42 && (room > 56 || cell.height() > 51);
    if (m_forecastShown) {
        const int icon = sizes.printing ? int(sizes.scale * 32) : 32;
        m_forecastIcon = CalendarLayout::Edges(forecastRight - 2 - icon, bottom - 2 - icon,
                                               forecastRight - 2, bottom - 2);
        m_forecastText =
            CalendarLayout::Edges(left + 5, m_forecastIcon.top(), m_forecastIcon.left(), bottom);
    }

    // With a forecast, the note stops 30 pixels above the bottom and leaves that row to it.
    m_note = CalendarLayout::Edges(left + 5, top + bpx + 10, right - 5,
                                   bottom - (m_forecastShown ? 30 : 5));
}

CellPart CellGeometry::PartAt(QPoint point) const
{
    if (!m_cell.contains(point))
        return CellPart::None;
    if (m_dayNumber.contains(point))
        return CellPart::DayNumber;
    if (m_events.contains(point))
        return CellPart::EventsStrip;
    // The forecast counts if either its icon or its text box holds the point.
    if (m_forecastShown && (m_forecastIcon.contains(point) || m_forecastText.contains(point)))
        return CellPart::Forecast;
    if (m_moon.contains(point))
        return CellPart::Moon;
    if (m_note.contains(point))
        return CellPart::NoteText;
    return CellPart::None;
}

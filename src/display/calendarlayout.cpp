/*
 * Computes the month view's regions once, from a client rectangle and the base text height in
 * pixels. CellRect, WeekdayColumn and HitTest then only read the stored grid top and cell sizes.
 */
#include "calendarlayout.h"

#include <algorithm>

#include "display/monthgrid.h"

CalendarLayout::CalendarLayout(const QRect &client, int basePixels)
    : m_client(client)
    , m_basePixels(basePixels)
{
    const int l = client.left();
    const int t = client.top();
    const int r = client.left() + client.width();
    const int h = client.top() + client.height();
    // h is the bottom edge. Example: top 0, height 600, Bpx 16: the header takes max(60, 83) = 83,
    // and the grid starts at 83 + 16 + 4 = 103.
    m_gridTop = t + std::max(int((h - t) * 0.1), MinHeaderHeight) + basePixels + 4;
    // The header starts at 0 whatever the top, as the window's client area does.
    m_header = Edges(l, 0, r, m_gridTop - basePixels - 4);
    m_weekdayRow = Edges(l, m_gridTop - basePixels - 4, r, m_gridTop);
    m_grid = Edges(l, m_gridTop, r, h);
    // Floor division leaves any spare pixels past the last column and row; the clamp keeps tiny
    // clients at 0. A width of 700 gives (700 - 10) / 7 = 98.
    m_cellWidth = std::max(0, (r - l - 2 * Margin) / Columns);
    m_cellHeight = std::max(0, (h - m_gridTop - 2 * Margin) / Rows);
    m_detailsPane =
        Edges(l + 2 * m_cellWidth + Margin, m_gridTop + 5 * m_cellHeight + Margin, r, h);
}

QRect CalendarLayout::CellRect(int index) const
{
    const int column = index % Columns;
    const int row = index / Columns;
    return QRect(m_client.left() + Margin + m_cellWidth * column,
                 m_gridTop + Margin + m_cellHeight * row, m_cellWidth, m_cellHeight);
}

QRect CalendarLayout::WeekdayColumn(int column) const
{
    const QRect cell = CellRect(column);
    return QRect(cell.left(), m_weekdayRow.top(), cell.width(), m_weekdayRow.height());
}

int CalendarLayout::HitTest(QPoint point) const
{
    if (!m_grid.contains(point) || m_cellWidth <= 0 || m_cellHeight <= 0)
        return -1;
    // The min clamps points in the right or bottom margin, or in those spare pixels, onto the last
    // column or row.
    const int column = std::min((point.x() - m_client.left()) / m_cellWidth, Columns - 1);
    const int row = std::min((point.y() - m_gridTop) / m_cellHeight, Rows - 1);
    const int index = column + Columns * row;
    // Indexes from MonthGrid::CellCount on give -1.
    return index < MonthGrid::CellCount ? index : -1;
}

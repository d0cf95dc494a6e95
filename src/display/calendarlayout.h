#pragma once

#include <QPoint>
#include <QRect>

// The regions of the month view in a client rectangle: the header (a tenth of the height, at
// least 83 pixels), the weekday row (Bpx + 4 high), the grid of 6 rows by 7 columns with a
// 5-pixel margin, and the day-details pane in the sixth row from the third column on.
// Rectangles are Qt's (width and height; the right and bottom edges are left + width and
// top + height, not included).
class CalendarLayout
{
public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 7;
    static constexpr int Margin = 5;
    static constexpr int MinHeaderHeight = 83;

    CalendarLayout() = default;
    // `basePixels` is Bpx, the base text size in pixels.
    CalendarLayout(const QRect &client, int basePixels);

    // A rectangle given by its edges, right and bottom not included.
    static QRect Edges(int left, int top, int right, int bottom)
    {
        return QRect(left, top, right - left, bottom - top);
    }

    const QRect &client() const { return m_client; }
    int basePixels() const { return m_basePixels; }
    int gridTop() const { return m_gridTop; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    const QRect &header() const { return m_header; }
    const QRect &weekdayRow() const { return m_weekdayRow; }
    const QRect &grid() const { return m_grid; }
    const QRect &detailsPane() const { return m_detailsPane; }

    // Cell index i = column + 7 * row.
    QRect CellRect(int index) const;
    // The weekday row's part above column c.
    QRect WeekdayColumn(int column) const;
    // The cell under the point, -1 outside the grid. The margins belong to the nearest cell, so
    // the gap right of the last column is that column and not the next row's first cell.
    int HitTest(QPoint point) const;

private:
    QRect m_client;
    int m_basePixels = 0;
    int m_gridTop = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    QRect m_header;
    QRect m_weekdayRow;
    QRect m_grid;
    QRect m_detailsPane;
};

#pragma once

#include <functional>

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QPoint>
#include <QRect>

struct CalendarDay;
struct CalendarDrawing;
class CellGeometry;
class MoonTable;

// The drawn contents of day cells kept as transparent pictures, so that a month drawn again
// (data changed elsewhere, a new hover, a new selection's month) lays over its unchanged cells
// instead of laying out, shaping and outlining their texts again. A picture is found by
// everything its pixels depend on: the day's contents, the cell's size, the theme's colours
// and fonts, the text size, the display settings and the pictures it shows; so a change of any
// of these draws the cell anew and nothing stale is ever shown.
class CellPictures
{
public:
    CellPictures();

    // Draws the cell's contents (DayCellPainter) through a kept picture when the painter allows
    // it (on screen, moved but not scaled by whole pixels), else straight onto the painter. The
    // first drawing draws straight and keeps nothing: at start-up the window waits for it, and
    // making pictures costs more than drawing once.
    void Draw(CalendarDrawing &drawing, const CellGeometry &cell, const CalendarDay &day,
              const MoonTable &moon);
    // Called after each drawing's cells.
    void DrawingDone() { m_firstDrawing = false; }
    // The details pane of the selected day (DetailsPanePainter) the same way; a selection moved
    // back and forth, or a month drawn again, finds its pane kept.
    void DrawPane(CalendarDrawing &drawing, const QRect &pane, const CalendarDay &day);

    // Forgets every picture.
    void Clear() { m_pictures.clear(); }
    int Count() const { return int(m_pictures.count()); }

    // Pixels around the cell that its contents may reach, such as the outline of a text at
    // its edge; cells drawn in order overlap there as they would drawn directly.
    static constexpr int Margin = 4;

private:
    // The part of the key that all cells of one drawing share.
    QByteArray DrawingKey(const CalendarDrawing &drawing, qreal ratio) const;
    // Whether the painter lets a kept picture stand for drawing directly.
    static bool Keepable(const CalendarDrawing &drawing, qreal &ratio);
    // Lays the picture kept under `key` over `area`, made by `draw` first when there is none.
    void DrawKept(CalendarDrawing &drawing, const QByteArray &key, const QRect &area, qreal ratio,
                  const std::function<void(CalendarDrawing &)> &draw);

    QCache<QByteArray, QImage> m_pictures;
    bool m_firstDrawing = true;
};

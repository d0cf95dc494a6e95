#pragma once

#include <QPoint>
#include <QRect>

// The parts of a day cell, as the cell hit test names them.
enum class CellPart : int
{
    None = 0,
    DayNumber = 1,
    NoteText = 2,
    EventsStrip = 3,
    Forecast = 4,
    Moon = 5,
};

// Where each part of one day cell goes. B and Bpx are the base text size in points and pixels,
// `scale` the print scale (1 on screen). The moon and the forecast take their boxes only when the
// day has them and the cell is large enough.
class CellGeometry
{
public:
    struct Sizes
    {
        int baseSize = 12;
        int basePixels = 16;
        double scale = 1.0;
        bool printing = false;
    };

    CellGeometry(const QRect &cell, const Sizes &sizes, bool hasMoon, bool hasForecast);

    // The moon picture's size in a cell of that width: 24 pixels, 16 below 115 wide, times the
    // print scale when printing.
    static int MoonSize(int cellWidth, const Sizes &sizes);

    const QRect &cell() const { return m_cell; }
    QPoint dayNumberAt() const { return m_cell.topLeft() + QPoint(5, 5); }
    const QRect &dayNumberBox() const { return m_dayNumber; }
    const QRect &eventsStrip() const { return m_events; }
    bool moonShown() const { return !m_moon.isEmpty(); }
    const QRect &moonBox() const { return m_moon; }
    // Where the moon's picture goes: the box's top left, the moon's size square.
    QRect moonPicture() const
    {
        return m_moon.isEmpty() ? QRect() : QRect(m_moon.topLeft(), m_moon.size() - QSize(2, 2));
    }
    bool forecastShown() const { return m_forecastShown; }
    const QRect &forecastIcon() const { return m_forecastIcon; }
    const QRect &forecastText() const { return m_forecastText; }
    const QRect &noteBox() const { return m_note; }

    // Tested in the order day number, events strip, forecast, moon, note text.
    CellPart PartAt(QPoint point) const;

private:
    QRect m_cell;
    QRect m_dayNumber;
    QRect m_events;
    QRect m_moon;
    bool m_forecastShown = false;
    QRect m_forecastIcon;
    QRect m_forecastText;
    QRect m_note;
};

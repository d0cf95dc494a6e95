#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "display/deskletparts.h"

// Where the desklet's controls lie and which part of its window shows, in pixels for the
// screen's logical resolution; where the window starts and how it snaps to screen edges.
// The window always keeps its full size: the parts that are off lie outside the visible region.
class DeskletLayout
{
public:
    enum class Control
    {
        Weekday,
        Temperature,
        PrevButton,
        DatePicker,
        NextButton,
        EventText,
        NoteEditor,
        Picture,
        Conditions,
        Location,
        ReminderLine,
        TodoList,
    };

    static constexpr int SnapDistance = 15;
    // Width and height of the ellipse that rounds the visible region's corners.
    static constexpr int CornerSize = 20;

    // dpiX and dpiY are the screen's logical dots per inch (96 gives the designed size).
    explicit DeskletLayout(double dpiX = 96.0, double dpiY = 96.0);

    // A font's pixel size for its points at the screen's resolution.
    int FontPixels(int points) const;
    // The whole window, at (0, 0).
    QRect WindowRect() const;
    // A control's designed place, whatever parts are shown.
    QRect ControlRect(Control control) const;
    // The reminder line and the to-do list move with the parts (both end with the note editor
    // when the weather is off); the others keep their places.
    QRect PlacedRect(Control control, const DeskletParts &parts) const;
    // The part of the window that shows, relative to the window.
    QRect VisibleRegion(const DeskletParts &parts) const;
    // Which part a control belongs to; the reminder line belongs to none and always shows.
    static bool IsShown(Control control, const DeskletParts &parts);

    // "%d %d" of the window's left and top, as Position stores it.
    static QString FormatPosition(const QPoint &position);
    // The window's start: the stored position when it reads as two numbers and its visible
    // region overlaps a work area, else the top right corner of the first (primary) work area;
    // in both cases moved so that the region lies inside the work area it overlaps most.
    static QPoint StartPosition(const QString &stored, const QRect &region,
                                const QList<QRect> &workAreas);
    // A window position while dragging: each edge of the visible region that comes within
    // SnapDistance of the same edge of the screen is laid on it.
    static QPoint Snapped(const QPoint &position, const QRect &region, const QRect &screen);

private:
    int X(double units) const;
    int Y(double units) const;
    QRect Units(int x, int y, int width, int height) const;

    double m_scaleX;
    double m_scaleY;
};

#pragma once

#include <QFont>

#include "app/caldate.h"
#include "display/calendarlayout.h"
#include "display/calendaroptions.h"
#include "display/cellgeometry.h"

class QPainter;
class TextScale;
class ThemeData;

// What every part of one drawing of the month shares: the target, the theme, the sizes, the
// regions and the settings.
struct CalendarDrawing
{
    QPainter &painter;
    const ThemeData &theme;
    const TextScale &scale;
    CalendarLayout layout;
    CalendarOptions options;
    // B and Bpx, and the print scale s (1 on screen).
    int baseSize = 12;
    int basePixels = 16;
    double printScale = 1.0;
    // Arial, bold, size B: the font the calendar draws with unless a style names another.
    QFont baseFont;
    CalDate today;
    // Outline layers of texts are kept for the next drawing; not when what is drawn is kept as
    // a whole anyway.
    bool keepOutlines = true;

    CellGeometry::Sizes CellSizes() const
    {
        return {baseSize, basePixels, printScale, options.printing};
    }
};

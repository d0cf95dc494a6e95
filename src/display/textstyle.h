#pragma once

#include <QFont>

#include "app/colour.h"

enum class TextAlign
{
    Near,
    Centre,
    Far
};

enum class LineAlign
{
    Top,
    Centre,
    Bottom
};

// How one text is drawn: font, colour, optional outline, alignment and the range of sizes to
// shrink through until the text fits its box.
struct TextStyle
{
    QFont font;
    Colour colour = 0;
    Colour outline = NoColour;
    // Through the anti-aliased path (which alone draws outlines); otherwise plain text output.
    bool smooth = true;
    TextAlign align = TextAlign::Near;
    LineAlign lineAlign = LineAlign::Top;
    bool noWrap = false;
    // Fitting range in tenths of a point.
    int largest = 0;
    int smallest = 0;

    bool FittingOn() const { return largest > 0 && smallest > 0 && largest != smallest; }
};

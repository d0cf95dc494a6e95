#pragma once

#include "app/colour.h"

// A colour as hue (degrees, 0 to 360), saturation and lightness (0 to 1), converted with the
// usual formulas. Channels go in divided by 255 and come out multiplied by 255 and truncated,
// so a round trip may lose one step of a channel.
struct HslColour
{
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;

    // NoColour gives black.
    static HslColour FromColour(Colour colour);
    Colour ToColour() const;
};

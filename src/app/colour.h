#pragma once

#include <QColor>

// A 24-bit RGB value with red in the low byte, or NoColour (written -1).
using Colour = int;
inline constexpr Colour NoColour = -1;

inline constexpr Colour MakeColour(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

inline QColor ToQColor(Colour colour)
{
    return colour == NoColour ? QColor()
                              : QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline Colour FromQColor(const QColor &colour)
{
    return colour.isValid() ? MakeColour(colour.red(), colour.green(), colour.blue()) : NoColour;
}

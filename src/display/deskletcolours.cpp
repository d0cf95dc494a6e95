/*
 * Pure colour rules for the desklet: choosing its background, choosing black or white text for it
 * by lightness, bounding opacity and parsing stored colours.
 */
#include "display/deskletcolours.h"

#include <algorithm>

Colour DeskletColours::Background(int colourType, Colour back, Colour themeBase, bool severe,
                                  Colour severeColour)
{
    // The severe colour wins over both others, but only when one is set.
    if (severe && severeColour != NoColour)
        return severeColour;
    if (colourType == 1 && themeBase != NoColour)
        return themeBase;
    return back == NoColour ? DefaultBack : back;
}

int DeskletColours::Lightness(Colour colour)
{
    // NoColour counts as black, which gives lightness 0 and therefore white text.
    if (colour == NoColour)
        colour = 0;
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    // This is the mean of the largest and smallest channel: pure red gives (255 + 0) / 2 = 127, so
    // it gets white text.
    return (std::max({red, green, blue}) + std::min({red, green, blue})) / 2;
}

Colour DeskletColours::TextColour(Colour back)
{
    return Lightness(back) >= 128 ? MakeColour(0, 0, 0) : MakeColour(255, 255, 255);
}

int DeskletColours::ClampedOpacity(int opacity)
{
    return std::clamp(opacity, MinOpacity, MaxOpacity);
}

Colour DeskletColours::Read(const QString &stored, Colour def)
{
    const QString text = stored.trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return def;
    return Colour(value);
}

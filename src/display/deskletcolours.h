#pragma once

#include <QString>

#include "app/colour.h"

// The desklet's colours and opacity.
class DeskletColours
{
public:
    static constexpr Colour DefaultBack = 16769728;  // #C0E2FF
    static constexpr Colour DefaultSevere = 2105599; // #FF2020
    static constexpr int DefaultOpacity = 90;
    static constexpr int MinOpacity = 10;
    static constexpr int MaxOpacity = 100;

    // The background: the severe-weather colour while it applies, else the theme's base colour
    // for colour type 1 (rgbBack when the theme has none), else rgbBack.
    static Colour Background(int colourType, Colour back, Colour themeBase, bool severe,
                             Colour severeColour);
    // Black on a colour whose HSL lightness (0 to 255) is 128 or more, else white.
    static Colour TextColour(Colour back);
    static int Lightness(Colour colour);
    // Translucency used within 10 to 100 percent; 100 is opaque.
    static int ClampedOpacity(int opacity);
    static bool IsOpaque(int opacity) { return ClampedOpacity(opacity) == MaxOpacity; }
    // The constant alpha of a translucent window, 0 to 255.
    static int Alpha(int opacity) { return ClampedOpacity(opacity) * 255 / 100; }
    // A stored colour: a decimal number with red in the low byte; anything that is not a number
    // from 0 to 0xFFFFFF gives def.
    static Colour Read(const QString &stored, Colour def);
};

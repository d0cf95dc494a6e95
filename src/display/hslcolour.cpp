/*
 * Converts packed colours to and from hue, saturation and lightness. FromColour reads red from the
 * low byte, then green and blue from the next two, and derives all three values from the largest
 * and smallest channel. ToColour clamps saturation and lightness and builds two helper levels, p
 * and q. It then passes the hue, shifted by a third either way, through HueToChannel for each
 * channel, and ToChannel scales the result back to 0 to 255.
 */
#include "hslcolour.h"

#include <algorithm>
#include <cmath>

namespace {

// `t` is a hue fraction that may be a third outside 0 to 1, so one wrap brings it back into range.
// The channel then rises from p to q over the first sixth, holds q up to a half, and falls back to
// p by two thirds. Example: p 0, q 1, t 0.1 gives 0.6.
double HueToChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

int ToChannel(double value)
{
    // Truncates rather than rounds, so 0.999 gives 254; values outside 0 to 1 end at 0 or 255.
    return std::clamp(static_cast<int>(value * 255.0), 0, 255);
}

} // namespace

HslColour HslColour::FromColour(Colour colour)
{
    if (colour == NoColour)
        colour = 0;
    const double r = (colour & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = ((colour >> 16) & 0xFF) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});

    HslColour hsl;
    hsl.lightness = (high + low) / 2.0;
    // A grey keeps hue and saturation at 0.
    if (high == low)
        return hsl;

    const double d = high - low;
    // Example: high 1, low 0.5 gives lightness 0.75 and d 0.5, so saturation is 0.5 / (2 - 1.5) =
    // 1.
    hsl.saturation = hsl.lightness > 0.5 ? d / (2.0 - high - low) : d / (high + low);
    double hue;
    // Hue is counted in sixths of the circle. When red is highest and green is below blue, adding
    // 6 keeps it positive: r 1, g 0, b 0.5 gives -0.5 + 6 = 5.5, which is 330 degrees.
    if (high == r)
        hue = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (high == g)
        hue = (b - r) / d + 2.0;
    else
        hue = (r - g) / d + 4.0;
    hsl.hue = hue * 60.0;
    return hsl;
}

Colour HslColour::ToColour() const
{
    const double l = std::clamp(lightness, 0.0, 1.0);
    const double s = std::clamp(saturation, 0.0, 1.0);
    if (s == 0.0) {
        const int grey = ToChannel(l);
        return MakeColour(grey, grey, grey);
    }
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    // fmod keeps the sign of a negative hue, so -30 becomes -1/12 and then 11/12, the same as 330.
    double h = std::fmod(hue, 360.0) / 360.0;
    if (h < 0.0)
        h += 1.0;
    // Red takes the hue a third ahead and blue a third behind; HueToChannel wraps both shifts back
    // into 0 to 1.
    return MakeColour(ToChannel(HueToChannel(p, q, h + 1.0 / 3.0)),
                      ToChannel(HueToChannel(p, q, h)),
                      ToChannel(HueToChannel(p, q, h - 1.0 / 3.0)));
}

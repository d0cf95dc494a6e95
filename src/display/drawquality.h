#pragma once

class QPainter;

// The Graphics/Quality switch: non-zero draws with anti-aliased shapes and smooth picture
// scaling, zero with the fast variants. Text smoothing is the text styles' own business.
class DrawQuality
{
public:
    static constexpr int DefaultQuality = 2;

    // Reads the setting from the program settings.
    static bool IsHigh();
    static void Apply(QPainter &painter, bool high);
    // Apply with the setting.
    static void Apply(QPainter &painter);
};

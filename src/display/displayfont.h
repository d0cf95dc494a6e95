#pragma once

#include <QFont>
#include <QString>

// Fonts as the display asks for them: a face name of at most 31 characters and a size in
// points, turned into pixels at 96 per inch (height = points * 96 / 72). Pixel sizes make the
// drawing independent of the device's resolution; print pages scale the sizes themselves.
class DisplayFont
{
public:
    static constexpr int MaxFaceLength = 31;

    // number * numerator / denominator rounded to the nearest integer, halves away from zero.
    static int MulDiv(int number, int numerator, int denominator);
    static int PointsToPixels(int points) { return MulDiv(points, 96, 72); }
    static int TenthsToPixels(int tenths) { return MulDiv(tenths, 96, 720); }

    static QFont Make(const QString &face, int points, bool bold = false);
    // The same font at another size, in points or tenths of a point; never below one pixel.
    static QFont WithPoints(const QFont &font, int points);
    static QFont WithTenths(const QFont &font, int tenths);
    // The size in tenths of a point that a font made here carries.
    static int TenthsOf(const QFont &font);
};

/*
 * Turns sizes in points or tenths of a point into pixel heights at 96 per inch through one
 * rounding MulDiv, builds fonts sized in pixels, and reads a size back with TenthsOf.
 */
#include "displayfont.h"

#include <algorithm>
#include <cstdlib>

int DisplayFont::MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product is taken in 64 bits, so no int times int can overflow.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounds by adding half the divisor. For example, 10 points gives (960 + 36) / 72 = 13 pixels.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QFont DisplayFont::Make(const QString &face, int points, bool bold)
{
    QFont font(face.left(MaxFaceLength));
    font.setBold(bold);
    return WithPoints(font, points);
}

QFont DisplayFont::WithPoints(const QFont &font, int points)
{
    return WithTenths(font, points * 10);
}

QFont DisplayFont::WithTenths(const QFont &font, int tenths)
{
    QFont sized(font);
    sized.setPixelSize(std::max(1, TenthsToPixels(tenths)));
    return sized;
}

int DisplayFont::TenthsOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return MulDiv(font.pixelSize(), 720, 96);
    return static_cast<int>(font.pointSizeF() * 10.0 + 0.5);
}

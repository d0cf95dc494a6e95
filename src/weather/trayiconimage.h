#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>

#include "app/colour.h"

// The 16 by 16 tray picture of one or two weather values drawn as text. Like an icon made of a
// colour bitmap and a mask, it draws the text once in colour on black and once in black on white;
// the mask's black becomes the picture's opacity.
class TrayIconImage
{
public:
    static constexpr int Size = 16;
    // Text alignment of one line alone (vertically centred) and of each of two lines (top).
    static constexpr int OneLineFlags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter;
    static constexpr int TwoLineFlags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;
    // FitFontSize's range, in tenths of a point.
    static constexpr int LargestSize = 140;
    static constexpr int SmallestFittedSize = 80;
    static constexpr int FallbackSize = 70;

    // The program-wide picture, created on first use.
    static TrayIconImage &instance();

    TrayIconImage();

    // Draws the line or lines and returns the new icon; line 2 empty means one line.
    QIcon Render(const QString &line1, Colour colour1, const QString &line2, Colour colour2);

    // The last rendered picture (premultiplied alpha) and the two bitmaps it was made from.
    const QImage &currentImage() const { return m_current; }
    const QImage &colourBitmap() const { return m_colour; }
    const QImage &maskBitmap() const { return m_mask; }

    // The largest size from 14 down to 8 points in steps of one point at which text, set on one
    // line, is no wider and no taller than rect; 140 for an empty text; 70 when none fits (not
    // measured). In tenths of a point.
    static int FitFontSize(const QString &text, const QString &face, const QRect &rect, int flags);

    // The designed face at tenths of a point on a 96-dpi screen. Faces this system may lack get a
    // close substitute that is installed with the program's fonts.
    static QFont MakeFont(const QString &face, int tenths);

private:
    void drawLines(QImage &target, const QFont &font, const QString &line1, const QColor &colour1,
                   const QString &line2, const QColor &colour2) const;

    QImage m_colour;
    QImage m_mask;
    QImage m_current;
};

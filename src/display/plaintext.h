#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include "app/colour.h"

class QFont;
class QPainter;

// Text written at a point in the painter's current font, on a transparent background, without
// outline or layout: one line.
class PlainText
{
public:
    // Where the point lies on the text.
    enum Align
    {
        Left = 0x0,
        Centre = 0x1,
        Right = 0x2,
        Top = 0x00,
        Baseline = 0x10,
        Bottom = 0x20,
    };

    static void Draw(QPainter &painter, QPoint point, const QString &text, Colour colour,
                     int align = Left | Top);
    // Advance width and line height of the text.
    static QSize Extent(const QFont &font, const QString &text);
};

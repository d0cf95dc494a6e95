#pragma once

#include <QRect>
#include <QSizeF>
#include <QString>

#include "display/textstyle.h"

class QFont;
class QPainter;
class StyledTextBatch;

// Outline pen of styled text: 2 pixels wide, in the outline colour at this alpha.
inline constexpr int OutlineWidth = 2;
inline constexpr int OutlineAlpha = 0x60;

// Draws a text in a style into the box (left, top, right, bottom; right and bottom exclusive)
// and gives the box it covers. With no width or no height the text is placed at the point
// (left, top) instead, aligned about it. A bottom of -1 with fitting on takes the height of the
// fitted text. Plain (not smooth) styles write the text at (left, top) and give an empty box.
// Lines break between words only; a line wider than the box, and the last line the box shows of
// a text that goes on, end in "…". With a batch the text is laid out now and drawn when the
// batch is flushed. `laidHeight`
// receives the height of all its lines, also those the box cuts off.
QRect DrawStyledText(QPainter &painter, const QString &text, int left, int top, int right,
                     int bottom, const TextStyle &style, StyledTextBatch *batch = nullptr,
                     int *laidHeight = nullptr);
QRect DrawStyledText(QPainter &painter, const QString &text, const QRect &box,
                     const TextStyle &style);

// The size the text takes in the font: laid out in `width` with word breaks when width is above
// 0 and wrapping is allowed, else on its own lines.
QSizeF MeasureStyledText(const QString &text, const QFont &font, qreal width = 0.0,
                         bool wrap = true);

// A short key that tells the calendar's fonts apart, for caches of what is drawn with them.
QString TextFontKey(const QFont &font);

// The size in tenths of a point that DrawStyledText would use in that box.
int FittedTenths(const QString &text, int left, int top, int right, int bottom,
                 const TextStyle &style);

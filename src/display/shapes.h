#pragma once

#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include "app/colour.h"

class QPainter;

// The fills and lines the calendar draws. Rectangles are Qt's: the pixels from left() to
// right() and top() to bottom(), both included. Each call leaves the painter as it found it.
class Shapes
{
public:
    // Opaque shapes in one colour, never anti-aliased. NoColour draws nothing.
    static void FillRect(QPainter &painter, const QRect &rect, Colour colour);
    // The polygon with its 1-pixel outline, filled.
    static void FillPolygon(QPainter &painter, const QPolygon &polygon, Colour colour);
    // A 1-pixel frame on the rectangle's outermost pixels, solid or dotted.
    static void FrameRect(QPainter &painter, const QRect &rect, Colour colour, bool dotted = false);
    static void Line(QPainter &painter, QPoint from, QPoint to, Colour colour, int width = 1,
                     bool dotted = false);

    // Colours with alpha, laid over the drawing (source over). These follow the painter's
    // anti-aliasing, that is the quality switch.
    static void FillTranslucentRect(QPainter &painter, const QRectF &rect, QRgb argb);
    static void TranslucentLine(QPainter &painter, QPointF from, QPointF to, QRgb argb,
                                qreal width = 1.0);
    static void FillTranslucentEllipse(QPainter &painter, const QRectF &rect, QRgb argb);
    // A linear gradient from `fromColour` at `from` to `toColour` at `to`, filling the rectangle.
    static void FillGradientRect(QPainter &painter, const QRectF &rect, QPointF from, QPointF to,
                                 QRgb fromColour, QRgb toColour);
};

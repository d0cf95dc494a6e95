/*
 * Wraps QPainter calls for the calendar's fills, frames and lines. Opaque shapes take a Colour and
 * switch anti-aliasing off; translucent ones take an ARGB value and draw source over. Each call
 * that changes painter state brackets it in save and restore.
 */
#include "shapes.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QColor Argb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// GDI's dotted pen: one pixel on, one off.
QPen OpaquePen(Colour colour, int width, bool dotted)
{
    QPen pen(ToQColor(colour));
    pen.setWidth(width);
    // A 1-pixel line keeps square caps, which cover its end pixels; wider lines end rounded.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    if (dotted)
        pen.setDashPattern({1.0, 1.0});
    return pen;
}

} // namespace

void Shapes::FillRect(QPainter &painter, const QRect &rect, Colour colour)
{
    // QRect::isEmpty is true only when right < left or bottom < top, so a 1×1 rectangle still
    // fills.
    if (colour == NoColour || rect.isEmpty())
        return;
    painter.fillRect(rect, ToQColor(colour));
}

void Shapes::FillPolygon(QPainter &painter, const QPolygon &polygon, Colour colour)
{
    if (colour == NoColour || polygon.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // An outline in the fill colour makes the polygon cover its edge pixels, not only its
    // interior.
    painter.setPen(OpaquePen(colour, 1, false));
    painter.setBrush(ToQColor(colour));
    painter.drawPolygon(polygon);
    painter.restore();
}

void Shapes::FrameRect(QPainter &painter, const QRect &rect, Colour colour, bool dotted)
{
    if (colour == NoColour || rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(OpaquePen(colour, 1, dotted));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen covers one pixel more to the right and below than the rectangle it draws.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void Shapes::Line(QPainter &painter, QPoint from, QPoint to, Colour colour, int width, bool dotted)
{
    if (colour == NoColour)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(OpaquePen(colour, width, dotted));
    painter.drawLine(from, to);
    painter.restore();
}

void Shapes::FillTranslucentRect(QPainter &painter, const QRectF &rect, QRgb argb)
{
    if (rect.isEmpty())
        return;
    painter.save();
    // Set explicitly so that a painter left in another composition mode still blends the alpha
    // over the drawing.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect, Argb(argb));
    painter.restore();
}

void Shapes::TranslucentLine(QPainter &painter, QPointF from, QPointF to, QRgb argb, qreal width)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(Argb(argb));
    pen.setWidthF(width);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
}

void Shapes::FillTranslucentEllipse(QPainter &painter, const QRectF &rect, QRgb argb)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Argb(argb));
    painter.drawEllipse(rect);
    painter.restore();
}

void Shapes::FillGradientRect(QPainter &painter, const QRectF &rect, QPointF from, QPointF to,
                              QRgb fromColour, QRgb toColour)
{
    if (rect.isEmpty())
        return;
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, Argb(fromColour));
    gradient.setColorAt(1.0, Argb(toColour));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect, gradient);
    painter.restore();
}

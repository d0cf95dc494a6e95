#include "display/programiconpainter.h"

#include <QPainter>
#include <QPainterPath>

void ProgramIconPainter::Paint(QPainter &painter, qreal side, const QString &day, QFont font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page(side * 0.08, side * 0.10, side * 0.84, side * 0.82);
    const qreal radius = side * 0.10;
    QPainterPath outline;
    outline.addRoundedRect(page, radius, radius);
    painter.fillPath(outline, QColor(250, 250, 250));
    // The red band is the outline cut at its height, not a clipped rectangle, so a vector copy of
    // the picture holds plain paths.
    QPainterPath top;
    top.addRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.28));
    painter.fillPath(outline.intersected(top), QColor(196, 48, 43));
    painter.setPen(QPen(QColor(120, 120, 120), side / 48.0));
    painter.drawPath(outline);
    // The two rings that hold the leaf.
    painter.setPen(QPen(QColor(90, 90, 90), side / 20.0, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {0.32, 0.68})
        painter.drawLine(QPointF(side * x, side * 0.04), QPointF(side * x, side * 0.18));
    // The day is drawn as its outline, so a vector copy does not depend on the viewer's fonts.
    font.setBold(true);
    font.setPixelSize(qMax(1, int(side * 0.42)));
    QPainterPath digits;
    digits.addText(0, 0, font, day);
    const QRectF body(page.left(), page.top() + page.height() * 0.28, page.width(),
                      page.height() * 0.72);
    digits.translate(body.center() - digits.boundingRect().center());
    painter.fillPath(digits, QColor(40, 40, 40));
    painter.restore();
}

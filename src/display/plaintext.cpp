/*
 * Draws one line of text with its anchor point moved by the alignment flags, and measures text by
 * advance width and line height.
 */
#include "plaintext.h"

#include <QFontMetrics>
#include <QPainter>

void PlainText::Draw(QPainter &painter, QPoint point, const QString &text, Colour colour, int align)
{
    if (text.isEmpty() || colour == NoColour)
        return;
    const QFontMetrics metrics(painter.font(), painter.device());
    int x = point.x();
    const int width = metrics.horizontalAdvance(text);
    if (align & Centre)
        x -= width / 2;
    else if (align & Right)
        x -= width;
    // By default the point is the text's top, so the baseline sits one ascent below it; Bottom
    // instead puts the lowest descent at the point.
    int baseline = point.y() + metrics.ascent();
    if (align & Baseline)
        baseline = point.y();
    else if (align & Bottom)
        baseline = point.y() - metrics.descent();

    const QPen before = painter.pen();
    painter.setPen(ToQColor(colour));
    painter.drawText(QPoint(x, baseline), text);
    painter.setPen(before);
}

QSize PlainText::Extent(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

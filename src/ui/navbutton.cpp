/*
 * Paints a checkable navigation button by hand. The bar is a translucent rounded rectangle whose
 * opacity rises from plain to hovered to pressed. A highlight outline appears when the button is
 * checked or held down, and a dotted ring when it has focus. On top come a small vector picture
 * chosen by m_picture and the caption, elided to fit. SetColours supplies the colours, enterEvent
 * and leaveEvent track hover, and each change calls update() so paintEvent redraws with the new
 * state.
 */
#include "navbutton.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace {

// Both size hints report this fixed height, whatever the font.
constexpr int Height = 30;
constexpr int PictureSide = 18;

QColor WithAlpha(Colour colour, int alpha)
{
    QColor c = ToQColor(colour);
    c.setAlpha(alpha);
    return c;
}

} // namespace

// Being checkable, the button toggles its checked state on click. TabFocus lets it take focus from
// the keyboard only, not from a click. The bold font is set here, so sizeHint measures the caption
// in bold.
NavButton::NavButton(const QString &caption, Picture picture, QWidget *parent)
    : QAbstractButton(parent)
    , m_picture(picture)
{
    setText(caption);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void NavButton::SetColours(Colour back, Colour text, Colour highlight)
{
    // NoColour falls back to black and white. A missing highlight falls back to the resolved text
    // colour rather than the member default.
    m_back = back == NoColour ? MakeColour(0, 0, 0) : back;
    m_text = text == NoColour ? MakeColour(0xFF, 0xFF, 0xFF) : text;
    m_highlight = highlight == NoColour ? m_text : highlight;
    update();
}

QSize NavButton::sizeHint() const
{
    // The layout is an 8 px left margin, the 18 px picture, an 8 px gap, the caption and a 12 px
    // right margin. That comes to the caption width plus 46, so a 60 px caption gives 106.
    return QSize(fontMetrics().horizontalAdvance(text()) + PictureSide + 28, Height);
}

QSize NavButton::minimumSizeHint() const
{
    // Room for the picture with 8 px on each side and the caption fully elided.
    return QSize(PictureSide + 16, Height);
}

void NavButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps 1 px antialiased strokes on pixel centres and inside the widget.
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(bar, 5, 5);
    const bool pressed = isChecked() || isDown();
    // Pressed wins over hover, so a checked button keeps its darkest bar while the pointer is over
    // it.
    painter.fillPath(outline, WithAlpha(m_back, pressed ? 0xE0 : (m_hover ? 0xB0 : 0x80)));
    const QColor ink = pressed ? ToQColor(m_highlight) : ToQColor(m_text);
    if (pressed) {
        painter.setPen(QPen(WithAlpha(m_highlight, 0xC0), 1.5));
        painter.drawPath(outline);
    }
    if (hasFocus()) {
        painter.setPen(QPen(WithAlpha(m_text, 0x90), 1, Qt::DotLine));
        painter.drawRoundedRect(bar.adjusted(2, 2, -2, -2), 4, 4);
    }
    // Centred vertically: at the fixed height of 30 the picture spans y 6 to 24.
    const QRectF picture(8, (height() - PictureSide) / 2.0, PictureSide, PictureSide);
    PaintPicture(painter, picture, ink);
    painter.setPen(ink);
    // The caption starts 8 px after the picture. Its width is the widget width minus
    // picture.right() (26) minus 12, and the same width is used for elision, so a 100 px button
    // elides the text to 62 px.
    painter.drawText(
        QRectF(picture.right() + 8, 0, width() - picture.right() - 12, height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, int(width() - picture.right() - 12)));
}

void NavButton::PaintPicture(QPainter &painter, const QRectF &box, const QColor &ink) const
{
    // Saving and restoring keeps the pen and brush changes made for the picture from reaching the
    // caption drawn next.
    painter.save();
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal s = box.width();
    const QPointF o = box.topLeft();
    switch (m_picture) {
    case CalendarPicture: {
        // Shapes are placed at fractions of the box side s, so they scale if PictureSide changes.
        // The calendar is a page with a filled 4 px header and a 2 by 3 grid of day squares.
        const QRectF page(o.x() + 1, o.y() + 2.5, s - 2, s - 3.5);
        painter.drawRoundedRect(page, 2, 2);
        painter.fillRect(QRectF(page.left(), page.top(), page.width(), 4), ink);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                painter.drawRect(
                    QRectF(page.left() + 3 + col * 4.5, page.top() + 7 + row * 4, 2.5, 2.5));
        }
        break;
    }
    case WeatherPicture: {
        const QPointF sun(o.x() + s * 0.36, o.y() + s * 0.38);
        painter.drawEllipse(sun, s * 0.2, s * 0.2);
        // Eight rays 45 degrees apart, each running from 0.29 s to 0.36 s out from the sun's
        // centre, just clear of its 0.2 s radius.
        for (int ray = 0; ray < 8; ++ray) {
            const qreal angle = ray * 3.14159265 / 4;
            const QPointF dir(std::cos(angle), std::sin(angle));
            painter.drawLine(sun + dir * s * 0.29, sun + dir * s * 0.36);
        }
        QPainterPath cloud;
        cloud.addEllipse(QPointF(o.x() + s * 0.55, o.y() + s * 0.7), s * 0.22, s * 0.18);
        cloud.addEllipse(QPointF(o.x() + s * 0.76, o.y() + s * 0.74), s * 0.18, s * 0.14);
        cloud.addRect(QRectF(o.x() + s * 0.4, o.y() + s * 0.74, s * 0.52, s * 0.14));
        painter.setBrush(ink);
        painter.setPen(Qt::NoPen);
        // The cloud is two ellipses and a rectangle that overlap. simplified() merges them into
        // one outline, so the default odd-even fill leaves no holes where they cross.
        painter.drawPath(cloud.simplified());
        break;
    }
    case RemindersPicture: {
        QPainterPath bell;
        bell.moveTo(o.x() + s * 0.18, o.y() + s * 0.76);
        bell.cubicTo(o.x() + s * 0.3, o.y() + s * 0.6, o.x() + s * 0.2, o.y() + s * 0.15,
                     o.x() + s * 0.5, o.y() + s * 0.15);
        bell.cubicTo(o.x() + s * 0.8, o.y() + s * 0.15, o.x() + s * 0.7, o.y() + s * 0.6,
                     o.x() + s * 0.82, o.y() + s * 0.76);
        bell.closeSubpath();
        painter.setBrush(ink);
        painter.drawPath(bell);
        // The pen is still the ink stroke here, so the clapper is outlined as well as filled and
        // the hanger line above is drawn in the same pen.
        painter.drawEllipse(QPointF(o.x() + s * 0.5, o.y() + s * 0.86), s * 0.08, s * 0.08);
        painter.drawLine(QPointF(o.x() + s * 0.5, o.y() + s * 0.04),
                         QPointF(o.x() + s * 0.5, o.y() + s * 0.15));
        break;
    }
    case TodoPicture:
        for (int line = 0; line < 3; ++line) {
            // Three rows at 0.2 s, 0.5 s and 0.8 s; each has a 5 px box centred on the row's y and
            // a line from x 9 to the box's right edge.
            const qreal y = o.y() + s * (0.2 + line * 0.3);
            painter.drawRect(QRectF(o.x() + 1, y - 2.5, 5, 5));
            painter.drawLine(QPointF(o.x() + 9, y), QPointF(o.x() + s, y));
        }
        // The two strokes draw a tick only in the first row's box.
        painter.drawLine(QPointF(o.x() + 1.5, o.y() + s * 0.2),
                         QPointF(o.x() + 3.5, o.y() + s * 0.2 + 2));
        painter.drawLine(QPointF(o.x() + 3.5, o.y() + s * 0.2 + 2),
                         QPointF(o.x() + 7.5, o.y() + s * 0.2 - 4));
        break;
    }
    painter.restore();
}

/*
 * Draws an analog clock face. Paint takes the largest centred square, paints a shaded disc with
 * twelve dots, and then draws the three hands from its centre. All geometry is static arithmetic
 * in a square of radius R whose origin is its top left. HandOffset turns an angle, measured
 * clockwise from twelve, into a right/up offset from sin and cos. EndFrom turns that offset into a
 * point by flipping y, since screen y grows downward. Paint translates the painter to the square's
 * corner, so disc and hands share those local coordinates.
 */
#include "analogface.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>

#include "app/clock.h"
#include "display/drawquality.h"
#include "display/picture.h"

namespace {

const QColor DiscLight(0xE2, 0xE2, 0xE2);
const QColor DiscDark(0x20, 0x20, 0x20);
const QColor DotColour(0x00, 0xFF, 0xFF);

// Up becomes smaller y: at R = 50 an offset of (0, 40) ends at (50, 10).
QPoint EndFrom(int radius, QPoint offset)
{
    return QPoint(radius + offset.x(), radius - offset.y());
}

} // namespace

QString AnalogFace::TimeText() const
{
    // Reads the clock's current UTC time on every call.
    return Clock::instance().nowUtc().time().toString(QStringLiteral("HH:mm:ss"));
}

QRect AnalogFace::FaceSquare(const QRect &client)
{
    // Example: a 300 × 200 client at (0, 0) gives side 200, left 50, top 0.
    const int side = std::min(client.width(), client.height());
    return QRect(client.left() + (client.width() - side) / 2,
                 client.top() + (client.height() - side) / 2, side, side);
}

QPoint AnalogFace::HandOffset(int length, double angle)
{
    // Angle 0 gives (0, length), straight up, and a quarter turn gives (length, 0); trunc rounds
    // toward zero on both signs.
    return QPoint(int(std::trunc(length * std::sin(angle))),
                  int(std::trunc(length * std::cos(angle))));
}

double AnalogFace::HourAngle(int hour, int minute)
{
    // Each hour is a twelfth of a turn, and the minutes add their fraction of it; hour % 12 folds
    // 13 to 23 onto the dial, so 15:30 gives 3.5 × Pi / 6.
    return (minute / 60.0 + hour % 12) * Pi / 6;
}

QPoint AnalogFace::HourDot(int hour, int radius)
{
    // The hour hand's reach for a radius a fifth larger: the dots sit just inside the rim.
    const int reach = radius + int(std::trunc(0.2 * radius));
    // At radius 50 the reach is 60, and the dot's distance from the centre is trunc(0.75 × 60) =
    // 45.
    const QPoint offset = HandOffset(int(std::trunc(0.75 * reach)), HourAngle(hour, 0));
    // The -1 on each axis centres the 2 × 2 dot on the computed point.
    return QPoint(radius + offset.x() - 1, radius - 1 + offset.y());
}

QPoint AnalogFace::HourHandEnd(const QTime &time, int radius)
{
    return EndFrom(
        radius, HandOffset(int(std::trunc(0.75 * radius)), HourAngle(time.hour(), time.minute())));
}

QPoint AnalogFace::MinuteHandEnd(const QTime &time, int radius)
{
    // Each minute is Pi / 30, a sixtieth of a turn, so 15 minutes point right; the second hand
    // below uses the same step, with length R - 4.
    return EndFrom(radius, HandOffset(int(std::trunc(0.9 * radius)), time.minute() * Pi / 30));
}

QPoint AnalogFace::SecondHandEnd(const QTime &time, int radius)
{
    return EndFrom(radius, HandOffset(radius - 4, time.second() * Pi / 30));
}

void AnalogFace::Paint(QPainter &painter, const QRect &client, int) const
{
    // With a background source set whose IsNull() is true, nothing is drawn.
    if (m_background && m_background->IsNull())
        return;
    const QRect square = FaceSquare(client);
    // Below 2 pixels the disc rectangle, which is inset by 1 on each side, would be empty.
    if (square.width() < 2)
        return;
    // save and restore undo the translations and render hints for the caller's painter.
    painter.save();
    const bool smooth = DrawQuality::IsHigh();
    DrawQuality::Apply(painter, smooth);
    painter.translate(square.topLeft());
    PaintDisc(painter, square.width());
    // Anti-aliased lines through pixel centres, as the unsmoothed ones run.
    if (smooth)
        painter.translate(0.5, 0.5);
    PaintHands(painter, square.width() / 2);
    painter.restore();
}

void AnalogFace::PaintDisc(QPainter &painter, int side) const
{
    const QRectF disc(1, 1, side - 2, side - 2);
    QLinearGradient shade(disc.topLeft(), disc.bottomRight());
    shade.setColorAt(0, DiscLight);
    shade.setColorAt(1, DiscDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    const int radius = side / 2;
    // Reads the antialiasing hint the painter now carries, and picks smooth round dots or plain
    // filled squares from it.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setBrush(DotColour);
    for (int hour = 1; hour <= 12; ++hour) {
        const QRect dot(HourDot(hour, radius), QSize(2, 2));
        if (smooth)
            painter.drawEllipse(QRectF(dot));
        else
            painter.fillRect(dot, DotColour);
    }
}

// The hour hand is drawn last, 2 pixels wide with round caps, so it lies over the thinner second
// and minute hands.
void AnalogFace::PaintHands(QPainter &painter, int radius) const
{
    const QPoint centre(radius, radius);
    const QTime &shown = time();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(centre, SecondHandEnd(shown, radius));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(centre, MinuteHandEnd(shown, radius));
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, HourHandEnd(shown, radius));
}

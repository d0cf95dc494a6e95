#pragma once

#include <QPoint>
#include <QRect>

#include "display/clockface.h"

// A shaded disc with twelve hour dots and hour, minute and second hands, in the largest square
// centred in the control. Disc, dots and hands follow the Graphics/Quality switch.
class AnalogFace : public ClockFace
{
public:
    // π as the clock has always taken it.
    static constexpr double Pi = 3.142;

    // "hh:mm:ss" of the current UTC time.
    QString TimeText() const override;
    void Paint(QPainter &painter, const QRect &client, int parentWidth) const override;
    void SetBackgroundSource(const Picture *holder) override { m_background = holder; }

    // The square of side min(width, height) centred in the client rectangle.
    static QRect FaceSquare(const QRect &client);
    // (trunc(length × sin(angle)), trunc(length × cos(angle))): right and up from the centre.
    static QPoint HandOffset(int length, double angle);
    // The hour hand's angle for an hour and minute.
    static double HourAngle(int hour, int minute);
    // The top left of hour h's 2 × 2 dot, in the square of radius R.
    static QPoint HourDot(int hour, int radius);
    // Where each hand ends, in the square of radius R (the centre is (R, R)).
    static QPoint HourHandEnd(const QTime &time, int radius);
    static QPoint MinuteHandEnd(const QTime &time, int radius);
    static QPoint SecondHandEnd(const QTime &time, int radius);

private:
    void PaintDisc(QPainter &painter, int side) const;
    void PaintHands(QPainter &painter, int radius) const;

    const Picture *m_background = nullptr;
};

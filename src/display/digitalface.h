#pragma once

#include <QList>
#include <QPolygon>
#include <QRect>

#include "display/clockface.h"

// Four seven-segment digits and a colon in the theme's two clock colours: lit segments in the
// on colour, unlit ones in the off colour (none draws no unlit segments). The 12-hour display
// leaves a leading zero blank and shows "A" and "P" beside the hour, the current one lit.
class DigitalFace : public ClockFace
{
public:
    // Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper
    // left), g (middle).
    static constexpr int SegmentCount = 7;
    // The digits drawn use the top of the control; this much of its bottom stays free.
    static constexpr int BottomMargin = 50;

    // One segment as painted.
    struct Segment
    {
        int position = 0; // in the text "hh:mm"
        int segment = 0;  // 0 for a ... 6 for g
        bool lit = false;
        QPolygon polygon;
    };
    // Everything a paint draws, in drawing order.
    struct Layout
    {
        QString text;
        QList<Segment> segments;
        QList<QRect> colonDots;
        // The box of the "A" and "P" letters; empty in the 24-hour display.
        QRect letterBox;
        bool afternoon = false;
    };

    // "hh:mm" of the current local time.
    QString TimeText() const override;
    void Paint(QPainter &painter, const QRect &client, int parentWidth) const override;

    // The shown text: the 24-hour hour, or the 12-hour one with 0 as 12, and the minute.
    QString Text() const;
    Layout MakeLayout(const QRect &client, int parentWidth) const;

    // Bit s set when segment s is lit for the digit (0 to 9); 0 for any other character.
    static int SegmentBits(QChar digit);
    // The segment's outline in the digit cell (left, top, right, bottom).
    static QPolygon SegmentPolygon(int segment, int left, int top, int right, int bottom);

private:
    void AddDigit(Layout &layout, int position, QChar digit, const QRect &cell) const;
};

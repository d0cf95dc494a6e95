/*
 * Lays out and paints a seven-segment clock. Text gives the "hh:mm" string, and MakeLayout walks
 * it one cell at a time: digits become segment polygons through AddDigit, SegmentBits and
 * SegmentPolygon, and the colon becomes two small dots. Paint then fills the result. The layout is
 * rebuilt from the face's time and hour setting on every paint, so nothing is kept between calls.
 * In the 12-hour display Paint also draws "A" and "P" in the left part of the first digit's cell,
 * where only segments b and c of the hour's tens digit appear, and lights the letter that matches
 * the hour.
 */
#include "digitalface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFont>
#include <QPainter>

#include "app/clock.h"
#include "display/shapes.h"

namespace {

// a b c d e f g for 0 to 9.
constexpr std::array<int, 10> DigitSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// The 12-hour tens digit is only ever blank or 1, so these are the only unlit segments drawn for
// it.
constexpr int SegmentB = 1;
constexpr int SegmentC = 2;
// Pixels between digit cells. The colon's cell takes 0.8 of a digit width instead and has no gap
// after it.
constexpr int DigitGap = 5;

int Trunc(double value)
{
    return int(std::trunc(value));
}

} // namespace

// Reads the shared clock instead of the face's time(), which Text and the layout use.
QString DigitalFace::TimeText() const
{
    return Clock::instance().nowLocal().time().toString(QStringLiteral("HH:mm"));
}

QString DigitalFace::Text() const
{
    int hour = time().hour();
    // In the 12-hour display 0 becomes 12, 13 becomes 1 and 12 stays 12.
    if (!use24Hour()) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    // Always five characters with leading zeros, so positions 0 and 1 are the hour, 2 is the colon
    // and 3 and 4 are the minute.
    return QString::asprintf("%02d:%02d", hour, time().minute());
}

int DigitalFace::SegmentBits(QChar digit)
{
    // digitValue gives -1 for a non-digit, and the range test keeps the index inside the table.
    const int value = digit.digitValue();
    return value >= 0 && value <= 9 ? DigitSegments[size_t(value)] : 0;
}

QPolygon DigitalFace::SegmentPolygon(int segment, int l, int t, int r, int b)
{
    // m is the vertical middle. The side segments stop a pixel short of it, and g spans from m - 1
    // to m + 1. Each bar is about two pixels thick, with bevelled ends so that neighbouring
    // segments do not overlap.
    const int m = t + (b - t) / 2;
    switch (segment) {
    case 0:
        return QPolygon(
            {QPoint(l + 1, t), QPoint(r - 1, t), QPoint(r - 3, t + 2), QPoint(l + 3, t + 2)});
    case 1:
        return QPolygon(
            {QPoint(r, t + 1), QPoint(r, m - 1), QPoint(r - 2, m - 3), QPoint(r - 2, t + 3)});
    case 2:
        return QPolygon(
            {QPoint(r, m + 1), QPoint(r, b - 1), QPoint(r - 2, b - 3), QPoint(r - 2, m + 3)});
    case 3:
        return QPolygon(
            {QPoint(l + 3, b - 2), QPoint(r - 3, b - 2), QPoint(r - 1, b), QPoint(l + 1, b)});
    case 4:
        return QPolygon(
            {QPoint(l, m + 1), QPoint(l, b - 1), QPoint(l + 2, b - 3), QPoint(l + 2, m + 3)});
    case 5:
        return QPolygon(
            {QPoint(l, t + 1), QPoint(l, m - 1), QPoint(l + 2, m - 3), QPoint(l + 2, t + 3)});
    case 6:
        return QPolygon({QPoint(l + 1, m), QPoint(l + 2, m - 1), QPoint(r - 2, m - 1),
                         QPoint(r - 1, m), QPoint(r - 2, m + 1), QPoint(l + 2, m + 1)});
    default:
        return QPolygon();
    }
}

DigitalFace::Layout DigitalFace::MakeLayout(const QRect &client, int parentWidth) const
{
    Layout layout;
    layout.text = Text();
    layout.afternoon = time().hour() >= 12;

    // Right and bottom are one past the area, as the segment outlines count them.
    int left = client.left();
    const int top = client.top();
    int right = client.left() + client.width();
    if (parentWidth < client.width())
        right = parentWidth - 5;
    const int bottom = client.top() + client.height() - BottomMargin;
    const int height = bottom - top;
    // A client no taller than BottomMargin gives a layout with only text and afternoon set, so
    // Paint draws nothing.
    if (height <= 0)
        return layout;
    // A digit cell is three quarters as wide as it is tall. For example, a height of 100 gives a
    // width of 75.
    const int width = Trunc(0.75 * height);
    // Four digits, three gaps and the colon, centred.
    left += ((right - left) - Trunc(4 * width + 3 * DigitGap + 0.8 * width)) / 2;

    // With a width of 75 the row takes 4*75 + 3*5 + 60 = 375 pixels, so in a 500-pixel area left
    // moves in by 62 before the first cell.
    QRect cell(QPoint(left, top), QPoint(left + width, bottom));
    for (int position = 0; position < layout.text.size(); ++position) {
        const QChar c = layout.text.at(position);
        // The letter box is 5 pixels narrower than a digit and reaches one pixel above and three
        // pixels below the first cell.
        if (!use24Hour() && position == 0)
            layout.letterBox = QRect(QPoint(cell.left(), cell.top() - 1),
                                     QPoint(cell.left() + width - 5, cell.bottom() + 3));
        if (c == u':') {
            const int boxWidth = width - Trunc(width * 0.5714285714285714);
            const int boxHeight = cell.bottom() - cell.top();
            const int x = cell.left() + boxWidth / 2 - 1;
            const int middle = cell.top() + boxHeight / 2;
            // Two 3x3 dots placed a third of the cell height above and below its middle.
            for (int y : {middle - boxHeight / 3, middle + boxHeight / 3})
                layout.colonDots.append(QRect(x, y, 3, 3));
            // The colon advances by 0.8 of a digit width with no DigitGap, matching the width used
            // for centring.
            cell.translate(Trunc(0.8 * width), 0);
            continue;
        }
        AddDigit(layout, position, c, cell);
        cell.translate(width + DigitGap, 0);
    }
    return layout;
}

void DigitalFace::AddDigit(Layout &layout, int position, QChar digit, const QRect &cell) const
{
    // A leading zero is a blank digit; in the 12-hour display its unlit "1" hints at 10 to 12.
    const bool blank = position == 0 && digit == u'0';
    // A blank leading zero has no lit segments. In the 24-hour display all seven segments are
    // still added unlit.
    const int bits = blank ? 0 : SegmentBits(digit);
    const bool twelveHourTens = position == 0 && !use24Hour();
    for (int segment = 0; segment < SegmentCount; ++segment) {
        const bool lit = (bits >> segment) & 1;
        // Unlit segments are kept so that Paint can draw them in the off colour. Only the 12-hour
        // tens digit drops everything except b and c, so hour 9 shows b and c unlit.
        if (!lit && twelveHourTens && segment != SegmentB && segment != SegmentC)
            continue;
        layout.segments.append(
            {position, segment, lit,
             SegmentPolygon(segment, cell.left(), cell.top(), cell.right(), cell.bottom())});
    }
}

void DigitalFace::Paint(QPainter &painter, const QRect &client, int parentWidth) const
{
    const Layout layout = MakeLayout(client, parentWidth);
    for (const Segment &segment : layout.segments)
        Shapes::FillPolygon(painter, segment.polygon, segment.lit ? onColour() : offColour());
    for (const QRect &dot : layout.colonDots)
        Shapes::FillRect(painter, dot, onColour());
    // The 24-hour display has an empty letter box and stops here.
    if (layout.letterBox.isEmpty())
        return;
    // save and restore keep the font and pen changes below from reaching later painting.
    painter.save();
    QFont font(QStringLiteral("FixedSys"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    // Half the box height, kept between 7 and 15 pixels. For example, a box 53 high gives 26,
    // which is clamped to 15.
    font.setPixelSize(std::max(7, std::min(15, layout.letterBox.height() / 2)));
    painter.setFont(font);
    // The current half of the day gets the on colour and the other letter the off colour. A letter
    // whose colour is NoColour is not drawn.
    const Colour morning = layout.afternoon ? offColour() : onColour();
    const Colour afternoon = layout.afternoon ? onColour() : offColour();
    if (morning != NoColour) {
        painter.setPen(ToQColor(morning));
        painter.drawText(layout.letterBox, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("A"));
    }
    if (afternoon != NoColour) {
        painter.setPen(ToQColor(afternoon));
        painter.drawText(layout.letterBox, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("P"));
    }
    painter.restore();
}

/*
 * Paints the occasion event icons, one function per picture, each drawing on a QPainter in a 16 by
 * 16 unit square, and OccasionIcons gathers them under headings. The helpers Fill, Solid and Line
 * set pen and brush (Line also draws a stroke), and that state stays on the painter. So each shape
 * is drawn with whatever style the last helper left. Painters that translate or rotate wrap that
 * work in save and restore. Painters that clip switch clipping off again, so later shapes are
 * neither turned nor cut off.
 */
#include "occasionicons.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "iconpens.h"

namespace {

// Same colour as Outline's default, so Fill without an explicit line colour gives the usual dark
// edge.
const QColor Ink(40, 40, 40);

// Sets an outlined, filled style: a round-jointed pen of the given colour and width plus a solid
// brush, kept for every later draw until changed.
void Fill(QPainter &p, const QColor &fill, const QColor &line = Ink, qreal width = 0.6)
{
    p.setPen(Outline(line, width));
    p.setBrush(fill);
}

// Removes the pen so the next shapes show only their fill colour, with no edge.
void Solid(QPainter &p, const QColor &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
}

// Draws one stroke and leaves its pen on the painter; the brush is untouched, so a following fill
// keeps the earlier brush.
void Line(QPainter &p, const QColor &colour, qreal width, QPointF from, QPointF to)
{
    p.setPen(Outline(colour, width));
    p.drawLine(from, to);
}

// --- Birthdays

void Cake(QPainter &p)
{
    // Later shapes paint over earlier ones, so the order body, icing, plate, candles decides what
    // shows.
    Fill(p, QColor(250, 230, 200), QColor(120, 80, 50));
    p.drawRoundedRect(QRectF(2, 8, 12, 6.5), 1, 1);
    Solid(p, QColor(240, 120, 160));
    QPainterPath icing;
    icing.moveTo(2, 8.5);
    // Four scallops 3 units wide span x 2 to 14; scallop i bends through (3.5 + 3i, 11.5), so i =
    // 0 dips between x 2 and 5.
    for (int i = 0; i < 4; ++i)
        icing.quadTo(2 + i * 3 + 1.5, 11.5, 2 + (i + 1) * 3, 8.5);
    // Returning along y 8, the top of the cake body, closes the icing shape.
    icing.lineTo(14, 8);
    icing.lineTo(2, 8);
    p.drawPath(icing);
    Fill(p, QColor(200, 200, 210), QColor(110, 110, 120), 0.4);
    p.drawEllipse(QPointF(8, 14.8), 7.2, 0.9);
    // Three candles; the one at x 8 is blue and the outer two yellow, each with a flame centred
    // one unit above its top at y 4.2.
    for (const qreal x : {5.0, 8.0, 11.0}) {
        // Fill is called on every pass because the flame's Solid removed the pen set for the
        // previous candle.
        Fill(p, x == 8.0 ? QColor(90, 160, 230) : QColor(250, 220, 80), QColor(80, 80, 80), 0.3);
        p.drawRect(QRectF(x - 0.6, 4.2, 1.2, 3.8));
        Solid(p, QColor(250, 150, 30));
        p.drawEllipse(QPointF(x, 3.2), 0.7, 1.1);
    }
}

void Balloons(QPainter &p)
{
    // Strings go first so the balloons cover their upper ends; all three meet at (8, 15.5).
    Line(p, QColor(90, 90, 90), 0.4, QPointF(5, 9.5), QPointF(8, 15.5));
    Line(p, QColor(90, 90, 90), 0.4, QPointF(11, 8.5), QPointF(8, 15.5));
    Line(p, QColor(90, 90, 90), 0.4, QPointF(8, 7.5), QPointF(8, 15.5));
    // The yellow balloon is listed last, so it is painted over the two it overlaps.
    const struct
    {
        QPointF at;
        QColor colour;
    } balloons[] = {{{5, 6}, QColor(230, 60, 70)},
                    {{11, 5}, QColor(60, 140, 230)},
                    {{8, 4}, QColor(250, 200, 40)}};
    for (const auto &b : balloons) {
        // Outline is the balloon colour made darker by factor 170; each balloon then gets a
        // translucent highlight up and left of its centre.
        Fill(p, b.colour, b.colour.darker(170), 0.4);
        p.drawEllipse(b.at, 2.8, 3.4);
        Solid(p, QColor(255, 255, 255, 160));
        p.drawEllipse(b.at + QPointF(-1, -1.3), 0.6, 0.9);
    }
}

void Gift(QPainter &p)
{
    // Box and lid share one style; the lid is wider, x 1.5 to 14.5, and overlaps the box top
    // between y 7 and 7.5.
    Fill(p, QColor(60, 130, 210), QColor(20, 50, 110));
    p.drawRect(QRectF(2.5, 7, 11, 8));
    p.drawRect(QRectF(1.5, 5, 13, 2.5));
    // The ribbon has no outline and crosses lid and box; the bow loops come last and rest on the
    // lid top at y 5.
    Solid(p, QColor(240, 60, 70));
    p.drawRect(QRectF(7, 5, 2, 10));
    Fill(p, QColor(240, 60, 70), QColor(150, 20, 30), 0.4);
    p.drawEllipse(QRectF(4, 2, 4, 3));
    p.drawEllipse(QRectF(8, 2, 4, 3));
}

void PartyHat(QPainter &p)
{
    // The cone is kept as a polygon so it can also serve as the clip path for the dots.
    QPolygonF cone({QPointF(8, 1.5), QPointF(13.5, 14), QPointF(2.5, 14)});
    Fill(p, QColor(150, 80, 200), QColor(70, 30, 100));
    p.drawPolygon(cone);
    QPainterPath clip;
    clip.addPolygon(cone);
    // Clipping keeps the dots inside the hat; dot i alternates between x 5 and 10 and drops 2.2
    // each time, so i = 3 is at (10, 12.6).
    p.setClipPath(clip);
    Solid(p, QColor(250, 210, 50));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(5 + (i % 2) * 5, 6 + i * 2.2), 1, 1);
    // Clipping must be off before the pompom and brim, which reach outside the cone.
    p.setClipping(false);
    Solid(p, QColor(250, 120, 160));
    p.drawEllipse(QPointF(8, 1.5), 1.4, 1.4);
    Fill(p, QColor(250, 210, 50), QColor(150, 110, 20), 0.4);
    p.drawRoundedRect(QRectF(2, 13.2, 12, 1.8), 0.8, 0.8);
}

void Cupcake(QPainter &p)
{
    Fill(p, QColor(230, 160, 90), QColor(130, 80, 30));
    // The wrapper narrows from 9 units wide at y 9 to 6 units at y 15, with two pleat lines.
    p.drawPolygon(QPolygonF({QPointF(3.5, 9), QPointF(12.5, 9), QPointF(11, 15), QPointF(5, 15)}));
    Line(p, QColor(150, 90, 40), 0.4, QPointF(6.5, 9.5), QPointF(7, 14.5));
    Line(p, QColor(150, 90, 40), 0.4, QPointF(9.5, 9.5), QPointF(9, 14.5));
    Fill(p, QColor(250, 200, 220), QColor(190, 100, 140), 0.5);
    // Three curves form the cream, peaking near y 3.6; closeSubpath runs straight back along the
    // base to (2.8, 9.5).
    QPainterPath cream;
    cream.moveTo(2.8, 9.5);
    cream.cubicTo(2, 6, 5, 6.5, 5.5, 5.5);
    cream.cubicTo(6, 3, 10, 3, 10.5, 5.5);
    cream.cubicTo(11, 6.5, 14, 6, 13.2, 9.5);
    cream.closeSubpath();
    p.drawPath(cream);
    Fill(p, QColor(220, 30, 50), QColor(120, 10, 20), 0.4);
    p.drawEllipse(QPointF(8, 3.2), 1.4, 1.4);
}

// --- Anniversaries

void Rings(QPainter &p)
{
    // Each ring is stroked twice on the same ellipse, 2.4 wide dark then 1.4 wide light, leaving a
    // 0.5 unit dark rim each side.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 90, 20), 2.4));
    p.drawEllipse(QPointF(6, 9.5), 3.8, 3.8);
    p.drawEllipse(QPointF(10.5, 9.5), 3.8, 3.8);
    // Both dark strokes come before both light ones, so no dark rim crosses a light band; silver
    // lies on top where they meet.
    p.setPen(QPen(QColor(240, 200, 70), 1.4));
    p.drawEllipse(QPointF(6, 9.5), 3.8, 3.8);
    p.setPen(QPen(QColor(220, 220, 230), 1.4));
    p.drawEllipse(QPointF(10.5, 9.5), 3.8, 3.8);
    // The gem's lowest point (10.5, 7) overlaps the right ring's top at y 5.7.
    Fill(p, QColor(200, 240, 255), QColor(60, 120, 160), 0.4);
    p.drawPolygon(QPolygonF({QPointF(9.2, 4.2), QPointF(11.8, 4.2), QPointF(12.6, 5.2),
                             QPointF(10.5, 7), QPointF(8.4, 5.2)}));
}

void Hearts(QPainter &p)
{
    // Heart around at: from the bottom point size*0.9 below, up the left lobe to a dip size*0.35
    // above, then down the right lobe; for size 5 that is 4.5 below and 1.75 above.
    auto heart = [&p](QPointF at, qreal size, const QColor &colour) {
        QPainterPath path;
        path.moveTo(at.x(), at.y() + size * 0.9);
        path.cubicTo(at.x() - size * 1.3, at.y() + size * 0.1, at.x() - size * 0.9,
                     at.y() - size * 0.9, at.x(), at.y() - size * 0.35);
        path.cubicTo(at.x() + size * 0.9, at.y() - size * 0.9, at.x() + size * 1.3,
                     at.y() + size * 0.1, at.x(), at.y() + size * 0.9);
        // The outline is derived from the fill, darker by factor 180, so each heart needs only one
        // colour.
        Fill(p, colour, colour.darker(180), 0.5);
        p.drawPath(path);
    };
    // The small pink heart comes first so the larger red one overlaps it.
    heart(QPointF(5.5, 6.5), 4.5, QColor(240, 120, 150));
    heart(QPointF(10.5, 9.5), 5, QColor(220, 30, 60));
}

void Rose(QPainter &p)
{
    // Stem and leaves first; the bloom, reaching down to y 9.5, covers the stem top at y 8.
    Line(p, QColor(40, 110, 40), 1.0, QPointF(8, 8), QPointF(7.5, 15.5));
    Fill(p, QColor(70, 160, 60), QColor(30, 90, 30), 0.4);
    p.drawEllipse(QRectF(3.5, 10.5, 4, 2));
    p.drawEllipse(QRectF(8, 12, 4, 2));
    Fill(p, QColor(210, 30, 60), QColor(110, 10, 30), 0.5);
    p.drawEllipse(QPointF(8, 5.5), 4, 4);
    // Petal arcs; Qt arc angles are in sixteenths of a degree, so 30 * 16 starts at 30° and 240 *
    // 16 sweeps 240° anticlockwise.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(120, 10, 30), 0.5));
    p.drawArc(QRectF(5.5, 3, 5, 5), 30 * 16, 240 * 16);
    p.drawArc(QRectF(6.8, 4.3, 2.6, 2.6), 200 * 16, 250 * 16);
}

void Toast(QPainter &p)
{
    // Two glasses raised towards each other.
    for (const int side : {-1, 1}) {
        // Side -1 puts a glass at x 4.8 turned 14° clockwise, side 1 one at x 11.2 turned 14°
        // anticlockwise, so both rims lean inward.
        p.save();
        p.translate(8 + side * 3.2, 8);
        p.rotate(side * -14);
        // Alpha 230 lets a little of the other glass show where they overlap.
        Fill(p, QColor(250, 230, 140, 230), QColor(110, 90, 40), 0.5);
        // Local coordinates: rim at y -6, base at the origin where the stem starts; restore undoes
        // this glass's translate and rotate.
        QPainterPath bowl;
        bowl.moveTo(-2.3, -6);
        bowl.lineTo(2.3, -6);
        bowl.cubicTo(2.3, -1.5, 1, 0, 0, 0);
        bowl.cubicTo(-1, 0, -2.3, -1.5, -2.3, -6);
        p.drawPath(bowl);
        Line(p, QColor(110, 90, 40), 0.6, QPointF(0, 0), QPointF(0, 5.5));
        Line(p, QColor(110, 90, 40), 0.7, QPointF(-2, 5.8), QPointF(2, 5.8));
        p.restore();
    }
    // Drawn after restore, so the four-pointed sparkle (radii 1.8 and 0.7) stays upright between
    // the glasses.
    Solid(p, QColor(250, 200, 50));
    p.drawPolygon(StarPolygon(QPointF(8, 2), 1.8, 0.7, 4));
}

void Diamond(QPainter &p)
{
    // A flat top from x 4 to 12, the widest row at y 6.5 spanning x 1 to 15, and the point at (8,
    // 14.5).
    const QPolygonF stone(
        {QPointF(4, 3), QPointF(12, 3), QPointF(15, 6.5), QPointF(8, 14.5), QPointF(1, 6.5)});
    Fill(p, QColor(170, 225, 250), QColor(40, 100, 150), 0.6);
    p.drawPolygon(stone);
    // Facet lines use a thinner, lighter pen; the brush from Fill stays but lines are not filled.
    p.setPen(Outline(QColor(60, 130, 180), 0.4));
    p.drawLine(QPointF(1, 6.5), QPointF(15, 6.5));
    p.drawLine(QPointF(5.5, 6.5), QPointF(8, 14.5));
    p.drawLine(QPointF(10.5, 6.5), QPointF(8, 14.5));
    p.drawLine(QPointF(4, 3), QPointF(5.5, 6.5));
    p.drawLine(QPointF(12, 3), QPointF(10.5, 6.5));
    p.drawLine(QPointF(8, 3), QPointF(5.5, 6.5));
    p.drawLine(QPointF(8, 3), QPointF(10.5, 6.5));
    // Translucent white triangle in the upper left facet as a highlight.
    Solid(p, QColor(255, 255, 255, 200));
    p.drawPolygon(QPolygonF({QPointF(4.3, 3.6), QPointF(7, 3.6), QPointF(5.3, 6)}));
}

// --- Travel

void Plane(QPainter &p)
{
    // Drawn nose up along local -y and rotated -45° about the centre, which turns the nose towards
    // the upper left.
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    Fill(p, QColor(235, 240, 248), QColor(50, 70, 100), 0.5);
    p.drawRoundedRect(QRectF(-1.3, -7.5, 2.6, 15), 1.3, 1.3);
    // Wings cross the fuselage near its middle; the tail plane spans local y 5 to 7.6 at the rear.
    p.drawPolygon(QPolygonF({QPointF(-1, -1.5), QPointF(-7, 2), QPointF(-7, 3.2), QPointF(-1, 1.8),
                             QPointF(1, 1.8), QPointF(7, 3.2), QPointF(7, 2), QPointF(1, -1.5)}));
    p.drawPolygon(QPolygonF({QPointF(-0.8, 5), QPointF(-3.5, 7), QPointF(-3.5, 7.6),
                             QPointF(3.5, 7.6), QPointF(3.5, 7), QPointF(0.8, 5)}));
    // Cockpit window near the nose at local y -5.5.
    Solid(p, QColor(60, 120, 200));
    p.drawEllipse(QPointF(0, -5.5), 0.8, 1.2);
    p.restore();
}

void Suitcase(QPainter &p)
{
    // The handle is an unfilled outline drawn first, so the case, starting at y 4.5, hides its
    // lower part.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(70, 40, 20), 1.0));
    p.drawRoundedRect(QRectF(5.5, 2, 5, 3.5), 1, 1);
    Fill(p, QColor(190, 110, 50), QColor(90, 50, 20));
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 10), 1.5, 1.5);
    // Two straps and a catch, all without outline.
    Solid(p, QColor(120, 70, 30));
    p.drawRect(QRectF(4.2, 4.5, 1.3, 10));
    p.drawRect(QRectF(10.5, 4.5, 1.3, 10));
    Solid(p, QColor(240, 200, 60));
    p.drawRect(QRectF(7.2, 8, 1.6, 1.6));
}

void Car(QPainter &p)
{
    Fill(p, QColor(220, 50, 50), QColor(110, 20, 20));
    // The body runs from the lower left over the roof at y 3.5 to the front and closes along y
    // 11.5; quad curves round the corners.
    QPainterPath body;
    body.moveTo(1, 11.5);
    body.lineTo(1, 8.5);
    body.quadTo(1.2, 7.5, 3, 7.2);
    body.lineTo(4.5, 4.2);
    body.quadTo(5, 3.5, 6, 3.5);
    body.lineTo(10.5, 3.5);
    body.quadTo(11.5, 3.5, 12, 4.3);
    body.lineTo(13.5, 7.2);
    body.quadTo(15, 7.5, 15, 8.8);
    body.lineTo(15, 11.5);
    body.closeSubpath();
    p.drawPath(body);
    // Windows sit inside the cabin outline; wheels come after and overlap the body's bottom edge.
    Solid(p, QColor(190, 225, 250));
    p.drawPolygon(
        QPolygonF({QPointF(5.2, 7), QPointF(6.2, 4.6), QPointF(7.8, 4.6), QPointF(7.8, 7)}));
    p.drawPolygon(
        QPolygonF({QPointF(8.7, 7), QPointF(8.7, 4.6), QPointF(10.6, 4.6), QPointF(11.8, 7)}));
    Fill(p, QColor(40, 40, 40), QColor(10, 10, 10), 0.4);
    p.drawEllipse(QPointF(4.5, 11.8), 2, 2);
    p.drawEllipse(QPointF(11.5, 11.8), 2, 2);
    Solid(p, QColor(190, 190, 190));
    p.drawEllipse(QPointF(4.5, 11.8), 0.8, 0.8);
    p.drawEllipse(QPointF(11.5, 11.8), 0.8, 0.8);
    // Light on the right-hand end of the body.
    Solid(p, QColor(250, 230, 120));
    p.drawRect(QRectF(13.8, 8.3, 1, 1));
}

void Train(QPainter &p)
{
    Fill(p, QColor(40, 110, 180), QColor(20, 50, 90));
    p.drawRoundedRect(QRectF(3, 1.5, 10, 11.5), 2.5, 2.5);
    Solid(p, QColor(200, 230, 250));
    p.drawRoundedRect(QRectF(4.3, 3, 7.4, 4), 0.8, 0.8);
    Solid(p, QColor(250, 230, 120));
    p.drawEllipse(QPointF(5.5, 10.5), 0.9, 0.9);
    p.drawEllipse(QPointF(10.5, 10.5), 0.9, 0.9);
    // Two lines spreading outward below the body, joined by one crossing line at y 14.5.
    Line(p, QColor(60, 60, 60), 0.8, QPointF(5, 13), QPointF(3, 15.5));
    Line(p, QColor(60, 60, 60), 0.8, QPointF(11, 13), QPointF(13, 15.5));
    Line(p, QColor(60, 60, 60), 0.6, QPointF(4.2, 14.5), QPointF(11.8, 14.5));
}

void Ship(QPainter &p)
{
    // Funnel, cabin and hull stack without gaps: funnel y 2 to 5, cabin 5 to 8.5, hull 8.5 to
    // 12.5.
    Fill(p, QColor(240, 240, 240), QColor(60, 60, 70), 0.5);
    p.drawRect(QRectF(5, 5, 6, 3.5));
    Fill(p, QColor(220, 60, 50), QColor(110, 20, 20), 0.5);
    p.drawRect(QRectF(8.5, 2, 2, 3));
    Fill(p, QColor(30, 50, 100), QColor(10, 20, 50));
    p.drawPolygon(
        QPolygonF({QPointF(1, 8.5), QPointF(15, 8.5), QPointF(12.5, 12.5), QPointF(3, 12.5)}));
    Solid(p, QColor(180, 220, 250));
    // Three portholes 1.8 apart, at x 6.2, 8 and 9.8.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(6.2 + i * 1.8, 6.7), 0.5, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(40, 120, 200), 0.8));
    // Five 3 unit quad segments from x 0.5 to 15.5; controls alternate between y 12.8 and 15.6, so
    // the line swings up then down.
    QPainterPath wave;
    wave.moveTo(0.5, 14.2);
    for (int i = 0; i < 5; ++i)
        wave.quadTo(0.5 + i * 3 + 1.5, 12.8 + (i % 2) * 2.8, 0.5 + (i + 1) * 3, 14.2);
    p.drawPath(wave);
}

void Palm(QPainter &p)
{
    // The sand ellipse spans y 12.5 to 17.5, so its lower part extends past the bottom of the 16
    // unit square.
    Solid(p, QColor(240, 210, 140));
    p.drawEllipse(QRectF(0.5, 12.5, 15, 5));
    Fill(p, QColor(150, 100, 50), QColor(80, 50, 20), 0.4);
    // A curved band from the sand up to the crown near (10.2, 5.5), where the leaves are anchored.
    QPainterPath trunk;
    trunk.moveTo(7, 14);
    trunk.quadTo(7.5, 9, 9.8, 5.5);
    trunk.lineTo(10.8, 6);
    trunk.quadTo(9, 9.5, 8.8, 14);
    trunk.closeSubpath();
    p.drawPath(trunk);
    Fill(p, QColor(60, 160, 60), QColor(20, 80, 20), 0.4);
    // One leaf shape drawn in local coordinates and rotated about the crown; -160° to 10° spreads
    // five leaves from left through up to right.
    for (const qreal angle : {-160.0, -120.0, -70.0, -30.0, 10.0}) {
        p.save();
        p.translate(10.2, 5.5);
        p.rotate(angle);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        // Tip at (5.8, 0.6); the upper curve bulges to y -1.8 while the return curve hugs the
        // axis, giving a thin blade.
        leaf.quadTo(3, -1.8, 5.8, 0.6);
        leaf.quadTo(3, 0.4, 0, 0);
        p.drawPath(leaf);
        p.restore();
    }
}

void Tent(QPainter &p)
{
    // Tent, dark doorway triangle inside it, pole tip above the apex, green ground line under the
    // base.
    Fill(p, QColor(240, 140, 40), QColor(120, 60, 10));
    p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(15, 14), QPointF(1, 14)}));
    Solid(p, QColor(90, 45, 10));
    p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(10.5, 14), QPointF(5.5, 14)}));
    Line(p, QColor(90, 70, 50), 0.7, QPointF(8, 2.5), QPointF(8, 0.8));
    Line(p, QColor(60, 130, 60), 0.8, QPointF(0.5, 14.5), QPointF(15.5, 14.5));
}

void Camera(QPainter &p)
{
    // The viewfinder hump, drawn second, overlaps the body's top at y 4.5 and its outline shows
    // across it.
    Fill(p, QColor(70, 70, 80), QColor(20, 20, 25));
    p.drawRoundedRect(QRectF(1, 4.5, 14, 9.5), 1.5, 1.5);
    p.drawRect(QRectF(5, 3, 4.5, 2));
    // Dark lens with a light 0.8 wide rim, then a translucent highlight up and left of centre.
    Fill(p, QColor(40, 60, 90), QColor(200, 200, 210), 0.8);
    p.drawEllipse(QPointF(8, 9.2), 3.3, 3.3);
    Solid(p, QColor(150, 190, 240, 200));
    p.drawEllipse(QPointF(7.2, 8.4), 1, 1);
    Solid(p, QColor(250, 220, 90));
    p.drawRect(QRectF(11.8, 5.8, 1.8, 1.2));
}

void Mountain(QPainter &p)
{
    // A pale disc top right first; the grey peak at x 6 follows and the green one, drawn later,
    // overlaps it.
    Solid(p, QColor(150, 200, 240));
    p.drawEllipse(QPointF(12.5, 3.5), 1.8, 1.8);
    Fill(p, QColor(110, 120, 140), QColor(50, 55, 70));
    p.drawPolygon(QPolygonF({QPointF(0.5, 14.5), QPointF(6, 3.5), QPointF(11, 14.5)}));
    Fill(p, QColor(90, 130, 100), QColor(40, 70, 50));
    p.drawPolygon(QPolygonF({QPointF(6, 14.5), QPointF(11, 7), QPointF(15.5, 14.5)}));
    // Jagged snow cap starting just below the summit at (6, 3.5), leaving a grey sliver above it.
    Solid(p, Qt::white);
    p.drawPolygon(QPolygonF({QPointF(6, 3.8), QPointF(7.8, 7.4), QPointF(6.8, 6.8), QPointF(6, 7.6),
                             QPointF(5.2, 6.8), QPointF(4.3, 7.2)}));
}

// --- Health

void Pill(QPainter &p)
{
    // Rotated -40° about the centre; the two halves are plain rectangles clipped to the rounded
    // capsule, which gives each a round end.
    p.save();
    p.translate(8, 8);
    p.rotate(-40);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(-7, -2.8, 14, 5.6), 2.8, 2.8);
    p.setClipPath(capsule);
    Solid(p, QColor(230, 60, 70));
    // Halves meet at local x 0; each is 6 tall against the capsule's 5.6, and the clip trims the
    // excess.
    p.drawRect(QRectF(-7, -3, 7, 6));
    Solid(p, QColor(245, 245, 245));
    p.drawRect(QRectF(0, -3, 7, 6));
    // Clipping goes off before the outline, otherwise the clip would cut away the outer half of
    // the 0.6 wide stroke.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(90, 40, 40), 0.6));
    p.drawPath(capsule);
    Solid(p, QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(-5.5, -2, 4, 1), 0.5, 0.5);
    p.restore();
}

void Tooth(QPainter &p)
{
    Fill(p, QColor(250, 250, 245), QColor(90, 100, 120), 0.7);
    // One outline from the dip between the crown's bumps at (8, 3.5), round the right bump, down
    // the right root, up into the notch near y 10.5, down the left root and back over the left
    // bump.
    QPainterPath tooth;
    tooth.moveTo(8, 3.5);
    tooth.cubicTo(10, 1.5, 14.5, 1.5, 14, 6);
    tooth.cubicTo(13.7, 8.5, 12.5, 9.5, 12, 14);
    tooth.cubicTo(11.5, 15.5, 10, 15.5, 9.6, 13.5);
    tooth.lineTo(8.8, 10.5);
    tooth.quadTo(8, 9.5, 7.2, 10.5);
    tooth.lineTo(6.4, 13.5);
    tooth.cubicTo(6, 15.5, 4.5, 15.5, 4, 14);
    tooth.cubicTo(3.5, 9.5, 2.3, 8.5, 2, 6);
    tooth.cubicTo(1.5, 1.5, 6, 1.5, 8, 3.5);
    p.drawPath(tooth);
    // Light blue highlight on the upper left of the crown.
    Solid(p, QColor(170, 210, 240));
    p.drawEllipse(QPointF(5, 5), 1, 1.5);
}

void Syringe(QPainter &p)
{
    // Built along local y with the needle at +y, then rotated 45°, which points the needle to the
    // lower left.
    p.save();
    p.translate(8, 8);
    p.rotate(45);
    Fill(p, QColor(230, 240, 250), QColor(60, 80, 110), 0.5);
    p.drawRect(QRectF(-1.8, -5, 3.6, 8));
    Solid(p, QColor(80, 170, 230, 200));
    // Liquid fills local y -1 to 2.6 of the barrel, which ends at 3 where the needle starts.
    p.drawRect(QRectF(-1.4, -1, 2.8, 3.6));
    // Each Line sets its own pen, so plunger rod, thumb plate, needle and flange each get their
    // own colour and width.
    Line(p, QColor(60, 80, 110), 0.8, QPointF(0, -5), QPointF(0, -7.5));
    Line(p, QColor(60, 80, 110), 0.9, QPointF(-2, -7.5), QPointF(2, -7.5));
    Line(p, QColor(120, 120, 130), 0.4, QPointF(0, 3), QPointF(0, 7.5));
    Line(p, QColor(60, 80, 110), 0.6, QPointF(-2.5, -5), QPointF(2.5, -5));
    p.restore();
}

void Stethoscope(QPainter &p)
{
    // Unfilled strokes: a U from the earpieces at y 1.5 down to y 9, and a lead from its bottom
    // curving round to the chest piece.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(70, 120, 190), 1.1));
    QPainterPath tube;
    tube.moveTo(3.5, 1.5);
    tube.lineTo(3.5, 6);
    tube.cubicTo(3.5, 10, 8.5, 10, 8.5, 6);
    tube.lineTo(8.5, 1.5);
    p.drawPath(tube);
    QPainterPath lead;
    lead.moveTo(6, 9);
    lead.cubicTo(6, 15, 12, 15.5, 12, 10.5);
    p.drawPath(lead);
    // Drawn after the lead so it hides the lead's end at (12, 10.5).
    Fill(p, QColor(190, 200, 210), QColor(60, 60, 70), 0.6);
    p.drawEllipse(QPointF(12, 9), 2.4, 2.4);
    Solid(p, QColor(120, 130, 140));
    p.drawEllipse(QPointF(12, 9), 1.1, 1.1);
    // Earpiece tips at the two open ends of the U.
    Solid(p, QColor(60, 60, 70));
    p.drawEllipse(QPointF(3.5, 1.5), 0.9, 0.9);
    p.drawEllipse(QPointF(8.5, 1.5), 0.9, 0.9);
}

void Bandage(QPainter &p)
{
    // Rotated -45° so the strip runs from lower left to upper right.
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    Fill(p, QColor(240, 200, 160), QColor(140, 100, 60), 0.5);
    p.drawRoundedRect(QRectF(-7.5, -2.8, 15, 5.6), 2.8, 2.8);
    Fill(p, QColor(250, 235, 215), QColor(170, 130, 90), 0.4);
    // The pad covers the middle 5 units of the strip and its full 5.6 height.
    p.drawRect(QRectF(-2.5, -2.8, 5, 5.6));
    // Six holes in a 3 by 2 grid: x -1.4, 0, 1.4 and y -0.8, 0.8.
    Solid(p, QColor(170, 130, 90));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            p.drawEllipse(QPointF(-1.4 + i * 1.4, -0.8 + j * 1.6), 0.3, 0.3);
    p.restore();
}

void Glasses(QPainter &p)
{
    // Alpha 140 lets the background show through the lenses; the frame is 1.0 wide.
    Fill(p, QColor(180, 220, 250, 140), QColor(40, 40, 50), 1.0);
    p.drawRoundedRect(QRectF(1, 6, 6, 5), 2, 2);
    p.drawRoundedRect(QRectF(9, 6, 6, 5), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(40, 40, 50), 0.9));
    // The bridge arches upward between the lenses; the two short lines are the arms, slanting up
    // from the outer edges.
    QPainterPath bridge;
    bridge.moveTo(7, 7.5);
    bridge.quadTo(8, 6.2, 9, 7.5);
    p.drawPath(bridge);
    p.drawLine(QPointF(1, 7), QPointF(0.3, 5.5));
    p.drawLine(QPointF(15, 7), QPointF(15.7, 5.5));
}

void Heartbeat(QPainter &p)
{
    // Two cubics from the bottom point (8, 14.5) to the dip (8, 5); control points at x -1 and 17
    // lie outside the square, but the curve reaches only about x 2.3 and 13.7.
    QPainterPath heart;
    heart.moveTo(8, 14.5);
    heart.cubicTo(-1, 8.5, 2, 1, 8, 5);
    heart.cubicTo(14, 1, 17, 8.5, 8, 14.5);
    Fill(p, QColor(230, 50, 70), QColor(120, 10, 30));
    p.drawPath(heart);
    // White pulse: flat, up to y 6, down to 11, then back to flat at y 8.5.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(Qt::white, 1.0));
    p.drawPolyline(
        QPolygonF({QPointF(2.5, 8.5), QPointF(5.5, 8.5), QPointF(6.8, 6), QPointF(8.4, 11),
                   QPointF(9.6, 7.5), QPointF(10.5, 8.5), QPointF(13.5, 8.5)}));
}

void FirstAid(QPainter &p)
{
    // The handle outline comes first, so the box, starting at y 4, hides its lower part.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(60, 60, 60), 1.0));
    p.drawRoundedRect(QRectF(5.5, 1.8, 5, 3), 1, 1);
    Fill(p, QColor(245, 245, 245), QColor(80, 80, 80));
    p.drawRoundedRect(QRectF(1, 4, 14, 10.5), 1.5, 1.5);
    // Two overlapping bars make a cross centred near (8, 9.2).
    Solid(p, QColor(30, 150, 80));
    p.drawRect(QRectF(6.8, 6, 2.4, 6.5));
    p.drawRect(QRectF(4.8, 8, 6.4, 2.4));
}

// --- Work and school

void Briefcase(QPainter &p)
{
    // Same order as the first aid box: handle, case over it, a seam at y 8.5 and a clasp across
    // the seam.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(60, 35, 20), 1.0));
    p.drawRoundedRect(QRectF(5.5, 2, 5, 3), 1, 1);
    Fill(p, QColor(120, 70, 40), QColor(60, 35, 20));
    p.drawRoundedRect(QRectF(1, 4.5, 14, 10), 1.5, 1.5);
    Line(p, QColor(80, 45, 25), 0.6, QPointF(1, 8.5), QPointF(15, 8.5));
    Fill(p, QColor(230, 190, 70), QColor(120, 90, 20), 0.4);
    p.drawRect(QRectF(7, 7.6, 2, 2));
}

void Laptop(QPainter &p)
{
    // Lid, screen inset by 1 unit, a translucent triangle in the screen's top left, then a base
    // wider at the front than at the hinge.
    Fill(p, QColor(70, 75, 85), QColor(30, 30, 35));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 8), 0.8, 0.8);
    Solid(p, QColor(90, 160, 230));
    p.drawRect(QRectF(3.5, 3.5, 9, 6));
    Solid(p, QColor(255, 255, 255, 110));
    p.drawPolygon(QPolygonF({QPointF(3.5, 3.5), QPointF(7, 3.5), QPointF(3.5, 7)}));
    Fill(p, QColor(170, 175, 185), QColor(60, 60, 70), 0.5);
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 11), QPointF(14.5, 11), QPointF(15.5, 13.5), QPointF(0.5, 13.5)}));
}

void Phone(QPainter &p)
{
    // Body, screen, a button below the screen and three translucent bars 2.6 apart, the last
    // ending at y 10.3 inside the screen.
    Fill(p, QColor(40, 45, 55), QColor(10, 10, 15), 0.6);
    p.drawRoundedRect(QRectF(4, 0.8, 8, 14.4), 1.6, 1.6);
    Solid(p, QColor(110, 190, 240));
    p.drawRect(QRectF(5, 2.5, 6, 9.5));
    Solid(p, QColor(200, 200, 210));
    p.drawEllipse(QPointF(8, 13.5), 0.8, 0.8);
    Solid(p, QColor(255, 255, 255, 200));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(5.8, 3.5 + i * 2.6, 4.4, 1.6), 0.4, 0.4);
}

void Meeting(QPainter &p)
{
    // One figure with head centre (x, y): head radius 2*scale and a dome body 7.2*scale wide with
    // its base 8*scale lower; scale 1 at (8, 7.5) puts the base at y 15.5.
    auto person = [&p](qreal x, qreal y, qreal scale, const QColor &colour) {
        Fill(p, QColor(250, 215, 180), QColor(120, 80, 60), 0.4);
        p.drawEllipse(QPointF(x, y), 2 * scale, 2 * scale);
        Fill(p, colour, colour.darker(170), 0.5);
        QPainterPath body;
        body.moveTo(x - 3.6 * scale, y + 8 * scale);
        body.cubicTo(x - 3.6 * scale, y + 2.5 * scale, x + 3.6 * scale, y + 2.5 * scale,
                     x + 3.6 * scale, y + 8 * scale);
        body.closeSubpath();
        p.drawPath(body);
    };
    // The two smaller figures are drawn first, so the full-size centre one overlaps them.
    person(4.5, 5, 0.85, QColor(90, 140, 200));
    person(11.5, 5, 0.85, QColor(200, 110, 60));
    person(8, 7.5, 1.0, QColor(70, 160, 100));
}

void Document(QPainter &p)
{
    Fill(p, QColor(250, 250, 250), QColor(80, 80, 90));
    // A sheet with its top right corner cut diagonally; the grey triangle inside that corner is
    // the folded flap.
    QPainterPath sheet;
    sheet.moveTo(3, 1);
    sheet.lineTo(10, 1);
    sheet.lineTo(13, 4);
    sheet.lineTo(13, 15);
    sheet.lineTo(3, 15);
    sheet.closeSubpath();
    p.drawPath(sheet);
    Fill(p, QColor(220, 220, 225), QColor(80, 80, 90), 0.5);
    p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(10, 4), QPointF(13, 4)}));
    for (int i = 0; i < 5; ++i)
        Line(p, QColor(120, 130, 150), 0.6, QPointF(5, 6 + i * 1.8),
             QPointF(i == 4 ? 8.5 : 11, 6 + i * 1.8));
}

void Money(QPainter &p)
{
    // A note top left and three coins bottom right, each 1.5 above the last, so the top coin at y
    // 11 covers the others.
    Fill(p, QColor(140, 200, 130), QColor(40, 100, 40));
    p.drawRoundedRect(QRectF(0.8, 3, 12, 7), 0.8, 0.8);
    Fill(p, QColor(180, 230, 170), QColor(40, 100, 40), 0.4);
    p.drawEllipse(QPointF(6.8, 6.5), 2.2, 2.2);
    Fill(p, QColor(240, 200, 60), QColor(130, 90, 10), 0.5);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(11.5, 14 - i * 1.5), 3.2, 1.2);
}

void Chart(QPainter &p)
{
    Fill(p, QColor(250, 250, 250), QColor(100, 100, 110), 0.5);
    p.drawRect(QRectF(1, 1.5, 14, 13));
    // The loop below draws exactly these four bars, 3.1 units apart.
    const struct
    {
        qreal height;
        QColor colour;
    } bars[] = {{4, QColor(70, 140, 220)},
                {7, QColor(80, 180, 90)},
                {5.5, QColor(240, 170, 40)},
                {10, QColor(220, 70, 70)}};
    for (int i = 0; i < 4; ++i) {
        Fill(p, bars[i].colour, bars[i].colour.darker(160), 0.4);
        // Bars stand on y 13.5, so each top is 13.5 minus its height; the last, 10 tall, reaches y
        // 3.5 at x 11.8.
        p.drawRect(QRectF(2.5 + i * 3.1, 13.5 - bars[i].height, 2.2, bars[i].height));
    }
}

void Mail(QPainter &p)
{
    // Body, then the flap as a V from the top corners to (8, 9), drawn with Fill's outline pen.
    Fill(p, QColor(250, 250, 245), QColor(80, 80, 90));
    p.drawRect(QRectF(1, 3.5, 14, 9.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(1, 3.5), QPointF(8, 9), QPointF(15, 3.5)}));
    // Red stamp in the top right corner.
    Fill(p, QColor(230, 60, 60), QColor(120, 20, 20), 0.4);
    p.drawRect(QRectF(11.5, 4.8, 2.3, 2.6));
}

void Pencil(QPainter &p)
{
    // Built along local y with the tip at +y, then rotated 45°, which points the tip to the lower
    // left.
    p.save();
    p.translate(8, 8);
    p.rotate(45);
    Fill(p, QColor(250, 200, 50), QColor(120, 90, 20), 0.5);
    // From -y to +y: eraser from -7.5, body -5.5 to 3.5, a wooden cone to the tip at 7.5 with dark
    // lead over its last 1.4 units.
    p.drawRect(QRectF(-1.8, -5.5, 3.6, 9));
    Fill(p, QColor(240, 140, 150), QColor(120, 60, 60), 0.5);
    p.drawRoundedRect(QRectF(-1.8, -7.5, 3.6, 2), 0.6, 0.6);
    Fill(p, QColor(240, 210, 170), QColor(120, 90, 60), 0.5);
    p.drawPolygon(QPolygonF({QPointF(-1.8, 3.5), QPointF(1.8, 3.5), QPointF(0, 7.5)}));
    Solid(p, QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(-0.6, 6.1), QPointF(0.6, 6.1), QPointF(0, 7.5)}));
    p.restore();
}

void Graduation(QPainter &p)
{
    // Band first, then the board over it; the board reaches y 9.5 and covers the band's top edge
    // at 8.
    Fill(p, QColor(50, 50, 60), QColor(15, 15, 20), 0.5);
    p.drawPolygon(
        QPolygonF({QPointF(3.5, 8), QPointF(12.5, 8), QPointF(12, 12.5), QPointF(4, 12.5)}));
    p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(15.5, 6), QPointF(8, 9.5), QPointF(0.5, 6)}));
    // Gold cord from the board centre out to the right and straight down, ending in a tassel at y
    // 12.6.
    Line(p, QColor(240, 190, 40), 0.6, QPointF(8, 6), QPointF(13.5, 8));
    Line(p, QColor(240, 190, 40), 0.6, QPointF(13.5, 8), QPointF(13.5, 12));
    Solid(p, QColor(240, 190, 40));
    p.drawEllipse(QPointF(13.5, 12.6), 0.8, 1.2);
}

// --- Sport

void Ball(QPainter &p, const QColor &fill, const QColor &line)
{
    // Shared base for the round balls: a circle of radius 6.8 at the centre with a 0.7 edge; pen
    // and brush stay set for the caller.
    Fill(p, fill, line, 0.7);
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
}

void Soccer(QPainter &p)
{
    Ball(p, Qt::white, QColor(30, 30, 30));
    Solid(p, QColor(30, 30, 30));
    // Equal outer and inner radii put all ten star points on one circle; every second one gives a
    // pentagon pointing straight up.
    const QPolygonF middle = StarPolygon(QPointF(8, 8), 2.3, 2.3, 5);
    QPolygonF pentagon;
    for (int i = 0; i < middle.size(); i += 2)
        pentagon << middle[i];
    p.drawPolygon(pentagon);
    QPainterPath ball;
    // Clipping to radius 6.5 shows only the inner part of the edge patches at radius 6.6 and keeps
    // them off the outer part of the outline.
    ball.addEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setClipPath(ball);
    for (int i = 0; i < 5; ++i) {
        // Patch i lies at -90° + 72i, the direction of pentagon corner i, and a seam joins that
        // corner to the point 5 units out.
        const qreal angle = -M_PI / 2 + i * 2 * M_PI / 5;
        p.drawEllipse(QPointF(8 + 6.6 * std::cos(angle), 8 + 6.6 * std::sin(angle)), 2.1, 2.1);
        Line(p, QColor(30, 30, 30), 0.5, pentagon[i],
             QPointF(8 + 5 * std::cos(angle), 8 + 5 * std::sin(angle)));
        // Line left its seam pen set; Solid removes it so the next patch has no outline.
        Solid(p, QColor(30, 30, 30));
    }
    p.setClipping(false);
}

void Basketball(QPainter &p)
{
    Ball(p, QColor(235, 120, 40), QColor(100, 40, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(70, 30, 10), 0.6));
    // Two straight seams through the centre, then side arcs whose boxes reach outside the square;
    // only the 120° facing the centre are drawn.
    p.drawLine(QPointF(1.2, 8), QPointF(14.8, 8));
    p.drawLine(QPointF(8, 1.2), QPointF(8, 14.8));
    p.drawArc(QRectF(-3, 2.5, 9, 11), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 2.5, 9, 11), 120 * 16, 120 * 16);
}

void Baseball(QPainter &p)
{
    Ball(p, QColor(250, 250, 245), QColor(90, 90, 90));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(210, 40, 40), 0.6));
    // Side seams as on the basketball, then four stitches per seam, 2.3 apart from y 4.6, slanting
    // inward and up.
    p.drawArc(QRectF(-4, 2, 9, 12), -55 * 16, 110 * 16);
    p.drawArc(QRectF(11, 2, 9, 12), 125 * 16, 110 * 16);
    for (int i = 0; i < 4; ++i) {
        const qreal y = 4.6 + i * 2.3;
        p.drawLine(QPointF(3.8, y), QPointF(5, y - 0.5));
        p.drawLine(QPointF(12.2, y), QPointF(11, y - 0.5));
    }
}

void Football(QPainter &p)
{
    // Drawn level in local coordinates and rotated -35°, so the long axis rises to the right.
    p.save();
    p.translate(8, 8);
    p.rotate(-35);
    Fill(p, QColor(140, 70, 30), QColor(60, 25, 10), 0.7);
    p.drawEllipse(QPointF(0, 0), 7.5, 4.5);
    // Lace line with four cross stitches 1.2 apart, and a white band near each end at local x
    // ±6.2.
    Line(p, Qt::white, 0.7, QPointF(-2.6, -1.2), QPointF(2.6, -1.2));
    for (int i = 0; i < 4; ++i)
        Line(p, Qt::white, 0.5, QPointF(-1.8 + i * 1.2, -2), QPointF(-1.8 + i * 1.2, -0.4));
    Line(p, Qt::white, 0.8, QPointF(-6.2, -1.5), QPointF(-6.2, 1.5));
    Line(p, Qt::white, 0.8, QPointF(6.2, -1.5), QPointF(6.2, 1.5));
    p.restore();
}

void Tennis(QPainter &p)
{
    Ball(p, QColor(210, 230, 60), QColor(100, 120, 20));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(Qt::white, 1.0));
    // Two white seams facing each other, wider arcs of 100° each.
    p.drawArc(QRectF(-5, 1.5, 11, 13), -50 * 16, 100 * 16);
    p.drawArc(QRectF(10, 1.5, 11, 13), 130 * 16, 100 * 16);
}

void Golf(QPainter &p)
{
    // Green, pole, red pennant on the pole's right between y 1.5 and 6.2, and a ball on the green.
    Solid(p, QColor(90, 170, 70));
    p.drawEllipse(QRectF(1, 12, 14, 4));
    Line(p, QColor(80, 80, 80), 0.8, QPointF(6, 14), QPointF(6, 1.5));
    Fill(p, QColor(230, 50, 50), QColor(120, 20, 20), 0.4);
    p.drawPolygon(QPolygonF({QPointF(6.4, 1.5), QPointF(13, 3.8), QPointF(6.4, 6.2)}));
    Fill(p, Qt::white, QColor(90, 90, 90), 0.4);
    p.drawEllipse(QPointF(11, 12.2), 1.5, 1.5);
}

void Bicycle(QPainter &p)
{
    // Wheels, then the frame as one polyline from the rear hub (4, 11) through (7.5, 11), (11, 6)
    // and (6, 6) back to the hub.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(110, 110, 120), 1.0));
    p.drawEllipse(QPointF(4, 11), 3.3, 3.3);
    p.drawEllipse(QPointF(12, 11), 3.3, 3.3);
    p.setPen(Outline(QColor(30, 120, 200), 1.0));
    p.drawPolyline(QPolygonF(
        {QPointF(4, 11), QPointF(7.5, 11), QPointF(11, 6), QPointF(6, 6), QPointF(4, 11)}));
    p.drawLine(QPointF(6, 6), QPointF(7.5, 11));
    p.drawLine(QPointF(11, 6), QPointF(12, 11));
    p.drawLine(QPointF(10.5, 4.5), QPointF(12, 4.5));
    p.drawLine(QPointF(11, 6), QPointF(10.7, 4.5));
    // Saddle as a short thick dark line above the frame.
    p.setPen(Outline(QColor(40, 40, 40), 1.1));
    p.drawLine(QPointF(5, 5), QPointF(7, 5));
}

void Running(QPainter &p)
{
    // A running shoe.
    Fill(p, QColor(40, 150, 220), QColor(10, 60, 110));
    // Upper from the heel bottom over the ankle to the toe; the white sole covers its bottom edge,
    // then two white lace lines.
    QPainterPath shoe;
    shoe.moveTo(1.5, 12);
    shoe.lineTo(1.5, 6.5);
    shoe.quadTo(3, 4.5, 5, 6);
    shoe.lineTo(8, 8);
    shoe.quadTo(12, 8.5, 14, 10);
    shoe.quadTo(15, 11, 14.5, 12);
    shoe.closeSubpath();
    p.drawPath(shoe);
    Fill(p, Qt::white, QColor(90, 90, 90), 0.5);
    p.drawRoundedRect(QRectF(1.2, 11.5, 13.8, 2.2), 1, 1);
    Line(p, Qt::white, 0.6, QPointF(5.5, 7), QPointF(6.5, 5.8));
    Line(p, Qt::white, 0.6, QPointF(7, 8), QPointF(8, 6.8));
}

void Swimming(QPainter &p)
{
    // Head, a thick skin-coloured arm stroke up to the right, a dark line across the head, then
    // two rows of waves below.
    Fill(p, QColor(250, 215, 180), QColor(120, 80, 60), 0.4);
    p.drawEllipse(QPointF(5, 6), 2.2, 2.2);
    Line(p, QColor(250, 215, 180), 1.6, QPointF(7, 6.5), QPointF(13, 3.5));
    Line(p, QColor(30, 30, 30), 0.7, QPointF(3.2, 5.6), QPointF(6.8, 5.6));
    p.setBrush(Qt::NoBrush);
    // Each row is five 3 unit quad segments from x 0.5, controls alternating 1.5 above and below;
    // row 0 at y 10 swings between 8.5 and 11.5.
    for (int row = 0; row < 2; ++row) {
        p.setPen(Outline(QColor(40, 130, 210), 1.2));
        QPainterPath wave;
        const qreal y = 10 + row * 3.5;
        wave.moveTo(0.5, y);
        for (int i = 0; i < 5; ++i)
            wave.quadTo(0.5 + i * 3 + 1.5, y - 1.5 + (i % 2) * 3, 0.5 + (i + 1) * 3, y);
        p.drawPath(wave);
    }
}

void Ski(QPainter &p)
{
    // Two nearly parallel thick skis, then two poles across them, each with a small ring near its
    // bottom end.
    Line(p, QColor(220, 50, 50), 1.3, QPointF(1.5, 12), QPointF(14, 3));
    Line(p, QColor(40, 100, 200), 1.3, QPointF(3, 14), QPointF(15, 5.5));
    Line(p, QColor(90, 90, 90), 0.7, QPointF(4, 2), QPointF(10, 15));
    Line(p, QColor(90, 90, 90), 0.7, QPointF(7, 1.5), QPointF(12.5, 14));
    Solid(p, QColor(90, 90, 90));
    p.drawEllipse(QPointF(9.5, 14), 1, 0.5);
    p.drawEllipse(QPointF(12, 13), 1, 0.5);
}

void Trophy(QPainter &p)
{
    Fill(p, QColor(245, 200, 50), QColor(130, 90, 10));
    // Half-circle handles: the left sweeps 180° from 90°, round the left side; the right from
    // -90°, round the right side; the cup drawn next covers their inner ends.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(130, 90, 10), 1.0));
    p.drawArc(QRectF(1, 3, 5, 5), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10, 3, 5, 5), -90 * 16, 180 * 16);
    // Fill again because the handle pen replaced the outline and the brush was cleared.
    Fill(p, QColor(245, 200, 50), QColor(130, 90, 10));
    // Bowl from the rim at y 2 curving in to (8, 9.5), then a stem down to the base at y 12.
    QPainterPath cup;
    cup.moveTo(3.5, 2);
    cup.lineTo(12.5, 2);
    cup.cubicTo(12.5, 8, 10, 9.5, 8, 9.5);
    cup.cubicTo(6, 9.5, 3.5, 8, 3.5, 2);
    p.drawPath(cup);
    p.drawRect(QRectF(7.2, 9.5, 1.6, 2.5));
    Fill(p, QColor(150, 90, 40), QColor(80, 45, 15));
    p.drawRect(QRectF(4.5, 12, 7, 3));
    // Translucent white stripe on the left of the bowl.
    Solid(p, QColor(255, 255, 255, 150));
    p.drawRect(QRectF(5, 3, 1.2, 3.5));
}

void Dumbbell(QPainter &p)
{
    // Rotated -30°; bar first, then per side an outer plate at local x ±5.2 and an inner one at
    // ±3.3, covering the bar's ends at ±4.
    p.save();
    p.translate(8, 8);
    p.rotate(-30);
    Fill(p, QColor(170, 175, 185), QColor(60, 60, 70), 0.5);
    p.drawRect(QRectF(-4, -0.7, 8, 1.4));
    Fill(p, QColor(60, 65, 80), QColor(20, 20, 30), 0.5);
    for (const int side : {-1, 1}) {
        p.drawRoundedRect(QRectF(side * 5.2 - 1.3, -4, 2.6, 8), 0.6, 0.6);
        p.drawRoundedRect(QRectF(side * 3.3 - 0.9, -3, 1.8, 6), 0.5, 0.5);
    }
    p.restore();
}

// --- Home and leisure

void House(QPainter &p)
{
    // Walls, then the roof whose base at y 8 overlaps the wall top at 7.5, a door down to the
    // ground line, two windows.
    Fill(p, QColor(240, 230, 210), QColor(100, 80, 60));
    p.drawRect(QRectF(3, 7.5, 10, 7.5));
    Fill(p, QColor(200, 60, 50), QColor(100, 25, 20));
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 8), QPointF(1, 8)}));
    Fill(p, QColor(120, 70, 40), QColor(60, 35, 20), 0.4);
    p.drawRect(QRectF(6.8, 10.5, 2.6, 4.5));
    Fill(p, QColor(150, 200, 240), QColor(60, 80, 100), 0.4);
    p.drawRect(QRectF(10.2, 9.5, 2, 2));
    p.drawRect(QRectF(3.8, 9.5, 2, 2));
}

void Key(QPainter &p)
{
    // The bow's hole is punched out with CompositionMode_Clear, which makes those pixels fully
    // transparent instead of painting over them.
    Fill(p, QColor(240, 200, 70), QColor(120, 85, 10));
    p.drawEllipse(QPointF(4.8, 5), 3.6, 3.6);
    // Solid removes the pen so only the disc interior is cleared; under Clear the brush colour is
    // not used.
    Solid(p, QColor(255, 255, 255, 0));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(4, 4.2), 1.2, 1.2);
    // Back to normal blending, or the shank would erase instead of paint.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Fill(p, QColor(240, 200, 70), QColor(120, 85, 10));
    // Shank running diagonally from the bow to the lower right, with two teeth cut into its end.
    p.drawPolygon(QPolygonF({QPointF(7, 6.2), QPointF(15, 14.2), QPointF(14, 15.2),
                             QPointF(12.8, 14), QPointF(11.7, 15.1), QPointF(10.6, 14),
                             QPointF(11.7, 12.9), QPointF(6.2, 7.4)}));
}

void Music(QPainter &p)
{
    // Two note heads, stems rising at their right edges, and a thick beam across the stem tops.
    Solid(p, QColor(120, 60, 180));
    p.drawEllipse(QPointF(4, 12.5), 2.4, 1.8);
    p.drawEllipse(QPointF(12, 11), 2.4, 1.8);
    Line(p, QColor(120, 60, 180), 1.0, QPointF(6.1, 12.3), QPointF(6.1, 3));
    Line(p, QColor(120, 60, 180), 1.0, QPointF(14.1, 10.8), QPointF(14.1, 1.5));
    // Solid again because Line left its pen set, which would outline the beam.
    Solid(p, QColor(120, 60, 180));
    p.drawPolygon(
        QPolygonF({QPointF(6.1, 3), QPointF(14.1, 1.5), QPointF(14.1, 3.8), QPointF(6.1, 5.3)}));
}

void Book(QPainter &p)
{
    // Cover, page edges along the bottom, two gold bars, and a ribbon with a notched end hanging
    // from the top edge.
    Fill(p, QColor(60, 110, 170), QColor(20, 45, 80));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13.5), 0.8, 0.8);
    Fill(p, QColor(250, 245, 230), QColor(120, 110, 90), 0.4);
    p.drawRect(QRectF(4, 12.5, 9.5, 2));
    Solid(p, QColor(240, 200, 70));
    p.drawRect(QRectF(5.5, 4.5, 6, 1));
    p.drawRect(QRectF(5.5, 6.5, 4, 0.8));
    Solid(p, QColor(220, 50, 50));
    p.drawPolygon(QPolygonF({QPointF(10.5, 1.5), QPointF(12, 1.5), QPointF(12, 5),
                             QPointF(11.25, 4.2), QPointF(10.5, 5)}));
}

void Paw(QPainter &p)
{
    Fill(p, QColor(120, 80, 50), QColor(60, 35, 20), 0.4);
    // Main pad from four curves: from (8, 8) round the right, along a bottom that rises to (8,
    // 13.6), round the left; the toes keep the same style.
    QPainterPath pad;
    pad.moveTo(8, 8);
    pad.cubicTo(12.5, 8, 14, 14.5, 10.5, 14.5);
    pad.cubicTo(9.2, 14.5, 8.8, 13.6, 8, 13.6);
    pad.cubicTo(7.2, 13.6, 6.8, 14.5, 5.5, 14.5);
    pad.cubicTo(2, 14.5, 3.5, 8, 8, 8);
    p.drawPath(pad);
    p.drawEllipse(QPointF(2.8, 7), 1.6, 2);
    p.drawEllipse(QPointF(6, 3.8), 1.7, 2.2);
    p.drawEllipse(QPointF(10, 3.8), 1.7, 2.2);
    p.drawEllipse(QPointF(13.2, 7), 1.6, 2);
}

void Trash(QPainter &p)
{
    // Body, lid strip, the lid handle as an outline with Fill's pen still set, then three vertical
    // ridges.
    Fill(p, QColor(90, 150, 90), QColor(30, 70, 30));
    p.drawPolygon(QPolygonF({QPointF(3, 4.5), QPointF(13, 4.5), QPointF(12, 15), QPointF(4, 15)}));
    p.drawRoundedRect(QRectF(1.8, 3, 12.4, 2), 0.6, 0.6);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 1.2, 4, 2), 0.6, 0.6);
    for (const qreal x : {6.0, 8.0, 10.0})
        Line(p, QColor(30, 70, 30), 0.6, QPointF(x, 7), QPointF(x, 13));
}

void Coffee(QPainter &p)
{
    // Handle arc first on the right; the mug, reaching x 12, hides its inner part.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(90, 60, 40), 1.1));
    p.drawArc(QRectF(10, 6.5, 5, 5), -90 * 16, 180 * 16);
    Fill(p, QColor(250, 250, 250), QColor(90, 60, 40));
    p.drawRoundedRect(QRectF(2, 5.5, 10, 9), 1.5, 1.5);
    // Brown band near the rim, then two S-shaped wisps from y 4.5 to 1 above the mug top at 5.5.
    Solid(p, QColor(120, 70, 40));
    p.drawRect(QRectF(3, 6.5, 8, 1.3));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(150, 150, 160), 0.6));
    for (const qreal x : {5.0, 8.5}) {
        QPainterPath steam;
        steam.moveTo(x, 4.5);
        steam.cubicTo(x - 1, 3.5, x + 1, 2.5, x, 1);
        p.drawPath(steam);
    }
}

} // namespace

// Groups in display order, each entry pairing a name with its painter; the vector is built on the
// first call and shared after.
const std::vector<IconGroup> &OccasionIcons()
{
    // Seven headings; the caller uses each name unchanged as the PNG file name, so two icons with
    // one name would write the same file.
    static const std::vector<IconGroup> groups = {
        {QStringLiteral("Birthdays"),
         {{QStringLiteral("Cake_01"), Cake},
          {QStringLiteral("Balloons_01"), Balloons},
          {QStringLiteral("Gift_01"), Gift},
          {QStringLiteral("PartyHat_01"), PartyHat},
          {QStringLiteral("Cupcake_01"), Cupcake}}},
        {QStringLiteral("Anniversaries"),
         {{QStringLiteral("Rings_01"), Rings},
          {QStringLiteral("Hearts_01"), Hearts},
          {QStringLiteral("Rose_01"), Rose},
          {QStringLiteral("Toast_01"), Toast},
          {QStringLiteral("Diamond_01"), Diamond}}},
        {QStringLiteral("Travel"),
         {{QStringLiteral("Plane_01"), Plane},
          {QStringLiteral("Suitcase_01"), Suitcase},
          {QStringLiteral("Car_01"), Car},
          {QStringLiteral("Train_01"), Train},
          {QStringLiteral("Ship_01"), Ship},
          {QStringLiteral("Palm_01"), Palm},
          {QStringLiteral("Tent_01"), Tent},
          {QStringLiteral("Camera_01"), Camera},
          {QStringLiteral("Mountain_01"), Mountain}}},
        {QStringLiteral("Health"),
         {{QStringLiteral("Pill_01"), Pill},
          {QStringLiteral("Tooth_01"), Tooth},
          {QStringLiteral("Syringe_01"), Syringe},
          {QStringLiteral("Stethoscope_01"), Stethoscope},
          {QStringLiteral("Bandage_01"), Bandage},
          {QStringLiteral("Glasses_01"), Glasses},
          {QStringLiteral("Heartbeat_01"), Heartbeat},
          {QStringLiteral("FirstAid_01"), FirstAid}}},
        {QStringLiteral("Work and School"),
         {{QStringLiteral("Briefcase_01"), Briefcase},
          {QStringLiteral("Laptop_01"), Laptop},
          {QStringLiteral("Phone_01"), Phone},
          {QStringLiteral("Meeting_01"), Meeting},
          {QStringLiteral("Document_01"), Document},
          {QStringLiteral("Money_01"), Money},
          {QStringLiteral("Chart_01"), Chart},
          {QStringLiteral("Mail_01"), Mail},
          {QStringLiteral("Pencil_01"), Pencil},
          {QStringLiteral("Graduation_01"), Graduation}}},
        {QStringLiteral("Sport"),
         {{QStringLiteral("Soccer_01"), Soccer},
          {QStringLiteral("Basketball_01"), Basketball},
          {QStringLiteral("Baseball_01"), Baseball},
          {QStringLiteral("Football_01"), Football},
          {QStringLiteral("Tennis_01"), Tennis},
          {QStringLiteral("Golf_01"), Golf},
          {QStringLiteral("Bicycle_01"), Bicycle},
          {QStringLiteral("Running_01"), Running},
          {QStringLiteral("Swimming_01"), Swimming},
          {QStringLiteral("Ski_01"), Ski},
          {QStringLiteral("Trophy_01"), Trophy},
          {QStringLiteral("Dumbbell_01"), Dumbbell}}},
        {QStringLiteral("Home and Leisure"),
         {{QStringLiteral("House_01"), House},
          {QStringLiteral("Key_01"), Key},
          {QStringLiteral("Music_01"), Music},
          {QStringLiteral("Book_01"), Book},
          {QStringLiteral("Paw_01"), Paw},
          {QStringLiteral("Trash_01"), Trash},
          {QStringLiteral("Coffee_01"), Coffee}}},
    };
    return groups;
}

/*
 * Draws each event icon with QPainter calls in a 16 by 16 unit space, one function per picture,
 * and EventIcons pairs each name with its function in a list built once. Each painter function
 * sets its own pen and brush before each shape and leaves the last ones set on return, so a caller
 * that draws more afterwards should set its own. Functions that clip to a shape turn clipping off
 * before returning, and those that rotate or translate wrap each step in save and restore, so the
 * painter's clip and transform come back as they were given. Within a function, shapes are painted
 * in order, so each later shape covers the earlier ones where they overlap.
 */
#include "eventiconpainter.h"

#include <cmath>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "iconpens.h"

namespace {

// White page, a red header strip over its top, and a grid of day marks.
void Generic(QPainter &p)
{
    // A calendar leaf.
    p.setPen(Outline());
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2.5, 12, 12), 1.5, 1.5);
    p.setBrush(QColor(200, 40, 40));
    // Same left edge and width as the page, so the two outlines coincide along the top and sides.
    p.drawRoundedRect(QRectF(2, 2.5, 12, 3.5), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    // Two rows by three columns: marks start at x 4, 7 and 10 and are 2 wide, so the last ends at
    // 12, two units inside the page's right edge at 14.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(4 + column * 3, 8 + row * 3, 2, 1.6));
}

// Three triangles, each lower and wider than the last; drawing them top to bottom lets each tier
// cover the base of the one above.
void ChristmasTree(QPainter &p)
{
    p.setPen(Outline(QColor(20, 70, 20)));
    p.setBrush(QColor(30, 140, 50));
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(12, 7), QPointF(4, 7)}));
    p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(13.5, 11), QPointF(2.5, 11)}));
    p.drawPolygon(QPolygonF({QPointF(8, 7), QPointF(15, 13.5), QPointF(1, 13.5)}));
    p.setBrush(QColor(120, 70, 30));
    p.setPen(Outline(QColor(70, 40, 15)));
    // The trunk starts at y 13.5, where the bottom tier ends.
    p.drawRect(QRectF(6.8, 13.5, 2.4, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(6, 10), 0.8, 0.8);
    p.drawEllipse(QPointF(10.5, 12), 0.8, 0.8);
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(QPointF(9.5, 8), 0.8, 0.8);
    // Drawn last so the star sits over the apex at (8, 1.5).
    p.drawPolygon(StarPolygon(QPointF(8, 1.8), 1.8, 0.8, 5));
}

void Cornucopia(QPainter &p)
{
    // A horn opening to the right with fruit spilling out.
    QPainterPath horn;
    // The path is left open; the fill closes it back to (1, 4), and the mouth runs from (11, 13.5)
    // up to (12, 6.5).
    horn.moveTo(1, 4);
    horn.cubicTo(3, 9, 6, 13.5, 11, 13.5);
    horn.lineTo(12, 6.5);
    horn.cubicTo(8, 7.5, 5, 7, 1, 4);
    p.setPen(Outline(QColor(100, 55, 15)));
    p.setBrush(QColor(205, 140, 60));
    p.drawPath(horn);
    // Thin bands across the horn, drawn with the horn's outline colour.
    p.setPen(Outline(QColor(100, 55, 15), 0.4));
    p.drawLine(QPointF(5, 8.3), QPointF(6, 11.3));
    p.drawLine(QPointF(8, 8.6), QPointF(8.4, 12.8));
    p.setPen(Outline(QColor(60, 30, 30), 0.4));
    p.setBrush(QColor(200, 40, 40));
    // The fruit comes after the horn so it overlaps the mouth.
    p.drawEllipse(QPointF(12.5, 8.5), 2, 2);
    p.setBrush(QColor(120, 50, 150));
    p.drawEllipse(QPointF(13.5, 12), 1.7, 1.7);
    p.setBrush(QColor(240, 170, 30));
    p.drawEllipse(QPointF(11, 11.5), 1.7, 1.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 50));
    p.drawEllipse(QPointF(13.5, 6.3), 1.2, 0.7);
}

void Clock(QPainter &p)
{
    p.setPen(Outline(QColor(30, 30, 30), 1.0));
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(Outline(QColor(30, 30, 30), 0.7));
    // Stepping by 3 draws marks only at 12, 3, 6 and 9. Hour 3 gives angle pi/2, sin 1 and cos 0,
    // so its mark runs from (13.2, 8) to (14, 8); y subtracts the cosine because y grows downward,
    // which puts hour 0 at the top.
    for (int hour = 0; hour < 12; hour += 3) {
        const qreal angle = M_PI * hour / 6;
        p.drawLine(QPointF(8 + 5.2 * std::sin(angle), 8 - 5.2 * std::cos(angle)),
                   QPointF(8 + 6.0 * std::sin(angle), 8 - 6.0 * std::cos(angle)));
    }
    p.setPen(Outline(QColor(20, 20, 20), 1.1));
    // Long hand straight up to y 3.8, short hand toward (11, 9.5), then a thinner red hand.
    p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    p.setPen(Outline(QColor(200, 30, 30), 0.5));
    p.drawLine(QPointF(8, 8), QPointF(5, 11.5));
}

void Earth(QPainter &p)
{
    p.setPen(Outline(QColor(20, 50, 110)));
    p.setBrush(QColor(50, 120, 220));
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    QPainterPath globe;
    globe.addEllipse(QPointF(8, 8), 6.5, 6.5);
    // The clip circle, radius 6.5, lies just inside the 6.8 ocean disc, so the land shapes never
    // cover the ocean's outline.
    p.setClipPath(globe);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 170, 70));
    QPainterPath land;
    land.moveTo(3, 3);
    land.cubicTo(6, 2, 8, 4, 7, 6);
    land.cubicTo(6, 8, 8, 9, 7, 12);
    land.cubicTo(6, 14, 4, 12, 4, 9);
    land.cubicTo(3, 7, 1, 6, 3, 3);
    p.drawPath(land);
    QPainterPath other;
    other.moveTo(10, 4);
    other.cubicTo(13, 4, 15, 7, 13, 9);
    other.cubicTo(12, 10, 12, 12, 10.5, 11);
    other.cubicTo(9.5, 9, 9, 6, 10, 4);
    p.drawPath(other);
    p.setClipping(false);
}

void Bunny(QPainter &p)
{
    const QColor fur(235, 235, 235);
    p.setPen(Outline(QColor(90, 90, 90)));
    p.setBrush(fur);
    // Ears come first; they reach down to y 8.5 and the head's top is at 10.5 - 4.6 = 5.9, so the
    // head covers their lower ends.
    p.drawEllipse(QRectF(4, 0.5, 3, 8));
    p.drawEllipse(QRectF(9, 0.5, 3, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 170, 190));
    p.drawEllipse(QRectF(4.9, 1.8, 1.2, 5));
    p.drawEllipse(QRectF(9.9, 1.8, 1.2, 5));
    p.setPen(Outline(QColor(90, 90, 90)));
    p.setBrush(fur);
    p.drawEllipse(QPointF(8, 10.5), 5, 4.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(6.2, 9.6), 0.7, 0.8);
    p.drawEllipse(QPointF(9.8, 9.6), 0.7, 0.8);
    p.setBrush(QColor(230, 110, 140));
    p.drawEllipse(QPointF(8, 11.6), 0.9, 0.6);
    // Whiskers are drawn last so they lie over the head's edge.
    p.setPen(Outline(QColor(120, 120, 120), 0.3));
    p.drawLine(QPointF(5.5, 12), QPointF(3, 11.5));
    p.drawLine(QPointF(10.5, 12), QPointF(13, 11.5));
}

void NeckTie(QPainter &p)
{
    p.setPen(Outline(QColor(15, 30, 80)));
    p.setBrush(QColor(40, 70, 170));
    // Knot first, then the blade hangs from the knot's bottom edge at y 3.8.
    p.drawPolygon(QPolygonF({QPointF(6, 1), QPointF(10, 1), QPointF(9.2, 3.8), QPointF(6.8, 3.8)}));
    QPolygonF blade({QPointF(6.8, 3.8), QPointF(9.2, 3.8), QPointF(11.5, 12), QPointF(8, 15.2),
                     QPointF(4.5, 12)});
    p.drawPolygon(blade);
    QPainterPath clip;
    clip.addPolygon(blade);
    // The blade polygon doubles as the clip, so the stripes stay inside it.
    p.setClipPath(clip);
    p.setPen(QPen(QColor(230, 190, 50), 0.9));
    // Lines start at y 3, 6, 9, 12 and 15; each rises by 4 across x 3 to 13, wider than the blade,
    // and the clip trims the ends.
    for (qreal y = 3; y < 18; y += 3)
        p.drawLine(QPointF(3, y + 2), QPointF(13, y - 2));
    p.setClipping(false);
}

// Seven stripes, red on even indices, so the top and bottom are red.
void FlagStripes(QPainter &p, const QRectF &flag)
{
    p.setPen(Qt::NoPen);
    const int stripes = 7;
    const qreal height = flag.height() / stripes;
    for (int i = 0; i < stripes; ++i) {
        p.setBrush(i % 2 == 0 ? QColor(200, 30, 45) : QColor(Qt::white));
        p.drawRect(QRectF(flag.left(), flag.top() + i * height, flag.width(), height));
    }
    // The canton spans four stripe heights and 45% of the width; for FlagOnPole's 12.5 by 8 flag a
    // stripe is 8/7, about 1.14, so the canton is about 4.57 tall and 5.63 wide.
    const QRectF canton(flag.left(), flag.top(), flag.width() * 0.45, height * 4);
    p.setBrush(QColor(30, 50, 120));
    p.drawRect(canton);
    p.setBrush(Qt::white);
    // Two rows of three dots, each at the centre of its cell of the canton.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawEllipse(QPointF(canton.left() + canton.width() * (column + 0.5) / 3,
                                  canton.top() + canton.height() * (row + 0.5) / 2),
                          0.35, 0.35);
    p.setPen(Outline(QColor(60, 60, 60), 0.5));
    // With no brush only the border is drawn, over the stripes' edges.
    p.setBrush(Qt::NoBrush);
    p.drawRect(flag);
}

void FlagOnPole(QPainter &p)
{
    p.setPen(Outline(QColor(90, 70, 40), 1.0));
    p.drawLine(QPointF(2, 1.5), QPointF(2, 15.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 180, 40));
    p.drawEllipse(QPointF(2, 1.2), 0.9, 0.9);
    // The flag starts half a unit right of the pole at x 2, so the pole's line is not hidden.
    FlagStripes(p, QRectF(2.5, 2, 12.5, 8));
}

void Flag(QPainter &p)
{
    // Without a pole the flag fills all but half a unit on each side.
    FlagStripes(p, QRectF(0.5, 3, 15, 10));
}

void Bat(QPainter &p)
{
    // Spread wings with pointed tips and a scalloped trailing edge, ears on the head.
    QPainterPath bat;
    // One closed path from the head at (8, 6): right ear, right wing tip, the scallops along the
    // bottom to the point at (8, 13.5), then the mirror image on the left. Each left point mirrors
    // a right one about x 8, as 15.8 and 0.2 or 12.6 and 3.4 do.
    bat.moveTo(8, 6);
    bat.lineTo(8.8, 3.6);
    bat.lineTo(9.4, 5.6);
    bat.cubicTo(10.5, 4.5, 12.5, 3, 15.8, 2.5);
    bat.cubicTo(15, 5, 15, 8, 15.5, 11);
    bat.cubicTo(14.5, 9.8, 13.2, 9.8, 12.6, 11);
    bat.cubicTo(12, 9.8, 10.8, 9.8, 10.2, 11.2);
    bat.cubicTo(9.6, 10.8, 8.8, 11.4, 8, 13.5);
    bat.cubicTo(7.2, 11.4, 6.4, 10.8, 5.8, 11.2);
    bat.cubicTo(5.2, 9.8, 4, 9.8, 3.4, 11);
    bat.cubicTo(2.8, 9.8, 1.5, 9.8, 0.5, 11);
    bat.cubicTo(1, 8, 1, 5, 0.2, 2.5);
    bat.cubicTo(3.5, 3, 5.5, 4.5, 6.6, 5.6);
    bat.lineTo(7.2, 3.6);
    // Joins the left ear back to the starting point between the ears.
    bat.closeSubpath();
    p.setPen(Outline(QColor(10, 10, 10), 0.4));
    p.setBrush(QColor(45, 35, 60));
    p.drawPath(bat);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(7.3, 6.8), 0.5, 0.5);
    p.drawEllipse(QPointF(8.7, 6.8), 0.5, 0.5);
}

void Flower(QPainter &p)
{
    p.setPen(Outline(QColor(40, 110, 40), 1.0));
    // The stem ends at y 9 under the petals, which cover its top.
    p.drawLine(QPointF(8, 9), QPointF(8, 15.5));
    p.setPen(Outline(QColor(40, 110, 40), 0.4));
    p.setBrush(QColor(70, 160, 60));
    p.drawEllipse(QRectF(8.3, 11.5, 4, 1.8));
    p.setPen(Outline(QColor(150, 40, 90), 0.4));
    p.setBrush(QColor(240, 110, 170));
    for (int i = 0; i < 5; ++i) {
        // Starting at -pi/2 puts the first petal straight up at (8, 2.8); the others follow at 72
        // degree steps.
        const qreal angle = 2 * M_PI * i / 5 - M_PI / 2;
        p.drawEllipse(QPointF(8 + 3.2 * std::cos(angle), 6 + 3.2 * std::sin(angle)), 2.4, 2.4);
    }
    p.setPen(Outline(QColor(160, 110, 20), 0.4));
    p.setBrush(QColor(250, 210, 50));
    // The centre is drawn last so it covers the inner ends of all five petals.
    p.drawEllipse(QPointF(8, 6), 1.8, 1.8);
}

void Champagne(QPainter &p)
{
    // A flute with bubbles.
    QPainterPath bowl;
    bowl.moveTo(5, 1);
    bowl.lineTo(11, 1);
    bowl.cubicTo(11, 6, 10.5, 9, 8, 9.5);
    bowl.cubicTo(5.5, 9, 5, 6, 5, 1);
    p.setPen(Outline(QColor(90, 90, 90)));
    p.setBrush(QColor(225, 235, 245));
    p.drawPath(bowl);
    QPainterPath wine;
    // The wine lies just inside the bowl and starts 2.5 below the rim, so glass shows above and
    // around it.
    wine.moveTo(5.2, 3.5);
    wine.lineTo(10.8, 3.5);
    wine.cubicTo(10.7, 7, 10.2, 9, 8, 9.3);
    wine.cubicTo(5.8, 9, 5.3, 7, 5.2, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 70));
    p.drawPath(wine);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(7, 5), 0.5, 0.5);
    p.drawEllipse(QPointF(8.8, 6.5), 0.45, 0.45);
    p.drawEllipse(QPointF(7.8, 7.8), 0.4, 0.4);
    p.setPen(Outline(QColor(90, 90, 90), 0.8));
    p.drawLine(QPointF(8, 9.5), QPointF(8, 14));
    p.setPen(Outline(QColor(90, 90, 90)));
    p.setBrush(QColor(225, 235, 245));
    // The foot is drawn after the stem, covering the stem's end at y 14.
    p.drawEllipse(QPointF(8, 14.3), 3.2, 1.0);
}

void Clover(QPainter &p)
{
    p.setPen(Outline(QColor(30, 90, 30), 0.9));
    p.drawLine(QPointF(8, 8), QPointF(11, 15.5));
    p.setPen(Outline(QColor(20, 80, 20), 0.4));
    p.setBrush(QColor(50, 160, 60));
    for (int i = 0; i < 4; ++i) {
        // Save and restore undo each leaf's translate and rotate; without them the rotations would
        // add up from leaf to leaf.
        p.save();
        p.translate(8, 7.5);
        // 45, 135, 225 and 315 degrees place the four leaves on the diagonals about (8, 7.5).
        p.rotate(45 + 90 * i);
        // A heart-shaped leaf pointing at the centre.
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(-1.5, -1.5, -3.8, -2.5, -3, -4.8);
        leaf.cubicTo(-2.5, -6, -0.8, -6, 0, -4.6);
        leaf.cubicTo(0.8, -6, 2.5, -6, 3, -4.8);
        leaf.cubicTo(3.8, -2.5, 1.5, -1.5, 0, 0);
        p.drawPath(leaf);
        p.restore();
    }
}

void Turkey(QPainter &p)
{
    // The first and last feathers share a colour, so the fan looks the same from either side.
    const QColor feathers[] = {QColor(180, 60, 30), QColor(220, 140, 30), QColor(150, 90, 40),
                               QColor(230, 180, 50), QColor(180, 60, 30)};
    p.setPen(Outline(QColor(80, 40, 15), 0.4));
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(8, 10);
        // Feathers fan from -70 to +70 degrees about (8, 10); each ellipse lies above the pivot in
        // its rotated frame, from y -8.8 to -1.3.
        p.rotate(-70 + 35 * i);
        p.setBrush(feathers[i]);
        p.drawEllipse(QRectF(-1.8, -8.8, 3.6, 7.5));
        p.restore();
    }
    // The body is drawn after the fan, covering the feathers' roots.
    p.setBrush(QColor(120, 70, 35));
    p.drawEllipse(QPointF(8, 10.5), 3.8, 4);
    p.setBrush(QColor(150, 95, 50));
    p.drawEllipse(QPointF(8, 6.8), 1.8, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 180, 30));
    p.drawPolygon(QPolygonF({QPointF(7.5, 7.4), QPointF(8.5, 7.4), QPointF(8, 8.5)}));
    p.setBrush(QColor(210, 30, 30));
    p.drawEllipse(QPointF(8.8, 8.6), 0.5, 0.9);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(7.3, 6.4), 0.35, 0.35);
    p.drawEllipse(QPointF(8.7, 6.4), 0.35, 0.35);
    p.setPen(Outline(QColor(230, 150, 30), 0.6));
    p.drawLine(QPointF(6.8, 14.3), QPointF(6.3, 15.6));
    p.drawLine(QPointF(9.2, 14.3), QPointF(9.7, 15.6));
}

void Heart(QPainter &p)
{
    QPainterPath heart;
    // Starts at the bottom point; every control point mirrors about x 8.
    heart.moveTo(8, 14.5);
    heart.cubicTo(3, 11, 0.5, 8, 1.2, 5);
    heart.cubicTo(1.8, 2, 6, 1, 8, 4.5);
    heart.cubicTo(10, 1, 14.2, 2, 14.8, 5);
    heart.cubicTo(15.5, 8, 13, 11, 8, 14.5);
    p.setPen(Outline(QColor(120, 10, 20)));
    p.setBrush(QColor(220, 30, 50));
    p.drawPath(heart);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 160, 170));
    // A light highlight on the left lobe.
    p.drawEllipse(QPointF(4.5, 5), 1.2, 0.9);
}

void Cross(QPainter &p)
{
    p.setPen(Outline(QColor(60, 30, 10)));
    p.setBrush(QColor(150, 90, 40));
    QPainterPath cross;
    cross.addRect(QRectF(6.5, 1, 3, 14.5));
    cross.addRect(QRectF(2.5, 4.5, 11, 3));
    // With the path's default odd-even fill the overlap of the two bars would be left hollow;
    // simplified merges them into one outline with no inner lines.
    p.drawPath(cross.simplified());
}

void Egg(QPainter &p)
{
    QPainterPath egg;
    // Narrow at the top and widest near y 10.
    egg.moveTo(8, 1);
    egg.cubicTo(11.5, 1, 13.5, 7, 13.5, 10);
    egg.cubicTo(13.5, 13.5, 11, 15.5, 8, 15.5);
    egg.cubicTo(5, 15.5, 2.5, 13.5, 2.5, 10);
    egg.cubicTo(2.5, 7, 4.5, 1, 8, 1);
    p.setPen(Outline(QColor(40, 60, 120)));
    p.setBrush(QColor(110, 170, 240));
    p.drawPath(egg);
    p.setClipPath(egg);
    p.setPen(QPen(QColor(250, 220, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    QPolygonF zigzag;
    // Nine points from x 1 to 15.4 alternate between y 8 and 10; the line is wider than the egg
    // and the clip trims it.
    for (int i = 0; i <= 8; ++i)
        zigzag << QPointF(1 + 1.8 * i, i % 2 == 0 ? 8 : 10);
    p.drawPolyline(zigzag);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 90, 130));
    p.drawEllipse(QPointF(6, 5), 0.9, 0.9);
    p.drawEllipse(QPointF(10, 5.5), 0.9, 0.9);
    p.drawEllipse(QPointF(8, 13), 1.0, 1.0);
    // Clipping is turned off so later drawing is not cut to the egg.
    p.setClipping(false);
}

void Star(QPainter &p)
{
    p.setPen(Outline(QColor(140, 100, 10)));
    p.setBrush(QColor(250, 200, 40));
    p.drawPolygon(StarPolygon(QPointF(8, 8.6), 7.5, 3.1, 5));
}

void Dove(QPainter &p)
{
    QPainterPath dove;
    // Tail at the left, the raised wing up to (10.5, 1), the head, the beak point at (15.5, 6.6),
    // the belly and a tail feather down to (3, 14.5).
    dove.moveTo(1, 9);
    dove.cubicTo(3, 7, 5, 7.5, 6.5, 8);
    dove.cubicTo(6, 5, 7, 2, 10.5, 1);
    dove.cubicTo(9.5, 3.5, 9.5, 6, 10, 7.5);
    dove.cubicTo(11, 6.5, 12.5, 6, 13.5, 6.5);
    dove.lineTo(15.5, 6.6);
    dove.lineTo(13.8, 7.6);
    dove.cubicTo(13.5, 11, 10, 13, 6, 12.5);
    dove.lineTo(3, 14.5);
    dove.lineTo(4, 11.5);
    dove.cubicTo(2.5, 11, 1.5, 10, 1, 9);
    p.setPen(Outline(QColor(70, 80, 100), 0.8));
    p.setBrush(QColor(248, 248, 252));
    p.drawPath(dove);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(12.6, 7.2), 0.4, 0.4);
    p.setPen(Outline(QColor(50, 130, 40), 0.5));
    // A twig hanging from the beak with two leaves.
    p.drawLine(QPointF(15, 7.5), QPointF(14.5, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 50));
    p.drawEllipse(QPointF(14.2, 9), 0.8, 0.45);
    p.drawEllipse(QPointF(15.2, 9.8), 0.8, 0.45);
}

void Candle(QPainter &p)
{
    p.setPen(Qt::NoPen);
    // The glow has alpha 110 and is drawn first, so the opaque flame and wick sit over it.
    p.setBrush(QColor(255, 220, 120, 110));
    p.drawEllipse(QPointF(8, 3.5), 3, 3.4);
    QPainterPath flame;
    flame.moveTo(8, 0.8);
    flame.cubicTo(9.5, 3, 9.6, 4.8, 8, 5.6);
    flame.cubicTo(6.4, 4.8, 6.5, 3, 8, 0.8);
    p.setPen(Outline(QColor(200, 90, 20), 0.4));
    p.setBrush(QColor(250, 180, 40));
    p.drawPath(flame);
    p.setPen(Outline(QColor(40, 40, 40), 0.5));
    // The wick joins the flame's base at y 5.6 to the candle's top at 6.5.
    p.drawLine(QPointF(8, 5.6), QPointF(8, 6.5));
    p.setPen(Outline(QColor(150, 130, 100)));
    p.setBrush(QColor(250, 245, 230));
    p.drawRect(QRectF(5.8, 6.5, 4.4, 8.5));
    p.setBrush(QColor(200, 160, 60));
    // The dish is drawn last, covering the candle's bottom edge at y 15.
    p.drawEllipse(QPointF(8, 15), 4.5, 0.9);
}

} // namespace

const std::vector<EventIcon> &EventIcons()
{
    // A function-local static, so the list is built on the first call and the same vector is
    // returned from then on; C++ makes that first construction happen once even with concurrent
    // callers.
    static const std::vector<EventIcon> icons = {
        {QStringLiteral("Generic"), Generic},
        {QStringLiteral("Christmas_tree"), ChristmasTree},
        {QStringLiteral("Cornucopia"), Cornucopia},
        {QStringLiteral("Clock_03"), Clock},
        {QStringLiteral("Earth_02"), Earth},
        {QStringLiteral("Bunny_01"), Bunny},
        {QStringLiteral("NeckTie_01"), NeckTie},
        {QStringLiteral("FlagUS_01"), FlagOnPole},
        {QStringLiteral("FlagUS_02"), Flag},
        {QStringLiteral("Bat_01"), Bat},
        {QStringLiteral("Flower_16"), Flower},
        {QStringLiteral("Champagne"), Champagne},
        {QStringLiteral("Clover_02"), Clover},
        {QStringLiteral("Turkey"), Turkey},
        {QStringLiteral("Heart_01"), Heart},
        {QStringLiteral("Cross_01"), Cross},
        {QStringLiteral("Egg_01"), Egg},
        {QStringLiteral("Star_01"), Star},
        {QStringLiteral("Dove_01"), Dove},
        {QStringLiteral("Candle_01"), Candle},
    };
    // The reference stays valid for the rest of the program.
    return icons;
}

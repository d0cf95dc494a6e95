/*
 * Paints one weather icon described by an IconScene into a square transparent image, in a glossy
 * style or a line-art style. PaintIcon makes the image and a Painter whose QPainter is scaled so
 * that every shape is laid out on a 100-by-100 grid at any pixel size; paint then draws the
 * scene's parts in a fixed order, so later parts cover earlier ones. Each drawing method branches
 * on glossy() between gradients with per-shape outline colours and flat fills outlined in Ink, and
 * on small() for icons of 32 pixels or fewer, where shapes grow and strokes thin. Line-art icons
 * then get a pale halo, and the result is returned as non-premultiplied ARGB32.
 */
#include "iconpainter.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

using Shade = IconScene::Shade;
using Fall = IconScene::Fall;

// Line-art outlines and strokes use this one colour; glossy drawing swaps in a colour per shape
// through outlinePen.
const QColor Ink(0x33, 0x42, 0x4c); // the line-art outline

// Holds a QPainter open on the caller's image for its whole life, so the image must outlive it,
// and painting ends only when the Painter is destroyed.
class Painter
{
public:
    Painter(QImage &image, IconStyle style, int size)
        : m_p(&image)
        , m_style(style)
        , m_size(size)
    {
        m_p.setRenderHint(QPainter::Antialiasing);
        // Maps the 100-unit grid onto the image: for size 32 the factor is 0.32, so the grid point
        // (50, 50) lands on pixel (16, 16).
        m_p.scale(size / 100.0, size / 100.0);
    }

    // The order of calls is the stacking order: sun or moon, stars, thermometer, icicles, clouds
    // in list order, bolt, falling things, then fog, haze and wind on top.
    void paint(const IconScene &s)
    {
        // A scene marked unknown draws only the question-mark disc and ignores every other field.
        if (s.unknown) {
            unknown();
            return;
        }
        if (s.body == IconScene::Body::Sun)
            sun(s.bodyCentre, s.bodyRadius, s.rays);
        else if (s.body == IconScene::Body::Moon)
            moon(s.bodyCentre, s.bodyRadius);
        if (s.stars)
            stars(s);
        if (s.thermometer != IconScene::Thermometer::None)
            thermometer(s.thermometer == IconScene::Thermometer::Hot);
        // Icicles are drawn before the clouds so the front cloud covers their roots; Freezing
        // draws them as well as the drops added in falling.
        if (s.fall == Fall::Icicles || s.fall == Fall::Freezing)
            icicles(s);
        for (const IconScene::Cloud &cloud : s.clouds)
            this->cloud(cloud);
        // Drawn after the clouds, so the bolt sits in front of them, starting 8 units above
        // fallTop, the same height the icicles hang from.
        if (s.bolt)
            bolt(s.fallTop - 8);
        // Called unconditionally; falling itself returns early when there is nothing to drop.
        falling(s);
        if (s.fog)
            fog(s);
        if (s.haze)
            haze();
        if (s.wind)
            wind();
    }

private:
    bool glossy() const { return m_style == IconStyle::Glossy; }
    // At 32 pixels or fewer, shapes get larger and some detail (flake branches, thermometer ticks)
    // is left out.
    bool small() const { return m_size <= 32; }
    // Units for a width of n device pixels.
    double px(double n) const { return n * 100.0 / m_size; }
    // Line art uses roughly double the glossy width, e.g. 2.6 against 1.3 pixels on large icons.
    double outline() const { return glossy() ? px(small() ? 1.0 : 1.3) : px(small() ? 1.6 : 2.6); }

    // The argument only matters in glossy style; line art always gets Ink.
    QPen outlinePen(const QColor &glossyColour) const
    {
        QPen pen(glossy() ? glossyColour : Ink, outline());
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }

    // Draws a translucent copy of the shape shifted down and right; callers draw it before the
    // shape itself, so only the offset edge shows. save and restore keep the translation from
    // leaking into later drawing.
    void shadow(const QPainterPath &path)
    {
        if (!glossy())
            return;
        m_p.save();
        m_p.translate(px(0.6), px(small() ? 1.0 : 1.8));
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QColor(20, 40, 70, 55));
        m_p.drawPath(path);
        m_p.restore();
    }

    // ---- sky bodies ----

    void sun(QPointF c, double r, bool longRays)
    {
        // Glossy suns get 12 triangular rays alternating long and short; line-art suns get 8 equal
        // stroked rays.
        const int count = glossy() ? 12 : 8;
        // Glossy ray triangles start on a circle 18% beyond the disc radius.
        const double inner = r * 1.18;
        QPainterPath rays;
        for (int i = 0; i < count; ++i) {
            // Subtracting pi/2 makes ray 0 point straight up, since y grows downward.
            const double a = 2 * std::numbers::pi * i / count - std::numbers::pi / 2;
            const bool longOne = glossy() ? i % 2 == 0 : true;
            // With long rays and r = 20, a long ray reaches 35.6 units from the centre and a short
            // one 31.
            double outer = r * (longRays ? (longOne ? 1.78 : 1.55) : (longOne ? 1.5 : 1.38));
            if (glossy()) {
                // Half the angular width of a triangle's base: with 12 rays, pi/12 × 0.55 is about
                // 0.144 radians either side of the ray's axis.
                const double half = std::numbers::pi / count * 0.55;
                QPolygonF ray;
                ray << c + QPointF(std::cos(a - half), std::sin(a - half)) * inner
                    << c + QPointF(std::cos(a), std::sin(a)) * outer
                    << c + QPointF(std::cos(a + half), std::sin(a + half)) * inner;
                rays.addPolygon(ray);
                rays.closeSubpath();
            } else {
                // Line-art rays run from 1.3r and are capped at 1.6r, so long rays (1.78r) are
                // shortened and all eight come out nearly equal.
                outer = std::min(outer, r * 1.6);
                rays.moveTo(c + QPointF(std::cos(a), std::sin(a)) * (r * 1.3));
                rays.lineTo(c + QPointF(std::cos(a), std::sin(a)) * outer);
            }
        }
        if (glossy()) {
            m_p.setPen(QPen(QColor(0xe8, 0x8a, 0x0c), px(0.8), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
            QRadialGradient rayFill(c, r * 1.8);
            rayFill.setColorAt(0.55, QColor(0xff, 0xd0, 0x30));
            rayFill.setColorAt(1.0, QColor(0xff, 0x9a, 0x1a));
            m_p.setBrush(rayFill);
            m_p.drawPath(rays);
        } else {
            QPen pen(Ink, px(small() ? 2.0 : 3.2), Qt::SolidLine, Qt::RoundCap);
            m_p.setPen(pen);
            m_p.drawPath(rays);
        }

        // The disc is drawn after the rays so it covers their inner ends.
        QPainterPath disc;
        disc.addEllipse(c, r, r);
        if (glossy()) {
            // The gradient's centre is pulled toward the upper left, giving a highlight there.
            QRadialGradient fill(c - QPointF(r * 0.35, r * 0.35), r * 1.45);
            fill.setColorAt(0.0, QColor(0xff, 0xfb, 0xd8));
            fill.setColorAt(0.45, QColor(0xff, 0xdc, 0x3c));
            fill.setColorAt(1.0, QColor(0xf8, 0x96, 0x12));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0xe0, 0x84, 0x0a)));
        } else {
            m_p.setBrush(QColor(0xff, 0xc8, 0x2e));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(disc);
    }

    void moon(QPointF c, double r)
    {
        QPainterPath full;
        full.addEllipse(c, r, r);
        QPainterPath bite;
        // A circle of radius 0.86r shifted right and up is cut away, leaving a crescent that opens
        // to the upper right.
        bite.addEllipse(c + QPointF(r * 0.48, -r * 0.34), r * 0.86, r * 0.86);
        const QPainterPath crescent = full.subtracted(bite);
        shadow(crescent);
        if (glossy()) {
            QRadialGradient fill(c - QPointF(r * 0.5, -r * 0.1), r * 1.3);
            fill.setColorAt(0.0, QColor(0xff, 0xfd, 0xec));
            fill.setColorAt(0.5, QColor(0xf6, 0xe3, 0x9a));
            fill.setColorAt(1.0, QColor(0xd8, 0xb4, 0x50));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0xae, 0x8c, 0x3c)));
        } else {
            m_p.setBrush(QColor(0xf7, 0xe0, 0x8a));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(crescent);
    }

    // Four quadratic curves join tips at distance s above, right, below and left; their control
    // points sit only 0.112s from the centre, which makes the sides curve inward.
    void star(QPointF c, double s)
    {
        QPainterPath p;
        const double w = s * 0.28;
        p.moveTo(c.x(), c.y() - s);
        p.quadTo(c.x() + w * 0.4, c.y() - w * 0.4, c.x() + s, c.y());
        p.quadTo(c.x() + w * 0.4, c.y() + w * 0.4, c.x(), c.y() + s);
        p.quadTo(c.x() - w * 0.4, c.y() + w * 0.4, c.x() - s, c.y());
        p.quadTo(c.x() - w * 0.4, c.y() - w * 0.4, c.x(), c.y() - s);
        if (glossy()) {
            m_p.setPen(QPen(QColor(0xc9, 0xa2, 0x3a), px(0.7)));
            m_p.setBrush(QColor(0xff, 0xf1, 0xa8));
        } else {
            m_p.setPen(
                QPen(Ink, px(small() ? 1.0 : 1.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            m_p.setBrush(QColor(0xff, 0xe0, 0x70));
        }
        m_p.drawPath(p);
    }

    void stars(const IconScene &s)
    {
        // Small icons get stars 35% larger.
        const double k = small() ? 1.35 : 1.0;
        // A clear sky gets three stars; with clouds only two, placed higher in the upper right.
        if (s.clouds.isEmpty()) {
            star({78, 24}, 8 * k);
            star({86, 54}, 5 * k);
            star({64, 82}, 4.5 * k);
        } else {
            star({80, 22}, 7.5 * k);
            star({86, 46}, 4.5 * k);
        }
    }

    // ---- clouds ----

    static QPainterPath cloudPath(QPointF c, double w)
    {
        // Cloud outline made of a flat rounded base plus three round puffs, every size a fraction
        // of the width w around the centre c.
        const double x = c.x(), y = c.y();
        QPainterPath base;
        // The base is 0.92w wide and 0.26w tall with corner radius half its height, so its ends
        // are round; for w = 60 it is 55.2 by 15.6 units.
        base.addRoundedRect(QRectF(x - 0.46 * w, y - 0.02 * w, 0.92 * w, 0.26 * w), 0.13 * w,
                            0.13 * w);
        QPainterPath p = base;
        const struct
        {
            double dx, dy, r;
        } puffs[] = {{-0.25, 0.03, 0.19}, {0.02, -0.08, 0.27}, {0.27, 0.06, 0.17}};
        for (const auto &puff : puffs) {
            QPainterPath circle;
            circle.addEllipse(QPointF(x + puff.dx * w, y + puff.dy * w), puff.r * w, puff.r * w);
            p = p.united(circle);
        }
        // Merges the overlaps left by the unions so the stroke runs only around the outer edge.
        return p.simplified();
    }

    void cloud(const IconScene::Cloud &cloud)
    {
        const QPainterPath path = cloudPath(cloud.centre, cloud.width);
        const QRectF box = path.boundingRect();
        shadow(path);
        if (glossy()) {
            // Top-to-bottom gradient across the cloud's bounding box, light on top and darker
            // underneath.
            QLinearGradient fill(box.topLeft(), box.bottomLeft());
            QColor top, bottom, line;
            switch (cloud.shade) {
            case Shade::Light:
                top = QColor(0xff, 0xff, 0xff);
                bottom = QColor(0xd6, 0xdf, 0xea);
                line = QColor(0x8f, 0x9f, 0xb2);
                break;
            case Shade::Grey:
                top = QColor(0xe4, 0xe8, 0xee);
                bottom = QColor(0x9c, 0xa7, 0xb5);
                line = QColor(0x73, 0x7f, 0x8e);
                break;
            case Shade::Dark:
                top = QColor(0x9c, 0xa5, 0xb2);
                bottom = QColor(0x4f, 0x58, 0x66);
                line = QColor(0x3a, 0x41, 0x4c);
                break;
            }
            fill.setColorAt(0.0, top);
            fill.setColorAt(1.0, bottom);
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(line));
            m_p.drawPath(path);
            // A soft light along the top edge.
            m_p.save();
            // Clipping to the cloud and redrawing it shifted down by a pixel or two leaves only
            // the copy's upper edge visible inside, a thin light line just under the top.
            m_p.setClipPath(path);
            // Dark clouds get a fainter highlight, alpha 70 against 150.
            m_p.setPen(QPen(QColor(255, 255, 255, cloud.shade == Shade::Dark ? 70 : 150),
                            px(small() ? 1.0 : 1.6)));
            m_p.setBrush(Qt::NoBrush);
            m_p.translate(0, px(small() ? 1.0 : 1.5));
            m_p.drawPath(path);
            m_p.restore();
        } else {
            switch (cloud.shade) {
            case Shade::Light:
                m_p.setBrush(QColor(0xff, 0xff, 0xff));
                break;
            case Shade::Grey:
                m_p.setBrush(QColor(0xc9, 0xd2, 0xdb));
                break;
            case Shade::Dark:
                m_p.setBrush(QColor(0x8a, 0x96, 0xa3));
                break;
            }
            m_p.setPen(outlinePen(Ink));
            m_p.drawPath(path);
        }
    }

    // ---- things that fall ----

    QPainterPath dropPath(QPointF c, double length) const
    {
        // A teardrop around c, pointing up, leaning with the wind.
        const double r = length * 0.27;
        QPainterPath p;
        // Built around the origin: the tip is at -length/2 and the round bottom of radius r = 0.27
        // × length just reaches +length/2.
        p.moveTo(0, -length / 2);
        p.cubicTo(r * 0.35, -length * 0.22, r, 0, r, length / 2 - r);
        // Half-circle across the bottom, swept clockwise from the right side to the left side.
        p.arcTo(QRectF(-r, length / 2 - 2 * r, 2 * r, 2 * r), 0, -180);
        p.cubicTo(-r, 0, -r * 0.35, -length * 0.22, 0, -length / 2);
        p.closeSubpath();
        QTransform t;
        t.translate(c.x(), c.y());
        // Rotation is applied to the points before the translation to c, so the drop turns 18
        // degrees about its own centre.
        t.rotate(18);
        return t.map(p);
    }

    void drop(QPointF c)
    {
        // Small icons use longer drops, 20 units against 17.
        const double length = small() ? 20 : 17;
        const QPainterPath path = dropPath(c, length);
        if (glossy()) {
            const QRectF box = path.boundingRect();
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0.0, QColor(0xa6, 0xdc, 0xff));
            fill.setColorAt(1.0, QColor(0x16, 0x6c, 0xcc));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0x12, 0x55, 0x9e)));
        } else {
            m_p.setBrush(QColor(0x4a, 0xa0, 0xe6));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(path);
    }

    void flake(QPointF c)
    {
        const double r = small() ? 10.5 : 8.5;
        QPainterPath arms;
        // Three lines through the centre give six arms 60 degrees apart, the first one vertical.
        for (int i = 0; i < 3; ++i) {
            const double a = std::numbers::pi / 3 * i + std::numbers::pi / 2;
            const QPointF d(std::cos(a) * r, std::sin(a) * r);
            arms.moveTo(c - d);
            arms.lineTo(c + d);
        }
        // Large flakes add a pair of branches at 45 degrees on each arm, 58% of the way out, 0.38r
        // long in glossy and 0.3r in line art.
        if (!small()) {
            const double branch = glossy() ? 0.38 : 0.3;
            for (int i = 0; i < 6; ++i) {
                const double a = std::numbers::pi / 3 * i + std::numbers::pi / 2;
                const QPointF mid = c + QPointF(std::cos(a), std::sin(a)) * (r * 0.58);
                for (const double side : {-1.0, 1.0}) {
                    const double b = a + side * std::numbers::pi / 4;
                    arms.moveTo(mid);
                    arms.lineTo(mid + QPointF(std::cos(b), std::sin(b)) * (r * branch));
                }
            }
        }
        m_p.setBrush(Qt::NoBrush);
        // A wide blue stroke with a narrower white one on top gives white arms with a blue
        // outline.
        if (glossy() && !small()) {
            m_p.setPen(QPen(QColor(0x3f, 0x86, 0xcc), px(3.4), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
            m_p.drawPath(arms);
            m_p.setPen(QPen(QColor(0xff, 0xff, 0xff), px(1.4), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
            m_p.drawPath(arms);
        } else {
            // Too small for an outlined flake: plain arms.
            m_p.setPen(QPen(QColor(0x2f, 0x80, 0xd6), px(small() ? 1.5 : 2.0), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
            m_p.drawPath(arms);
        }
    }

    void pellet(QPointF c)
    {
        const double r = small() ? 6.0 : 5.0;
        if (glossy()) {
            QRadialGradient fill(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
            fill.setColorAt(0.0, Qt::white);
            fill.setColorAt(1.0, QColor(0x9c, 0xd4, 0xf2));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0x3f, 0x86, 0xcc)));
        } else {
            m_p.setBrush(QColor(0xdf, 0xf2, 0xfd));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawEllipse(c, r, r);
    }

    void icicles(const IconScene &s)
    {
        // Hanging from the underside of the front cloud; drawn before it so that it covers
        // their roots.
        const bool only = s.fall == Fall::Icicles;
        // The same height as the bolt's top, 8 units above where falling things start.
        const double top = s.fallTop - 8;
        // Pairs are (x, length): icicles alone get four long spikes, freezing rain only two short
        // ones.
        const QList<std::pair<double, double>> spikes =
            only ? QList<std::pair<double, double>>{{26, 22}, {40, 32}, {54, 24}, {68, 34}}
                 : QList<std::pair<double, double>>{{30, 14}, {66, 16}};
        for (const auto &[x, length] : spikes) {
            const double half = small() ? 6.5 : 5.5;
            QPainterPath p;
            p.moveTo(x - half, top);
            p.lineTo(x + half, top);
            // Two curves taper the spike from a base of width 2 × half to a point length units
            // below the top.
            p.quadTo(x + half * 0.3, top + length * 0.6, x, top + length);
            p.quadTo(x - half * 0.3, top + length * 0.6, x - half, top);
            p.closeSubpath();
            if (glossy()) {
                QLinearGradient fill(QPointF(x - half, top), QPointF(x + half, top));
                fill.setColorAt(0.0, QColor(0xf2, 0xfb, 0xff));
                fill.setColorAt(1.0, QColor(0x74, 0xc2, 0xec));
                m_p.setBrush(fill);
                m_p.setPen(outlinePen(QColor(0x3b, 0x8f, 0xc4)));
            } else {
                m_p.setBrush(QColor(0xbf, 0xe6, 0xfa));
                m_p.setPen(outlinePen(Ink));
            }
            m_p.drawPath(p);
        }
    }

    void falling(const IconScene &s)
    {
        // Icicles are drawn in icicles, and an amount of zero or less draws nothing.
        if (s.fall == Fall::None || s.fall == Fall::Icicles || s.amount <= 0)
            return;
        QList<double> xs;
        // With a thermometer, two fixed flakes go to its right, whatever the kind of fall and the
        // amount.
        if (s.thermometer != IconScene::Thermometer::None) {
            flake({70, 34});
            flake({80, 66});
            return;
        }
        if (s.bolt) {
            // The bolt takes the middle, so at most two items go at the sides.
            xs = s.amount >= 2 ? QList<double>{25, 78} : QList<double>{25};
        } else {
            const int n = s.amount;
            // Items are spread evenly between left and 100 - left: for n = 3, x is 28, 50 and 72;
            // for n = 4, 22, 40.7, 59.3 and 78; a single item sits at 50.
            const double left = n <= 2 ? 36 : (n == 3 ? 28 : 22);
            const double right = 100 - left;
            for (int i = 0; i < n; ++i)
                xs << (n == 1 ? 50 : left + (right - left) * i / (n - 1));
        }
        const double row0 = s.fallTop + (small() ? 11 : 10);
        // The second row is capped at 86 or 88 units so it does not run off the bottom of the
        // grid.
        const double row1 = std::min(s.fallTop + 24, small() ? 86.0 : 88.0);
        for (int i = 0; i < xs.size(); ++i) {
            // Items alternate between the two rows; drops move 3 units left to allow for their
            // lean, and flakes and pellets add the 3 back.
            const QPointF c(xs[i] - 3, i % 2 == 0 ? row0 : row1);
            switch (s.fall) {
            case Fall::Drops:
            case Fall::Freezing:
                drop(c);
                break;
            case Fall::Flakes:
                flake(c + QPointF(3, 0));
                break;
            // Even positions get drops; odd positions get flakes, or pellets in the sleet case
            // below.
            case Fall::Mixed:
                if (i % 2 == 0)
                    drop(c);
                else
                    flake(c + QPointF(3, 0));
                break;
            case Fall::Sleet:
                if (i % 2 == 0)
                    drop(c);
                else
                    pellet(c + QPointF(3, 0));
                break;
            default:
                break;
            }
        }
    }

    void bolt(double top)
    {
        QPolygonF p;
        // Seven-point zigzag 40 units tall between x = 39 and 65.
        const double y = top;
        p << QPointF(47, y) << QPointF(63, y) << QPointF(55, y + 14) << QPointF(65, y + 14)
          << QPointF(42, y + 40) << QPointF(49, y + 21) << QPointF(39, y + 21);
        QPainterPath path;
        path.addPolygon(p);
        path.closeSubpath();
        if (glossy()) {
            QLinearGradient fill(QPointF(50, y), QPointF(50, y + 40));
            fill.setColorAt(0.0, QColor(0xff, 0xf7, 0x9c));
            fill.setColorAt(0.5, QColor(0xff, 0xc8, 0x10));
            fill.setColorAt(1.0, QColor(0xff, 0x8f, 0x00));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0xb8, 0x5c, 0x00)));
        } else {
            m_p.setBrush(QColor(0xff, 0xcc, 0x1f));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(path);
    }

    // ---- air ----

    void bars(const QList<QLineF> &lines, const QColor &top, const QColor &bottom, double height)
    {
        for (const QLineF &l : lines) {
            // Each line gives the horizontal extent and the centre height of one bar; its second y
            // is not read.
            const QRectF r(l.x1(), l.y1() - height / 2, l.x2() - l.x1(), height);
            if (glossy()) {
                QLinearGradient fill(r.topLeft(), r.bottomLeft());
                fill.setColorAt(0.0, top);
                fill.setColorAt(1.0, bottom);
                m_p.setBrush(fill);
                m_p.setPen(QPen(bottom.darker(125), px(0.8)));
                // A radius of half the height turns the glossy bar into a pill.
                m_p.drawRoundedRect(r, height / 2, height / 2);
            } else {
                m_p.setPen(QPen(Ink, px(small() ? 2.0 : 3.0), Qt::SolidLine, Qt::RoundCap));
                // The line-art stroke is inset by half the height at each end so it matches the
                // pill's length.
                m_p.drawLine(QPointF(r.left() + height / 2, l.y1()),
                             QPointF(r.right() - height / 2, l.y1()));
            }
        }
    }

    void fog(const IconScene &s)
    {
        const double h = small() ? 9 : 7;
        QList<QLineF> lines;
        // With more than one cloud, two streaks sit low; otherwise three streaks fill the lower
        // middle.
        if (s.clouds.size() > 1) // overcast: low streaks under the clouds
            lines = {{22, 80, 84, 80}, {10, 92, 64, 92}};
        else
            lines = {{14, 62, 80, 62}, {24, 74, 92, 74}, {8, 86, 70, 86}};
        bars(lines, QColor(0xe9, 0xed, 0xf1, 235), QColor(0xb4, 0xbe, 0xc9, 235), h);
    }

    void haze()
    {
        const double h = small() ? 8 : 6.5;
        bars({{16, 62, 84, 62}, {8, 74, 74, 74}, {26, 86, 92, 86}}, QColor(0xf4, 0xee, 0xdf, 225),
             QColor(0xcf, 0xc3, 0xa6, 225), h);
    }

    void wind()
    {
        QPainterPath p;
        // The gust runs right to x1, then curls up and back around a circle of radius r standing
        // on the line's end, starting from its bottom point.
        const auto gustUp = [&](double x0, double x1, double y, double r) {
            p.moveTo(x0, y);
            p.lineTo(x1, y);
            p.arcTo(QRectF(x1 - r, y - 2 * r, 2 * r, 2 * r), 270, 250);
        };
        // Mirror of gustUp: the circle hangs below the line's end and the curl turns downward.
        const auto gustDown = [&](double x0, double x1, double y, double r) {
            p.moveTo(x0, y);
            p.lineTo(x1, y);
            p.arcTo(QRectF(x1 - r, y, 2 * r, 2 * r), 90, -250);
        };
        gustUp(10, 62, 40, 11);
        gustUp(16, 76, 58, 9);
        gustDown(8, 56, 74, 10);
        m_p.setBrush(Qt::NoBrush);
        // A wide dark stroke with a narrower gradient stroke over it gives outlined gusts.
        if (glossy()) {
            m_p.setPen(QPen(QColor(0x3d, 0x73, 0xa3), px(small() ? 3.4 : 6.0), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
            m_p.drawPath(p);
            QLinearGradient fill(QPointF(0, 20), QPointF(0, 90));
            fill.setColorAt(0.0, QColor(0xd8, 0xf0, 0xff));
            fill.setColorAt(1.0, QColor(0x8c, 0xc4, 0xec));
            m_p.setPen(QPen(QBrush(fill), px(small() ? 1.6 : 3.6), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
            m_p.drawPath(p);
        } else {
            m_p.setPen(
                QPen(Ink, px(small() ? 2.4 : 3.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            m_p.drawPath(p);
        }
    }

    // ---- others ----

    void thermometer(bool hot)
    {
        // The hot thermometer sits 2 units further right than the cold one.
        const double x = hot ? 34 : 32;
        // The tube spans y 10 to 76 and the bulb of radius 13 is centred at 80, so the two overlap
        // and are united into one glass outline.
        const QRectF tube(x - 8, 10, 16, 66);
        const QPointF bulb(x, 80);
        const double bulbR = 13;
        QPainterPath glass;
        glass.addRoundedRect(tube, 8, 8);
        QPainterPath round;
        round.addEllipse(bulb, bulbR, bulbR);
        glass = glass.united(round).simplified();
        shadow(glass);
        if (glossy()) {
            QLinearGradient fill(tube.topLeft(), tube.topRight());
            fill.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
            fill.setColorAt(1.0, QColor(0xd5, 0xdc, 0xe4));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0x7d, 0x8a, 0x99)));
        } else {
            m_p.setBrush(Qt::white);
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(glass);

        const QColor mercury = hot ? QColor(0xe5, 0x2b, 0x24) : QColor(0x1e, 0x7f, 0xe0);
        // The column runs from this level down to the bulb's centre: 62 units tall when hot, 22
        // when cold.
        const double level = hot ? 18 : 58;
        QPainterPath column;
        column.addRoundedRect(QRectF(x - 3.6, level, 7.2, 80 - level), 3.6, 3.6);
        QPainterPath inner;
        // The inner bulb has radius 8.5, leaving a glass rim 4.5 units wide.
        inner.addEllipse(bulb, bulbR - 4.5, bulbR - 4.5);
        column = column.united(inner).simplified();
        if (glossy()) {
            QRadialGradient fill(bulb - QPointF(3, 3), 14);
            fill.setColorAt(0.0, mercury.lighter(150));
            fill.setColorAt(1.0, mercury);
            m_p.setBrush(fill);
        } else {
            m_p.setBrush(mercury);
        }
        m_p.setPen(Qt::NoPen);
        m_p.drawPath(column);

        if (!small()) {
            m_p.setPen(QPen(glossy() ? QColor(0x7d, 0x8a, 0x99) : Ink, px(1.0)));
            // Five tick marks at y 22, 32, 42, 52 and 62, just right of the column.
            for (double y = 22; y <= 62; y += 10)
                m_p.drawLine(QPointF(x + 3.6, y), QPointF(x + 7, y));
        }
    }

    void unknown()
    {
        QPainterPath disc;
        disc.addEllipse(QPointF(50, 50), 34, 34);
        shadow(disc);
        if (glossy()) {
            QRadialGradient fill(QPointF(40, 36), 48);
            fill.setColorAt(0.0, QColor(0xf7, 0xf8, 0xfa));
            fill.setColorAt(1.0, QColor(0xb3, 0xbd, 0xc7));
            m_p.setBrush(fill);
            m_p.setPen(outlinePen(QColor(0x86, 0x93, 0xa0)));
        } else {
            m_p.setBrush(QColor(0xe6, 0xea, 0xee));
            m_p.setPen(outlinePen(Ink));
        }
        m_p.drawPath(disc);

        QPainterPath mark;
        // Hook of the question mark on a 24-unit circle centred at (50, 36): it starts at 160
        // degrees and sweeps 235 degrees clockwise before the straight stem to (50, 58).
        mark.arcMoveTo(QRectF(38, 24, 24, 24), 160);
        mark.arcTo(QRectF(38, 24, 24, 24), 160, -235);
        mark.lineTo(50, 58);
        m_p.setBrush(Qt::NoBrush);
        const QColor markColour = glossy() ? QColor(0x5f, 0x70, 0x80) : Ink;
        // This width is in grid units, not px, so the mark scales with the icon.
        m_p.setPen(QPen(markColour, small() ? 9 : 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.drawPath(mark);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(markColour);
        // The dot of the question mark, below the stem.
        m_p.drawEllipse(QPointF(50, 72), small() ? 5.5 : 5, small() ? 5.5 : 5);
    }

    // Constructed on the image in the initialiser list and set up with antialiasing and scaling in
    // the constructor body.
    QPainter m_p;
    IconStyle m_style;
    int m_size;
};

// A pale rim around the drawing, so that the dark outlines still read on a dark ground.
QImage WithHalo(const QImage &image, double radius)
{
    // SourceIn keeps each pixel's alpha and replaces its colour with white, giving a white
    // silhouette of the drawing.
    QImage silhouette = image;
    {
        QPainter p(&silhouette);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(silhouette.rect(), Qt::white);
    }
    // The halo is drawn in real pixels, since this painter is not scaled.
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.35);
    // Twelve copies of the silhouette at 35% opacity around a circle of the given radius; where
    // they overlap, the rim builds up toward opaque, and the original is drawn on top.
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        p.drawImage(QPointF(std::cos(a) * radius, std::sin(a) * radius), silhouette);
    }
    p.setOpacity(1.0);
    p.drawImage(0, 0, image);
    return result;
}

} // namespace

QImage PaintIcon(const IconScene &scene, IconStyle style, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        Painter painter(image, style, size);
        painter.paint(scene);
    }
    if (style == IconStyle::LineArt)
        image = WithHalo(image, size <= 32 ? 1.0 : 1.6);
    // The image was painted premultiplied; callers receive plain ARGB32.
    return image.convertToFormat(QImage::Format_ARGB32);
}

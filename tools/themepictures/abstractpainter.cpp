/*
 * Paints the two abstract theme backgrounds onto opaque images of the given size. Each starts with
 * a diagonal gradient base and two broad glows, then draws three ribbons with PaintRibbon.
 * Graphite adds bokeh from a constant-seeded Random and a vignette; Linen adds a fine weave grid.
 * The painter is ended before Grain, because Grain works on the QImage itself and not through the
 * painter.
 */
#include "abstractpainter.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "random.h"
#include "scenery.h"

using namespace Scenery;

namespace {

// One band of light. PaintGraphite and PaintLinen fill it positionally in the field order below,
// so reordering the fields changes every ribbon.
struct Ribbon
{
    double y;     // middle height, as a share of the picture's height
    double swing; // how far it rises and falls, likewise
    double waves; // waves across the picture
    // Radians added inside the sine, which moves where the wave's crests fall.
    double phase;
    double thickness; // spread of its threads, as a share of the height
    QColor colour;
};

// Many fine threads along one wave, each a little shifted, read as a band of silk.
void PaintRibbon(QPainter &p, int w, int h, const Ribbon &ribbon)
{
    // Each thread sits at fraction t across the ribbon. With thickness 0.22 and h 1000, the
    // threads run from -110 to +110 pixels around the wave, and the cosine term scales that spread
    // to between 0.2 and 1.0 of it along the width.
    constexpr int Threads = 60;
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < Threads; ++i) {
        const double t = double(i) / (Threads - 1);
        const double offset = (t - 0.5) * ribbon.thickness * h;
        const double twist = ribbon.phase + t * 0.9;
        QPainterPath thread;
        // x runs 20 pixels past both edges in 8-pixel steps, so no thread end shows inside the
        // picture.
        for (int x = -20; x <= w + 20; x += 8) {
            // Gives `waves` full periods across the width: waves 1.2 makes 1.2 sine cycles from x
            // 0 to x w.
            const double u = double(x) / w * ribbon.waves * 2 * std::numbers::pi;
            const double y = ribbon.y * h + ribbon.swing * h * std::sin(u + twist) +
                             offset * (0.6 + 0.4 * std::cos(u * 0.5 + twist));
            if (x == -20)
                thread.moveTo(x, y);
            else
                thread.lineTo(x, y);
        }
        // Alpha falls linearly away from the middle. At t 0.5 a thread keeps the ribbon's full
        // alpha; at t 0 or 1 it keeps 1 - 0.8 = 0.2 of it.
        QColor colour = ribbon.colour;
        // Threads are brighter at the ribbon's middle.
        colour.setAlphaF(ribbon.colour.alphaF() * (1.0 - std::fabs(t - 0.5) * 1.6));
        p.setPen(QPen(colour, 3.0));
        p.drawPath(thread);
    }
}

// Scatters count glows at random points, taking four draws from random per glow: x, y, a radius of
// 1% to 5% of the height, and an alpha factor of 0.3 to 1.0 on the colour.
void Bokeh(QPainter &p, Random &random, int w, int h, int count, const QColor &colour)
{
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.Next() * w, random.Next() * h);
        const double radius = random.Between(h * 0.01, h * 0.05);
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * random.Between(0.3, 1.0));
        Glow(p, at, radius, c);
    }
}

} // namespace

QImage PaintGraphite(int w, int h)
{
    // RGB32 has no alpha channel, and the full-rect gradient fill sets every pixel before anything
    // else is drawn.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0.0, QColor(0x1C, 0x20, 0x2A));
    base.setColorAt(0.5, QColor(0x15, 0x18, 0x20));
    base.setColorAt(1.0, QColor(0x1E, 0x1F, 0x2C));
    p.fillRect(image.rect(), base);
    Glow(p, QPointF(w * 0.15, h * 0.10), w * 0.5, QColor(40, 80, 110, 60));
    Glow(p, QPointF(w * 0.90, h * 0.85), w * 0.5, QColor(70, 50, 110, 60));
    PaintRibbon(p, w, h, {0.30, 0.08, 1.2, 0.4, 0.22, QColor(60, 170, 170, 30)});
    PaintRibbon(p, w, h, {0.62, 0.10, 0.9, 2.1, 0.28, QColor(100, 110, 210, 26)});
    PaintRibbon(p, w, h, {0.82, 0.06, 1.6, 4.0, 0.18, QColor(60, 150, 190, 22)});
    // A constant seed rather than one taken from the clock.
    Random random(3141u);
    Bokeh(p, random, w, h, 40, QColor(120, 170, 200, 18));
    Vignette(p, w, h, 0.35);
    p.end();
    Grain(image, 19, 3);
    return image;
}

QImage PaintLinen(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, w, h);
    base.setColorAt(0.0, QColor(0xFA, 0xF6, 0xEE));
    base.setColorAt(1.0, QColor(0xF0, 0xE8, 0xDC));
    p.fillRect(image.rect(), base);
    Glow(p, QPointF(w * 0.85, h * 0.15), w * 0.45, QColor(250, 214, 190, 90));
    Glow(p, QPointF(w * 0.10, h * 0.90), w * 0.45, QColor(200, 222, 204, 90));
    PaintRibbon(p, w, h, {0.26, 0.07, 1.1, 1.0, 0.24, QColor(236, 170, 140, 34)});
    PaintRibbon(p, w, h, {0.58, 0.09, 0.8, 3.0, 0.30, QColor(150, 190, 160, 30)});
    PaintRibbon(p, w, h, {0.84, 0.05, 1.5, 5.0, 0.20, QColor(220, 160, 176, 30)});
    // A faint weave, as in cloth.
    p.setPen(QPen(QColor(120, 100, 80, 7), 1));
    // Lines every 4 pixels in both directions, at alpha 7, so they read as texture and not as a
    // grid.
    for (int x = 0; x < w; x += 4)
        p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 4)
        p.drawLine(0, y, w, y);
    p.end();
    Grain(image, 20, 2);
    return image;
}

/*
 * Paints the landscape theme backgrounds, one opaque picture of the given size per function. Each
 * picture is built in layers from back to front: a sky Gradient, then glows, streaks and clouds,
 * then Ridge bands via PaintRidge with Mist between them, then details such as water, a moon,
 * flowers or rain. Every picture owns one Random with a constant seed and passes it to its helpers
 * in order, so adding, removing or moving a call changes what every later call draws. Water and
 * Grain take the QImage directly, so the painter is ended before them and restarted with Begin
 * afterwards.
 */
#include "landscapepainter.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "moonpainter.h"
#include "random.h"
#include "scenery.h"

using namespace Scenery;

namespace {

// Format_RGB32 leaves pixels unset, so the black fill gives defined content wherever the layers
// leave gaps.
QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Begins on an existing QPainter. This lets a picture end the painter for image-level steps and
// resume later with the same render hints.
void Begin(QPainter &p, QImage &image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Small flowers scattered over a band of meadow, denser and larger towards the viewer.
void Flowers(QPainter &p, Random &random, int w, double from, double to, int count,
             std::initializer_list<QColor> colours)
{
    // The initializer list is copied into a vector so that a colour can be picked by index.
    const std::vector<QColor> palette(colours);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The square root of a uniform draw leans t towards 1, so most flowers land near `to`. t
        // sets both depth and size: t 0.5 places a flower halfway down the band with a radius of
        // 1.2 + 1.75 × (0.6 to 1.2).
        const double t = std::sqrt(random.Next());
        const double y = from + t * (to - from);
        const double radius = 1.2 + t * 3.5 * random.Between(0.6, 1.2);
        // Scaling a draw by the palette size picks an index, and the modulo keeps a draw of
        // exactly 1 in range. For example, 3 colours and a draw of 0.5 give index 1.
        QColor colour =
            palette[std::size_t(random.Next() * double(palette.size())) % palette.size()];
        // Alpha grows from 120 at the far edge of the band to 230 at the near one.
        colour.setAlpha(int(120 + 110 * t));
        p.setBrush(colour);
        p.drawEllipse(QPointF(random.Next() * w, y), radius * 1.3, radius);
    }
}

// Tufts of grass on a dune: thin curved blades.
void Grass(QPainter &p, Random &random, QPointF base, double size, const QColor &colour)
{
    // Fourteen blades per tuft. Each is a quadratic curve whose control point stands straight
    // above its base at 0.6 of its height, so it rises upright and bends towards the tip. With
    // height 30 and lean 0.5, the tip ends 15 pixels right of and 30 pixels above the base.
    for (int i = 0; i < 14; ++i) {
        const double lean = random.Between(-0.5, 0.5);
        const double height = size * random.Between(0.5, 1.0);
        // Blade bases spread up to 15% of size on either side of the given point.
        QPainterPath blade(base + QPointF(random.Between(-size * 0.15, size * 0.15), 0));
        const QPointF tip = blade.currentPosition() + QPointF(lean * height, -height);
        blade.quadTo(blade.currentPosition() + QPointF(0, -height * 0.6), tip);
        p.setPen(QPen(colour, random.Between(1.5, 3.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(blade);
    }
}

} // namespace

// Sky, sun glow, two streaks and clouds, then four ridges from far to near with mist between them;
// the last two ridges carry Crowns trees.
QImage PaintBlueSky(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    // The generator is shared by every PaintRidge call below, in this order.
    Random random(20240601u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0x1A, 0x45, 0x85)},
              {0.35, QColor(0x2A, 0x61, 0xA6)},
              {0.62, QColor(0x3A, 0x76, 0xB6)},
              {0.75, QColor(0x48, 0x82, 0xBE)}});
    Glow(p, QPointF(w * 0.78, h * 0.20), w * 0.36, QColor(255, 240, 214, 56));
    Streak(p, QPointF(w * 0.30, h * 0.08), w * 0.45, h * 0.035, QColor(255, 255, 255, 40));
    Streak(p, QPointF(w * 0.62, h * 0.14), w * 0.30, h * 0.025, QColor(255, 255, 255, 34));
    Clouds(p, {QRectF(0, h * 0.02, w, h * 0.58), 5, 0.42, 4.0, 3.0, QColor(235, 242, 252, 92),
               QColor(150, 176, 214, 60)});

    // Ridges are filled positionally. The first four values take the slots that PaintDunes' table
    // names base, amplitude, scale and seed, with the first two given as pixel heights.
    const Ridge far{
        h * 0.67, h * 0.07, 2.2, 11, QColor(0x4A, 0x7B, 0xB0), QColor(0x55, 0x86, 0xBA)};
    PaintRidge(p, random, far, w, h);
    Mist(p, w, h * 0.62, h * 0.78, QColor(130, 170, 212, 50));
    const Ridge middle{
        h * 0.75, h * 0.06, 3.1, 12, QColor(0x3D, 0x6F, 0x9B), QColor(0x47, 0x78, 0x9F)};
    PaintRidge(p, random, middle, w, h);
    const Ridge wooded{
        h * 0.83,      h * 0.05, 2.6, 13, QColor(0x36, 0x67, 0x62), QColor(0x30, 0x5C, 0x57),
        Trees::Crowns, h * 0.025};
    PaintRidge(p, random, wooded, w, h);
    Mist(p, w, h * 0.82, h * 0.92, QColor(120, 160, 190, 40));
    const Ridge near{
        h * 0.92,      h * 0.04, 2.0, 14, QColor(0x2A, 0x56, 0x4A), QColor(0x20, 0x44, 0x3A),
        Trees::Crowns, h * 0.05};
    PaintRidge(p, random, near, w, h);
    Vignette(p, w, h, 0.22);
    p.end();
    Grain(image, 7, 3);
    return image;
}

// Night sky and stars down to a horizon at 71% of the height, a veiled moon, hills and pines, then
// water below. The moon's glitter and a left-hand shore are painted on top of the water.
QImage PaintNightfall(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(1969u);
    // The sky gradient, stars and first two ridges stop at this line, and Water receives it to
    // know where to start.
    const int horizon = int(h * 0.71);
    Gradient(p, QRectF(0, 0, w, horizon),
             {{0.00, QColor(0x04, 0x07, 0x14)},
              {0.45, QColor(0x0B, 0x13, 0x32)},
              {0.85, QColor(0x1C, 0x23, 0x50)},
              {1.00, QColor(0x2E, 0x30, 0x62)}});
    Stars(p, random, QRectF(0, 0, w, horizon), 1400);
    Glow(p, QPointF(w * 0.30, horizon), w * 0.45, QColor(110, 100, 190, 45));
    // The moon, drawn by the same painter as the calendar's moon pictures.
    // Small and a little veiled, so that it never outshines the texts in front of it.
    const int moonSize = int(h * 0.05);
    // The moon image is placed so that its centre lands on this point. For h 1000 and moonSize 50,
    // its top-left corner is at (0.86w - 25, 245).
    const QPointF moon(w * 0.86, h * 0.27);
    Glow(p, moon, h * 0.22, QColor(200, 214, 255, 50));
    // Opacity goes back to 1.0 right after the moon, so later layers draw fully opaque.
    p.setOpacity(0.85);
    p.drawImage(QPointF(moon.x() - moonSize / 2.0, moon.y() - moonSize / 2.0),
                PaintMoon(0, moonSize));
    p.setOpacity(1.0);
    Streak(p, QPointF(w * 0.62, h * 0.22), w * 0.40, h * 0.02, QColor(120, 130, 180, 40));
    Streak(p, QPointF(w * 0.25, h * 0.40), w * 0.50, h * 0.025, QColor(90, 96, 150, 45));

    const Ridge far{
        h * 0.60, h * 0.11, 2.4, 21, QColor(0x13, 0x18, 0x38), QColor(0x16, 0x1B, 0x3E)};
    // These ridges get horizon in place of h as their last argument, unlike the shore, which later
    // gets h.
    PaintRidge(p, random, far, w, horizon);
    RimLight(p, far, w, horizon, QColor(170, 180, 240, 70));
    Mist(p, w, h * 0.62, horizon, QColor(60, 64, 120, 70));
    const Ridge pines{
        h * 0.685,    h * 0.02, 3.0, 22, QColor(0x0D, 0x12, 0x2C), QColor(0x0D, 0x12, 0x2C),
        Trees::Pines, h * 0.035};
    PaintRidge(p, random, pines, w, horizon);
    // Water works on the image itself, so the painter is ended here and begun again after Water.
    p.end();

    Water(image, random, horizon, QColor(0x10, 0x16, 0x36), QColor(0x08, 0x0C, 0x20), 0.55);

    Begin(p, image);
    // The moon's path on the water.
    for (int i = 0; i < 90; ++i) {
        // t runs from the horizon (t 0) down to the bottom edge (t 1). At t 1 a bar is 60 to 180
        // pixels long, sits up to 170 pixels either side of the moon's x, and has alpha 90; near
        // the horizon the bars are short, narrow and dimmer.
        const double t = random.Next();
        const double y = horizon + 6 + t * (h - horizon - 6);
        const double length = 20 + t * random.Between(40, 160);
        const double x = moon.x() + random.Between(-1, 1) * (30 + t * 140) - length / 2;
        p.fillRect(QRectF(x, y, length, 1.5 + t * 2), QColor(210, 220, 255, int(40 + 50 * t)));
    }
    const Ridge shore{
        h * 0.97,     h * 0.03, 1.6, 23, QColor(0x06, 0x09, 0x18), QColor(0x05, 0x07, 0x12),
        Trees::Pines, h * 0.09};
    // The shore's pines are clipped to the left 30% of the width. save and restore drop the clip
    // again before the vignette.
    p.save();
    p.setClipRect(QRectF(0, 0, w * 0.30, h));
    PaintRidge(p, random, shore, w, h);
    p.restore();
    Vignette(p, w, h, 0.30);
    p.end();
    Grain(image, 8, 3);
    return image;
}

// A dusk sky with warm streaks, then four ridges from far to near. The last three carry Foliage
// trees coloured from their own tint lists.
QImage PaintAutumn(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(1031u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0x2A, 0x2C, 0x55)},
              {0.28, QColor(0x4E, 0x3E, 0x6C)},
              {0.48, QColor(0x84, 0x4C, 0x60)},
              {0.62, QColor(0xA8, 0x5E, 0x48)}});
    Glow(p, QPointF(w * 0.68, h * 0.60), w * 0.42, QColor(255, 176, 110, 105));
    Streak(p, QPointF(w * 0.35, h * 0.18), w * 0.55, h * 0.03, QColor(150, 80, 110, 80));
    Streak(p, QPointF(w * 0.75, h * 0.30), w * 0.40, h * 0.025, QColor(240, 150, 120, 60));
    Streak(p, QPointF(w * 0.20, h * 0.42), w * 0.45, h * 0.02, QColor(200, 110, 100, 60));
    Streak(p, QPointF(w * 0.60, h * 0.48), w * 0.50, h * 0.018, QColor(255, 170, 120, 50));

    const Ridge far{
        h * 0.61, h * 0.05, 2.0, 31, QColor(0x74, 0x4C, 0x64), QColor(0x7C, 0x52, 0x66)};
    PaintRidge(p, random, far, w, h);
    Mist(p, w, h * 0.60, h * 0.72, QColor(210, 140, 130, 70));
    // From the seventh value on, a ridge carries a tree kind, a further height-based value and a
    // list of colours; here the list holds five autumn tints.
    const Ridge hills{h * 0.69,
                      h * 0.05,
                      2.8,
                      32,
                      QColor(0x86, 0x46, 0x34),
                      QColor(0x76, 0x3C, 0x2C),
                      Trees::Foliage,
                      h * 0.028,
                      {QColor(0xA4, 0x50, 0x2A), QColor(0xB0, 0x66, 0x2C), QColor(0x8C, 0x36, 0x26),
                       QColor(0xA8, 0x7C, 0x2E), QColor(0x6E, 0x42, 0x26)}};
    PaintRidge(p, random, hills, w, h);
    Mist(p, w, h * 0.72, h * 0.84, QColor(190, 120, 110, 60));
    const Ridge wood{h * 0.81,
                     h * 0.05,
                     2.4,
                     33,
                     QColor(0x66, 0x2E, 0x1E),
                     QColor(0x4E, 0x22, 0x16),
                     Trees::Foliage,
                     h * 0.05,
                     {QColor(0x96, 0x42, 0x22), QColor(0xA2, 0x5C, 0x24), QColor(0x7A, 0x2C, 0x1C),
                      QColor(0x98, 0x70, 0x28), QColor(0x5A, 0x34, 0x1E)}};
    PaintRidge(p, random, wood, w, h);
    const Ridge near{
        h * 0.93,
        h * 0.04,
        1.8,
        34,
        QColor(0x3E, 0x1C, 0x14),
        QColor(0x2A, 0x13, 0x0E),
        Trees::Foliage,
        h * 0.08,
        {QColor(0x6E, 0x2A, 0x16), QColor(0x7E, 0x44, 0x1A), QColor(0x5A, 0x22, 0x14)}};
    PaintRidge(p, random, near, w, h);
    Vignette(p, w, h, 0.28);
    p.end();
    Grain(image, 9, 3);
    return image;
}

// A pale winter sky with sun and clouds, snowy peaks with rim light, and bands of forest and
// field. Edge pines fade towards the middle, a front drift follows, and snowfall goes on top.
QImage PaintWinter(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(1224u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0xB4, 0xCE, 0xE8)},
              {0.40, QColor(0xD2, 0xE3, 0xF3)},
              {0.60, QColor(0xEC, 0xF2, 0xF9)}});
    Glow(p, QPointF(w * 0.24, h * 0.22), w * 0.40, QColor(255, 252, 236, 150));
    Clouds(p, {QRectF(0, h * 0.05, w, h * 0.45), 6, 0.40, 4.0, 2.5, QColor(255, 255, 255, 150),
               QColor(196, 212, 232, 110)});

    const Ridge peaks{
        h * 0.55, h * 0.13, 2.6, 41, QColor(0xC4, 0xD4, 0xE6), QColor(0xD8, 0xE4, 0xF0)};
    PaintRidge(p, random, peaks, w, h);
    RimLight(p, peaks, w, h, QColor(255, 255, 255, 200));
    Mist(p, w, h * 0.58, h * 0.70, QColor(240, 246, 252, 150));
    const Ridge forest{
        h * 0.665,    h * 0.025, 3.2, 42, QColor(0xA4, 0xB8, 0xCC), QColor(0xB8, 0xCA, 0xDA),
        Trees::Pines, h * 0.04};
    PaintRidge(p, random, forest, w, h);
    const Ridge field{
        h * 0.74, h * 0.03, 1.5, 43, QColor(0xF4, 0xF8, 0xFC), QColor(0xE2, 0xEB, 0xF4)};
    PaintRidge(p, random, field, w, h);
    const Ridge drift{
        h * 0.86, h * 0.04, 1.8, 44, QColor(0xEA, 0xF1, 0xF8), QColor(0xD8, 0xE4, 0xEF)};
    PaintRidge(p, random, drift, w, h);
    // Frosted pines at both sides, pale enough for dark text in front of them.
    const Ridge edge{
        h * 0.90,     h * 0.02, 2.0, 45, QColor(0x8E, 0xA5, 0xBB), QColor(0x8E, 0xA5, 0xBB),
        Trees::Pines, h * 0.16};
    // The edge pines go into a separate transparent layer so they can be faded by position without
    // touching the snow already on the picture.
    QImage pines(w, h, QImage::Format_ARGB32_Premultiplied);
    pines.fill(Qt::transparent);
    {
        // The layer painter lives only in this block, so it is destroyed, and its painting
        // finished, before pines is drawn onto the picture.
        QPainter layer(&pines);
        layer.setRenderHint(QPainter::Antialiasing);
        PaintRidge(layer, random, edge, w, h);
        // They stand at the sides only, thinning into the mist towards the middle.
        QLinearGradient sides(0, 0, w, 0);
        sides.setColorAt(0.00, QColor(0, 0, 0, 255));
        sides.setColorAt(0.10, QColor(0, 0, 0, 255));
        sides.setColorAt(0.18, QColor(0, 0, 0, 0));
        sides.setColorAt(0.84, QColor(0, 0, 0, 0));
        sides.setColorAt(0.91, QColor(0, 0, 0, 255));
        sides.setColorAt(1.00, QColor(0, 0, 0, 255));
        // DestinationIn keeps the layer only as far as the gradient's alpha. Pines stay fully in
        // the outer 10% and 9% at each side, fade out by 18% and from 84%, and vanish in between.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.fillRect(pines.rect(), sides);
    }
    p.drawImage(0, 0, pines);
    const Ridge front{
        h * 0.95, h * 0.03, 1.4, 46, QColor(0xF7, 0xFA, 0xFD), QColor(0xE6, 0xEE, 0xF6)};
    PaintRidge(p, random, front, w, h);
    // Snowfall is drawn last, so it lies over every ridge, the edge pines included.
    Snowfall(p, random, w, h, 900);
    p.end();
    Grain(image, 10, 2);
    return image;
}

// A bright sky with the sun high on the left, sea from 56% of the height down, then glitter, surf
// lines, beach, dune and grass tufts, painted in that order.
QImage PaintSeaside(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(715u);
    const int horizon = int(h * 0.56);
    Gradient(p, QRectF(0, 0, w, horizon),
             {{0.00, QColor(0x5A, 0xA8, 0xDC)},
              {0.50, QColor(0x8C, 0xC6, 0xEA)},
              {1.00, QColor(0xCB, 0xE7, 0xF5)}});
    Glow(p, QPointF(w * 0.18, h * 0.12), w * 0.40, QColor(255, 255, 236, 170));
    Clouds(p, {QRectF(0, h * 0.04, w, h * 0.50), 7, 0.45, 5.0, 3.5, QColor(255, 255, 255, 235),
               QColor(196, 214, 234, 190)});
    p.end();

    // The painter was ended just before this call because Water works on the image directly.
    Water(image, random, horizon, QColor(0x3E, 0x90, 0xC0), QColor(0x70, 0xC8, 0xD2), 0.12);

    Begin(p, image);
    // Sunlight glittering on the sea.
    for (int i = 0; i < 500; ++i) {
        const double t = random.Next();
        // t squared bunches the glitter near the horizon. For h 1000, t 0.5 gives y = horizon + 4
        // + 60.
        const double y = horizon + 4 + t * t * (h * 0.24);
        const double length = 4 + t * random.Between(8, 40);
        // Centred under the sun glow at 0.18w. The spread widens from ±80 pixels at the horizon to
        // ±580 near the bottom, and alpha falls from 150 to 60.
        const double x = w * 0.18 + random.Between(-1, 1) * (80 + t * 500) - length / 2;
        p.fillRect(QRectF(x, y, length, 1.5 + t), QColor(255, 255, 240, int(60 + 90 * (1 - t))));
    }
    // Surf along the shore, then the dunes.
    const Ridge beach{
        h * 0.83, h * 0.02, 1.6, 51, QColor(0xEC, 0xDA, 0xB2), QColor(0xF2, 0xE4, 0xC4)};
    // RidgePath rebuilds the beach outline from the Ridge values alone, without the shared
    // generator. It is stroked twice, 5 and 16 pixels higher, before PaintRidge draws the beach
    // over those strokes.
    const QPainterPath sand = RidgePath(beach, w, h);
    p.setPen(QPen(QColor(255, 255, 255, 170), 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sand.translated(0, -5));
    p.setPen(QPen(QColor(255, 255, 255, 90), 14));
    p.drawPath(sand.translated(0, -16));
    PaintRidge(p, random, beach, w, h);
    const Ridge dune{
        h * 0.93, h * 0.05, 1.3, 52, QColor(0xE4, 0xCA, 0x96), QColor(0xDA, 0xBE, 0x88)};
    PaintRidge(p, random, dune, w, h);
    for (int i = 0; i < 16; ++i) {
        // The first 8 tufts go in the left 18% of the width, the other 8 in the right 20%, keeping
        // the middle clear.
        const double x = i < 8 ? random.Between(0, w * 0.18) : random.Between(w * 0.80, w);
        Grass(p, random, QPointF(x, h * random.Between(0.92, 1.0)), h * 0.07,
              QColor(0x86, 0x94, 0x52, 200));
    }
    p.end();
    Grain(image, 11, 2);
    return image;
}

// Sky and clouds, a far ridge in mist, then wooded hills and a meadow. Flowers are scattered in
// two bands, one behind and one in front of the near wooded ridge.
QImage PaintMeadow(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(321u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0x1E, 0x52, 0x8E)},
              {0.40, QColor(0x2E, 0x6A, 0xA6)},
              {0.62, QColor(0x44, 0x80, 0xB6)}});
    Glow(p, QPointF(w * 0.70, h * 0.18), w * 0.35, QColor(255, 246, 220, 60));
    Clouds(p, {QRectF(0, h * 0.02, w, h * 0.55), 8, 0.42, 4.5, 3.0, QColor(235, 242, 252, 90),
               QColor(150, 176, 214, 60)});

    const Ridge far{
        h * 0.64, h * 0.06, 2.2, 61, QColor(0x3C, 0x6E, 0x86), QColor(0x42, 0x74, 0x88)};
    PaintRidge(p, random, far, w, h);
    Mist(p, w, h * 0.62, h * 0.72, QColor(120, 170, 190, 50));
    const Ridge hills{h * 0.72,
                      h * 0.05,
                      2.6,
                      62,
                      QColor(0x3C, 0x70, 0x2E),
                      QColor(0x34, 0x64, 0x28),
                      Trees::Foliage,
                      h * 0.03,
                      {QColor(0x32, 0x62, 0x28), QColor(0x3C, 0x6E, 0x2C), QColor(0x36, 0x68, 0x30),
                       QColor(0x2C, 0x58, 0x24), QColor(0x44, 0x72, 0x2E),
                       QColor(0x8E, 0x5A, 0x78)}};
    PaintRidge(p, random, hills, w, h);
    const Ridge meadow{
        h * 0.82, h * 0.04, 1.8, 63, QColor(0x38, 0x6A, 0x28), QColor(0x2E, 0x5C, 0x22)};
    PaintRidge(p, random, meadow, w, h);
    // This band lies between 80% and 90% of the height and is painted before the near ridge, which
    // can cover part of it.
    Flowers(p, random, w, h * 0.80, h * 0.90, 500,
            {QColor(0xE8, 0xB4, 0xC8), QColor(0xF4, 0xEC, 0xC8), QColor(0xE8, 0xD0, 0x58)});
    const Ridge near{h * 0.92,
                     h * 0.04,
                     1.5,
                     64,
                     QColor(0x34, 0x64, 0x26),
                     QColor(0x2A, 0x54, 0x20),
                     Trees::Foliage,
                     h * 0.06,
                     {QColor(0x2E, 0x5C, 0x22), QColor(0x3A, 0x6A, 0x28), QColor(0x34, 0x62, 0x2A),
                      QColor(0x42, 0x70, 0x2C)}};
    PaintRidge(p, random, near, w, h);
    // This band is painted after the near ridge, so these flowers lie on top of it, from 93% of
    // the height to the bottom.
    Flowers(p, random, w, h * 0.93, h * 1.0, 400,
            {QColor(0xF0, 0xB8, 0xCC), QColor(0xFA, 0xF4, 0xDC), QColor(0xF0, 0xD4, 0x50)});
    Vignette(p, w, h, 0.22);
    p.end();
    Grain(image, 12, 3);
    return image;
}

// Dark cloud cover over grey ridges: Crowns trees in the middle distance and Pines near the
// viewer, with mist between the bands.
QImage PaintOvercast(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(606u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0x40, 0x4A, 0x58)},
              {0.45, QColor(0x56, 0x61, 0x70)},
              {0.66, QColor(0x68, 0x72, 0x80)}});
    // The cloud area starts 5% of the height above the top edge and reaches 70% down.
    Clouds(p, {QRectF(0, -h * 0.05, w, h * 0.75), 9, 0.85, 3.0, 4.0, QColor(136, 144, 158, 150),
               QColor(64, 72, 84, 150)});
    const Ridge far{
        h * 0.66, h * 0.05, 2.0, 71, QColor(0x5A, 0x65, 0x72), QColor(0x5E, 0x68, 0x74)};
    PaintRidge(p, random, far, w, h);
    Mist(p, w, h * 0.62, h * 0.76, QColor(150, 158, 170, 80));
    const Ridge hills{
        h * 0.75,      h * 0.05, 2.6, 72, QColor(0x4A, 0x57, 0x56), QColor(0x44, 0x50, 0x4E),
        Trees::Crowns, h * 0.03};
    PaintRidge(p, random, hills, w, h);
    Mist(p, w, h * 0.76, h * 0.88, QColor(140, 148, 160, 60));
    const Ridge near{
        h * 0.88,     h * 0.04, 2.0, 73, QColor(0x3A, 0x46, 0x42), QColor(0x2E, 0x38, 0x35),
        Trees::Pines, h * 0.06};
    PaintRidge(p, random, near, w, h);
    Vignette(p, w, h, 0.25);
    p.end();
    Grain(image, 13, 3);
    return image;
}

namespace {

// Shared by PaintRain and PaintStorm. It draws from the caller's generator at the point where it
// is called, and passes horizon as the last argument to both ridges.
void RainyHills(QPainter &p, Random &random, int w, int h, int horizon)
{
    const Ridge far{
        h * 0.64, h * 0.06, 2.2, 81, QColor(0x3A, 0x45, 0x52), QColor(0x3C, 0x47, 0x54)};
    PaintRidge(p, random, far, w, horizon);
    Mist(p, w, h * 0.60, horizon, QColor(110, 120, 134, 90));
    const Ridge hills{
        h * 0.73,     h * 0.03, 3.0, 82, QColor(0x2C, 0x36, 0x3A), QColor(0x2C, 0x36, 0x3A),
        Trees::Pines, h * 0.035};
    PaintRidge(p, random, hills, w, horizon);
}

} // namespace

// A rain-clouded sky to 76% of the height, the rainy hills, water below, then rain over
// everything.
QImage PaintRain(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(1212u);
    const int horizon = int(h * 0.76);
    Gradient(p, QRectF(0, 0, w, horizon),
             {{0.00, QColor(0x22, 0x2A, 0x36)},
              {0.55, QColor(0x34, 0x3F, 0x4E)},
              {1.00, QColor(0x4A, 0x55, 0x64)}});
    Clouds(p, {QRectF(0, -h * 0.05, w, h * 0.75), 10, 0.90, 3.0, 4.5, QColor(104, 114, 130, 170),
               QColor(26, 32, 42, 170)});
    RainyHills(p, random, w, h, horizon);
    p.end();
    Water(image, random, horizon, QColor(0x2E, 0x38, 0x46), QColor(0x1C, 0x24, 0x2E), 0.45);
    Begin(p, image);
    // Rain is painted after Water, so it falls across the water as well as the sky.
    Rain(p, random, w, h, 2600, QColor(200, 212, 228, 70));
    Vignette(p, w, h, 0.30);
    p.end();
    Grain(image, 14, 3);
    return image;
}

// The same layout as PaintRain, with a flash glow and a lightning bolt drawn between the clouds
// and the hills.
QImage PaintStorm(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(1515u);
    const int horizon = int(h * 0.76);
    Gradient(p, QRectF(0, 0, w, horizon),
             {{0.00, QColor(0x18, 0x1A, 0x2A)},
              {0.55, QColor(0x2A, 0x2C, 0x42)},
              {1.00, QColor(0x3E, 0x40, 0x56)}});
    // The flash lights the clouds from inside.
    Glow(p, QPointF(w * 0.66, h * 0.30), w * 0.30, QColor(170, 170, 230, 70));
    Clouds(p, {QRectF(0, -h * 0.05, w, h * 0.75), 11, 0.92, 3.5, 4.0, QColor(110, 108, 150, 180),
               QColor(18, 18, 30, 190)});
    // A branching bolt down to the hills.
    QPainterPath bolt(QPointF(w * 0.66, h * 0.34));
    QPointF at = bolt.currentPosition();
    QPainterPath branch;
    // Each step moves 18 to 42 pixels down, so the loop always ends. For h 1000 the bolt covers
    // the 340 pixels from 0.34h to 0.68h in 9 to 19 segments.
    while (at.y() < h * 0.68) {
        at += QPointF(random.Between(-28, 28), random.Between(18, 42));
        bolt.lineTo(at);
        // The branch is built only once, from the first vertex below 0.46h, as six segments each
        // going 10 to 40 pixels right and 14 to 30 down.
        if (branch.isEmpty() && at.y() > h * 0.46) {
            branch.moveTo(at);
            QPointF b = at;
            for (int i = 0; i < 6; ++i) {
                b += QPointF(random.Between(10, 40), random.Between(14, 30));
                branch.lineTo(b);
            }
        }
    }
    p.setBrush(Qt::NoBrush);
    // Three passes from wide and faint to thin and opaque, with the core drawn last on top of its
    // halo.
    for (const auto &[width, alpha] : {std::pair{16.0, 30}, {7.0, 80}, {2.5, 255}}) {
        p.setPen(
            QPen(QColor(225, 228, 255, alpha), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
        // The branch gets 0.6 of the width and two thirds of the alpha in integer arithmetic: 30,
        // 80 and 255 become 20, 53 and 170.
        p.setPen(QPen(QColor(225, 228, 255, alpha * 2 / 3), width * 0.6, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(branch);
    }
    RainyHills(p, random, w, h, horizon);
    p.end();
    Water(image, random, horizon, QColor(0x26, 0x2A, 0x3C), QColor(0x14, 0x16, 0x22), 0.5);
    Begin(p, image);
    Rain(p, random, w, h, 3200, QColor(190, 196, 220, 70));
    Vignette(p, w, h, 0.32);
    p.end();
    Grain(image, 15, 3);
    return image;
}

// A starry night sky, two curtains of light, then dark peaks with rim light, a snow band and
// foreground pines.
QImage PaintAurora(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(2718u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0x03, 0x07, 0x12)},
              {0.50, QColor(0x07, 0x14, 0x24)},
              {0.75, QColor(0x0C, 0x20, 0x2E)}});
    Stars(p, random, QRectF(0, 0, w, h * 0.75), 1100);
    // Curtains: thin vertical strokes rising from a wavy lower edge, green below, violet above.
    const Noise edge(7u);
    const Noise strength(8u);
    // The first curtain sits lower and taller, with its base at 0.48h and a height of 0.26h. The
    // second has its base at 0.36h and a height of 0.18h, and its noise inputs are offset so its
    // edge and strength differ.
    for (int curtain = 0; curtain < 2; ++curtain) {
        const double base = h * (curtain == 0 ? 0.48 : 0.36);
        const double height = h * (curtain == 0 ? 0.26 : 0.18);
        for (int x = 0; x < w; x += 2) {
            const double u = double(x) / w;
            // The curtain's lower edge wanders up to 8% of the height with the edge noise, sampled
            // three times across the width.
            const double y = base + h * 0.08 * edge.Fractal(u * 3.0 + curtain * 5, 4);
            // Strength is clamped to 0..1. Columns with s at or below 0.02 are skipped rather than
            // drawn almost invisible.
            const double s =
                std::clamp(0.5 + 0.8 * strength.Fractal(u * 6.0 + curtain, 3), 0.0, 1.0);
            if (s <= 0.02)
                continue;
            // Each 2-pixel column fades from transparent at the top through blue at 45% to green
            // at 85%, then back to transparent exactly at the wavy edge. Its alphas are scaled by
            // s.
            QLinearGradient ray(0, y - height, 0, y);
            ray.setColorAt(0.0, QColor(150, 80, 200, 0));
            ray.setColorAt(0.45, QColor(90, 120, 200, int(20 * s)));
            ray.setColorAt(0.85, QColor(70, 230, 160, int(70 * s)));
            ray.setColorAt(1.0, QColor(70, 230, 160, 0));
            p.fillRect(QRectF(x, y - height, 2, height), ray);
        }
    }
    const Ridge peaks{
        h * 0.72, h * 0.12, 2.6, 91, QColor(0x12, 0x1E, 0x2C), QColor(0x0C, 0x14, 0x1E)};
    PaintRidge(p, random, peaks, w, h);
    RimLight(p, peaks, w, h, QColor(140, 220, 190, 50));
    const Ridge snow{
        h * 0.86, h * 0.03, 1.6, 92, QColor(0x1A, 0x2A, 0x36), QColor(0x12, 0x1E, 0x28)};
    PaintRidge(p, random, snow, w, h);
    const Ridge pines{
        h * 0.95,     h * 0.03, 2.2, 93, QColor(0x05, 0x0A, 0x10), QColor(0x04, 0x08, 0x0C),
        Trees::Pines, h * 0.10};
    PaintRidge(p, random, pines, w, h);
    p.end();
    Grain(image, 16, 3);
    return image;
}

// A pale sky with a sun glow over four dunes from far to near. Each dune gets a lit body, a
// clipped shadow and clipped wind ripples.
QImage PaintDunes(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(4242u);
    Gradient(p, QRectF(0, 0, w, h),
             {{0.00, QColor(0xE0, 0xD6, 0xC8)},
              {0.45, QColor(0xF0, 0xE4, 0xD0)},
              {0.60, QColor(0xF6, 0xEA, 0xD6)}});
    Glow(p, QPointF(w * 0.75, h * 0.30), w * 0.38, QColor(255, 250, 235, 160));
    // Each dune has a sunlit face and a soft shadowed one: the shadow is the same crest, lower
    // and darker, clipped to the dune.
    const struct
    {
        double base, amplitude, scale;
        unsigned seed;
        QColor lit, shade;
    } dunes[] = {
        {0.58, 0.05, 1.8, 101, QColor(0xEC, 0xD6, 0xB8), QColor(0xE0, 0xC6, 0xA6)},
        {0.68, 0.06, 2.2, 102, QColor(0xEE, 0xD2, 0xAC), QColor(0xE0, 0xC0, 0x98)},
        {0.80, 0.07, 1.7, 103, QColor(0xF0, 0xD4, 0xAA), QColor(0xDE, 0xBC, 0x90)},
        {0.93, 0.06, 1.4, 104, QColor(0xF2, 0xD8, 0xB0), QColor(0xDC, 0xBA, 0x8C)},
    };
    // For each dune, the body outline comes from RidgePath with the same values PaintRidge used,
    // and serves as the clip for both the shadow and the ripples.
    for (const auto &d : dunes) {
        const Ridge lit{h * d.base, h * d.amplitude, d.scale, d.seed, d.lit, d.lit.lighter(104)};
        PaintRidge(p, random, lit, w, h);
        const QPainterPath body = RidgePath(lit, w, h);
        p.save();
        p.setClipPath(body);
        // The shadow crest sits 2.5% of the height lower, with 1.4 times the amplitude, 1.6 times
        // the scale and the seed plus 50. For h 1000 and the first dune it is based at 605 rather
        // than 580.
        const Ridge shade{h * d.base + h * 0.025,
                          h * d.amplitude * 1.4,
                          d.scale * 1.6,
                          d.seed + 50,
                          d.shade,
                          d.shade};
        // Shifted right by 4% of the width, so the shadow falls to one side of the crest.
        QPainterPath shadow = RidgePath(shade, w, h).translated(w * 0.04, 0);
        p.setOpacity(0.75);
        p.setBrush(d.shade);
        p.drawPath(shadow);
        // restore drops both the clip and the 0.75 opacity before the ripples are drawn.
        p.restore();
        // Wind ripples along the dune.
        p.save();
        p.setClipPath(body);
        p.setPen(QPen(QColor(160, 120, 80, 14), 2));
        for (int i = 0; i < 14; ++i) {
            // Fourteen ripple lines, each 1% of the height lower than the last, with their own
            // seeds. They are stroked faintly and clipped to the dune's body.
            const Ridge ripple{h * d.base + h * 0.01 * (i + 1),
                               h * d.amplitude * 0.6,
                               d.scale * 3,
                               d.seed + 200 + unsigned(i),
                               d.lit,
                               d.lit};
            QPainterPath line = RidgePath(ripple, w, h);
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
        }
        p.restore();
    }
    p.end();
    Grain(image, 17, 2);
    return image;
}

// A dusk sky with stars over a flat horizon at 58% of the height, rows of lavender running to a
// vanishing point, thousands of flower heads, and a lone tree.
QImage PaintLavender(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p;
    Begin(p, image);
    Random random(888u);
    const double horizon = h * 0.58;
    Gradient(p, QRectF(0, 0, w, horizon),
             {{0.00, QColor(0x1C, 0x18, 0x3A)},
              {0.50, QColor(0x3A, 0x28, 0x52)},
              {1.00, QColor(0x5E, 0x3C, 0x5C)}});
    Glow(p, QPointF(w * 0.40, horizon), w * 0.40, QColor(240, 150, 130, 90));
    Streak(p, QPointF(w * 0.30, h * 0.22), w * 0.50, h * 0.025, QColor(140, 90, 140, 70));
    Streak(p, QPointF(w * 0.70, h * 0.34), w * 0.45, h * 0.02, QColor(200, 120, 140, 60));
    Stars(p, random, QRectF(0, 0, w, h * 0.3), 160);
    const Ridge far{
        horizon, h * 0.02, 2.0, 111, QColor(0x3A, 0x2C, 0x52), QColor(0x3A, 0x2C, 0x52)};
    PaintRidge(p, random, far, w, h);
    // Rows of lavender running to a vanishing point on the horizon.
    const QPointF vanish(w * 0.42, horizon - h * 0.02);
    Gradient(p, QRectF(0, horizon + h * 0.005, w, h - horizon),
             {{0.0, QColor(0x3E, 0x2E, 0x58)}, {1.0, QColor(0x2A, 0x1C, 0x40)}});
    // 61 strips, 0.06w apart at the bottom edge and 0.036w wide there. For w 1000, row 2 ends
    // centred at x 540; the outer rows reach 1.8w from the vanishing point, far past the picture's
    // edges.
    for (int row = -30; row <= 30; ++row) {
        const double spread = row * w * 0.06;
        QPainterPath strip(vanish);
        strip.lineTo(vanish.x() + spread - w * 0.018, h + 10);
        strip.lineTo(vanish.x() + spread + w * 0.018, h + 10);
        strip.closeSubpath();
        QLinearGradient fill(0, horizon, 0, h);
        fill.setColorAt(0.0, QColor(0x4A, 0x36, 0x6C));
        fill.setColorAt(1.0, QColor(0x52, 0x34, 0x78));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(strip);
    }
    // Flower heads, larger towards the viewer.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5000; ++i) {
        // Raising the draw to the power 0.7 leans t towards 1, so more heads fall near the viewer.
        // A draw of 0.25 gives t of about 0.38.
        const double t = std::pow(random.Next(), 0.7);
        const double y = horizon + t * (h - horizon);
        const double row = std::round(random.Between(-30, 30));
        // A head follows its row's 0.06w spacing scaled by depth t, plus a jitter of up to 1.2% of
        // the width, also scaled by t.
        const double x = vanish.x() + (row * w * 0.06) * t + random.Between(-1, 1) * w * 0.012 * t;
        const double r = 1 + t * 5;
        p.setBrush(QColor(0x78 + int(30 * random.Next()), 0x56, 0xA8, int(90 + 100 * t)));
        p.drawEllipse(QPointF(x, y), r * 0.7, r * 1.5);
    }
    // A lone tree on the horizon.
    p.setBrush(QColor(0x1A, 0x14, 0x2C));
    // The trunk is 10 pixels wide and 7% of the height tall, standing on the horizon at 0.74w.
    // Nine random ellipses above it form the crown.
    p.drawRect(QRectF(w * 0.74 - 5, horizon - h * 0.07, 10, h * 0.07));
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(w * 0.74 + random.Between(-60, 60),
                              horizon - h * 0.09 + random.Between(-30, 30)),
                      random.Between(35, 60), random.Between(25, 40));
    Vignette(p, w, h, 0.30);
    p.end();
    Grain(image, 18, 3);
    return image;
}

/*
 * Drawing helpers that the landscape painters combine: vertical gradients, glows and streaks,
 * puffed and noise-field clouds, noisy ridges carrying pines or rounded crowns, mist bands, water
 * with a blurred reflection and ripples, stars, rain, snow, a vignette and grain. Several take a
 * Random by reference, and each draw advances it, so the order in which a picture calls them fixes
 * its result. A ridge's crest comes from a Noise seeded by the ridge, so RidgePath, PaintRidge and
 * RimLight trace the same outline. Water and Grain work on the QImage itself.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "random.h"

namespace Scenery {

namespace {

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

double CrestAt(const Ridge &ridge, const Noise &noise, double x, int width)
{
    // The ridge's scale sets how many noise units span the width. Fractal gives about -1 to 1, so
    // the crest stays within base ± 1.8 × amplitude. Subtracting raises it, since y grows
    // downwards.
    const double u = x / width * ridge.scale;
    return ridge.base - ridge.amplitude * 1.8 * noise.Fractal(u, 6, 0.48);
}

void Pine(QPainter &p, double x, double ground, double size, const QColor &colour)
{
    // A narrow spire with drooping tiers.
    QPainterPath tree;
    const double half = size * 0.22;
    // The outline runs from the apex down the right side, across a trunk reaching 2 pixels below
    // ground, then back up the left side, mirroring each tier.
    tree.moveTo(x, ground - size);
    for (int tier = 1; tier <= 4; ++tier) {
        // Tier 4 ends about 0.09 × size above the ground, where it is widest at 0.22 × size. Each
        // tip is followed by a notch at 45% of its width, slightly higher.
        const double y = ground - size + size * tier / 4.4;
        const double w = half * tier / 4.0;
        tree.lineTo(x + w, y);
        tree.lineTo(x + w * 0.45, y - size * 0.04);
    }
    tree.lineTo(x + half * 0.2, ground + 2);
    tree.lineTo(x - half * 0.2, ground + 2);
    for (int tier = 4; tier >= 1; --tier) {
        const double y = ground - size + size * tier / 4.4;
        const double w = half * tier / 4.0;
        tree.lineTo(x - w * 0.45, y - size * 0.04);
        tree.lineTo(x - w, y);
    }
    tree.closeSubpath();
    p.setBrush(colour);
    p.drawPath(tree);
}

// One rounded tree crown: lit at the top left, darker below.
// `shade` (0 to 1) mixes the crown towards the ridge's lower colour, so that woods darken and
// lose detail down the slope.
void Crown(QPainter &p, Random &random, const Ridge &ridge, double x, double ground, double radius,
           double shade = 0.0)
{
    QColor crown = ridge.top;
    if (ridge.trees == Trees::Foliage && !ridge.foliage.empty()) {
        // Next is below 1, so the index is at most size - 1. This draw and the width draw below
        // both advance the shared generator.
        const auto pick =
            std::min(ridge.foliage.size() - 1,
                     static_cast<std::size_t>(random.Next() * double(ridge.foliage.size())));
        crown = ridge.foliage[pick];
    }
    // Example: shade 0.5, crown red 200 and bottom red 100 give 150.
    const auto mix = [shade](int a, int b) { return int(a + (b - a) * shade); };
    crown = QColor(mix(crown.red(), ridge.bottom.red()), mix(crown.green(), ridge.bottom.green()),
                   mix(crown.blue(), ridge.bottom.blue()));
    // The highlight sits above and left of the ellipse. The ellipse is centred 0.9 × radius above
    // the ground, so it dips 0.1 × radius into the slope.
    QRadialGradient light(QPointF(x - radius * 0.3, ground - radius * 1.5), radius * 1.6);
    light.setColorAt(0.0, crown.lighter(110));
    light.setColorAt(1.0, crown.darker(135));
    p.setBrush(light);
    p.drawEllipse(QPointF(x, ground - radius * 0.9), radius * random.Between(0.8, 1.1), radius);
}

} // namespace

void Gradient(QPainter &p, const QRectF &area, std::initializer_list<Stop> stops)
{
    QLinearGradient gradient(0, area.top(), 0, area.bottom());
    for (const Stop &stop : stops)
        gradient.setColorAt(stop.at, stop.colour);
    p.fillRect(area, gradient);
}

void Glow(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.00, colour);
    // The alpha falls to 55% at 0.15 of the radius and 18% at 0.45: alpha 200 becomes 110, then
    // 36. The pen is left off.
    glow.setColorAt(0.15, WithAlpha(colour, colour.alpha() * 55 / 100));
    glow.setColorAt(0.45, WithAlpha(colour, colour.alpha() * 18 / 100));
    glow.setColorAt(1.00, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void Cloud(QPainter &p, Random &random, QPointF base, double width, const QColor &light,
           const QColor &shade)
{
    p.setPen(Qt::NoPen);
    // The shaded underside first, then lit puffs heaped above it.
    for (int pass = 0; pass < 2; ++pass) {
        const int puffs = 26 + int(random.Next() * 10);
        for (int i = 0; i < puffs; ++i) {
            // Two uniforms summed, less one and halved, give -0.5 to 0.5 clustered at 0, so puffs
            // heap in the middle. The radius shrinks to 35% at the ends, and puffs of 2 pixels or
            // less are dropped.
            const double t = (random.Next() + random.Next() - 1.0) / 2.0;
            const double x = base.x() + t * width;
            const double radius = width * random.Between(0.05, 0.12) * (1.0 - 1.3 * std::fabs(t));
            if (radius <= 2.0)
                continue;
            // Lift is in puff radii above the base. The underside spans just below to 0.3, and lit
            // puffs 0.3 to 1.0, so they cover its top.
            const double lift = pass == 0 ? random.Between(-0.1, 0.3) : random.Between(0.3, 1.0);
            const double y = base.y() - radius * lift;
            const QColor &colour = pass == 0 ? shade : light;
            QRadialGradient puff(QPointF(x, y), radius);
            puff.setColorAt(0.0, colour);
            puff.setColorAt(0.55, WithAlpha(colour, colour.alpha() * 6 / 10));
            puff.setColorAt(1.0, WithAlpha(colour, 0));
            p.save();
            // A 2.2-times stretch about the puff's own centre makes a wide ellipse. The restore
            // keeps it from reaching later puffs.
            p.translate(x, y);
            p.scale(2.2, 1.0);
            p.translate(-x, -y);
            p.setBrush(puff);
            p.drawEllipse(QPointF(x, y), radius, radius);
            p.restore();
        }
    }
}

void Clouds(QPainter &p, const CloudCover &cover)
{
    // Worked out at a quarter of the size and scaled up: clouds have no hard detail to lose.
    const int w = std::max(1, int(cover.band.width() / 4));
    const int h = std::max(1, int(cover.band.height() / 4));
    const Noise2D noise(cover.seed);
    const double threshold = 1.0 - cover.coverage;
    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        const double v = double(y) / h;
        // Thin at the band's edges.
        const double edge = std::sin(v * 3.14159265);
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w;
            const double n = noise.Fractal(u * cover.scaleX, v * cover.scaleY, 6, 0.52);
            // Noise here is about 0 to 1. The edge factor runs from 0.55 at the band's rims to 1
            // mid band. With coverage 0.6, threshold is 0.4 and n is 0.6: mid band, (0.6 - 0.28) /
            // 0.22 clamps to 1, while at a rim it is 0.05 / 0.22 ≈ 0.23.
            const double density =
                std::clamp((n * (0.55 + 0.45 * edge) - threshold * 0.7) / 0.22, 0.0, 1.0);
            if (density <= 0.0) {
                line[x] = 0;
                continue;
            }
            // Brighter where the cloud thins above: light comes from the top.
            const double above =
                noise.Fractal(u * cover.scaleX, (v - 0.02) * cover.scaleY, 6, 0.52);
            // The sample 0.02 higher decides the light. Where noise falls upwards, n - above is
            // positive and the pixel moves towards the light colour. Denser cloud is pulled
            // darker.
            const double lit = std::clamp(0.5 + (n - above) * 9.0 - density * 0.25, 0.0, 1.0);
            const double a =
                density * (cover.light.alphaF() * lit + cover.shade.alphaF() * (1 - lit));
            const double r = cover.light.redF() * lit + cover.shade.redF() * (1 - lit);
            const double g = cover.light.greenF() * lit + cover.shade.greenF() * (1 - lit);
            const double b = cover.light.blueF() * lit + cover.shade.blueF() * (1 - lit);
            // Colours are multiplied by alpha because the layer is premultiplied.
            line[x] = qRgba(int(r * a * 255), int(g * a * 255), int(b * a * 255), int(a * 255));
        }
    }
    p.drawImage(cover.band, layer.scaled(int(cover.band.width()), int(cover.band.height()),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void Streak(QPainter &p, QPointF centre, double width, double height, const QColor &colour)
{
    QRadialGradient streak(centre, width / 2);
    streak.setColorAt(0.0, colour);
    streak.setColorAt(0.6, WithAlpha(colour, colour.alpha() / 3));
    streak.setColorAt(1.0, WithAlpha(colour, 0));
    p.save();
    p.translate(centre);
    // Scaling by height / width about the centre turns the circle of diameter width into an
    // ellipse width by height.
    p.scale(1.0, height / width);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(streak);
    p.drawEllipse(centre, width / 2, width / 2);
    p.restore();
}

QPainterPath RidgePath(const Ridge &ridge, int width, int height)
{
    const Noise noise(ridge.seed);
    QPainterPath path(QPointF(0, height));
    for (int x = 0; x <= width; x += 3)
        path.lineTo(x, CrestAt(ridge, noise, x, width));
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

void PaintRidge(QPainter &p, Random &random, const Ridge &ridge, int width, int height)
{
    const Noise noise(ridge.seed);
    QLinearGradient fill(0, ridge.base - ridge.amplitude, 0, height);
    fill.setColorAt(0.0, ridge.top);
    fill.setColorAt(1.0, ridge.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(RidgePath(ridge, width, height));
    if (ridge.trees == Trees::None)
        return;

    // The crest row starts at a random offset and runs one tree size past the right edge. Each
    // ground sits 15% of the tree's size below the crest.
    double x = random.Between(0, ridge.treeSize);
    while (x < width + ridge.treeSize) {
        const double size = ridge.treeSize * random.Between(0.6, 1.25);
        const double ground = CrestAt(ridge, noise, x, width) + size * 0.15;
        if (ridge.trees == Trees::Pines) {
            Pine(p, x, ground, size, ridge.top);
            x += size * random.Between(0.12, 0.45);
            continue;
        }
        // Other kinds draw one lightly shaded crown of radius 0.42 × size, spaced 0.5 to 0.9 of
        // that radius.
        Crown(p, random, ridge, x, ground, size * 0.42, 0.15);
        x += size * 0.42 * random.Between(0.5, 0.9);
    }
    if (ridge.trees != Trees::Foliage)
        return;
    // Woods cover the whole slope: rows of crowns below the crest, overlapping.
    const double radius = ridge.treeSize * 0.34;
    p.save();
    // Clipping keeps the lower rows of crowns inside the ridge.
    p.setClipPath(RidgePath(ridge, width, height));
    const double slope = std::max(1.0, height - ridge.base);
    for (double depth = radius; depth < height; depth += radius * 0.9) {
        // Shade grows with depth from 0.25 to 0.85. With height 1440 and base 900 the slope is
        // 540, so a row 108 deep gets 0.41. The max keeps the slope positive.
        const double shade = std::min(0.85, 0.25 + 0.8 * depth / slope);
        for (double cx = random.Between(0, radius); cx < width + radius;
             cx += radius * random.Between(1.0, 1.8)) {
            const double ground = CrestAt(ridge, noise, cx, width) + depth + radius;
            if (ground - radius > height)
                continue;
            Crown(p, random, ridge, cx, ground, radius * random.Between(0.8, 1.2), shade);
        }
    }
    p.restore();
}

void RimLight(QPainter &p, const Ridge &ridge, int width, int height, const QColor &colour)
{
    const QPainterPath path = RidgePath(ridge, width, height);
    p.save();
    p.setClipPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 3.0));
    // Clipped to the ridge, a 3-pixel pen shifted down 1.5 pixels leaves only a thin lit band just
    // inside the crest.
    p.drawPath(path.translated(0, 1.5));
    p.restore();
}

void Mist(QPainter &p, int width, double from, double to, const QColor &colour)
{
    QLinearGradient mist(0, from, 0, to);
    mist.setColorAt(0.0, WithAlpha(colour, 0));
    mist.setColorAt(0.5, colour);
    mist.setColorAt(1.0, WithAlpha(colour, 0));
    p.fillRect(QRectF(0, from, width, to - from), mist);
}

void Water(QImage &image, Random &random, int horizon, const QColor &far, const QColor &near,
           double reflection)
{
    const int depth = image.height() - horizon;
    // Takes the depth rows just above the horizon, flipped so the nearest row comes first. What is
    // to be reflected must already be painted.
    const QImage above = image.copy(0, std::max(0, horizon - depth), image.width(), depth);
    // Reflections stretch and soften downwards; a smaller copy scaled up gives the blur.
    const QImage mirrored =
        above.mirrored(false, true)
            .scaled(image.width() / 6, depth / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(image.width(), depth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Qt allows one active painter per image, so any painter the caller holds on it must be ended
    // first.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Gradient(p, QRectF(0, horizon, image.width(), depth), {{0.0, far}, {1.0, near}});
    p.setOpacity(reflection);
    p.drawImage(0, horizon, mirrored);
    p.setOpacity(1.0);

    // Ripples: short light and dark dashes, longer and further apart towards the viewer.
    p.setPen(Qt::NoPen);
    // The count scales with the water's area: 2560 wide and 540 deep gives 1536.
    const int count = image.width() * depth / 900;
    for (int i = 0; i < count; ++i) {
        const double t = random.Next();
        // Squaring t crowds ripples towards the horizon. near runs from 0 there to 1 at the
        // bottom, lengthening dashes and fading the light ones.
        const double y = horizon + 2 + t * t * (depth - 2);
        const double near = (y - horizon) / depth;
        const double length = 8 + near * random.Between(20, 120);
        const double x = random.Between(-length, image.width());
        const bool light = random.Next() < 0.5;
        p.setBrush(light ? QColor(255, 255, 255, int(10 + 16 * (1 - near)))
                         : QColor(0, 0, 0, int(14 + 14 * near)));
        p.drawRect(QRectF(x, y, length, 1.0 + near * 2.0));
    }
    // A faint bright line where water meets land or sky.
    p.fillRect(QRect(0, horizon, image.width(), 2), QColor(255, 255, 255, 40));
}

void Stars(QPainter &p, Random &random, const QRectF &area, int count)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double t = random.Next();
        // Squaring t packs stars towards the top, and fade lowers their alpha to 30% at the
        // bottom.
        const QPointF at(area.left() + random.Next() * area.width(),
                         area.top() + t * t * area.height());
        // Most are faint; a few are bright with a little halo.
        const double brightness = std::pow(random.Next(), 3.0);
        const double fade = 1.0 - 0.7 * t * t;
        const int alpha = int((70 + 185 * brightness) * fade);
        const QColor tint = random.Next() < 0.2 ? QColor(255, 226, 200) : QColor(220, 232, 255);
        if (brightness > 0.55)
            Glow(p, at, 6 + 8 * brightness, WithAlpha(tint, alpha / 3));
        p.setBrush(WithAlpha(tint, alpha));
        const double radius = 0.7 + 1.2 * brightness;
        p.drawEllipse(at, radius, radius);
    }
}

void Rain(QPainter &p, Random &random, int width, int height, int count, const QColor &colour)
{
    for (int i = 0; i < count; ++i) {
        // Starting 200 left and 100 above lets streaks, which slant 0.18 of their length
        // rightwards, reach the top and left edges.
        const double x = random.Between(-200, width);
        const double y = random.Between(-100, height);
        const double length = random.Between(30, 90);
        QColor c = colour;
        c.setAlpha(int(colour.alpha() * random.Between(0.3, 1.0)));
        p.setPen(QPen(c, random.Between(1.0, 2.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + length * 0.18, y + length));
    }
}

void Snowfall(QPainter &p, Random &random, int width, int height, int count)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Squaring favours small flakes: radius 1.2 to 5.7, centre alpha 120 to 220.
        const double size = std::pow(random.Next(), 2.0);
        const QPointF at(random.Next() * width, random.Next() * height);
        const double radius = 1.2 + size * 4.5;
        QRadialGradient flake(at, radius);
        flake.setColorAt(0.0, QColor(255, 255, 255, int(120 + 100 * size)));
        flake.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(flake);
        p.drawEllipse(at, radius, radius);
    }
}

void Vignette(QPainter &p, int width, int height, double strength)
{
    // The radius is half the diagonal, so the gradient reaches the corners, and the inner 60%
    // stays clear. Strength 0.4 gives alpha 102 at the corners.
    QRadialGradient vignette(QPointF(width / 2.0, height / 2.0), std::hypot(width, height) / 2);
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(QRect(0, 0, width, height), vignette);
}

void Grain(QImage &image, std::uint32_t seed, int amount)
{
    // A separate generator makes the grain independent of the painting's draws. Pixels are read as
    // 32-bit QRgb, so a 32-bit format is needed.
    Random random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Triangular noise: the sum of two uniform values, centred on zero.
            const int n = int((random.Next() + random.Next() - 1.0) * amount);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

} // namespace Scenery

#include "landscapepainter.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A small generator of our own, so that every run draws the same picture.
class Random
{
public:
    explicit Random(std::uint32_t seed)
        : m_state(seed)
    {}
    double Next() // 0 to 1
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 24);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t m_state;
};

void Sky(QPainter &p, int w, int h)
{
    QLinearGradient sky(0, 0, 0, h * 0.78);
    sky.setColorAt(0.00, QColor(0x1B, 0x45, 0x80));
    sky.setColorAt(0.40, QColor(0x3E, 0x76, 0xB8));
    sky.setColorAt(0.75, QColor(0x86, 0xB4, 0xDF));
    sky.setColorAt(1.00, QColor(0xC8, 0xDD, 0xEE));
    p.fillRect(0, 0, w, h, sky);

    // A sun low in the sky, behind the haze.
    QRadialGradient glow(w * 0.76, h * 0.30, w * 0.38);
    glow.setColorAt(0.00, QColor(255, 250, 232, 200));
    glow.setColorAt(0.08, QColor(255, 244, 214, 120));
    glow.setColorAt(0.40, QColor(255, 236, 200, 40));
    glow.setColorAt(1.00, QColor(255, 236, 200, 0));
    p.fillRect(0, 0, w, h, glow);
}

// One cloud: a long heap of soft white puffs along a flat base.
void Cloud(QPainter &p, Random &random, double cx, double cy, double width)
{
    const int puffs = 24 + int(random.Next() * 8);
    for (int i = 0; i < puffs; ++i) {
        // Puffs crowd towards the middle, where the cloud is also highest.
        const double t = (random.Next() + random.Next() - 1.0) / 2.0;
        const double x = cx + t * width;
        const double radius = width * random.Between(0.05, 0.11) * (1.0 - 1.2 * std::fabs(t));
        if (radius <= 1.0)
            continue;
        const double y = cy - radius * random.Between(0.0, 0.8);
        QRadialGradient puff(QPointF(x, y), radius);
        puff.setColorAt(0.0, QColor(255, 255, 255, 80));
        puff.setColorAt(0.5, QColor(252, 253, 255, 45));
        puff.setColorAt(1.0, QColor(245, 250, 255, 0));
        p.save();
        p.translate(x, y);
        p.scale(2.4, 1.0);
        p.translate(-x, -y);
        p.setBrush(puff);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, y), radius, radius);
        p.restore();
    }
}

// A ridge line from sums of sines, filled down to the bottom of the picture.
void Ridge(QPainter &p, int w, int h, double base, double amplitude, double phase,
           const QColor &top, const QColor &bottom)
{
    QPainterPath path(QPointF(0, h));
    for (int x = 0; x <= w; x += 4) {
        const double u = double(x) / w * 2.0 * std::numbers::pi;
        const double y = base - amplitude * (0.55 * std::sin(u * 1.0 + phase) +
                                             0.30 * std::sin(u * 2.3 + phase * 1.7) +
                                             0.15 * std::sin(u * 5.1 + phase * 0.6));
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    QLinearGradient fill(0, base - amplitude, 0, h);
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// Haze over the lower sky and the far hills, as distance would give it.
void Haze(QPainter &p, int w, double from, double to)
{
    QLinearGradient haze(0, from, 0, to);
    haze.setColorAt(0.0, QColor(220, 234, 246, 0));
    haze.setColorAt(0.5, QColor(220, 234, 246, 70));
    haze.setColorAt(1.0, QColor(220, 234, 246, 0));
    p.fillRect(QRectF(0, from, w, to - from), haze);
}

} // namespace

QImage PaintLandscape(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width;
    const int h = height;

    Sky(p, w, h);
    Random random(20240601u);
    const struct
    {
        double x, y, width;
    } clouds[] = {
        {0.20, 0.18, 0.34}, {0.55, 0.10, 0.24}, {0.90, 0.46, 0.30},
        {0.40, 0.44, 0.38}, {0.72, 0.60, 0.22}, {0.08, 0.56, 0.20},
    };
    for (const auto &c : clouds)
        Cloud(p, random, c.x * w, c.y * h, c.width * w);

    Ridge(p, w, h, h * 0.70, h * 0.09, 0.8, QColor(0x86, 0xA6, 0xCB), QColor(0x9C, 0xB8, 0xD6));
    Haze(p, w, h * 0.60, h * 0.78);
    Ridge(p, w, h, h * 0.78, h * 0.07, 2.9, QColor(0x5F, 0x8B, 0xAE), QColor(0x6E, 0x98, 0xB6));
    Ridge(p, w, h, h * 0.86, h * 0.06, 4.4, QColor(0x4A, 0x7C, 0x74), QColor(0x3F, 0x6C, 0x62));
    Ridge(p, w, h, h * 0.94, h * 0.05, 1.3, QColor(0x35, 0x5E, 0x52), QColor(0x28, 0x4A, 0x42));
    return image;
}

#include "moonpainter.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec
{
    double x, y, z;
};

double SmoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The dark plains, roughly where they lie on the near side; x to the right, y down, in units of
// the radius.
struct Mare
{
    double x, y, radius, depth;
};

constexpr Mare Maria[] = {
    {-0.30, -0.36, 0.28, 0.30}, // Imbrium
    {0.14, -0.36, 0.17, 0.28},  // Serenitatis
    {0.30, -0.08, 0.21, 0.30},  // Tranquillitatis
    {0.63, -0.26, 0.11, 0.32},  // Crisium
    {-0.56, 0.02, 0.33, 0.24},  // Procellarum
    {-0.16, 0.36, 0.17, 0.22},  // Nubium
    {0.50, 0.16, 0.14, 0.24},   // Fecunditatis
    {0.20, 0.30, 0.12, 0.18},   // Nectaris
};

double Albedo(double x, double y)
{
    double albedo = 1.0;
    for (const Mare &m : Maria) {
        const double dx = (x - m.x) / m.radius;
        const double dy = (y - m.y) / m.radius;
        albedo -= m.depth * std::exp(-(dx * dx + dy * dy) * 1.6);
    }
    // The bright crater in the south.
    const double tx = (x + 0.10) / 0.06;
    const double ty = (y - 0.70) / 0.06;
    albedo += 0.12 * std::exp(-(tx * tx + ty * ty));
    return std::clamp(albedo, 0.45, 1.1);
}

Vec SunFor(int code)
{
    switch (code) {
    case 0:
        return {0.0, 0.0, 1.0}; // full: lit from the viewer's side
    case 1:
        return {-1.0, 0.0, 0.0}; // last quarter: lit from the left
    case 3:
        return {1.0, 0.0, 0.0}; // first quarter: lit from the right
    default:
        return {0.0, 0.0, -1.0}; // new: lit from behind
    }
}

} // namespace

QImage PaintMoon(int code, int size)
{
    // Drawn four times larger and scaled down, which smooths the rim and the terminator.
    constexpr int Over = 4;
    const int big = size * Over;
    const double centre = big / 2.0;
    const double radius = (size / 2.0 - 1.0) * Over;
    const Vec sun = SunFor(code);

    QImage image(big, big, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int py = 0; py < big; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < big; ++px) {
            const double x = (px + 0.5 - centre) / radius;
            const double y = (py + 0.5 - centre) / radius;
            const double d2 = x * x + y * y;
            if (d2 > 1.0)
                continue;
            const double z = std::sqrt(1.0 - d2);
            const double light = x * sun.x + y * sun.y + z * sun.z;
            const double lit = SmoothStep(-0.05, 0.07, light) * (0.86 + 0.14 * z);
            const double albedo = Albedo(x, y);

            // Sunlit ground is a warm pale grey; the night side keeps a faint earthshine.
            double r = (58 + lit * (250 - 58)) * albedo;
            double g = (64 + lit * (246 - 64)) * albedo;
            double b = (84 + lit * (226 - 84)) * albedo;
            // The rim is darker where the disc is lit and lighter where it is not, so that the
            // whole disc reads on light and on dark backgrounds.
            const double rim = 0.6 * SmoothStep(1.0 - 4.0 / radius, 1.0, std::sqrt(d2));
            const double rimR = lit * r * 0.55 + (1.0 - lit) * 140;
            const double rimG = lit * g * 0.55 + (1.0 - lit) * 150;
            const double rimB = lit * b * 0.55 + (1.0 - lit) * 176;
            r += (rimR - r) * rim;
            g += (rimG - g) * rim;
            b += (rimB - b) * rim;
            line[px] = qRgba(std::clamp(int(r), 0, 255), std::clamp(int(g), 0, 255),
                             std::clamp(int(b), 0, 255), 255);
        }
    }
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

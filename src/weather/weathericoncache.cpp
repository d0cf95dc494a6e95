/*
 * Caches loaded weather icon pictures by icon number for drawing. The public calls take m_lock and
 * go through entry(), which loads a missing number from the icon set once and stores the result. A
 * null picture is stored too, so a missing file is not looked for again. reset() refreshes the set
 * and empties the map under the same lock, so no lookup mixes pictures of two sets.
 */
#include "weather/weathericoncache.h"

#include <algorithm>

#include <QMutexLocker>
#include <QPainter>

#include "weather/weathericonset.h"

WeatherIconCache &WeatherIconCache::instance()
{
    static WeatherIconCache cache(WeatherIconSet::instance());
    return cache;
}

WeatherIconCache::WeatherIconCache(WeatherIconSet &set)
    : m_set(set)
{}

// Callers must already hold m_lock. The returned reference stays valid as further numbers are
// added, since std::map does not move its elements, but not across reset().
const QImage &WeatherIconCache::entry(const QString &number)
{
    auto found = m_icons.find(number);
    if (found == m_icons.end()) {
        QImage picture;
        // Always loads the small (32-pixel) picture; a failed load still adds an entry.
        loadWeatherIcon(picture, number, true, m_set);
        found = m_icons.emplace(number, std::move(picture)).first;
    }
    return found->second;
}

QSize WeatherIconCache::iconSize(const QString &number)
{
    QMutexLocker lock(&m_lock);
    const QImage &picture = entry(number);
    return picture.isNull() ? QSize(0, 0) : picture.size();
}

bool WeatherIconCache::drawIcon(const QString &number, QPainter &painter, int left, int top,
                                int right, int bottom)
{
    QMutexLocker lock(&m_lock);
    const QImage &picture = entry(number);
    if (picture.isNull())
        return false;
    // The rectangle is left and top plus a width of right - left, so right and bottom lie just
    // outside it: (0, 0, 48, 48) gives a 48 by 48 target.
    const QRect target(left, top, right - left, bottom - top);
    // With forceScale true, small pictures are enlarged too: a 32 by 32 icon in a 48 by 40 target
    // is drawn 40 by 40 at (4, 0).
    const QRect drawn = placement(picture.size(), target, true);
    if (drawn.isEmpty())
        return false;
    painter.drawImage(drawn, picture);
    return true;
}

void WeatherIconCache::reset()
{
    QMutexLocker lock(&m_lock);
    // Refreshes before clearing, both under the lock, so the next entry() loads from the new set's
    // folders.
    m_set.refresh();
    m_icons.clear();
}

QRect WeatherIconCache::placement(const QSize &natural, const QRect &target, bool forceScale)
{
    const int w = natural.width();
    const int h = natural.height();
    if (w <= 0 || h <= 0)
        return {};
    const int W = target.width();
    const int H = target.height();
    int drawnW = w;
    int drawnH = h;
    if (forceScale || W < w || H < h) {
        // The smaller ratio keeps the proportions: 64 by 64 into 32 by 40 gives 0.5, so 32 by 32,
        // placed 4 pixels down. Truncation to int can shave a pixel.
        const double scale = std::min(double(W) / w, double(H) / h);
        drawnW = int(w * scale);
        drawnH = int(h * scale);
    }
    const int x = drawnW < W ? target.left() + (W - drawnW) / 2 : target.left();
    const int y = drawnH < H ? target.top() + (H - drawnH) / 2 : target.top();
    return QRect(x, y, drawnW, drawnH);
}

#pragma once

#include <map>

#include <QImage>
#include <QMutex>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class WeatherIconSet;

// The loaded 32-pixel icon pictures through which the calendar draws weather icons. Each icon
// number is read from disk once per icon set, and a failure to load is remembered as well, until
// reset().
class WeatherIconCache
{
public:
    // The program-wide cache over WeatherIconSet::instance().
    static WeatherIconCache &instance();

    explicit WeatherIconCache(WeatherIconSet &set);
    WeatherIconCache(const WeatherIconCache &) = delete;
    WeatherIconCache &operator=(const WeatherIconCache &) = delete;

    // The natural size of the icon's picture; 0 by 0 when it could not be loaded.
    QSize iconSize(const QString &number);
    // Draws the picture scaled into the rectangle, proportions kept and centred; false (and
    // nothing drawn) when the picture could not be loaded.
    bool drawIcon(const QString &number, QPainter &painter, int left, int top, int right,
                  int bottom);
    // Takes up the icon set named by the settings now and forgets every loaded picture.
    void reset();

    // Where a picture of natural size goes in target: scaled to fit when forceScale or when it is
    // larger than the target, else at natural size; centred along each side where it is smaller.
    // An empty natural size gives an empty rectangle.
    static QRect placement(const QSize &natural, const QRect &target, bool forceScale);

private:
    const QImage &entry(const QString &number);

    QMutex m_lock;
    WeatherIconSet &m_set;
    std::map<QString, QImage> m_icons;
};

/*
 * Tests the icon cache built on a WeatherIconSet. It checks the sizes of loaded and missing icons,
 * and that each number is read from disk once and remembered, failed loads included, until reset.
 * It also checks that reset picks up the set chosen in the settings, and how a picture is scaled
 * and centred in a rectangle. The fixture writes plain coloured squares into a Red set and a Blue
 * set, so a size or a colour shows which file was read.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "weather/weathericoncache.h"
#include "weather/weathericonset.h"

namespace {

class WeatherIconCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("settings.ini")));
        m_root = m_temp.filePath("Weather") + u'/';
        picture("Red/32/01.png", 32, Qt::red);
        // The Blue picture is 40 pixels although it sits in the 32 folder, so a size of 40 proves
        // the Blue set was read.
        picture("Blue/32/01.png", 40, Qt::blue);
        AppSettings::instance().SetString("Theme", "WeatherIcons", "Red");
        m_set = std::make_unique<WeatherIconSet>(m_root);
        m_cache = std::make_unique<WeatherIconCache>(*m_set);
    }
    void TearDown() override
    {
        // The cache is released before the set it was built from, and both are released before the
        // settings instance is cleared.
        m_cache.reset();
        m_set.reset();
        AppSettings::setInstanceForTests(nullptr);
    }

    QString path(const QString &relative) const { return m_root + relative; }
    void picture(const QString &relative, int size, const QColor &colour)
    {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(full, "PNG"));
    }

    QTemporaryDir m_temp;
    QString m_root;
    std::unique_ptr<WeatherIconSet> m_set;
    std::unique_ptr<WeatherIconCache> m_cache;
};

TEST_F(WeatherIconCacheTest, SizeOfLoadedAndOfMissingIcons)
{
    EXPECT_EQ(m_cache->iconSize("01"), QSize(32, 32));
    // A number with no file gives an empty size instead of an error.
    EXPECT_EQ(m_cache->iconSize("02"), QSize(0, 0));
}

TEST_F(WeatherIconCacheTest, ReadsEachIconOnceUntilReset)
{
    EXPECT_EQ(m_cache->iconSize("01"), QSize(32, 32));
    EXPECT_EQ(m_cache->iconSize("05"), QSize(0, 0));
    // These disk changes have no effect until reset, because the cache answers from what it stored
    // at the first lookup of each number.
    ASSERT_TRUE(QFile::remove(path("Red/32/01.png")));
    picture("Red/32/05.png", 16, Qt::green);

    // The loaded picture and the failed load are both remembered.
    EXPECT_EQ(m_cache->iconSize("01"), QSize(32, 32));
    EXPECT_EQ(m_cache->iconSize("05"), QSize(0, 0));

    // After reset, both numbers are read again: 01 is now missing and gives 0, and the new 05
    // gives 16.
    m_cache->reset();
    EXPECT_EQ(m_cache->iconSize("01"), QSize(0, 0));
    EXPECT_EQ(m_cache->iconSize("05"), QSize(16, 16));
}

TEST_F(WeatherIconCacheTest, ResetTakesUpTheChosenSet)
{
    EXPECT_EQ(m_cache->iconSize("01"), QSize(32, 32));
    AppSettings::instance().SetString("Theme", "WeatherIcons", "Blue");
    // Changing the setting alone changes nothing, because the cache still serves the Red picture
    // it already loaded.
    EXPECT_EQ(m_cache->iconSize("01"), QSize(32, 32));
    m_cache->reset();
    EXPECT_EQ(m_set->setName(), "Blue");
    EXPECT_EQ(m_cache->iconSize("01"), QSize(40, 40));
}

TEST_F(WeatherIconCacheTest, DrawsScaledAndCentredInTheRectangle)
{
    QImage canvas(120, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // 100 by 50: the 32-pixel picture becomes 50 by 50, centred across.
        EXPECT_TRUE(m_cache->drawIcon("01", painter, 10, 10, 110, 60));
        // A missing number returns false and paints nothing, so everything outside the first icon
        // stays white.
        EXPECT_FALSE(m_cache->drawIcon("02", painter, 0, 0, 120, 80));
    }
    // The rectangle from (10,10) to (110,60) is 100 by 50. The icon is drawn 50 by 50 at x = 10 +
    // (100 - 50) / 2 = 35, so it spans x 35 to 84 and y 10 to 59. The white checks fall one pixel
    // beyond the left, right and bottom edges.
    EXPECT_EQ(canvas.pixel(35, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(canvas.pixel(84, 59), QColor(Qt::red).rgb());
    EXPECT_EQ(canvas.pixel(34, 30), QColor(Qt::white).rgb());
    EXPECT_EQ(canvas.pixel(85, 30), QColor(Qt::white).rgb());
    EXPECT_EQ(canvas.pixel(60, 60), QColor(Qt::white).rgb());
}

// One row of the placement table: the picture's natural size, the target rectangle, whether to
// scale up to fill it, and the rectangle expected back.
struct PlacementCase
{
    QSize natural;
    QRect target;
    bool force;
    QRect expected;
};

TEST(WeatherIconPlacement, KeepsProportionsAndCentres)
{
    // Worked rows. 64x64 into 32x48 scales by 0.5 to 32x32, at y (48 - 32) / 2 = 8. 30x20 into
    // 100x10 scales by 0.5 to 15x10, at x 42.5, which truncates to 42. 64x32 into a 50 by 50 box
    // at (10,20) scales to 50x25, at y 20 + 12 = 32. A zero natural size gives an empty rectangle.
    const PlacementCase cases[] = {
        // Forced: scaled up to fill.
        {{32, 32}, {0, 0, 64, 64}, true, {0, 0, 64, 64}},
        // Not forced and smaller: natural size, centred.
        {{32, 32}, {0, 0, 64, 64}, false, {16, 16, 32, 32}},
        // Larger than the rectangle: reduced even when not forced.
        {{64, 64}, {0, 0, 32, 48}, false, {0, 8, 32, 32}},
        {{30, 20}, {0, 0, 100, 10}, false, {42, 0, 15, 10}},
        // Wide picture: limited by the width, centred down.
        {{64, 32}, {10, 20, 50, 50}, true, {10, 32, 50, 25}},
        // The drawn size is truncated: 30 * 1.25 = 37.5 gives 37.
        {{40, 30}, {0, 0, 50, 50}, true, {0, 6, 50, 37}},
        {{0, 0}, {0, 0, 50, 50}, true, {}},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.natural.width() << "x" << c.natural.height() << " force " << c.force);
        EXPECT_EQ(WeatherIconCache::placement(c.natural, c.target, c.force), c.expected);
    }
}

} // namespace

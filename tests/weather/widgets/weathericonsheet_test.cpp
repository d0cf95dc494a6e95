#include <memory>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "screenshot.h"
#include "weather/weathericoncache.h"
#include "weather/weathericonset.h"

namespace {

// A contact sheet of every icon of each shipped set, both sizes, on a light and a dark ground,
// drawn through the cache as the calendar draws them. For people to look at; it also checks that
// every icon draws.
TEST(WeatherIconSheet, EveryShippedIconDraws)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(temp.filePath("settings.ini")));
    const QString root = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data/Images/Weather/");
    for (const char *name : {"Option_04", "Line_Art"}) {
        SCOPED_TRACE(name);
        AppSettings::instance().SetString("Theme", "WeatherIcons", name);
        WeatherIconSet set(root);
        WeatherIconCache cache(set);
        const int columns = 11, cell = 150;
        const int rows = 4;
        QImage sheet(columns * cell, 2 * rows * cell, QImage::Format_RGB32);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(0, 0, sheet.width(), rows * cell, QColor(0xf4, 0xf6, 0xf8));
        p.fillRect(0, rows * cell, sheet.width(), rows * cell, QColor(0x2b, 0x30, 0x38));
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        p.setFont(font);
        for (int ground = 0; ground < 2; ++ground) {
            for (int n = 1; n <= 44; ++n) {
                const QString number = QString::asprintf("%02d", n);
                const int x = ((n - 1) % columns) * cell;
                const int y = (ground * rows + (n - 1) / columns) * cell;
                QImage large;
                ASSERT_TRUE(loadWeatherIcon(large, number, false, set)) << n;
                p.drawImage(QRect(x + 6, y + 8, 64, 64), large);
                // The calendar's use: the small picture through the cache, at 32 pixels.
                EXPECT_TRUE(cache.drawIcon(number, p, x + 90, y + 24, x + 122, y + 56)) << n;
                p.setPen(ground == 0 ? Qt::black : Qt::white);
                p.drawText(QRect(x, y + 100, cell, 20), Qt::AlignCenter, number);
            }
        }
        p.end();
        SaveScreenshot(sheet, QStringLiteral("weather_icons_%1").arg(name));
    }
    AppSettings::setInstanceForTests(nullptr);
}

} // namespace

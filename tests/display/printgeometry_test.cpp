// Where a printed month goes on the page, and the switches that decide what it carries.
#include <gtest/gtest.h>

#include "display/calendaroptions.h"
#include "display/printgeometry.h"
#include "display/printsettings.h"
#include "displaysettings.h"

namespace {

TEST(PrintGeometry, PictureShrinksByFiveSixthsButNotBelowTheScreen)
{
    const QSize screen(1920, 1080);
    const struct
    {
        QSize page;
        int widestPossible; // pictures wider than this cannot be made
        QSize expected;
    } cases[] = {
        {{6000, 4000}, 6000, {6000, 4000}},
        // 5000, 4166, then 3471 by 2314: each side truncated.
        {{6000, 4000}, 4000, {3471, 2314}},
        // 5000 by 3333 fails, 4166 by 2777 fails, 3471 by 2314 fails, 2892 by 1928 fails,
        // 2410 by 1606 fails, 2008 by 1338 fails, then 1673 falls below the screen's 1920.
        {{6000, 4000}, 0, {1920, 1080}},
        // The height falls below the screen's first.
        {{12000, 1200}, 0, {1920, 1080}},
        // A page no larger than the screen that cannot be made gives the screen's size at once.
        {{1000, 800}, 0, {1920, 1080}},
    };
    for (const auto &c : cases) {
        QList<QSize> tried;
        const QSize size = PrintGeometry::PictureSize(c.page, screen, [&](const QSize &s) {
            tried.append(s);
            return s.width() <= c.widestPossible;
        });
        EXPECT_EQ(size, c.expected) << c.page.width() << " " << c.widestPossible;
        EXPECT_EQ(tried.first(), c.page);
    }
}

TEST(PrintGeometry, PicturesBeyondTheMemoryLimitCannotBeMade)
{
    EXPECT_TRUE(PrintGeometry::CanMakePicture(QSize(3508, 2480)));
    EXPECT_FALSE(PrintGeometry::CanMakePicture(QSize(0, 100)));
    // 1200 dots per inch on A4: 14031 by 9921 would take 557 MB.
    EXPECT_FALSE(PrintGeometry::CanMakePicture(QSize(14031, 9921)));
    // 256 MB is the limit.
    EXPECT_TRUE(PrintGeometry::CanMakePicture(QSize(8192, 8192)));
    EXPECT_FALSE(PrintGeometry::CanMakePicture(QSize(8192, 8193)));
}

TEST(PrintGeometry, CentringEvensTheMargins)
{
    // Paper 5100 by 6600, printable area from (100, 150): 4800 by 6300 wide, so the right
    // margin is 200 and the bottom one 150.
    const PrintGeometry::Page page{QRect(0, 0, 4800, 6300), QSize(5100, 6600), QPoint(100, 150)};
    EXPECT_EQ(PrintGeometry::Target(page, false), QRect(0, 0, 4800, 6300));
    // 100 units further right and 100 narrower; the equal top and bottom margins stay.
    EXPECT_EQ(PrintGeometry::Target(page, true), QRect(100, 0, 4700, 6300));

    // A larger left margin is left alone; a larger bottom one moves the top down.
    const PrintGeometry::Page other{QRect(0, 0, 4800, 6200), QSize(5100, 6600), QPoint(250, 100)};
    EXPECT_EQ(PrintGeometry::Target(other, true), QRect(0, 200, 4800, 6000));
}

TEST(PrintSettings, DefaultsPutEverythingButForecastsOnPaperUncentred)
{
    TestSettings settings;
    const PrintSettings read = PrintSettings::Read();
    EXPECT_FALSE(read.weather);
    EXPECT_TRUE(read.moon);
    EXPECT_TRUE(read.events);
    EXPECT_TRUE(read.eventIcons);
    EXPECT_TRUE(read.notes);
    EXPECT_TRUE(read.reminders);
    EXPECT_FALSE(read.center);

    // On paper the section decides, whatever the screen's switches say.
    const CalendarOptions paper = CalendarOptions::Read(true, true, false, false);
    EXPECT_FALSE(paper.forecasts);
    EXPECT_TRUE(paper.moon);
    EXPECT_TRUE(paper.reminders);
    EXPECT_TRUE(paper.notes && paper.eventNames && paper.eventIcons);
}

TEST(PrintSettings, StoredSwitchesReadBackUnderTheirKeys)
{
    TestSettings settings;
    PrintSettings changed;
    changed.weather = true;
    changed.moon = false;
    changed.eventIcons = false;
    changed.center = true;
    changed.Store();
    AppSettings &app = AppSettings::instance();
    const QString section = QStringLiteral("Print");
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Weather"), -1), 1);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Moon"), -1), 0);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Events"), -1), 1);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("EventIcons"), -1), 0);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Notes"), -1), 1);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Reminders"), -1), 1);
    EXPECT_EQ(app.GetInt(section, QStringLiteral("Center"), -1), 1);
    const PrintSettings read = PrintSettings::Read();
    EXPECT_TRUE(read.weather && !read.moon && read.events && !read.eventIcons && read.center);
}

} // namespace

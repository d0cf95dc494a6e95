/*
 * Checks how a day's events become a cell's events strip: the text joins event names line by line,
 * with an age in parentheses where one is given (-1 adds none), and each event gets an icon or the
 * cache's "Generic" one. Icons come from the program's data folder, and the picture cache is
 * emptied before and after each test so that no loaded picture carries over.
 */
#include <gtest/gtest.h>

#include "app/datafolder.h"
#include "display/calendarday.h"
#include "display/daycellpainter.h"
#include "display/picturecache.h"

namespace {

const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");

class EventsStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataFolder::setProgramFolderForTests(Data);
        PictureCache::instance().Clear();
    }
    void TearDown() override
    {
        PictureCache::instance().Clear();
        DataFolder::resetForTests();
    }
};

TEST_F(EventsStripTest, TwoNamesAndAnIconForEachEvent)
{
    CalendarDay day;
    day.events = {{QStringLiteral("Spring begins"), QStringLiteral("Flower_16"), -1},
                  {QStringLiteral("Anna's Birthday"), QString(), 30},
                  {QStringLiteral("Book club"), QStringLiteral("NoSuchIcon"), -1}};
    EXPECT_EQ(DayCellPainter::StripText(day),
              QStringLiteral("Spring begins\nAnna's Birthday (30)"));
    // Without an icon, or with one that cannot be drawn, an event of a busy day shows "Generic".
    const QList<const Picture *> icons = DayCellPainter::StripIcons(day);
    ASSERT_EQ(icons.size(), 3);
    // Pictures are compared by address, which holds only because the cache returns the same stored
    // Picture each time a name is asked for.
    const Picture *generic = &PictureCache::instance().EventIcon(QStringLiteral("Generic"));
    EXPECT_EQ(icons.at(0), &PictureCache::instance().EventIcon(QStringLiteral("Flower_16")));
    EXPECT_EQ(icons.at(1), generic);
    EXPECT_EQ(icons.at(2), generic);
    EXPECT_FALSE(generic->IsNull());
}

TEST_F(EventsStripTest, ALoneEventWithoutIconTakesNoPlace)
{
    CalendarDay day;
    day.events = {{QStringLiteral("Pay day"), QString(), -1}};
    // One event with no icon name gives an empty list, unlike the busy day above, where such an
    // event got Generic.
    EXPECT_TRUE(DayCellPainter::StripIcons(day).isEmpty());
    EXPECT_EQ(DayCellPainter::StripText(day), QStringLiteral("Pay day"));
    // A lone event whose icon is missing falls back to "Generic".
    day.events.first().icon = QStringLiteral("../Moon/0");
    EXPECT_EQ(DayCellPainter::StripIcons(day).size(), 1);
}

} // namespace

#include <gtest/gtest.h>

#include "display/cellgeometry.h"

namespace {

const CellGeometry::Sizes Screen{12, 16, 1.0, false};

TEST(CellGeometry, PartsOfAWideCell)
{
    const QRect cell(100, 200, 150, 100);
    const CellGeometry g(cell, Screen, true, true);
    EXPECT_EQ(g.dayNumberBox(), QRect(100, 200, 24, 26));
    EXPECT_EQ(g.eventsStrip(), QRect(129, 203, 121, 23));
    EXPECT_EQ(g.moonBox(), QRect(224, 274, 26, 26));
    // The picture keeps its own size of 24: a scale of 1.
    EXPECT_EQ(g.moonPicture(), QRect(224, 274, 24, 24));
    // The forecast's icon stands left of the moon.
    EXPECT_TRUE(g.forecastShown());
    EXPECT_EQ(g.forecastIcon(), QRect(190, 266, 32, 32));
    EXPECT_EQ(g.forecastText(), QRect(105, 266, 85, 34));
    EXPECT_EQ(g.noteBox(), QRect(105, 226, 140, 44));

    const struct
    {
        QPoint point;
        CellPart part;
    } cases[] = {
        {{105, 205}, CellPart::DayNumber}, {{200, 210}, CellPart::EventsStrip},
        {{200, 280}, CellPart::Forecast},  {{120, 290}, CellPart::Forecast},
        {{240, 290}, CellPart::Moon},      {{150, 240}, CellPart::NoteText},
        {{249, 240}, CellPart::None},      {{99, 240}, CellPart::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(g.PartAt(c.point), c.part) << c.point.x() << "," << c.point.y();
}

TEST(CellGeometry, MoonAndForecastNeedRoom)
{
    const struct
    {
        QSize cell;
        bool moon, forecast;
    } cases[] = {
        {{150, 100}, true, true},  {{114, 100}, true, true}, // a narrow cell has a 16-pixel moon
        {{19, 100}, false, false},                           // narrower than the moon and 4
        {{150, 39}, false, true},                            // lower than moon + Bpx + 12 (52)
        {{150, 36}, false, false},                           // lower than 37
        {{60, 51}, true, false}, // the moon leaves 42 pixels: neither above 56 nor 51 high
        {{60, 52}, true, true},  // the same room in a cell above 51 high
        {{60, 60}, false, true}, // without a moon the same cell has room
    };
    for (const auto &c : cases) {
        const bool hasMoon = c.cell != QSize(60, 60);
        const CellGeometry g(QRect(QPoint(0, 0), c.cell), Screen, hasMoon, true);
        EXPECT_EQ(g.moonShown(), c.moon) << c.cell.width() << "x" << c.cell.height();
        EXPECT_EQ(g.forecastShown(), c.forecast) << c.cell.width() << "x" << c.cell.height();
    }
    EXPECT_EQ(CellGeometry::MoonSize(114, Screen), 16);
    EXPECT_EQ(CellGeometry::MoonSize(115, Screen), 24);
    EXPECT_EQ(CellGeometry::MoonSize(200, {12, 16, 4.5, true}), 108);
}

TEST(CellGeometry, NoteBoxLeavesRoomForTheForecast)
{
    const QRect cell(0, 0, 150, 100);
    EXPECT_EQ(CellGeometry(cell, Screen, false, false).noteBox().bottom() + 1, 95);
    EXPECT_EQ(CellGeometry(cell, Screen, false, true).noteBox().bottom() + 1, 70);
}

} // namespace

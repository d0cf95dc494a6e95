#include <gtest/gtest.h>

#include "display/calendarlayout.h"

namespace {

TEST(CalendarLayout, RegionsOfASmallWindow)
{
    // 600 high with Bpx 16: a tenth would be 60, so the header takes its least, 83.
    const CalendarLayout layout(QRect(0, 0, 710, 600), 16);
    EXPECT_EQ(layout.header(), QRect(0, 0, 710, 83));
    EXPECT_EQ(layout.weekdayRow(), QRect(0, 83, 710, 20));
    EXPECT_EQ(layout.gridTop(), 103);
    EXPECT_EQ(layout.grid(), QRect(0, 103, 710, 497));
    EXPECT_EQ(layout.cellWidth(), 100);
    EXPECT_EQ(layout.cellHeight(), 81); // (600 - 103 - 10) / 6
    EXPECT_EQ(layout.CellRect(0), QRect(5, 108, 100, 81));
    EXPECT_EQ(layout.CellRect(36), QRect(105, 108 + 5 * 81, 100, 81));
    // The sixth row from the third column to the right edge.
    EXPECT_EQ(layout.detailsPane(), QRect(205, 108 + 5 * 81, 505, 600 - 108 - 5 * 81));
}

TEST(CalendarLayout, HeaderIsATenthOfATallWindow)
{
    const CalendarLayout layout(QRect(0, 0, 1600, 1000), 32);
    EXPECT_EQ(layout.header().height(), 100);
    EXPECT_EQ(layout.weekdayRow().height(), 36);
    EXPECT_EQ(layout.gridTop(), 136);
}

TEST(CalendarLayout, HitTest)
{
    const CalendarLayout layout(QRect(0, 0, 710, 600), 16);
    const struct
    {
        QPoint point;
        int cell;
    } cases[] = {
        {{2, 150}, 0},    // the margin left of the first column is column 0
        {{104, 150}, 1},  // hit columns count from the left edge, without the margin
        {{707, 150}, 6},  // the margin right of the last column stays in row 0
        {{50, 103}, 0},   // the grid's first line
        {{50, 102}, -1},  // the weekday row
        {{50, 10}, -1},   // the header
        {{150, 550}, 36}, // the sixth row's second cell
        {{250, 550}, -1}, // the details pane
        {{705, 599}, -1}, // the bottom margin below the details pane
        {{-1, 150}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout.HitTest(c.point), c.cell) << c.point.x() << "," << c.point.y();
}

} // namespace

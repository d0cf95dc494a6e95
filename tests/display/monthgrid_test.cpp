#include <gtest/gtest.h>

#include "display/monthgrid.h"

namespace {

CalDate Day(int year, int month, int day)
{
    return CalDate{day, month, year};
}

TEST(MonthGrid, CellDates)
{
    const struct
    {
        int month, year, cell;
        CalDate date;
    } cases[] = {
        // February 2009 starts on a Sunday and ends in cell 27; March follows.
        {2, 2009, 0, Day(2009, 2, 1)},
        {2, 2009, 27, Day(2009, 2, 28)},
        {2, 2009, 28, Day(2009, 3, 1)},
        {2, 2009, 36, Day(2009, 3, 9)},
        // August 2009 has 31 days from a Saturday: cells 6 to 36, its last two in row 6.
        {8, 2009, 5, Day(2009, 7, 31)},
        {8, 2009, 6, Day(2009, 8, 1)},
        {8, 2009, 35, Day(2009, 8, 30)},
        {8, 2009, 36, Day(2009, 8, 31)},
        // Across a year's end.
        {1, 2010, 0, Day(2009, 12, 27)},
        {12, 2009, 36, Day(2010, 1, 4)},
    };
    for (const auto &c : cases) {
        const MonthGrid grid(c.month, c.year);
        EXPECT_EQ(grid.CellDate(c.cell), c.date) << c.month << "/" << c.year << " " << c.cell;
        EXPECT_EQ(grid.CellOf(c.date), c.cell);
    }
}

TEST(MonthGrid, DatesOutsideTheGridHaveNoCell)
{
    const MonthGrid grid(8, 2009);
    EXPECT_EQ(grid.CellOf(Day(2009, 7, 25)), -1);
    EXPECT_EQ(grid.CellOf(Day(2009, 9, 1)), -1);
    EXPECT_EQ(grid.CellOf(CalDate()), -1);
    EXPECT_FALSE(grid.CellDate(37).IsSet());
    EXPECT_FALSE(grid.CellDate(-1).IsSet());
}

} // namespace

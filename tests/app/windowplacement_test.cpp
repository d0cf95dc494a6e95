/*
 * Tests WindowPlacement::Parse and ToString on the text "left top right bottom [showState]" with
 * exclusive right and bottom edges. Text without four numbers, or with an empty or inverted
 * rectangle, gives no value, and a missing show state means normal.
 */
#include <gtest/gtest.h>

#include "app/windowplacement.h"

TEST(WindowPlacement, ParsesFiveNumbers)
{
    const auto placement = WindowPlacement::Parse(QStringLiteral("10 20 810 620 3"));
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->normal, QRect(10, 20, 800, 600));
    EXPECT_EQ(placement->showState, 3);
    EXPECT_EQ(placement->ToString(), "10 20 810 620 3");
}

TEST(WindowPlacement, RejectsWhatHoldsNoRectangle)
{
    // "100 100 50 50" is inverted, and "10 10 10 200" has zero width.
    for (const char *text : {"", "1 2 3", "a b c d 1", "100 100 50 50 1", "10 10 10 200 1"})
        EXPECT_FALSE(WindowPlacement::Parse(QString::fromLatin1(text))) << text;
}

TEST(WindowPlacement, MissingShowStateIsNormal)
{
    // Extra spaces at either end and between fields are tolerated.
    const auto placement = WindowPlacement::Parse(QStringLiteral("  0  0 300 200 "));
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->showState, WindowPlacement::ShowNormal);
}

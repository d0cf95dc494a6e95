/*
 * Checks the text scale: each of seven steps has a point size, a pixel size, a style name and a
 * menu label, and steps outside 0 to 6 fall back to the medium sizes. Printing multiplies the
 * sizes by page width over screen width, and the step is read from and written to the
 * General/FontSize setting. The file also checks how DisplayFont::MulDiv rounds and how the
 * Graphics/Quality setting switches DrawQuality.
 */
#include <gtest/gtest.h>

#include "display/displayfont.h"
#include "display/drawquality.h"
#include "display/textscale.h"
#include "displaysettings.h"

namespace {

TEST(TextScale, StepsGiveTheirSizes)
{
    // Each pixel size is the point size times 96/72, rounded to nearest. For example, 7 gives
    // 9.33, so 9, and 8 gives 10.67, so 11.
    const struct
    {
        int step;
        int points;
        int pixels;
        const char *name;
        const char *menu;
    } cases[] = {
        {0, 7, 9, "xx-small", "Smallest"},  {1, 8, 11, "x-small", "Smaller"},
        {2, 10, 13, "small", "Small"},      {3, 12, 16, "medium", "Medium"},
        {4, 14, 19, "large", "Large"},      {5, 18, 24, "x-large", "Larger"},
        {6, 24, 32, "xx-large", "Largest"},
    };
    TextScale scale;
    // One TextScale object is reused for every case, so each SetStep must fully replace the sizes
    // of the step before it.
    for (const auto &c : cases) {
        scale.SetStep(c.step);
        EXPECT_EQ(scale.BaseSize(), c.points) << c.step;
        EXPECT_EQ(scale.BasePixels(), c.pixels) << c.step;
        EXPECT_EQ(TextScale::StepName(c.step), QLatin1String(c.name));
        EXPECT_EQ(TextScale::MenuText(c.step), QLatin1String(c.menu));
    }
}

TEST(TextScale, StepOutsideTheRangeCountsAsMedium)
{
    TextScale scale;
    // -1 is below the first step, and 7 is one past the last. step() still returns the raw value,
    // while the sizes and name are medium's and the menu label is empty.
    for (const int step : {-1, 7, 99}) {
        scale.SetStep(step);
        EXPECT_EQ(scale.step(), step);
        EXPECT_EQ(scale.BaseSize(), 12);
        EXPECT_EQ(TextScale::StepName(step), QStringLiteral("medium"));
        EXPECT_TRUE(TextScale::MenuText(step).isEmpty());
    }
}

TEST(TextScale, PrintingScalesByPageWidthOverScreenWidth)
{
    TextScale scale;
    scale.SetStep(3);
    // The expected scale of 4.0 is (4900 − 100) / 1200, so the first argument is taken off the
    // page width before dividing. That gives 12 × 4 = 48 points and 16 × 4 = 64 pixels.
    scale.BeginPrinting(100, 4900, 1200);
    EXPECT_TRUE(scale.printing());
    EXPECT_DOUBLE_EQ(scale.Scale(), 4.0);
    EXPECT_EQ(scale.BaseSize(), 48);
    EXPECT_EQ(scale.BasePixels(), 64);
    scale.BeginPrinting(0, 1000, 1280); // 0.78125: 12 * s = 9.375, cut to 9
    EXPECT_EQ(scale.BaseSize(), 9);
    scale.BeginPrinting(0, 1000, 0); // no screen width: no scaling
    EXPECT_DOUBLE_EQ(scale.Scale(), 1.0);
    // After EndPrinting the scale is back to 1, so the medium step gives its own 12 points again.
    scale.EndPrinting();
    EXPECT_FALSE(scale.printing());
    EXPECT_DOUBLE_EQ(scale.Scale(), 1.0);
    EXPECT_EQ(scale.BaseSize(), 12);
}

TEST(TextScale, StepComesFromAndGoesToTheSettings)
{
    // The settings text lives as long as this object does, and LoadStep reads FontSize from its
    // General section.
    TestSettings settings("[General]\nFontSize=5\n");
    TextScale scale;
    scale.LoadStep();
    EXPECT_EQ(scale.step(), 5);
    scale.SetStep(1);
    scale.StoreStep();
    EXPECT_EQ(AppSettings::instance().GetInt(QStringLiteral("General"), QStringLiteral("FontSize")),
              1);
}

TEST(TextScale, DefaultStepWithoutASetting)
{
    TestSettings settings;
    TextScale scale;
    // The step is set to 0 first, so the expected 3 can only be LoadStep's default and not a
    // leftover value.
    scale.SetStep(0);
    scale.LoadStep();
    EXPECT_EQ(scale.step(), 3);
}

TEST(DisplayFont, MulDivRoundsHalvesAwayFromZero)
{
    const struct
    {
        int number, numerator, denominator, result;
    } cases[] = {
        {12, 96, 72, 16}, {7, 96, 72, 9}, {8, 96, 72, 11}, {-7, 96, 72, -9},   {3, 1, 2, 2},
        {-3, 1, 2, -2},   {5, 1, -2, -3}, {5, 96, 0, -1},  {125, 96, 720, 17}, {0, 5, 7, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplayFont::MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(DrawQuality, SettingSwitchesIt)
{
    {
        // Each settings object lives only inside its braces, so each block reads its own fresh
        // settings.
        TestSettings settings;
        EXPECT_TRUE(DrawQuality::IsHigh()); // default 2
    }
    {
        TestSettings settings("[Graphics]\nQuality=0\n");
        EXPECT_FALSE(DrawQuality::IsHigh());
    }
    {
        TestSettings settings("[Graphics]\nQuality=1\n");
        EXPECT_TRUE(DrawQuality::IsHigh());
    }
}

} // namespace

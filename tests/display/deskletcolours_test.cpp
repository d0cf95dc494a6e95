/*
 * Checks the desklet colour helpers as plain functions. The background is picked from the own
 * colour, the theme's base colour and a severe-alert colour. The text colour is black or white,
 * chosen from the background's lightness. A stored opacity percentage is clamped and turned into
 * an alpha byte, and stored colour text is read as a number or replaced by a default. Each test
 * runs a table of cases under SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include "display/deskletcolours.h"

namespace {

TEST(DeskletColours, TheBackgroundIsTheSevereColourTheThemeColourOrTheOwnOne)
{
    const Colour own = MakeColour(10, 20, 30);
    const Colour theme = MakeColour(200, 100, 50);
    const Colour severe = DeskletColours::DefaultSevere;
    // Type 1 asks for the theme colour and type 0 for the own one, as the rows show. An active
    // alert wins over both, and a theme whose base is NoColour falls back to the own colour.
    struct Case
    {
        const char *label;
        int type;
        Colour themeBase;
        bool severeActive;
        Colour expected;
    } cases[] = {
        {"theme colour", 1, theme, false, theme},
        {"own colour", 0, theme, false, own},
        {"theme without a base colour", 1, NoColour, false, own},
        {"an alert over the theme colour", 1, theme, true, severe},
        {"an alert over the own colour", 0, theme, true, severe},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DeskletColours::Background(c.type, own, c.themeBase, c.severeActive, severe),
                  c.expected);
    }
    // With every colour unset the result is the built-in default background, not NoColour.
    EXPECT_EQ(DeskletColours::Background(0, NoColour, NoColour, false, NoColour),
              DeskletColours::DefaultBack);
}

TEST(DeskletColours, TheTextIsBlackOnLightColoursAndWhiteOnDarkOnes)
{
    const Colour black = MakeColour(0, 0, 0);
    const Colour white = MakeColour(255, 255, 255);
    // The rows fit (largest + smallest channel) / 2, rounded down: #C0E2FF gives (255 + 192) / 2 =
    // 223, #FF2020 gives (255 + 32) / 2 = 143, and 0,0,128 gives 64. A lightness of 128 and above
    // takes black text, and 127 and below takes white.
    struct Case
    {
        Colour back;
        int lightness;
        Colour text;
    } cases[] = {
        {DeskletColours::DefaultBack, 223, black},   // #C0E2FF
        {DeskletColours::DefaultSevere, 143, black}, // #FF2020
        {MakeColour(255, 0, 0), 127, white},
        {MakeColour(128, 128, 128), 128, black},
        {MakeColour(127, 127, 127), 127, white},
        {MakeColour(0, 0, 128), 64, white},
        {white, 255, black},
        {black, 0, white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.back);
        EXPECT_EQ(DeskletColours::Lightness(c.back), c.lightness);
        EXPECT_EQ(DeskletColours::TextColour(c.back), c.text);
    }
}

TEST(DeskletColours, OpacityIsUsedWithinTenToAHundredPercent)
{
    // Stored values below 10, negatives included, are used as 10, and values above 100 are used as
    // 100. The alpha is the used percentage × 255 / 100, truncated: 10 gives 25.5, so 25; 90 gives
    // 229.5, so 229; 99 gives 252. Only 100 counts as opaque.
    struct Case
    {
        int stored, used, alpha;
        bool opaque;
    } cases[] = {
        {5, 10, 25, false},    {10, 10, 25, false},   {90, 90, 229, false}, {99, 99, 252, false},
        {100, 100, 255, true}, {250, 100, 255, true}, {-3, 10, 25, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(DeskletColours::ClampedOpacity(c.stored), c.used);
        EXPECT_EQ(DeskletColours::Alpha(c.stored), c.alpha);
        EXPECT_EQ(DeskletColours::IsOpaque(c.stored), c.opaque);
    }
}

TEST(DeskletColours, AStoredColourThatIsNotANumberGivesTheDefault)
{
    const Colour def = DeskletColours::DefaultBack;
    // Only a plain decimal from 0 to 16777215, with blanks around it allowed, is taken. An empty
    // string, words, trailing letters, a sign, hex notation and 16777216 all give the default.
    struct Case
    {
        const char *stored;
        Colour expected;
    } cases[] = {
        {"16769728", 16769728}, {" 255 ", 255}, {"0", 0},          {"", def},         {"blue", def},
        {"12abc", def},         {"-1", def},    {"16777216", def}, {"0x2020FF", def},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(DeskletColours::Read(QString::fromLatin1(c.stored), def), c.expected);
    }
}

} // namespace

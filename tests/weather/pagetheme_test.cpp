/*
 * Checks how PageTheme builds its body CSS rule and its accent and alert colours from the
 * background colour, its lightness and print mode. It also checks that stylesheet text set on the
 * theme replaces the built-in rules. The Theme helper makes a theme for each case. Each case then
 * compares bodyRule with the start and end of currentPageStyle, so both methods must agree on the
 * body rule.
 */
#include <gtest/gtest.h>

#include "weather/pagetheme.h"

namespace {

// Sets only the three fields that choose the colours, so every case differs in nothing else.
PageTheme Theme(Colour base, int lightness, bool print = false)
{
    PageTheme theme;
    theme.baseColour = base;
    theme.baseLightness = lightness;
    theme.printMode = print;
    return theme;
}

TEST(PageTheme, BodyRuleAndColoursFollowTheBackground)
{
    // The cases pin the lightness boundary: 170 still counts as dark (white text, light accent),
    // while 171 gives black text and the dark accent. Print mode takes the light-background
    // colours whatever the background. NoColour falls back to a white background.
    struct Case
    {
        const char *name;
        PageTheme theme;
        const char *body, *accent, *alert;
    } cases[] = {
        {"dark blue", Theme(MakeColour(0x12, 0x34, 0xAB), 60),
         ".cBody { background-color:#1234AB; color:#FFFFFF; }", "#80C5E8", "#FFAAAA"},
        {"light", Theme(MakeColour(0xF0, 0xE0, 0xD0), 171),
         ".cBody { background-color:#F0E0D0; color:#000000; }", "#154E6B", "#BB0000"},
        {"lightness 170 is dark", Theme(MakeColour(0xAA, 0xAA, 0xAA), 170),
         ".cBody { background-color:#AAAAAA; color:#FFFFFF; }", "#80C5E8", "#FFAAAA"},
        {"printing", Theme(MakeColour(0, 0, 0), 0, true),
         ".cBody { background-color:#000000; color:#000000; }", "#154E6B", "#BB0000"},
        {"no picture yet", Theme(NoColour, 0),
         ".cBody { background-color:#FFFFFF; color:#000000; }", "#154E6B", "#BB0000"},
    };
    // currentPageStyle must start with the same body rule, then a blank line, then the .cTemp rule
    // in the accent colour. It must end with the .cSwa rule in the alert colour.
    for (const Case &c : cases) {
        EXPECT_EQ(c.theme.bodyRule(), c.body) << c.name;
        const QString current = c.theme.currentPageStyle();
        EXPECT_TRUE(current.startsWith(QString(c.body) + "\n\n.cTemp { font-size: 1.25em; color:" +
                                       c.accent + "; font-weight:bold;} \n"))
            << c.name;
        EXPECT_TRUE(current.endsWith(QString(".cSwa  { color:") + c.alert + "; }")) << c.name;
    }
}

TEST(PageTheme, ThemeStylesReplaceTheBuiltInOnes)
{
    PageTheme theme = Theme(MakeColour(255, 255, 255), 250);
    // A common style replaces the derived body rule and is joined to the page's own rules by a
    // blank line.
    theme.styleCommon = "body { margin: 0 }";
    theme.styleHourly = ".cHour { color: red }";
    EXPECT_EQ(theme.hourlyPageStyle(), "body { margin: 0 }\n\n.cHour { color: red }");
    // No forecast style is set, so the built-in forecast rules follow the theme's common style.
    EXPECT_EQ(theme.forecastPageStyle(),
              "body { margin: 0 }\n\n" + PageTheme::BuiltInForecastRules());
    // With no common style, the body rule derived from the white background, lightness 250, comes
    // back in front of the hourly style.
    theme.styleCommon.clear();
    EXPECT_EQ(theme.hourlyPageStyle(),
              ".cBody { background-color:#FFFFFF; color:#000000; }\n\n.cHour { color: red }");
    EXPECT_TRUE(PageTheme::BuiltInHourlyRules().startsWith(
        ".cHdr { background-color:#A6BBC7; color:#455B73; } \n\n"));
}

} // namespace

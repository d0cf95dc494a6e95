/*
 * Checks TextStyles::For, which turns a text role, the loaded theme, the text scale and the
 * current font into one TextStyle: colour, smoothing, outline, alignment, wrap flag, font and
 * fitting range. The fixture writes a small theme where each colour slot holds its own value, so
 * the slot a role reads can be told from the colour it gets back. It also sets a dark base colour,
 * so every smooth role is expected to carry that colour as its outline. The tests then vary the
 * role, the scale step, printing and print mode, and compare the results with tables of expected
 * values.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/textscale.h"
#include "display/textstyles.h"
#include "display/themedata.h"

namespace {

// A theme whose every slot has its own colour (slot n is 0x0000nn + 1), outlined.
class TextStylesTest : public ::testing::Test
{
protected:
    // The theme text is written to a temporary file and loaded from there, because LoadTheme takes
    // a path.
    void SetUp() override
    {
        // Each colour value is one more than the slot index the tests expect, so MonthColor=000002
        // comes back as Slot(1). FontOutline=1 is what gives smooth roles an outline in
        // ColoursAndFlagsByRole.
        QByteArray text = "[CALENDAR_BG]\r\nFontOutline=1\r\n"
                          "[CALENDAR_HEADER]\r\nMonthFont=Georgia\r\nMonthSize=40\r\n"
                          "YearFont=Verdana\r\nYearSize=30\r\nBackColor=000001\r\n"
                          "MonthColor=000002\r\nYearColor=000003\r\nMiniColor=000004\r\n"
                          "MiniDaysColor=000005\r\n"
                          "[CALENDAR_BODY]\r\nEventsFont=Tahoma\r\nEventsSize=9\r\n"
                          "CurMonthColor=00000A\r\nNotesColor=00000C\r\nRemindTickColor=00000D\r\n"
                          "EventsColor=000010\r\nForecastColor=000011\r\n"
                          "[CALENDAR_DOW]\r\nTextColor=000007\r\n"
                          "[CALENDAR_NOTES]\r\nNotesDateColor=000012\r\nNotesWxColor=000014\r\n";
        const QString path = m_dir.path() + QStringLiteral("/Styles.kzt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing flushes the written bytes, so LoadTheme reads the whole text.
        file.close();
        ASSERT_TRUE(m_theme.LoadTheme(path));
        // This is set after the theme is loaded, and every expected outline below is this same
        // colour, MakeColour(40, 60, 100).
        m_theme.SetBaseColour(MakeColour(40, 60, 100)); // dark: the outline is the base colour
        // Step 3 holds for every test except FittingRangesFollowTheTextSize, which sets its own
        // steps.
        m_scale.SetStep(3);
    }

    QTemporaryDir m_dir;
    ThemeData m_theme;
    TextScale m_scale;
    TestSettings m_settings;
    // DayNumber and CellForecast hand this font back unchanged, bold included, as FontsByRole
    // checks.
    QFont m_current = DisplayFont::Make(QStringLiteral("Arial"), 12, true);
};

// Gives the colour the theme text stores for slot n: blue channel n + 1, red and green 0.
Colour Slot(int n)
{
    return MakeColour(0, 0, n + 1);
}

TEST_F(TextStylesTest, ColoursAndFlagsByRole)
{
    const Colour outline = MakeColour(40, 60, 100);
    // One row per role. The outline is not a column, because it follows from smooth.
    const struct
    {
        TextRole role;
        Colour colour;
        bool smooth;
        TextAlign align;
        LineAlign lineAlign;
        bool noWrap;
    } cases[] = {
        {TextRole::MonthName, Slot(1), true, TextAlign::Centre, LineAlign::Top, false},
        {TextRole::Year, Slot(2), true, TextAlign::Centre, LineAlign::Top, false},
        {TextRole::SmallCalendarTitle, Slot(3), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::SmallCalendarDays, Slot(4), false, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DayNumber, Slot(9), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::CellEvents, Slot(15), true, TextAlign::Near, LineAlign::Centre, false},
        {TextRole::CellForecast, Slot(16), true, TextAlign::Near, LineAlign::Bottom, true},
        {TextRole::CellNote, Slot(11), false, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DetailsDate, Slot(17), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DetailsEvents, Slot(15), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DetailsNotes, Slot(11), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DetailsReminders, Slot(12), true, TextAlign::Near, LineAlign::Top, false},
        {TextRole::DetailsWeather, Slot(19), true, TextAlign::Near, LineAlign::Top, false},
    };
    for (const auto &c : cases) {
        const TextStyle style = TextStyles::For(c.role, m_theme, m_scale, m_current);
        const int role = int(c.role);
        EXPECT_EQ(style.colour, c.colour) << role;
        EXPECT_EQ(style.smooth, c.smooth) << role;
        // Only smooth roles are outlined; a role drawn without smoothing gets NoColour even though
        // the theme asks for outlines.
        EXPECT_EQ(style.outline, c.smooth ? outline : NoColour) << role;
        EXPECT_EQ(style.align, c.align) << role;
        EXPECT_EQ(style.lineAlign, c.lineAlign) << role;
        EXPECT_EQ(style.noWrap, c.noWrap) << role;
    }
}

TEST_F(TextStylesTest, FontsByRole)
{
    auto font = [this](TextRole role) {
        return TextStyles::For(role, m_theme, m_scale, m_current).font;
    };
    EXPECT_EQ(font(TextRole::MonthName).family(), QStringLiteral("Georgia"));
    // MonthSize=40 is in points, and the font is compared in pixels after PointsToPixels converts
    // it.
    EXPECT_EQ(font(TextRole::MonthName).pixelSize(), DisplayFont::PointsToPixels(40));
    EXPECT_EQ(font(TextRole::Year).family(), QStringLiteral("Verdana"));
    EXPECT_EQ(font(TextRole::CellEvents).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font(TextRole::CellEvents).pixelSize(), DisplayFont::PointsToPixels(9));
    EXPECT_EQ(font(TextRole::DayNumber), m_current);
    EXPECT_EQ(font(TextRole::CellForecast), m_current);
    // CellNote keeps the Arial family of m_current but drops its bold.
    EXPECT_EQ(font(TextRole::CellNote).family(), QStringLiteral("Arial"));
    EXPECT_FALSE(font(TextRole::CellNote).bold());
    // At step 3 the notes and hover fonts come out at 16 pixels whatever the theme's fonts are.
    EXPECT_EQ(font(TextRole::DetailsNotes).pixelSize(), 16);
    EXPECT_TRUE(font(TextRole::DetailsWeather).bold());
    EXPECT_EQ(font(TextRole::HoverBox).family(), QStringLiteral("Arial"));
    EXPECT_EQ(font(TextRole::HoverBox).pixelSize(), 16);
}

// Weekday names are smoothed and outlined only when the weekday row has no back colour of its own,
// so they are drawn straight over the picture.
TEST_F(TextStylesTest, WeekdayNamesAreSmoothOnlyOverThePicture)
{
    // The default weekday row has a colour: plain names.
    TextStyle style = TextStyles::For(TextRole::WeekdayNames, m_theme, m_scale, m_current);
    EXPECT_FALSE(style.smooth);
    EXPECT_EQ(style.outline, NoColour);
    // Slot(6) is 000007, the TextColor of [CALENDAR_DOW].
    EXPECT_EQ(style.colour, Slot(6));
    EXPECT_EQ(style.align, TextAlign::Centre);

    const QString path = m_dir.path() + QStringLiteral("/NoRow.kzt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // BackColor=-1 leaves the weekday row without a colour. No other colours are given, so the
    // loaded theme keeps only the outline switch.
    file.write("[CALENDAR_BG]\r\nFontOutline=1\r\n[CALENDAR_DOW]\r\nBackColor=-1\r\n");
    file.close();
    ASSERT_TRUE(m_theme.LoadTheme(path));
    // The base colour is set again after the reload, so the expected outline is again
    // MakeColour(40, 60, 100).
    m_theme.SetBaseColour(MakeColour(40, 60, 100));
    style = TextStyles::For(TextRole::WeekdayNames, m_theme, m_scale, m_current);
    EXPECT_TRUE(style.smooth);
    EXPECT_EQ(style.outline, MakeColour(40, 60, 100));
}

// Fitting ranges are in tenths of a point. For example, at step 3 events run from 60 up to
// StepPoints(3) × 10, notes from 80, and forecasts from 40 up to 120.
TEST_F(TextStylesTest, FittingRangesFollowTheTextSize)
{
    const struct
    {
        int step;
        int eventsSmallest;
        int notesSmallest;
        int forecastLargest;
    } cases[] = {
        {0, 3, 7, 7},   {1, 4, 7, 8},   {2, 5, 7, 10},   {3, 6, 8, 12},
        {4, 7, 10, 14}, {5, 8, 12, 14}, {6, 10, 14, 14},
    };
    for (const auto &c : cases) {
        m_scale.SetStep(c.step);
        const int b = TextScale::StepPoints(c.step);
        const TextStyle events = TextStyles::For(TextRole::CellEvents, m_theme, m_scale, m_current);
        EXPECT_EQ(events.largest, b * 10) << c.step;
        EXPECT_EQ(events.smallest, c.eventsSmallest * 10) << c.step;
        const TextStyle notes = TextStyles::For(TextRole::CellNote, m_theme, m_scale, m_current);
        EXPECT_EQ(notes.largest, b * 10) << c.step;
        EXPECT_EQ(notes.smallest, c.notesSmallest * 10) << c.step;
        const TextStyle forecast =
            TextStyles::For(TextRole::CellForecast, m_theme, m_scale, m_current);
        EXPECT_EQ(forecast.largest, c.forecastLargest * 10) << c.step;
        EXPECT_EQ(forecast.smallest, 40) << c.step;
        const TextStyle weather =
            TextStyles::For(TextRole::DetailsWeather, m_theme, m_scale, m_current);
        // The weather font follows the step's base points but stays within 10 to 12 points.
        EXPECT_EQ(weather.font.pixelSize(), DisplayFont::PointsToPixels(std::clamp(b, 10, 12)));
    }
}

TEST_F(TextStylesTest, ForecastRangeScalesOnPaper)
{
    m_scale.SetStep(3);
    // Both ends of the forecast range are multiplied by s = 4: the smallest is 4 × 40 = 160 and
    // the largest is 4 × 140 = 560, where 140 is the top the step table reaches at steps 4 to 6.
    m_scale.BeginPrinting(0, 4000, 1000); // s = 4, B = 48
    const TextStyle forecast = TextStyles::For(TextRole::CellForecast, m_theme, m_scale, m_current);
    EXPECT_EQ(forecast.largest, 560);
    EXPECT_EQ(forecast.smallest, 160);
}

TEST_F(TextStylesTest, NoOutlineInPrintModeWithoutPicture)
{
    // A fresh ThemeData in print mode, with no theme file and no picture: day numbers come out
    // black and without an outline.
    ThemeData print;
    print.SetPrintMode();
    const TextStyle day = TextStyles::For(TextRole::DayNumber, print, m_scale, m_current);
    EXPECT_EQ(day.colour, MakeColour(0, 0, 0));
    EXPECT_EQ(day.outline, NoColour);
}

} // namespace

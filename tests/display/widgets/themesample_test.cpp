// Pictures of the shipped theme and of the text styles, for people to look at, and the checks
// that the shipped theme is what the program expects to load by default.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "app/caldate.h"
#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/drawquality.h"
#include "display/moonphase.h"
#include "display/moontable.h"
#include "display/picture.h"
#include "display/plaintext.h"
#include "display/shapes.h"
#include "display/styledtext.h"
#include "display/textfitting.h"
#include "display/textscale.h"
#include "display/textstyles.h"
#include "display/themedata.h"
#include "fixedclock.h"
#include "screenshot.h"

namespace {

// The program's data folder, found from the fixtures folder the build passes in.
const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");

// Loads the shipped BlueSky theme and its picture, the way the calendar does.
class ShippedThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_theme.LoadTheme(Data + QStringLiteral("/Themes/BlueSky.kzt")));
        // The picture path comes from the theme, so the theme has to be loaded first.
        ASSERT_TRUE(m_background.Load(m_theme.bgImagePath()));
        // What the calendar does after loading a theme.
        m_theme.SetBaseColour(m_background.BaseColour());
        m_theme.ClampNavPart(m_background.width(), m_background.height());
        m_scale.SetStep(3);
    }

    TestSettings m_settings;
    // The clock is fixed at 17 April 2024; SampleMonth shades that day as today.
    FixedClock m_clock{QDateTime(QDate(2024, 4, 17), QTime(10, 0), Qt::UTC)};
    ThemeData m_theme;
    Picture m_background;
    TextScale m_scale;
};

TEST_F(ShippedThemeTest, DefaultThemeLoadsWithItsPicture)
{
    // BlueSky.kzt is a theme file, not a picture used as a theme, and its navigation image is the
    // background itself.
    EXPECT_FALSE(m_theme.IsImageTheme());
    EXPECT_EQ(m_theme.bgImagePath(), Data + QStringLiteral("/Themes/BlueSky.jpg"));
    EXPECT_EQ(m_theme.navImagePath(), m_theme.bgImagePath());
    EXPECT_EQ(m_theme.fontOutline(), 1);
    // Values that differ from the defaults show that the file was read line by line.
    EXPECT_EQ(m_theme.SlotColour(ColourSlot::MonthColor), MakeColour(255, 255, 255));
    EXPECT_EQ(m_theme.SlotColour(ColourSlot::GridColor), MakeColour(0xE6, 0xEE, 0xF8));
    EXPECT_EQ(m_theme.SlotColour(ColourSlot::ClockColorOff), MakeColour(0x2A, 0x4F, 0x7A));
    EXPECT_EQ(m_theme.blendValue(), 150);
    EXPECT_EQ(m_theme.navBmpWidth(), 220);
    EXPECT_EQ(m_theme.navBmpHeight(), 1440);
    // A deep blue picture: white texts get the picture's own colour as their outline, which is
    // far darker than they are.
    EXPECT_LT(m_theme.baseLightness(), 142);
    const Colour outline = m_theme.OutlineColour();
    ASSERT_NE(outline, NoColour);
    EXPECT_EQ(outline, m_theme.baseColour());
    // The white day text must be more than 120 lightness units brighter than its outline.
    EXPECT_LT(ToQColor(outline).lightness() + 120,
              ToQColor(m_theme.SlotColour(ColourSlot::CurMonthColor)).lightness());
}

// Draws a month the way the calendar lays it out, with this Part's pieces only.
QImage SampleMonth(const ThemeData &theme, const Picture &background, const TextScale &scale)
{
    const int width = 980;
    const int height = 680;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    DrawQuality::Apply(p, true);

    const int b = scale.BaseSize();
    const int bpx = scale.BasePixels();
    // Worked example: height 680 gives int(68.0) = 68, which is raised to 83. The header is
    // therefore 83 pixels high, and the weekday row of bpx + 4 pixels starts at y 83.
    const int gridTop = std::max(int(height * 0.1), 83) + bpx + 4;
    const QRect header(0, 0, width, gridTop - bpx - 4);
    const QRect dow(0, header.bottom() + 1, width, bpx + 4);
    // (980 − 10) / 7 = 138 pixels per column, with a 5-pixel margin at each side.
    const int cellW = (width - 10) / 7;
    const int cellH = (height - gridTop - 10) / 6;

    // The picture covers the whole image first. The header is then filled with its colour and
    // overdrawn with a slice of the picture, blended by blendValue.
    background.StretchAll(p, image.rect());
    Shapes::FillRect(p, header, theme.SlotColour(ColourSlot::HeaderBackColor));
    // The source slice starts at the header's start point, is headerBmpWidth wide and is as tall
    // as the header on screen.
    background.StretchPart(p, header, theme.headerBmpStartX(), theme.headerBmpStartY(),
                           theme.headerBmpStartX() + theme.headerBmpWidth(),
                           theme.headerBmpStartY() + header.height(), theme.blendValue());

    // Every style below is built from the base font of the scale's base size, so the sample
    // follows the chosen text step.
    const QFont base = TextFitting::BaseFont(b);
    TextStyle month = TextStyles::For(TextRole::MonthName, theme, scale, base);
    month.font = DisplayFont::WithPoints(
        month.font, TextFitting::MonthSize(theme, header.width(), header.height(), false));
    // DrawStyledText returns the area it covered. The year starts 10 pixels above the bottom of
    // the month name's box.
    const QRect monthBox =
        DrawStyledText(p, QStringLiteral("April"), width / 2, 0, width / 2, 0, month);
    TextStyle year = TextStyles::For(TextRole::Year, theme, scale, base);
    const int yearTop = monthBox.height() - 10;
    // The year is fitted to a box 1.2 times the space between yearTop and the header's bottom.
    year.font = DisplayFont::WithPoints(
        year.font,
        TextFitting::YearSize(theme, header.width(), int(1.2 * (header.bottom() - yearTop))));
    DrawStyledText(p, QStringLiteral("2024"), width / 2, yearTop, width / 2, yearTop, year);

    Shapes::FillRect(p, dow, theme.SlotColour(ColourSlot::DowBackColor));
    const TextStyle weekday = TextStyles::For(TextRole::WeekdayNames, theme, scale, base);
    for (int c = 0; c < 7; ++c) {
        const int left = 5 + cellW * c;
        // With weeks starting on Sunday 31 March, 17 April is a Wednesday, which falls in column
        // 3.
        if (c == 3) // today's weekday
            Shapes::FillTranslucentRect(p, QRect(left, dow.top(), cellW, dow.height()),
                                        theme.DowHighlightColour());
        const QString name = CalDate::WeekdayName(c);
        // Smooth weekday names go through the styled path, which outlines them. Otherwise plain
        // text is drawn in the style's colour only, 2 pixels down.
        if (weekday.smooth) {
            DrawStyledText(p, name, left + cellW / 2, dow.top(), left + cellW / 2, dow.top(),
                           weekday);
        } else {
            p.setFont(weekday.font);
            PlainText::Draw(p, QPoint(left + cellW / 2, dow.top() + 2), name, weekday.colour,
                            PlainText::Centre | PlainText::Top);
        }
    }

    const Colour grid = theme.SlotColour(ColourSlot::GridColor);
    // Five horizontal lines separate the six rows.
    for (int k = 1; k <= 5; ++k)
        Shapes::Line(p, QPoint(5, gridTop + 5 + cellH * k),
                     QPoint(width - 5, gridTop + 5 + cellH * k), grid, 2);
    // The 37 cells leave two days in the sixth row, so only the first two inner verticals reach
    // the bottom; the rest stop after the fifth row.
    for (int k = 1; k <= 6; ++k)
        Shapes::Line(p, QPoint(5 + cellW * k, gridTop + 5),
                     QPoint(5 + cellW * k, k <= 2 ? height - 5 : gridTop + 5 + 5 * cellH), grid, 2);

    // Phases are computed from the first shown date, and the pictures come from the data folder.
    MoonTable moon;
    moon.LoadPictures(Data + QStringLiteral("/Images/Moon/"));
    const CalDate first{31, 3, 2024}; // April 2024 starts on a Monday
    moon.Compute(first, false);
    const TextStyle dayNumber = TextStyles::For(TextRole::DayNumber, theme, scale, base);
    const TextStyle events = TextStyles::For(TextRole::CellEvents, theme, scale, base);
    TextStyle forecast = TextStyles::For(TextRole::CellForecast, theme, scale, base);
    // 37 cells run from 31 March to 6 May 2024.
    for (int i = 0; i < 37; ++i) {
        const QRect cell(5 + cellW * (i % 7), gridTop + 5 + cellH * (i / 7), cellW, cellH);
        const CalDate date = first.AddDays(i);
        // Days outside April get the non-month shade.
        if (date.month != 4)
            Shapes::FillTranslucentRect(p, cell, theme.NonMonthShade());
        // Today is drawn as an inner translucent shade with a frame on the cell's edge.
        if (date.day == 17 && date.month == 4) {
            Shapes::FillTranslucentRect(p, cell.adjusted(1, 1, -1, -1), theme.TodayShade());
            Shapes::FrameRect(p, cell, theme.SlotColour(ColourSlot::HiliteTodayColor));
        }
        if (date.day == 22 && date.month == 4)
            Shapes::FrameRect(p, cell.adjusted(0, 0, -1, -1),
                              theme.SlotColour(ColourSlot::HiliteSelectColor), true);
        // The reminder tick is a 10-pixel triangle in the top-left corner. Among the shown dates
        // only April has a 9th or a 25th.
        if (date.day == 9 || date.day == 25)
            Shapes::FillPolygon(
                p,
                QPolygon({cell.topLeft() + QPoint(1, 1), cell.topLeft() + QPoint(11, 1),
                          cell.topLeft() + QPoint(1, 11)}),
                theme.SlotColour(ColourSlot::RemindTickColor));
        DrawStyledText(p, QString::number(date.day), cell.left() + 5, cell.top() + 5,
                       cell.left() + 5, cell.top() + 5, dayNumber);
        // The event text starts 2 × b + 5 pixels right of the cell's left edge, beside the day
        // number, and its box is bpx + 7 pixels high.
        if (date.day == 1 && date.month == 4)
            DrawStyledText(p, QStringLiteral("April Fools' Day"), cell.left() + 2 * b + 5,
                           cell.top() + 3, cell.right(), cell.top() + bpx + 10, events);
        if (date.month == 4 && date.day >= 17 && date.day <= 21) {
            // The forecast font is put back to the base font before each use.
            forecast.font = base;
            // The forecast box is the lowest 34 pixels of the cell and stops 30 pixels short of
            // the right edge, leaving room for the moon.
            DrawStyledText(p, QStringLiteral("Sunny 18\u00B0"), cell.left() + 5, cell.bottom() - 34,
                           cell.right() - 30, cell.bottom(), forecast);
        }
        const int phase = moon.PhaseOfDay(date);
        // A 24-pixel moon is drawn in the bottom-right corner, only on days that have a phase.
        if (phase != MoonPhaseCode::None)
            moon.DrawPhase(p, phase, QRect(cell.right() - 25, cell.bottom() - 25, 24, 24));
    }
    // Painting is ended before the image is returned, so the returned image holds every drawn
    // piece.
    p.end();
    return image;
}

TEST_F(ShippedThemeTest, PictureOfTheSampleMonth)
{
    const QImage image = SampleMonth(m_theme, m_background, m_scale);
    SaveScreenshot(image, QStringLiteral("theme-bluesky"));
    // The month name is drawn in white over the header.
    bool white = false;
    // The month name is centred at x 490, so the search looks for one pure white pixel in the top
    // 60 rows between x 380 and 599.
    for (int y = 0; y < 60 && !white; ++y) {
        for (int x = 380; x < 600 && !white; ++x)
            white = image.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_TRUE(white);
}

// Every shipped theme and image theme, for people to compare.
TEST(ShippedThemes, PicturesOfEveryTheme)
{
    // Draws the sample month for every .kzt and .jpg under Themes, subfolders included.
    TestSettings settings;
    TextScale scale;
    scale.SetStep(3);
    QDirIterator it(Data + QStringLiteral("/Themes"),
                    {QStringLiteral("*.kzt"), QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int drawn = 0;
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        ThemeData theme;
        // Theme files are loaded, and so are pictures that sit in a folder ending in /Images. Any
        // other picture theme is passed over as a background that belongs to a theme file.
        if (!theme.IsImageTheme(file.filePath()) ||
            file.absolutePath().endsWith(QStringLiteral("/Images"))) {
            ASSERT_TRUE(theme.LoadTheme(file.filePath())) << file.filePath().toStdString();
        } else {
            continue; // a theme file's own background
        }
        Picture background;
        ASSERT_TRUE(background.Load(theme.bgImagePath()));
        // The same steps the fixture takes after loading, so each theme gets its base colour and
        // clamped navigation part.
        theme.SetBaseColour(background.BaseColour());
        theme.ClampNavPart(background.width(), background.height());
        // Files in a subfolder get its name in lower case plus a dash, for example "images-"
        // before the base name; files directly in Themes get no prefix.
        const QString folder = file.dir().dirName() == QLatin1String("Themes")
                                   ? QString()
                                   : file.dir().dirName().toLower() + u'-';
        SaveScreenshot(SampleMonth(theme, background, scale),
                       QStringLiteral("theme-sample-") + folder + file.completeBaseName());
        ++drawn;
    }
    // At least seven themes must have been drawn.
    EXPECT_GE(drawn, 7);
}

TEST_F(ShippedThemeTest, PictureOfTheTextStyles)
{
    const int width = 900;
    const int height = 620;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    m_background.StretchAll(p, image.rect());

    const Colour white = MakeColour(255, 255, 255);
    // Captions are drawn in 9-point Arial in a pale yellow, without smoothing, so they stay apart
    // from the styles being shown.
    auto label = [&p](int x, int y, const QString &text) {
        TextStyle style;
        style.font = DisplayFont::Make(QStringLiteral("Arial"), 9);
        style.colour = MakeColour(255, 255, 200);
        style.smooth = false;
        DrawStyledText(p, text, x, y, x, y, style);
    };

    // Nine alignments in framed boxes.
    const TextAlign aligns[] = {TextAlign::Near, TextAlign::Centre, TextAlign::Far};
    const LineAlign lines[] = {LineAlign::Top, LineAlign::Centre, LineAlign::Bottom};
    const char *alignNames[] = {"near", "centre", "far"};
    const char *lineNames[] = {"top", "centre", "bottom"};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A 3 × 3 grid of 140 × 60 boxes, 150 pixels apart across and 70 down. The column
            // picks the horizontal alignment and the row the vertical one.
            const QRect box(20 + col * 150, 30 + row * 70, 140, 60);
            Shapes::FrameRect(p, box, MakeColour(255, 255, 0));
            TextStyle style;
            style.font = DisplayFont::Make(QStringLiteral("Arial"), 11, true);
            style.colour = white;
            style.outline = m_theme.OutlineColour();
            style.align = aligns[col];
            style.lineAlign = lines[row];
            DrawStyledText(p,
                           QStringLiteral("%1 / %2").arg(QLatin1String(alignNames[col]),
                                                         QLatin1String(lineNames[row])),
                           box, style);
        }
    }
    label(20, 10,
          QStringLiteral("Alignment in the box (outlined with the theme's outline colour)"));

    // Outline on and off, and a plain text.
    label(500, 10, QStringLiteral("Outline"));
    TextStyle big;
    big.font = DisplayFont::Make(QStringLiteral("Times New Roman"), 30);
    big.colour = white;
    big.outline = MakeColour(0, 0, 0);
    // The same 30-point text is drawn with a black outline, then with none, and finally with
    // smoothing off in a warmer colour.
    DrawStyledText(p, QStringLiteral("Outlined"), 500, 30, 880, 80, big);
    big.outline = NoColour;
    DrawStyledText(p, QStringLiteral("Not outlined"), 500, 85, 880, 135, big);
    big.smooth = false;
    big.colour = MakeColour(255, 230, 120);
    DrawStyledText(p, QStringLiteral("Plain text"), 500, 145, 880, 195, big);

    // Fitting: the same note in boxes of falling height.
    label(20, 250, QStringLiteral("Fitting by height (Arial from 16 down to 6 points)"));
    const QString note =
        QStringLiteral("Dentist at 9:30, then pick up the parcel and call Anna about Saturday");
    for (int i = 0; i < 4; ++i) {
        // Four boxes 120 wide and 110, 85, 60 and 35 high. The range 160 to 60 is in tenths of a
        // point, matching the caption's 16 to 6 points.
        const QRect box(20 + i * 130, 270, 120, 110 - i * 25);
        Shapes::FrameRect(p, box, MakeColour(255, 255, 0));
        TextStyle style;
        style.font = DisplayFont::Make(QStringLiteral("Arial"), 16);
        style.colour = white;
        style.outline = m_theme.OutlineColour();
        style.largest = 160;
        style.smallest = 60;
        DrawStyledText(p, note, box, style);
    }
    label(560, 250, QStringLiteral("Fitting by width, one line"));
    for (int i = 0; i < 3; ++i) {
        // Boxes 300, 210 and 120 wide. With noWrap the text stays on one line and can only shrink
        // to fit the width, from 14 down to 4 points.
        const QRect box(560, 270 + i * 40, 300 - i * 90, 34);
        Shapes::FrameRect(p, box, MakeColour(255, 255, 0));
        TextStyle style;
        style.font = DisplayFont::Make(QStringLiteral("Arial"), 14, true);
        style.colour = MakeColour(0xE2, 0xEE, 0xFF);
        style.outline = m_theme.OutlineColour();
        style.noWrap = true;
        style.lineAlign = LineAlign::Bottom;
        style.largest = 140;
        style.smallest = 40;
        DrawStyledText(p, QStringLiteral("Partly cloudy 18\u00B0"), box, style);
    }

    // The seven text sizes.
    label(20, 400, QStringLiteral("Text sizes (day-number style, base font of each step)"));
    int x = 20;
    // Each step has its own TextScale, and each sample is placed 18 pixels after the area the
    // previous one covered.
    for (int step = 0; step < TextScale::StepCount; ++step) {
        TextScale scale;
        scale.SetStep(step);
        const TextStyle style = TextStyles::For(TextRole::DayNumber, m_theme, scale,
                                                TextFitting::BaseFont(scale.BaseSize()));
        const QRect covered = DrawStyledText(p, TextScale::MenuText(step), x, 420, x, 420, style);
        x = covered.right() + 18;
    }

    // The month name fitted by its sample into headers of falling size.
    label(20, 470, QStringLiteral("Month name fitted by the sample \"September\""));
    for (int i = 0; i < 3; ++i) {
        // Headers of 280 × 110, 220 × 80 and 160 × 50, each with the month size fitted to it.
        const QRect header(20 + i * 300, 490, 280 - i * 60, 110 - i * 30);
        Shapes::FrameRect(p, header, MakeColour(255, 255, 0));
        TextStyle style = TextStyles::For(TextRole::MonthName, m_theme, m_scale);
        style.font = DisplayFont::WithPoints(
            style.font, TextFitting::MonthSize(m_theme, header.width(), header.height(), false));
        DrawStyledText(p, QStringLiteral("September"), header.center().x(), header.top(),
                       header.center().x(), header.top(), style);
    }
    p.end();
    SaveScreenshot(image, QStringLiteral("text-styles"));
}

} // namespace

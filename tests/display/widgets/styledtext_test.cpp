/*
 * Tests text drawing and font fitting by painting onto images and reading their pixels. Canvas
 * gives a grey image, Draw paints into it with DrawStyledText and returns the covered rectangle,
 * and Inked finds where the ink landed. ShownLines collects the lines DrawStyledText lays out
 * through a StyledTextBatch, so wrapping and trimming can be compared as strings. Sizes passed to
 * FittedTenths and DisplayFont::WithTenths are in tenths of a point.
 */
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/displayfont.h"
#include "display/styledtext.h"
#include "display/styledtextbatch.h"
#include "display/textfitting.h"
#include "display/themedata.h"

namespace {

// A mid grey of 128 lets the red channel tell an outline (below 128) apart from white fill (255).
const QRgb Grey = qRgb(128, 128, 128);

QImage Canvas(int w = 300, int h = 120, QRgb background = Grey)
{
    // The image is filled opaque, so pixel() can be compared exactly with qRgb values.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// The smallest rectangle holding every pixel that differs from the background.
QRect Inked(const QImage &image, QRgb background = Grey)
{
    // The rectangle starts null, so an image with no changed pixel gives an empty rectangle, which
    // the tests assert against.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// White 20-point Arial; every other TextStyle field keeps its default.
TextStyle Style(int points = 20, Colour colour = MakeColour(255, 255, 255))
{
    TextStyle style;
    style.font = DisplayFont::Make(QStringLiteral("Arial"), points);
    style.colour = colour;
    return style;
}

QRect Draw(QImage &image, const QString &text, int left, int top, int right, int bottom,
           const TextStyle &style)
{
    // The painter is ended before returning so that every stroke is in the image before the caller
    // reads its pixels.
    QPainter painter(&image);
    const QRect covered = DrawStyledText(painter, text, left, top, right, bottom, style);
    painter.end();
    return covered;
}

// The lines DrawStyledText shows in the box, as laid out for drawing.
QStringList ShownLines(const QString &text, int left, int top, int right, int bottom,
                       const TextStyle &style)
{
    QImage image = Canvas();
    QPainter painter(&image);
    // Passing a batch records the laid-out lines; the lines of each LaidText are appended in
    // order.
    StyledTextBatch batch;
    DrawStyledText(painter, text, left, top, right, bottom, style, &batch);
    QStringList lines;
    for (const LaidText &laid : batch.Texts()) {
        for (const QStaticText &line : laid.lines)
            lines.append(line.text());
    }
    return lines;
}

TEST(StyledText, HorizontalAlignmentInTheBox)
{
    const struct
    {
        TextAlign align;
        int expectedCentre;
    } cases[] = {{TextAlign::Near, -1}, {TextAlign::Centre, 150}, {TextAlign::Far, -1}};
    for (const auto &c : cases) {
        QImage image = Canvas();
        TextStyle style = Style();
        style.align = c.align;
        Draw(image, QStringLiteral("Moon"), 20, 10, 280, 110, style);
        const QRect ink = Inked(image);
        ASSERT_FALSE(ink.isEmpty());
        switch (c.align) {
        case TextAlign::Near:
            EXPECT_GE(ink.left(), 20);
            // A few pixels of leeway cover the glyph's side bearing, so the ink starts at or just
            // after the box edge.
            EXPECT_LT(ink.left(), 26);
            break;
        case TextAlign::Centre:
            EXPECT_NEAR(ink.center().x(), c.expectedCentre, 3);
            break;
        case TextAlign::Far:
            EXPECT_LE(ink.right(), 280);
            EXPECT_GT(ink.right(), 272);
            break;
        }
    }
}

TEST(StyledText, VerticalAlignmentInTheBox)
{
    int tops[3];
    int i = 0;
    for (const LineAlign align : {LineAlign::Top, LineAlign::Centre, LineAlign::Bottom}) {
        QImage image = Canvas();
        TextStyle style = Style();
        style.lineAlign = align;
        const QRect covered = Draw(image, QStringLiteral("Moon"), 20, 10, 280, 110, style);
        const QRect ink = Inked(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top(), 10);
        EXPECT_LE(ink.bottom(), 110);
        // The ink is shrunk by a pixel on each side so that antialiased edge pixels just outside
        // the covered rectangle do not fail the check.
        EXPECT_TRUE(covered.contains(ink.adjusted(1, 1, -1, -1))) << i;
        tops[i++] = covered.top();
    }
    // The box is 100 pixels tall, from 10 to 110. A 30-pixel line spacing, for example, would put
    // the centred top at 10+35=45 and the bottom-aligned top at 80.
    const int lineHeight = int(QFontMetricsF(Style().font).lineSpacing());
    EXPECT_EQ(tops[0], 10);
    EXPECT_NEAR(tops[1], 10 + (100 - lineHeight) / 2, 1);
    EXPECT_NEAR(tops[2], 110 - lineHeight, 1);
}

TEST(StyledText, AtAPointTheTextIsAlignedAboutIt)
{
    // No width: the point is the text's left edge, middle or right edge.
    for (const TextAlign align : {TextAlign::Near, TextAlign::Centre, TextAlign::Far}) {
        QImage image = Canvas();
        TextStyle style = Style();
        style.align = align;
        // A box with no width or height makes (150,20) an anchor point rather than a rectangle.
        const QRect covered = Draw(image, QStringLiteral("Wednesday"), 150, 20, 150, 20, style);
        const QRect ink = Inked(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(covered.top(), 20);
        if (align == TextAlign::Near)
            EXPECT_NEAR(ink.left(), 150, 3);
        else if (align == TextAlign::Centre)
            EXPECT_NEAR(ink.center().x(), 150, 3);
        else
            EXPECT_NEAR(ink.right(), 150, 3);
    }
}

TEST(StyledText, OutlineIsTwoPixelsAtAlpha0x60)
{
    QImage image = Canvas();
    TextStyle style = Style(28);
    style.outline = MakeColour(0, 0, 0);
    Draw(image, QStringLiteral("HIM"), 10, 10, 290, 110, style);

    // The fill is opaque; the outline darkens the grey by at most alpha 0x60 of black.
    const int darkest = 128 - 128 * OutlineAlpha / 255;
    int darker = 0;
    int white = 0;
    int minimum = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int v = qRed(image.pixel(x, y));
            minimum = std::min(minimum, v);
            // Pixels below 120 are counted as outline, and exactly 255 as opaque fill.
            darker += v < 120 ? 1 : 0;
            white += v == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(darker, 40);
    EXPECT_GT(white, 40);
    EXPECT_GE(minimum, darkest - 1);
    EXPECT_LE(minimum, darkest + 6);

    // The outline stands out about a pixel beyond the glyphs: the ink starts left of the first
    // column that holds fully filled pixels, but not far left of it.
    const QRect ink = Inked(image);
    int column = -1;
    for (int x = ink.left(); x <= ink.right() && column < 0; ++x) {
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            // Red above 250 is taken as fully filled fill, not edge antialiasing.
            if (qRed(image.pixel(x, y)) > 250) {
                column = x;
                break;
            }
        }
    }
    // A column of -1 means no filled pixel was found, which this assertion also fails.
    ASSERT_GT(column, 0);
    EXPECT_GE(column - ink.left(), 1);
    EXPECT_LE(column - ink.left(), 3);
}

// Outline layers are kept between paints: one drawn again must come out as when it was made,
// and no other text, colour or place may take it.
TEST(StyledText, AKeptOutlineLayerServesOnlyItsOwnTextColourAndPlace)
{
    // Each render is a fresh image. Equal or differing images therefore show whether a kept
    // outline layer was reused correctly for the same text, a different text, a different outline
    // colour or a different place.
    const auto render = [](const char *text, Colour outline, int left) {
        QImage image = Canvas();
        TextStyle style = Style(28);
        style.outline = outline;
        Draw(image, QString::fromLatin1(text), left, 10, 290, 110, style);
        return image;
    };
    const Colour black = MakeColour(0, 0, 0);
    const QImage made = render("Fridge", black, 10);
    const QImage other = render("Bridge", black, 10);
    const QImage again = render("Fridge", black, 10);
    EXPECT_EQ(again, made);
    EXPECT_NE(other, made);
    EXPECT_NE(render("Fridge", MakeColour(0, 0, 255), 10), made);
    // A pixel to the right, the same pixels a pixel to the right.
    const QImage moved = render("Fridge", black, 11);
    // Shifting the moved image back by one pixel must reproduce the original. The 299-wide copies
    // leave out the edge column that has no counterpart.
    EXPECT_EQ(moved.copy(1, 0, 299, 120), made.copy(0, 0, 299, 120));
}

TEST(StyledText, NoOutlineWithoutAnOutlineColour)
{
    QImage image = Canvas();
    TextStyle style = Style(28);
    style.outline = NoColour;
    Draw(image, QStringLiteral("HIM"), 10, 10, 290, 110, style);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_GE(qRed(image.pixel(x, y)), 128) << x << "," << y;
    }
    EXPECT_FALSE(Inked(image).isEmpty());
}

TEST(StyledText, TextColourIsDrawnOpaque)
{
    QImage image = Canvas();
    TextStyle style = Style(30, MakeColour(255, 0, 0));
    style.outline = MakeColour(255, 255, 255);
    // A white outline sits under red fill; finding an exact pure red pixel shows that the fill is
    // not blended with the outline.
    Draw(image, QStringLiteral("IIII"), 10, 10, 290, 110, style);
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_TRUE(red);
}

TEST(StyledText, PlainStyleWritesAtTheTopLeftAndCoversNothing)
{
    QImage image = Canvas();
    TextStyle style = Style(14, MakeColour(0, 0, 0));
    // With smooth off the plain path is taken: outline and alignment are ignored and the covered
    // rectangle comes back empty.
    style.smooth = false;
    style.outline = MakeColour(255, 0, 0); // plain text has no outline
    style.align = TextAlign::Far;          // nor alignment
    const QRect covered = Draw(image, QStringLiteral("Plain"), 40, 30, 290, 110, style);
    EXPECT_TRUE(covered.isEmpty());
    const QRect ink = Inked(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), 40, 3);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LT(ink.top(), 40);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y))) << "no red outline";
    }
}

TEST(StyledText, FittingByHeightShrinksUntilTheTextIsLower)
{
    const QString text = QStringLiteral("A note that needs a few lines to fit into this cell");
    TextStyle style = Style(24);
    style.largest = 240;
    style.smallest = 60;
    // The box is 120 by 50. Sizes step down from 240 in whole points, which the modulo check
    // confirms.
    const int tenths = FittedTenths(text, 10, 10, 130, 60, style);
    EXPECT_LT(tenths, 240);
    EXPECT_GE(tenths, 60);
    EXPECT_EQ((240 - tenths) % 10, 0);
    const QFont fitted = DisplayFont::WithTenths(style.font, tenths);
    // The fitted size is the largest whose wrapped height stays under 50, so one point more
    // reaches 50 or beyond.
    EXPECT_LT(MeasureStyledText(text, fitted, 120).height(), 50.0);
    // One point larger would not have fitted.
    const QFont larger = DisplayFont::WithTenths(style.font, tenths + 10);
    EXPECT_GE(MeasureStyledText(text, larger, 120).height(), 50.0);

    QImage image = Canvas();
    const QRect covered = Draw(image, text, 10, 10, 130, 60, style);
    EXPECT_LE(covered.bottom(), 60);
    EXPECT_TRUE(QRect(10, 10, 120, 50).contains(Inked(image)));
}

TEST(StyledText, TextThatNeverFitsTakesTheSmallestSize)
{
    const QString text = QStringLiteral("Far too much text for a box of this size, at any size");
    TextStyle style = Style(24);
    style.largest = 240;
    style.smallest = 80;
    // A 40x12 box holds this text at no size in the range, so the smallest size comes back.
    EXPECT_EQ(FittedTenths(text, 0, 0, 40, 12, style), 80);
    style.smallest = 75; // steps of one point from the largest: 8.0 is the last at or above 7.5
    EXPECT_EQ(FittedTenths(text, 0, 0, 40, 12, style), 80);
}

TEST(StyledText, FittingByWidthForOneLine)
{
    const QString text = QStringLiteral("Partly cloudy");
    TextStyle style = Style(20);
    style.noWrap = true;
    style.largest = 200;
    style.smallest = 40;
    // With noWrap the width decides the size; the 100-pixel height is ample for a single line.
    const int tenths = FittedTenths(text, 0, 0, 80, 100, style);
    EXPECT_LT(
        MeasureStyledText(text, DisplayFont::WithTenths(style.font, tenths), 0, false).width(),
        80.0);
    EXPECT_GE(
        MeasureStyledText(text, DisplayFont::WithTenths(style.font, tenths + 10), 0, false).width(),
        80.0);
}

TEST(StyledText, BottomMinusOneTakesTheFittedHeight)
{
    TextStyle style = Style(20);
    style.largest = 200;
    style.smallest = 60;
    QImage image = Canvas();
    // A bottom of -1 leaves the height open: the covered rectangle is one line of the fitted font
    // tall, starting at the given top.
    const QRect covered = Draw(image, QStringLiteral("Thunderstorms"), 10, 20, 110, -1, style);
    const int tenths = FittedTenths(QStringLiteral("Thunderstorms"), 10, 20, 110, -1, style);
    const QFont fitted = DisplayFont::WithTenths(style.font, tenths);
    EXPECT_EQ(covered.top(), 20);
    EXPECT_NEAR(covered.height(), QFontMetricsF(fitted).lineSpacing(), 1.5);
    EXPECT_LE(covered.right(), 110);
}

TEST(StyledText, EqualLimitsMeanNoFitting)
{
    TextStyle style = Style(30);
    style.largest = 100;
    style.smallest = 100;
    // Equal limits, or a largest size of 0, turn fitting off. FittedTenths then returns the
    // style's own size, 300 tenths for 30 points.
    EXPECT_FALSE(style.FittingOn());
    EXPECT_EQ(FittedTenths(QStringLiteral("A long text that will not fit"), 0, 0, 20, 10, style),
              300);
    style.largest = 0;
    style.smallest = 100;
    EXPECT_FALSE(style.FittingOn());
}

TEST(StyledText, OnlyWholeLinesThatFitTheBox)
{
    TextStyle style = Style(14);
    const qreal pitch = QFontMetricsF(style.font).lineSpacing();
    // Two and a half lines of height: only two whole lines are shown, and the half line is dropped
    // rather than clipped.
    const int height = int(pitch * 2.5);
    QImage image = Canvas();
    const QRect covered =
        Draw(image, QStringLiteral("one\ntwo\nthree\nfour"), 10, 10, 200, 10 + height, style);
    EXPECT_NEAR(covered.height(), 2 * pitch, 1.5);
    const QRect ink = Inked(image);
    EXPECT_LE(ink.bottom(), 10 + int(2 * pitch) + 1);
}

TEST(StyledText, OneLineIsTrimmedAtAWordWithAMark)
{
    TextStyle style = Style(14);
    style.noWrap = true;
    const QFontMetricsF metrics(style.font);
    const QString kept = QStringLiteral("alpha beta\u2026");
    // Four pixels of slack over "alpha beta…" leave no room for "gamma", so the line is trimmed
    // after a whole word and given the mark.
    const int width = int(metrics.horizontalAdvance(kept) + 4);
    EXPECT_EQ(ShownLines(QStringLiteral("alpha beta gamma delta"), 10, 10, 10 + width, 100, style),
              QStringList{kept});
    QImage image = Canvas();
    const QRect covered =
        Draw(image, QStringLiteral("alpha beta gamma delta"), 10, 10, 10 + width, 100, style);
    // The covered width follows the trimmed text, not the width of the box.
    EXPECT_NEAR(covered.width(), metrics.horizontalAdvance(kept), 1.5);
}

// Names in narrow day cells: lines break between words only, and whatever the box cannot hold
// is marked with "…" instead of going silently.
TEST(StyledText, WordsAreNeverBrokenAndACutTextEndsWithAMark)
{
    TextStyle style = Style(14);
    const QFontMetricsF metrics(style.font);
    const QString ellipsis(QChar(0x2026));
    // Each width is the text's advance rounded up, plus two pixels of slack.
    auto width = [&metrics](const char *text) {
        return int(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(text)))) + 2;
    };
    const int pitch = int(std::ceil(metrics.lineSpacing()));

    // A box narrower than "Christmas": the word is cut with the mark, never split in two.
    const QStringList narrow =
        ShownLines(QStringLiteral("Christmas Day"), 0, 0, width("Christma"), 10 * pitch, style);
    ASSERT_EQ(narrow.size(), 2);
    EXPECT_TRUE(narrow.at(0).startsWith(QStringLiteral("Chris")))
        << narrow.join(u'|').toStdString();
    EXPECT_TRUE(narrow.at(0).endsWith(ellipsis));
    EXPECT_LE(metrics.horizontalAdvance(narrow.at(0)), width("Christma"));
    EXPECT_EQ(narrow.at(1), QStringLiteral("Day"));

    // Room for "New Year's" on a line, and for one line only: the rest is marked as cut.
    EXPECT_EQ(
        ShownLines(QStringLiteral("New Year's Day"), 0, 0, width("New Year's\u2026"), pitch, style),
        QStringList{QStringLiteral("New Year's\u2026")});
    // Two lines of a three-line text: the second carries the mark.
    EXPECT_EQ(ShownLines(QStringLiteral("one\ntwo\nthree"), 0, 0, 200, 2 * pitch + 1, style),
              QStringList({QStringLiteral("one"), QStringLiteral("two\u2026")}));
    // What fits is left alone.
    EXPECT_EQ(ShownLines(QStringLiteral("New Year's Day"), 0, 0, 400, 3 * pitch, style),
              QStringList{QStringLiteral("New Year's Day")});
}

// With fitting on, a size at which a long word fits the width is taken before any is cut.
TEST(StyledText, FittingByHeightShrinksUntilTheLongestWordFits)
{
    const QString text = QStringLiteral("Christmas Day");
    TextStyle style = Style(24);
    style.largest = 240;
    style.smallest = 60;
    const int width = 60;
    // At the fitted size "Christmas" fits 60 pixels, so the text wraps into two whole words with
    // no mark.
    const int tenths = FittedTenths(text, 0, 0, width, 200, style);
    const QFont fitted = DisplayFont::WithTenths(style.font, tenths);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(QStringLiteral("Christmas")), width);
    EXPECT_EQ(ShownLines(text, 0, 0, width, 200, style),
              QStringList({QStringLiteral("Christmas"), QStringLiteral("Day")}));
}

TEST(StyledText, LinesWrapAtWords)
{
    TextStyle style = Style(14);
    const QFontMetricsF metrics(style.font);
    const qreal width = metrics.horizontalAdvance(QStringLiteral("alpha beta")) + 4;
    // The width fits "alpha beta" but not "alpha beta gamma", so the text takes exactly two lines.
    const QSizeF size = MeasureStyledText(QStringLiteral("alpha beta gamma"), style.font, width);
    EXPECT_NEAR(size.height(), 2 * metrics.lineSpacing(), 0.5);
    EXPECT_LE(size.width(), width);
}

TEST(SampleFitting, MonthTakesTheFirstSizeThatFits)
{
    ThemeData theme; // Times New Roman 36: from 116 down to 16
    const QFont face(theme.monthFont());
    auto fits = [&face](int points, int w, int h) {
        const QSizeF s = MeasureStyledText(QStringLiteral("September"),
                                           DisplayFont::WithPoints(face, points), 0, false);
        return s.width() <= w && s.height() <= h;
    };
    // A huge box takes the top of the range.
    EXPECT_EQ(TextFitting::MonthSize(theme, 3000, 600, false), 116);

    const int size = TextFitting::MonthSize(theme, 400, 120, false);
    // On screen only the height divided by 1.3333 counts: 120 gives 90.
    const int height = int(120 / 1.3333);
    // Sizes step down from 116 by 5, and the result is the first one that fits.
    EXPECT_EQ((116 - size) % 5, 0);
    EXPECT_TRUE(fits(size, 400, height));
    EXPECT_FALSE(fits(size + 5, 400, height));

    // Nothing fits: the end of the range.
    EXPECT_EQ(TextFitting::MonthSize(theme, 30, 10, false), 16);
    // On paper the whole header height counts.
    const int printed = TextFitting::MonthSize(theme, 3000, 120, true);
    EXPECT_TRUE(fits(printed, 3000, 120));
    EXPECT_FALSE(fits(printed + 5, 3000, 120));
}

TEST(SampleFitting, YearAndSmallThemeSizes)
{
    ThemeData theme;
    // A large box gives 104 and a 5x5 box gives 4.
    EXPECT_EQ(TextFitting::YearSize(theme, 5000, 1000), 104);
    EXPECT_EQ(TextFitting::YearSize(theme, 5, 5), 4);
    // A sample that fits nowhere with a theme size below 21 still gives a font.
    EXPECT_EQ(TextFitting::SampleSize(QFont(QStringLiteral("Arial")), 90, -10,
                                      QStringLiteral("2222"), 1, 1),
              1);
}

TEST(SmallCalendarFont, SixLinesFitTheBox)
{
    // A roomy box keeps a base of 12 or 18, raises a base of 7 to 12, and a box 20 pixels tall
    // brings 12 down to 7.
    EXPECT_EQ(TextFitting::SmallCalendarSize(12, 200, 1000), 12);
    EXPECT_EQ(TextFitting::SmallCalendarSize(18, 200, 1000), 18);
    EXPECT_EQ(TextFitting::SmallCalendarSize(7, 200, 1000), 12);
    EXPECT_EQ(TextFitting::SmallCalendarSize(12, 200, 20), 7);
    // Six lines at the result fit 80 pixels. Unless the result stayed at 12, one point larger must
    // not fit.
    const int size = TextFitting::SmallCalendarSize(12, 200, 80);
    const QString six = QStringLiteral("I\nI\nI\nI\nI\nI");
    const QFont arial(QStringLiteral("Arial"));
    EXPECT_LE(MeasureStyledText(six, DisplayFont::WithPoints(arial, size), 200).height(), 80.0);
    if (size < 12) {
        EXPECT_GT(MeasureStyledText(six, DisplayFont::WithPoints(arial, size + 1), 200).height(),
                  80.0);
    }
    EXPECT_EQ(TextFitting::SmallCalendarFont(12, 200, 1000).family(), QStringLiteral("Arial"));
}

TEST(HoverFont, SettingGivesTheSize)
{
    const struct
    {
        int base, setting, size;
    } cases[] = {
        {12, 999, 12}, {8, 999, 12}, {18, 999, 18}, {12, 0, 0}, {12, 15, 15}, {12, -3, 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextFitting::HoverFontSize(c.base, c.setting), c.size) << c.setting;
}

TEST(BaseFont, ArialBoldAtTheBaseSize)
{
    const QFont font = TextFitting::BaseFont(12);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(font.bold());
    // 12 points comes out as 16 pixels, that is 12*4/3.
    EXPECT_EQ(font.pixelSize(), 16);
}

} // namespace

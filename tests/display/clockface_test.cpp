#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "display/analogface.h"
#include "display/digitalface.h"
#include "display/picture.h"
#include "displaysettings.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr Colour On = MakeColour(0x9C, 0xE0, 0xFF);
constexpr Colour Off = MakeColour(0x2A, 0x4F, 0x7A);

QRgb Rgb(Colour colour)
{
    return ToQColor(colour).rgba();
}

// Segments as letters, "abcdefg" order.
QString Letters(int bits)
{
    QString letters;
    for (int s = 0; s < DigitalFace::SegmentCount; ++s) {
        if ((bits >> s) & 1)
            letters.append(QChar(u'a' + s));
    }
    return letters;
}

// The segments of one position of a layout, lit ones in capitals.
QString SegmentsAt(const DigitalFace::Layout &layout, int position)
{
    QString letters;
    for (const DigitalFace::Segment &s : layout.segments) {
        if (s.position == position)
            letters.append(s.lit ? QChar(u'A' + s.segment) : QChar(u'a' + s.segment));
    }
    return letters;
}

QImage Render(const ClockFace &face, QSize size, int parentWidth = 1000)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(White);
    QPainter painter(&image);
    face.Paint(painter, QRect(QPoint(0, 0), size), parentWidth);
    return image;
}

class ClockFaceTest : public ::testing::Test
{
protected:
    // Crisp pixels, so the probes hit the designed ones exactly.
    TestSettings settings{"[Graphics]\nQuality=0\n"};
};

TEST_F(ClockFaceTest, EachDigitLightsItsSevenSegments)
{
    const char *expected[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(Letters(DigitalFace::SegmentBits(QChar(u'0' + digit))),
                  QLatin1String(expected[digit]));
    }
    EXPECT_EQ(DigitalFace::SegmentBits(u':'), 0);
}

TEST_F(ClockFaceTest, DigitalLayoutShowsBlankLeadingDigitsAndTheHalfOfTheDay)
{
    struct Case
    {
        int hour;
        int minute;
        bool use24;
        const char *text;
        // The segments drawn at positions 0, 1, 3 and 4; capitals are lit.
        const char *drawn[4];
        bool letters;
        bool afternoon;
    };
    const Case cases[] = {
        // A blank tens digit keeps only its unlit b and c; "A" is lit.
        {9, 5, false, "09:05", {"bc", "ABCDeFG", "ABCDEFg", "AbCDeFG"}, true, false},
        {0, 7, true, "00:07", {"abcdefg", "ABCDEFg", "ABCDEFg", "ABCdefg"}, false, false},
        {0, 30, false, "12:30", {"BC", "ABcDEfG", "ABCDefG", "ABCDEFg"}, true, false},
        {23, 59, false, "11:59", {"BC", "aBCdefg", "AbCDeFG", "ABCDeFG"}, true, true},
        {13, 0, true, "13:00", {"aBCdefg", "ABCDefG", "ABCDEFg", "ABCDEFg"}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        DigitalFace face;
        face.SetTime(QTime(c.hour, c.minute));
        face.Set24Hour(c.use24);
        const DigitalFace::Layout layout = face.MakeLayout(QRect(0, 0, 124, 73), 1000);
        EXPECT_EQ(layout.text, QLatin1String(c.text));
        const int positions[4] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(SegmentsAt(layout, positions[i]), QLatin1String(c.drawn[i])) << i;
        EXPECT_EQ(layout.colonDots.size(), 2);
        EXPECT_EQ(!layout.letterBox.isEmpty(), c.letters);
        EXPECT_EQ(layout.afternoon, c.afternoon);
    }
}

TEST_F(ClockFaceTest, DigitalGeometryFollowsTheControlsHeight)
{
    DigitalFace face;
    face.SetTime(QTime(18, 38));
    face.Set24Hour(true);
    // 73 pixels less the free 50 leave digits 23 high and 17 wide; four digits, the gaps and
    // the colon take 96 of 124 pixels, so the first cell starts at 14.
    const DigitalFace::Layout layout = face.MakeLayout(QRect(0, 0, 124, 73), 1000);
    ASSERT_FALSE(layout.segments.isEmpty());
    EXPECT_EQ(layout.segments.first().polygon, DigitalFace::SegmentPolygon(0, 14, 0, 31, 23));
    EXPECT_EQ(layout.segments.first().polygon,
              QPolygon({QPoint(15, 0), QPoint(30, 0), QPoint(28, 2), QPoint(17, 2)}));
    // Cells of 17 plus 5 pixels; the colon takes trunc(0.8 × 17) = 13.
    const int cellLefts[5] = {14, 36, 58, 71, 93};
    for (const DigitalFace::Segment &s : layout.segments) {
        // f runs down the cell's left edge.
        if (s.segment == 5) {
            EXPECT_EQ(s.polygon.first().x(), cellLefts[s.position]) << s.position;
        }
    }
    // The colon's box is 17 - trunc(17 × 4 / 7) = 8 wide, its dots 3 × 3 at a third of the
    // height above and below the middle.
    EXPECT_EQ(layout.colonDots, QList<QRect>({QRect(61, 4, 3, 3), QRect(61, 18, 3, 3)}));

    // A parent narrower than the control moves the right edge to its width less 5.
    const DigitalFace::Layout narrow = face.MakeLayout(QRect(0, 0, 124, 73), 110);
    EXPECT_EQ(narrow.segments.first().polygon.first().x(), 4 + 1);
    // Too little height for digits draws nothing.
    EXPECT_TRUE(face.MakeLayout(QRect(0, 0, 124, 50), 1000).segments.isEmpty());
}

TEST_F(ClockFaceTest, DigitalPixelsAreLitUnlitOrLeftAlone)
{
    DigitalFace face;
    face.SetTime(QTime(0, 7));
    face.Set24Hour(true);
    face.SetColours(On, Off);
    QImage image = Render(face, QSize(124, 73));
    // Segment a of the blank first digit, unlit; of the second "0", lit; g of that "0" unlit.
    EXPECT_EQ(image.pixel(22, 1), Rgb(Off));
    EXPECT_EQ(image.pixel(44, 1), Rgb(On));
    EXPECT_EQ(image.pixel(44, 11), Rgb(Off));
    // The colon, and the free bottom of the control.
    EXPECT_EQ(image.pixel(62, 5), Rgb(On));
    EXPECT_EQ(image.pixel(62, 40), White);

    // Without an off colour (an image theme) unlit segments are not drawn at all.
    face.SetColours(On, NoColour);
    image = Render(face, QSize(124, 73));
    EXPECT_EQ(image.pixel(22, 1), White);
    EXPECT_EQ(image.pixel(44, 11), White);
    EXPECT_EQ(image.pixel(44, 1), Rgb(On));
}

TEST_F(ClockFaceTest, TheAnalogFaceIsTheLargestCentredSquare)
{
    EXPECT_EQ(AnalogFace::FaceSquare(QRect(0, 0, 124, 73)), QRect(25, 0, 73, 73));
    EXPECT_EQ(AnalogFace::FaceSquare(QRect(0, 0, 73, 124)), QRect(0, 25, 73, 73));
    EXPECT_EQ(AnalogFace::FaceSquare(QRect(0, 0, 80, 80)), QRect(0, 0, 80, 80));
}

TEST_F(ClockFaceTest, AnalogHandsPointAtTheTime)
{
    const int r = 36;
    const QTime halfPastThree(3, 30, 0);
    // The hour hand halfway between 3 and 4: right and a little down.
    const QPoint hour = AnalogFace::HourHandEnd(halfPastThree, r);
    const QPoint expected = AnalogFace::HandOffset(27, 3.5 * 3.142 / 6);
    EXPECT_EQ(hour, QPoint(r + expected.x(), r - expected.y()));
    EXPECT_GT(hour.x(), r + 20);
    EXPECT_GT(hour.y(), r);
    // The minute hand straight down, 0.9 R long; the second hand straight up, R - 4 long. With
    // π as 3.142 the cosine of a half turn is just above -1 and truncates one pixel short.
    EXPECT_EQ(AnalogFace::MinuteHandEnd(halfPastThree, r), QPoint(r, r + 31));
    EXPECT_EQ(AnalogFace::SecondHandEnd(halfPastThree, r), QPoint(r, r - 32));
    EXPECT_EQ(AnalogFace::SecondHandEnd(QTime(3, 30, 15), r), QPoint(r + 31, r));

    // Dots at 0.75 × (R + R/5) from the centre; 6 and 12 on the vertical axis.
    EXPECT_EQ(AnalogFace::HourDot(6, r), QPoint(r - 1, r - 1 - 31));
    EXPECT_EQ(AnalogFace::HourDot(12, r), QPoint(r - 1, r - 1 + 32));
    EXPECT_EQ(AnalogFace::HourDot(3, r), QPoint(r - 1 + 31, r - 1));
}

TEST_F(ClockFaceTest, AnalogPixelsShowDiscDotsAndHands)
{
    AnalogFace face;
    face.SetTime(QTime(3, 30, 0));
    const QImage image = Render(face, QSize(124, 73));
    const int left = 25;
    // Around the disc the picture is untouched; the disc is light at the top left and dark at
    // the bottom right.
    EXPECT_EQ(image.pixel(left - 2, 36), White);
    EXPECT_EQ(image.pixel(left + 1, 1), White);
    EXPECT_GT(qGray(image.pixel(left + 18, 18)), 0xA0);
    EXPECT_LT(qGray(image.pixel(left + 55, 55)), 0x60);
    // The dots at 6 and 3 o'clock.
    EXPECT_EQ(image.pixel(left + 35, 4), qRgb(0, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(left + 66, 35), qRgb(0, 0xFF, 0xFF));
    // Minute hand down, second hand up, the hour hand right of the centre.
    EXPECT_EQ(image.pixel(left + 36, 60), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(left + 36, 12), qRgb(0xFF, 0, 0));
    const QPoint hour = AnalogFace::HourHandEnd(QTime(3, 30), 36);
    EXPECT_EQ(image.pixel(left + (36 + hour.x()) / 2, (36 + hour.y()) / 2), qRgb(0, 0, 0));
}

TEST_F(ClockFaceTest, AnalogDrawsNothingWhileItsBackgroundIsMissing)
{
    AnalogFace face;
    face.SetTime(QTime(3, 30, 0));
    Picture background;
    face.SetBackgroundSource(&background);
    const QImage blank = Render(face, QSize(124, 73));
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), White);
    }
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    background = Picture(picture);
    EXPECT_EQ(Render(face, QSize(124, 73)).pixel(25 + 36, 60), qRgb(0, 0, 0));
}

} // namespace

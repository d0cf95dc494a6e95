#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../displaysettings.h"
#include "display/analogface.h"
#include "display/digitalface.h"
#include "display/widgets/ctrlclock.h"
#include "fixedclock.h"
#include "screenshot.h"

namespace {

constexpr Colour On = MakeColour(0x9C, 0xE0, 0xFF);
constexpr Colour Off = MakeColour(0x2A, 0x4F, 0x7A);
const QColor Back(0x17, 0x3A, 0x6B);

QImage Render(CtrlClock &clock)
{
    QImage image(clock.size(), QImage::Format_ARGB32);
    image.fill(Back);
    QPainter painter(&image);
    clock.Render(painter);
    return image;
}

// How many pixels of the box have the colour.
int Count(const QImage &image, const QRect &box, Colour colour)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.pixel(x, y) == ToQColor(colour).rgba() ? 1 : 0;
    }
    return n;
}

class CtrlClockTest : public ::testing::Test
{
protected:
    FixedClock clock{FixedClock::local(2009, 3, 10, 9, 5, 30)};
};

TEST_F(CtrlClockTest, TheTypeComesFromTheSettingsAndChangesKeepTheColours)
{
    TestSettings settings("[General]\nClock=0\n[Graphics]\nQuality=0\n");
    CtrlClock control;
    control.resize(124, 73);
    EXPECT_EQ(control.clockType(), CtrlClock::Digital);
    control.SetColours(On, Off);
    control.SetTime(QTime(9, 5));
    // The digital face counts minutes; the analog one counts UTC seconds.
    EXPECT_EQ(control.TimeText(), QStringLiteral("09:05"));
    const QImage digital = Render(control);
    SaveScreenshot(digital, QStringLiteral("clock-digital-12-hour"));
    // The 12-hour display at 09:05: "A" lit in the letter box, the tens digit's unlit b and c.
    DigitalFace face;
    face.SetTime(QTime(9, 5));
    const DigitalFace::Layout layout = face.MakeLayout(control.rect(), 1000);
    EXPECT_GT(
        Count(digital, layout.letterBox.adjusted(0, 0, 0, -layout.letterBox.height() / 2), On), 0);
    EXPECT_GT(
        Count(digital, layout.letterBox.adjusted(0, layout.letterBox.height() / 2, 0, 0), Off), 0);
    EXPECT_GT(Count(digital, layout.segments.first().polygon.boundingRect(), Off), 0);

    control.SetType(CtrlClock::Analog);
    EXPECT_EQ(control.clockType(), CtrlClock::Analog);
    EXPECT_EQ(control.TimeText(), QStringLiteral("08:05:30"));
    const QImage analog = Render(control);
    SaveScreenshot(analog, QStringLiteral("clock-analog"));
    EXPECT_EQ(analog.pixel(2, 36), Back.rgba());
    EXPECT_EQ(analog.pixel(25 + 36, 12), qRgb(0xFF, 0, 0)); // the second hand at 0 seconds
    // Back to digital: the colours given before are still the face's.
    control.SetType(CtrlClock::Digital);
    control.Set24Hour(true);
    const QImage again = Render(control);
    EXPECT_GT(Count(again, QRect(0, 0, 124, 23), On), 0);
    EXPECT_GT(Count(again, QRect(0, 0, 124, 23), Off), 0);
}

} // namespace

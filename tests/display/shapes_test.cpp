/*
 * Paints with the drawing helpers onto small white images and reads the pixels back to check
 * frames, opaque and translucent fills, gradients and lines. Other tests check that the helpers
 * leave the painter's pen, brush and hints as they found them, that AreaCache draws a stored
 * region back exactly, and that DrawQuality switches smoothing. Every test ends its painter before
 * reading pixels, so all painting has reached the image.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/areacache.h"
#include "display/drawquality.h"
#include "display/shapes.h"

namespace {

// Unpainted pixels read back as WhitePixel, so any other value must come from the helper under
// test.
QImage White(int w = 40, int h = 40)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

const QRgb WhitePixel = qRgb(255, 255, 255);
const QRgb RedPixel = qRgb(255, 0, 0);

TEST(Shapes, FrameCoversTheRectanglesOutermostPixels)
{
    QImage image = White();
    QPainter p(&image);
    // QRect(5, 5, 10, 10) spans pixels 5 to 14, so the frame should cover 5 and 14 and leave 4, 15
    // and the inside at 9, 9 white.
    Shapes::FrameRect(p, QRect(5, 5, 10, 10), MakeColour(255, 0, 0));
    p.end();
    for (const QPoint pt :
         {QPoint(5, 5), QPoint(14, 5), QPoint(5, 14), QPoint(14, 14), QPoint(9, 5), QPoint(5, 9)})
        EXPECT_EQ(image.pixel(pt), RedPixel) << pt.x() << "," << pt.y();
    for (const QPoint pt : {QPoint(15, 15), QPoint(4, 4), QPoint(9, 9), QPoint(15, 9)})
        EXPECT_EQ(image.pixel(pt), WhitePixel) << pt.x() << "," << pt.y();
}

TEST(Shapes, DottedFrameAlternates)
{
    QImage image = White();
    QPainter p(&image);
    Shapes::FrameRect(p, QRect(2, 2, 30, 30), MakeColour(255, 0, 0), true);
    p.end();
    int red = 0;
    // Row 2 from x 2 to 31 holds 30 frame pixels; a dotted frame should colour roughly half of
    // them, between 10 and 20.
    for (int x = 2; x < 32; ++x)
        red += image.pixel(x, 2) == RedPixel ? 1 : 0;
    EXPECT_GT(red, 10);
    EXPECT_LT(red, 20);
}

TEST(Shapes, FillsAreOpaqueAndSharp)
{
    QImage image = White();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true); // opaque shapes ignore it
    Shapes::FillRect(p, QRect(0, 0, 10, 10), MakeColour(0, 0, 255));
    // The reminder tick of a cell: a right-angled triangle at its top left.
    Shapes::FillPolygon(p, QPolygon({QPoint(21, 21), QPoint(31, 21), QPoint(21, 31)}),
                        MakeColour(255, 0, 0));
    // A NoColour fill leaves its area untouched, which 35, 5 checks.
    Shapes::FillRect(p, QRect(30, 0, 10, 10), NoColour);
    p.end();
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(10, 10), WhitePixel);
    EXPECT_EQ(image.pixel(21, 21), RedPixel);
    EXPECT_EQ(image.pixel(31, 21), RedPixel);
    EXPECT_EQ(image.pixel(21, 31), RedPixel);
    // The hypotenuse runs from (31, 21) to (21, 31), where x + y = 52: 23, 23 gives 46 and lies
    // inside, while 30, 30 gives 60 and lies outside.
    EXPECT_EQ(image.pixel(23, 23), RedPixel);
    EXPECT_EQ(image.pixel(30, 30), WhitePixel);
    EXPECT_EQ(image.pixel(35, 5), WhitePixel);
    // Every pixel is either the fill or the background: nothing blended at the edges.
    for (int y = 20; y < 33; ++y) {
        for (int x = 20; x < 33; ++x)
            ASSERT_TRUE(image.pixel(x, y) == RedPixel || image.pixel(x, y) == WhitePixel);
    }
}

TEST(Shapes, TranslucentFillsComposeOverTheDrawing)
{
    QImage image = White();
    QPainter p(&image);
    Shapes::FillTranslucentRect(p, QRectF(0, 0, 20, 20), qRgba(0, 0, 0, 0x60));
    Shapes::FillTranslucentRect(p, QRectF(0, 0, 10, 10), qRgba(0, 0, 0, 0x60));
    Shapes::FillTranslucentEllipse(p, QRectF(20, 20, 20, 20), qRgba(255, 0, 0, 0x80));
    p.end();
    // 255 * (1 - 0x60/255) = 159, twice: 99.
    EXPECT_NEAR(qRed(image.pixel(15, 15)), 159, 1);
    EXPECT_NEAR(qRed(image.pixel(5, 5)), 99, 1);
    EXPECT_EQ(image.pixel(25, 5), WhitePixel);
    const QRgb centre = image.pixel(30, 30);
    EXPECT_EQ(qRed(centre), 255);
    // Alpha 0x80 over white leaves 255 * (1 - 128/255) = 127 green, while red stays 255 because
    // fill and background both carry it.
    EXPECT_NEAR(qGreen(centre), 127, 1);
    EXPECT_EQ(image.pixel(20, 20), WhitePixel); // the ellipse's corner
}

TEST(Shapes, GradientRunsBetweenItsColours)
{
    // A width of 101 puts pixel 100 on the gradient's end point, so the midpoint 50 should be half
    // of each colour: red 100 and green 50.
    QImage image = White(101, 10);
    QPainter p(&image);
    Shapes::FillGradientRect(p, QRectF(0, 0, 101, 10), QPointF(0, 0), QPointF(100, 0),
                             qRgb(0, 0, 0), qRgb(200, 100, 0));
    p.end();
    EXPECT_NEAR(qRed(image.pixel(0, 5)), 0, 2);
    EXPECT_NEAR(qRed(image.pixel(50, 5)), 100, 3);
    EXPECT_NEAR(qGreen(image.pixel(50, 5)), 50, 3);
    EXPECT_NEAR(qRed(image.pixel(100, 5)), 200, 2);
}

TEST(Shapes, LinesOpaqueOrTranslucent)
{
    QImage image = White();
    QPainter p(&image);
    Shapes::Line(p, QPoint(0, 5), QPoint(39, 5), MakeColour(255, 0, 0), 2);
    // At y 20.5 the one-pixel line lies exactly on row 20, so pixel 20, 20 gets the full half
    // blend: red 255 * (1 - 128/255) = 127.
    Shapes::TranslucentLine(p, QPointF(0, 20.5), QPointF(40, 20.5), qRgba(0, 0, 255, 0x80));
    p.end();
    EXPECT_EQ(image.pixel(20, 5), RedPixel);
    const QRgb blended = image.pixel(20, 20);
    EXPECT_NEAR(qRed(blended), 127, 2);
    EXPECT_EQ(qBlue(blended), 255);
}

TEST(Shapes, PainterStateIsKept)
{
    QImage image = White();
    QPainter p(&image);
    p.setPen(QColor(1, 2, 3));
    p.setBrush(QColor(4, 5, 6));
    p.setRenderHint(QPainter::Antialiasing, true);
    // Each helper runs with antialiasing on and a custom pen and brush in place, so the checks
    // below show it put them back.
    Shapes::FrameRect(p, QRect(0, 0, 5, 5), MakeColour(255, 0, 0), true);
    Shapes::FillPolygon(p, QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)}), 0);
    Shapes::FillTranslucentEllipse(p, QRectF(0, 0, 5, 5), qRgba(0, 0, 0, 10));
    EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(p.brush().color(), QColor(4, 5, 6));
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
}

TEST(AreaCache, DrawsTheKeptAreaBackUnchanged)
{
    QImage drawing(50, 50, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    QPainter p(&drawing);
    // A half-transparent square on a transparent image would change if it were blended over white,
    // so equal pixels at 398 show it was copied.
    p.fillRect(10, 10, 20, 20, QColor(10, 20, 30, 128));
    p.end();

    AreaCache cache;
    EXPECT_TRUE(cache.IsEmpty());
    cache.Store(drawing, QRect(5, 5, 30, 30));
    EXPECT_TRUE(cache.Holds(QRect(5, 5, 30, 30)));
    // Holds matches only the exact stored rectangle; one pixel wider fails.
    EXPECT_FALSE(cache.Holds(QRect(5, 5, 31, 30)));

    QImage target(50, 50, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter q(&target);
    cache.DrawTo(q);
    q.end();
    EXPECT_EQ(target.pixel(15, 15), drawing.pixel(15, 15)); // copied, not blended
    EXPECT_EQ(target.pixel(6, 6), drawing.pixel(6, 6));
    EXPECT_EQ(target.pixel(40, 40), qRgb(255, 255, 255)); // outside the kept area

    cache.Clear();
    EXPECT_TRUE(cache.IsEmpty());
    // After Clear, even the rectangle that was stored is no longer held.
    EXPECT_FALSE(cache.Holds(QRect(5, 5, 30, 30)));
}

TEST(DrawQuality, SwitchesSmoothing)
{
    QImage image = White();
    QPainter p(&image);
    // Apply switches antialiasing and smooth pixmap transforms on or off together.
    DrawQuality::Apply(p, true);
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(p.testRenderHint(QPainter::SmoothPixmapTransform));
    DrawQuality::Apply(p, false);
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    EXPECT_FALSE(p.testRenderHint(QPainter::SmoothPixmapTransform));
}

} // namespace

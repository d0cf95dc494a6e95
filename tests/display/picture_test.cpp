#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "display/picture.h"

namespace {

// Four quadrants: red, green / blue, white.
QImage Quadrants(int size = 40)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    const int h = size / 2;
    p.fillRect(0, 0, h, h, Qt::red);
    p.fillRect(h, 0, h, h, Qt::green);
    p.fillRect(0, h, h, h, Qt::blue);
    p.fillRect(h, h, h, h, Qt::white);
    return image;
}

QImage Canvas(int w, int h, const QColor &colour = Qt::black)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A one-pixel red GIF (the program reads GIF, Qt does not write it).
const unsigned char RedGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

TEST(Picture, LoadsTheDesignedFormats)
{
    QTemporaryDir dir;
    const QImage source = Quadrants();
    for (const char *format : {"PNG", "BMP", "JPG"}) {
        const QString path = dir.path() + QStringLiteral("/q.") + QString::fromLatin1(format);
        ASSERT_TRUE(source.save(path, format)) << format;
        Picture picture;
        ASSERT_TRUE(picture.Load(path)) << format;
        EXPECT_EQ(picture.width(), 40);
        EXPECT_EQ(picture.height(), 40);
        const QColor corner = picture.image().pixelColor(5, 5);
        EXPECT_GT(corner.red(), 240) << format;
        EXPECT_LT(corner.green(), 20) << format;
    }
    const QString gif = dir.path() + QStringLiteral("/red.gif");
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(RedGif), sizeof RedGif);
    file.close();
    Picture picture;
    ASSERT_TRUE(picture.Load(gif));
    EXPECT_EQ(picture.image().pixel(0, 0), qRgb(255, 0, 0));
}

// Two holders of one picture file share one decoded image; a changed file is read again.
TEST(Picture, OneFileHeldTwiceIsDecodedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("back.bmp"));
    ASSERT_TRUE(Quadrants().save(path, "BMP"));
    Picture calendar;
    Picture pane;
    ASSERT_TRUE(calendar.Load(path));
    ASSERT_TRUE(pane.Load(dir.path() + QStringLiteral("/./back.bmp")));
    EXPECT_EQ(pane.image().constBits(), calendar.image().constBits());

    // Rewritten with other content (and size): the next load shows the new picture.
    ASSERT_TRUE(Quadrants(60).save(path, "BMP"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                         QFileDevice::FileModificationTime);
    }
    Picture later;
    ASSERT_TRUE(later.Load(path));
    EXPECT_EQ(later.width(), 60);
    EXPECT_EQ(calendar.width(), 40);

    // A picture nobody holds any more is not kept: the file is read again even when its time
    // and size are as before.
    const QDateTime stamp = QFileInfo(path).lastModified();
    calendar.Clear();
    pane.Clear();
    later.Clear();
    QImage blue(60, 60, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path, "BMP"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    Picture again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.image().pixelColor(0, 0), QColor(Qt::blue));
}

TEST(Picture, ContentDecidesOverTheName)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/named.jpg");
    ASSERT_TRUE(Quadrants().save(path, "PNG"));
    Picture picture;
    EXPECT_TRUE(picture.Load(path));
}

TEST(Picture, FailedLoadLeavesNoPictureAndDrawsNothing)
{
    QTemporaryDir dir;
    const QString broken = dir.path() + QStringLiteral("/broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    Picture picture(Quadrants());
    EXPECT_FALSE(picture.Load(broken));
    EXPECT_TRUE(picture.IsNull());
    EXPECT_FALSE(picture.Load(dir.path() + QStringLiteral("/missing.png")));
    EXPECT_FALSE(picture.Load({}));

    QImage canvas = Canvas(20, 20);
    QPainter p(&canvas);
    picture.Draw(p, QPoint(0, 0));
    picture.StretchAll(p, canvas.rect());
    p.end();
    EXPECT_EQ(canvas.pixel(10, 10), qRgb(0, 0, 0));
}

TEST(Picture, IconAtNaturalSizeOrScaled)
{
    const Picture icon(Quadrants(20));
    QImage canvas = Canvas(60, 60);
    QPainter p(&canvas);
    icon.Draw(p, QPoint(5, 5), 1.005); // within 1%: natural size
    icon.Draw(p, QPoint(30, 30), 0.5);
    p.end();
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(24, 24), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(25, 25), qRgb(0, 0, 0));
    // Half size: 10 by 10 from (30, 30).
    EXPECT_EQ(canvas.pixel(31, 31), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(38, 38), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(41, 41), qRgb(0, 0, 0));
}

TEST(Picture, StretchesAPartOverTheTarget)
{
    const Picture picture(Quadrants(40));
    QImage canvas = Canvas(100, 50);
    QPainter p(&canvas);
    // The top right quadrant (green) over the whole canvas.
    picture.StretchPart(p, canvas.rect(), 20, 0, 40, 20);
    p.end();
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(98, 48), qRgb(0, 255, 0));
}

TEST(Picture, RightEqualToLeftMeansTheFullWidth)
{
    const Picture picture(Quadrants(40));
    QImage canvas = Canvas(80, 20);
    QPainter p(&canvas);
    // The top half, all of its width: red on the left, green on the right.
    picture.StretchPart(p, canvas.rect(), 7, 0, 7, 20);
    p.end();
    EXPECT_EQ(canvas.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(75, 10), qRgb(0, 255, 0));
}

TEST(Picture, ConstantOpacityBlendsOverTheDrawing)
{
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    const Picture picture(white);
    for (const int opacity : {-1, 255, 128, 0}) {
        QImage canvas = Canvas(10, 10);
        QPainter p(&canvas);
        picture.StretchPart(p, canvas.rect(), 0, 0, 10, 10, opacity);
        p.end();
        const int expected = opacity == -1 ? 255 : opacity;
        EXPECT_NEAR(qRed(canvas.pixel(5, 5)), expected, 1) << opacity;
    }
}

TEST(Picture, BaseColourSamplesATenByTenGrid)
{
    // Left half red, right half blue: five samples in each half of every row.
    QImage halves(100, 60, QImage::Format_RGB32);
    QPainter p(&halves);
    p.fillRect(0, 0, 50, 60, Qt::red);
    p.fillRect(50, 0, 50, 60, Qt::blue);
    p.end();
    EXPECT_EQ(Picture(halves).BaseColour(), MakeColour(127, 0, 127));

    // A line off the sample grid does not count: samples are at x = 5, 15, ... 95.
    QImage grey(100, 100, QImage::Format_RGB32);
    grey.fill(QColor(40, 80, 120));
    QPainter q(&grey);
    q.fillRect(0, 0, 4, 100, Qt::white);
    q.end();
    EXPECT_EQ(Picture(grey).BaseColour(), MakeColour(40, 80, 120));

    EXPECT_EQ(Picture().BaseColour(), MakeColour(255, 255, 255));
    QImage tiny(3, 2, QImage::Format_RGB32);
    tiny.fill(QColor(9, 8, 7));
    EXPECT_EQ(Picture(tiny).BaseColour(), MakeColour(9, 8, 7));
}

} // namespace

// A picture decoded for a smaller screen keeps the file's coordinates: parts named in the
// file's pixels land on the same content, whatever the bound.
TEST(Picture, ReducedPictureKeepsTheFilesCoordinates)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/q.png");
    ASSERT_TRUE(Quadrants(400).save(path, "PNG"));
    struct Case
    {
        QSize bound;
        QSize decoded;
    };
    const Case cases[] = {
        {{}, {400, 400}},         // no bound: the full picture
        {{800, 600}, {400, 400}}, // a larger screen: never enlarged
        {{100, 50}, {100, 100}},  // covers the wider side of the bound, in proportion
        {{30, 120}, {120, 120}},
    };
    for (const Case &c : cases) {
        Picture picture;
        ASSERT_TRUE(picture.Load(path, c.bound));
        EXPECT_EQ(picture.image().size(), c.decoded) << c.bound.width();
        EXPECT_EQ(picture.width(), 400);
        EXPECT_EQ(picture.height(), 400);
        EXPECT_EQ(picture.IsReduced(), c.decoded != QSize(400, 400));
        // The base colour samples the same grid of the file whatever was decoded.
        EXPECT_EQ(picture.BaseColour(), Picture(Quadrants(400)).BaseColour()) << c.bound.width();

        // The green quadrant, stretched over a canvas, by part and by scaled copy.
        QImage canvas = Canvas(20, 20);
        QPainter p(&canvas);
        picture.StretchPart(p, canvas.rect(), 210, 10, 390, 190);
        p.end();
        EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::green)) << c.bound.width();
        EXPECT_EQ(canvas.pixelColor(18, 18), QColor(Qt::green)) << c.bound.width();
        const QImage white = picture.ScaledPart(QRect(210, 210, 180, 180), {10, 10}, true);
        ASSERT_EQ(white.size(), QSize(10, 10));
        EXPECT_EQ(white.pixelColor(0, 0), QColor(Qt::white)) << c.bound.width();
        EXPECT_EQ(white.pixelColor(9, 9), QColor(Qt::white)) << c.bound.width();
        // A part reaching past the picture is cut at its edge, not read beyond it.
        const QImage lower = picture.ScaledPart(QRect(0, 200, 200, 400), {10, 10}, false);
        EXPECT_EQ(lower.pixelColor(5, 9), QColor(Qt::blue)) << c.bound.width();
    }
}

// A picture decoded ahead is what a Load of the same file and bound gets; a file changed since
// it was asked for ahead is decoded again.
TEST(Picture, LoadTakesThePictureDecodedAhead)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/q.png");
    ASSERT_TRUE(Quadrants(400).save(path, "PNG"));
    Picture::Prefetch(path, {100, 100});
    {
        Picture ahead;
        ASSERT_TRUE(ahead.Load(path, {100, 100}));
        EXPECT_EQ(ahead.image().size(), QSize(100, 100));
        EXPECT_EQ(ahead.width(), 400);
        EXPECT_EQ(ahead.image().pixelColor(75, 25), QColor(Qt::green));
    }

    Picture::Prefetch(path, {100, 100});
    QImage white(400, 400, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(path, "PNG"));
    Picture changed;
    ASSERT_TRUE(changed.Load(path, {100, 100}));
    EXPECT_EQ(changed.image().pixelColor(75, 25), QColor(Qt::white));
    Picture::DropPrefetched();
}

// A JPEG is decoded at the next whole number of eighths of its size that still covers the bound,
// the sizes its decoder reaches without resampling.
TEST(Picture, AJpegIsDecodedAtEighthsOfItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/q.jpg");
    ASSERT_TRUE(Quadrants(400).save(path, "JPEG", 95));
    struct Case
    {
        QSize bound;
        QSize decoded;
    };
    const Case cases[] = {
        {{130, 130}, {150, 150}}, // 0.325 of the file: three eighths
        {{100, 50}, {100, 100}},  // exactly two eighths
        {{390, 10}, {400, 400}},  // more than seven eighths: the whole picture
    };
    for (const Case &c : cases) {
        Picture picture;
        ASSERT_TRUE(picture.Load(path, c.bound));
        EXPECT_EQ(picture.image().size(), c.decoded) << c.bound.width();
        EXPECT_EQ(picture.width(), 400);
        const QColor green =
            picture.image().pixelColor(c.decoded.width() * 3 / 4, c.decoded.height() / 4);
        EXPECT_GT(green.green(), 200) << c.bound.width();
        EXPECT_LT(green.red(), 60) << c.bound.width();
    }
}

// The same file decoded at two sizes is two pictures; the same size is shared.
TEST(Picture, SharesOnlyPicturesOfTheSameDecodedSize)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/q.png");
    ASSERT_TRUE(Quadrants(400).save(path, "PNG"));
    Picture full;
    Picture small;
    Picture alsoSmall;
    ASSERT_TRUE(full.Load(path));
    ASSERT_TRUE(small.Load(path, {100, 100}));
    ASSERT_TRUE(alsoSmall.Load(path, {100, 100}));
    EXPECT_EQ(full.image().size(), QSize(400, 400));
    EXPECT_EQ(small.image().size(), QSize(100, 100));
    EXPECT_EQ(small.image().constBits(), alsoSmall.image().constBits());
    EXPECT_NE(full.image().constBits(), small.image().constBits());
}

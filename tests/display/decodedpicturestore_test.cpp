/*
 * Checks a store that keeps decoded pixels on disk under the cache root's "pictures" folder, each
 * with the source file's size and a key. It also checks how Picture uses that store across runs.
 * Every test points CacheFiles at a fresh temporary folder and clears the root afterwards. The
 * cases cover a round trip by key, refusal of damaged or foreign files, pruning to the newest
 * KeptFiles, reuse of kept pixels until the source changes, and stretches prepared ahead for the
 * next start. Picture::FinishKeeping is called before the folder is inspected.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../common/rewritefile.h"
#include "app/cachefiles.h"
#include "display/decodedpicturestore.h"
#include "display/picture.h"

namespace {

// The two fills cover the whole image, and width - width / 2 gives the odd column to the right
// half, so a width of 301 splits into 150 and 151.
QImage Stripes(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::darkCyan);
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(200, 40, 90));
    return image;
}

QStringList KeptFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pixels")}, QDir::Files);
}

class StoreFolder : public ::testing::Test
{
protected:
    // folder() assumes the store writes into root + "/pictures". Clearing the root in TearDown
    // stops later tests from writing into the temporary folder, which is removed with m_dir.
    void SetUp() override { CacheFiles::SetRoot(m_dir.path()); }
    void TearDown() override { CacheFiles::SetRoot({}); }
    QString folder() const { return m_dir.path() + "/pictures"; }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(StoreFolder, KeepsPixelsAndTheFileSizeByKey)
{
    const DecodedPictureStore store;
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage image = Stripes(301, 97, format);
        // The size passed here is the source file's size, not the image's, and Read hands it back
        // unchanged: 2408×776 for a 301×97 image.
        ASSERT_TRUE(store.Write(QStringLiteral("a|1"), image, {2408, 776}));
        QSize fileSize;
        const QImage kept = store.Read(QStringLiteral("a|1"), fileSize);
        EXPECT_EQ(kept, image);
        EXPECT_EQ(kept.format(), format);
        EXPECT_EQ(fileSize, QSize(2408, 776));
        // fileSize still holds 2408×776 from the read above, so this also shows that a missing key
        // resets it to an invalid size.
        EXPECT_TRUE(store.Read(QStringLiteral("a|2"), fileSize).isNull());
        EXPECT_FALSE(fileSize.isValid());
    }
    // Other formats are not kept.
    EXPECT_FALSE(store.Write(QStringLiteral("b"), Stripes(8, 8, QImage::Format_RGB888), {8, 8}));
}

TEST_F(StoreFolder, AFileNotWholeOrNotOursIsIgnored)
{
    const DecodedPictureStore store;
    const QString key = QStringLiteral("/themes/sea.jpg|1600x1000|1700000000000|524288");
    ASSERT_TRUE(store.Write(key, Stripes(64, 32), {512, 256}));
    const QStringList files = KeptFiles(folder());
    ASSERT_EQ(files.size(), 1);
    const QString path = folder() + u'/' + files.first();
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    original.close();

    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> change;
    };
    // Each case damages one copy of the intact file. The last one finds the key's "sea" as
    // big-endian UTF-16; indexOf lands on the zero byte before 's', and +1 turns 's' into 'S'.
    const Case cases[] = {
        {"cut short by a byte", [](QByteArray &b) { b.chop(1); }},
        {"a byte too many", [](QByteArray &b) { b.append('x'); }},
        {"only the header's start", [](QByteArray &b) { b.truncate(10); }},
        {"empty", [](QByteArray &b) { b.clear(); }},
        {"another magic", [](QByteArray &b) { b[0] = 'Z'; }},
        {"a huge width", [](QByteArray &b) { b[8] = char(0x7f); }},
        {"another key", [](QByteArray &b) { b[b.indexOf(QByteArray("\0s\0e\0a", 6)) + 1] = 'S'; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the intact bytes, so the damage from one case never adds to the
        // next.
        QByteArray bytes = whole;
        RewriteFile(path, [&](QByteArray &b) {
            b = bytes;
            c.change(b);
        });
        QSize fileSize;
        EXPECT_TRUE(store.Read(key, fileSize).isNull());
        EXPECT_FALSE(fileSize.isValid());
    }
}

TEST_F(StoreFolder, KeepsOnlyTheNewestFiles)
{
    const DecodedPictureStore store;
    // Starting a day back means every back-dated file is older than the one just written. The
    // newest entry listed by time is then always the new file, and the files end up ordered 0, 1,
    // 2 … one minute apart.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < DecodedPictureStore::KeptFiles + 2; ++i) {
        ASSERT_TRUE(store.Write(QString::number(i), Stripes(16, 16), {16, 16}));
        // Each file a minute older than the next, whatever the file system's clock resolution.
        const QFileInfoList newest = QDir(folder()).entryInfoList(QDir::Files, QDir::Time);
        QFile written(newest.first().absoluteFilePath());
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        ASSERT_TRUE(written.setFileTime(start.addSecs(i * 60), QFileDevice::FileModificationTime));
    }
    // Two more files than KeptFiles were written, so the two oldest, "0" and "1", must be gone.
    EXPECT_EQ(KeptFiles(folder()).size(), DecodedPictureStore::KeptFiles);
    QSize size;
    EXPECT_TRUE(store.Read(QStringLiteral("0"), size).isNull());
    EXPECT_TRUE(store.Read(QStringLiteral("1"), size).isNull());
    for (int i = 2; i < DecodedPictureStore::KeptFiles + 2; ++i)
        EXPECT_FALSE(store.Read(QString::number(i), size).isNull()) << i;
}

// A background loaded again in a new process takes the kept pixels; once the file changes, it is
// decoded afresh. The kept file is marked here so that its use shows.
TEST_F(StoreFolder, PictureTakesTheKeptPixelsUntilItsFileChanges)
{
    const QString path = m_dir.path() + QStringLiteral("/sea.png");
    ASSERT_TRUE(Stripes(1200, 800).save(path, "PNG"));
    const QSize bound(900, 600);
    {
        Picture first;
        ASSERT_TRUE(first.Load(path, bound));
        // The 1200×800 source fits the 900×600 bound exactly at two thirds, so the decoded image
        // fills the bound.
        EXPECT_EQ(first.image().size(), QSize(900, 600));
    }
    Picture::FinishKeeping();
    const QStringList files = KeptFiles(folder());
    ASSERT_EQ(files.size(), 1);
    // The last pixel (bottom right) made pure green.
    RewriteFile(folder() + u'/' + files.first(), [](QByteArray &b) {
        b[b.size() - 4] = 0;
        b[b.size() - 3] = char(0xff);
        b[b.size() - 2] = 0;
    });
    {
        Picture again;
        ASSERT_TRUE(again.Load(path, bound));
        // width() reports the source's 1200 while the pixels are 900×600. The pixel made green at
        // 899,599 shows that the kept file was read rather than decoded again.
        EXPECT_EQ(again.width(), 1200);
        EXPECT_EQ(again.image().pixelColor(899, 599), QColor(Qt::green));
        EXPECT_EQ(again.image().pixelColor(10, 10), QColor(Qt::darkCyan));
    }
    // Small pictures and pictures without a bound are not kept.
    const QString icon = m_dir.path() + QStringLiteral("/icon.png");
    ASSERT_TRUE(Stripes(100, 100).save(icon, "PNG"));
    Picture small;
    Picture whole;
    ASSERT_TRUE(small.Load(icon, bound));
    ASSERT_TRUE(whole.Load(path));
    Picture::FinishKeeping();
    // Neither the 100×100 icon nor the load without a bound added a file, so the count is still
    // the one file from the first load.
    EXPECT_EQ(KeptFiles(folder()).size(), 1);

    QImage flipped = Stripes(1200, 800).mirrored(true, false);
    ASSERT_TRUE(flipped.save(path, "PNG"));
    // Moving the time 5 seconds ahead makes the modification time differ from the time the file
    // had when it was kept, even if both saves fall within one clock tick.
    QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5),
                            QFileDevice::FileModificationTime);
    Picture changed;
    ASSERT_TRUE(changed.Load(path, bound));
    EXPECT_EQ(changed.image().pixelColor(10, 10), QColor(200, 40, 90));
    EXPECT_EQ(changed.image().pixelColor(899, 599), QColor(Qt::darkCyan));
}

// The first stretch a run asks of a kept background is made ahead by the next run's decoding
// worker and taken instead of stretched again; a run that asks another stretch first makes that
// the one the next run prepares.
TEST_F(StoreFolder, TheFirstStretchIsMadeAheadAtTheNextStart)
{
    const QString path = m_dir.path() + QStringLiteral("/sea.png");
    ASSERT_TRUE(Stripes(1200, 800).save(path, "PNG"));
    const QSize bound(900, 600);
    const QRect part(40, 0, 1160, 800);
    const QSize size(700, 480);
    // Stands in for a new process: pending keeping is finished, the picture is emptied, and the
    // prefetch prepares the kept stretch before Load takes the picture.
    auto nextRun = [&](Picture &picture) {
        Picture::FinishKeeping();
        picture.Clear();
        Picture::Prefetch(path, bound);
        ASSERT_TRUE(picture.Load(path, bound));
    };
    Picture picture;
    ASSERT_TRUE(picture.Load(path, bound));
    EXPECT_FALSE(picture.HasStretchAhead(part, size, true));
    const QImage first = picture.TakeScaledPart(part, size, true);
    EXPECT_EQ(first.size(), size);
    picture.TakeScaledPart(part, QSize(650, 450), true);

    nextRun(picture);
    EXPECT_TRUE(picture.HasStretchAhead(part, size, true));
    // Only the same part, the same size and the same last argument count as the prepared stretch.
    EXPECT_FALSE(picture.HasStretchAhead(part, size, false));
    EXPECT_FALSE(picture.HasStretchAhead(part, QSize(650, 450), true));
    EXPECT_EQ(picture.TakeScaledPart(part, size, true), first);
    EXPECT_FALSE(picture.HasStretchAhead(part, size, true)) << "taken once";
    // Once the prepared stretch is taken, the same call still returns an equal image, which is
    // then stretched afresh.
    EXPECT_EQ(picture.TakeScaledPart(part, size, true), first);

    nextRun(picture);
    const QSize wider(800, 480);
    // The wider size is asked first in this run, so it replaces 700×480 as the stretch the next
    // run prepares.
    EXPECT_EQ(picture.TakeScaledPart(part, wider, true), picture.ScaledPart(part, wider, true));
    EXPECT_FALSE(picture.HasStretchAhead(part, size, true)) << "a stretch not asked goes";
    nextRun(picture);
    EXPECT_TRUE(picture.HasStretchAhead(part, wider, true));
    EXPECT_FALSE(picture.HasStretchAhead(part, size, true));

    // A kept stretch that is not whole is ignored.
    const QStringList stretches =
        QDir(folder()).entryList({QStringLiteral("*.stretch")}, QDir::Files);
    // Exactly one stretch file remains, which shows that the new first stretch took the place of
    // the old one.
    ASSERT_EQ(stretches.size(), 1);
    RewriteFile(folder() + u'/' + stretches.first(), [](QByteArray &b) { b.chop(3); });
    nextRun(picture);
    EXPECT_FALSE(picture.HasStretchAhead(part, wider, true));
}

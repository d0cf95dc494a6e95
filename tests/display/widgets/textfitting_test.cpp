// The fitted header sizes against a plain walk down the size range: the sizes are found from a
// prediction with few measurements, and must be exactly those the walk finds.

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/cachefiles.h"
#include "display/displayfont.h"
#include "display/fittingmemory.h"
#include "display/styledtext.h"
#include "display/textfitting.h"

namespace {

bool SampleFits(const QFont &face, int points, const QString &sample, int w, int h)
{
    const QSizeF size =
        MeasureStyledText(sample, DisplayFont::WithPoints(face, points), 0.0, false);
    return size.width() <= w && size.height() <= h;
}

int WalkedSampleSize(const QFont &face, int start, int end, const QString &sample, int w, int h)
{
    for (int size = start; size > end && size >= 1; size -= 5) {
        if (SampleFits(face, size, sample, w, h))
            return size;
    }
    return std::max(end, 1);
}

int WalkedSmallCalendarSize(int baseSize, int w, int h)
{
    const QString six = QStringLiteral("I\nI\nI\nI\nI\nI");
    const QFont arial(QStringLiteral("Arial"));
    for (int size = std::max(12, baseSize); size > 7; --size) {
        if (MeasureStyledText(six, DisplayFont::WithPoints(arial, size), w, true).height() <= h)
            return size;
    }
    return 7;
}

struct Face
{
    const char *family;
    bool bold;
    bool italic;
};

QFont Make(const Face &f)
{
    QFont font(QString::fromLatin1(f.family));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

TEST(FittedSizes, SampleSizeEqualsTheWalkOverManyBoxes)
{
    const Face faces[] = {{"Arial", false, false},
                          {"Times New Roman", true, false},
                          {"Courier New", false, true},
                          {"Comic Sans MS", true, true}};
    struct Range
    {
        int start;
        int end;
        const char *sample;
    };
    // The month and year ranges of usual and odd themes, one reaching below 1 point.
    const Range ranges[] = {{116, 16, "September"},
                            {104, 4, "2222"},
                            {90, -10, "2222"},
                            {180, 80, "September"},
                            {25, 24, "May"}};
    const int widths[] = {1, 30, 95, 160, 333, 512, 801, 1200, 1590, 3000};
    const int heights[] = {1, 12, 37, 60, 75, 90, 118, 150, 240, 600};
    for (const Face &f : faces) {
        const QFont face = Make(f);
        for (const Range &r : ranges) {
            const QString sample = QString::fromLatin1(r.sample);
            for (int w : widths) {
                for (int h : heights) {
                    ASSERT_EQ(TextFitting::SampleSize(face, r.start, r.end, sample, w, h),
                              WalkedSampleSize(face, r.start, r.end, sample, w, h))
                        << f.family << " " << r.start << ".." << r.end << " " << r.sample << " in "
                        << w << "x" << h;
                }
            }
        }
    }
}

TEST(FittedSizes, AnswerAskedAgainIsTheSame)
{
    const QFont face(QStringLiteral("Arial"));
    const QString sample = QStringLiteral("September");
    for (int h = 20; h < 200; h += 7) {
        const int first = TextFitting::SampleSize(face, 116, 16, sample, 700, h);
        EXPECT_EQ(TextFitting::SampleSize(face, 116, 16, sample, 700, h), first) << h;
        // The box is part of the question: a remembered answer never serves another box.
        EXPECT_EQ(TextFitting::SampleSize(face, 116, 16, sample, 700, h + 1),
                  WalkedSampleSize(face, 116, 16, sample, 700, h + 1))
            << h;
    }
}

TEST(FittedSizes, SmallCalendarSizeEqualsTheWalk)
{
    const int bases[] = {7, 12, 16, 20, 26};
    const int widths[] = {1, 200};
    for (int base : bases) {
        for (int w : widths) {
            for (int h = 1; h <= 260; h += 3) {
                ASSERT_EQ(TextFitting::SmallCalendarSize(base, w, h),
                          WalkedSmallCalendarSize(base, w, h))
                    << base << " in " << w << "x" << h;
            }
        }
    }
}

// A size an earlier run found is taken while the sample measures the same at it; one whose
// measure is not what these fonts give (the fonts changed) is found again. The kept file is
// rewritten here as a run with other fonts could have left it.
TEST(FittedSizes, AnEarlierRunsSizeHoldsWhileTheFontsMeasureTheSame)
{
    QTemporaryDir cache;
    CacheFiles::SetRoot(cache.path());
    FittingMemory::Reset();
    const QFont face(QStringLiteral("Arial"));
    const QString sample = QStringLiteral("September");
    const int found = TextFitting::SampleSize(face, 116, 16, sample, 640, 90);
    ASSERT_GT(found, 30);
    FittingMemory::Keep();
    const QStringList files =
        QDir(cache.filePath(QStringLiteral("fitting"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = cache.filePath(QStringLiteral("fitting/")) + files.first();
    auto keep = [&file](int points, const QSizeF &measured) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadWrite));
        QDataStream stream(&kept);
        quint32 magic = 0;
        qint32 count = 0;
        QString key;
        int oldPoints = 0;
        QSizeF oldMeasured;
        stream >> magic >> count >> key >> oldPoints >> oldMeasured;
        ASSERT_EQ(count, 1);
        kept.resize(0);
        kept.seek(0);
        stream << magic << count << key << points << measured;
        FittingMemory::Reset();
    };
    const int other = found - 10;
    const QSizeF atOther =
        MeasureStyledText(sample, DisplayFont::WithPoints(face, other), 0.0, false);
    keep(other, atOther);
    EXPECT_EQ(TextFitting::SampleSize(face, 116, 16, sample, 640, 90), other);
    keep(other, atOther + QSizeF(1, 0));
    EXPECT_EQ(TextFitting::SampleSize(face, 116, 16, sample, 640, 90), found);
    FittingMemory::Reset();
    CacheFiles::SetRoot({});
}

} // namespace

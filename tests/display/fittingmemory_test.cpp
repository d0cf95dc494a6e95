/*
 * Checks FittingMemory, which stores answers by string key, each with a point count and a measured
 * size. Answers remembered in a run are found during that run. Keep writes the newest measured
 * answers to a .sizes file in the cache root's fitting directory, and after Reset, Kept reads them
 * back. The fixture points CacheFiles at a temporary directory and resets the memory before and
 * after each test, so no answers or files pass between tests.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../common/rewritefile.h"
#include "app/cachefiles.h"
#include "display/fittingmemory.h"

namespace {

class FittingMemoryTest : public ::testing::Test
{
protected:
    FittingMemoryTest()
    {
        CacheFiles::SetRoot(m_dir.path());
        FittingMemory::Reset();
    }
    ~FittingMemoryTest() override
    {
        FittingMemory::Reset();
        CacheFiles::SetRoot({});
    }

    QStringList keptFiles() const
    {
        return QDir(m_dir.filePath(QStringLiteral("fitting")))
            .entryList({QStringLiteral("*.sizes")}, QDir::Files);
    }

    // Each key includes a non-ASCII letter, so such keys must survive being written and read back.
    static QString Key(int i) { return QStringLiteral("s%1/Ärial").arg(i); }

    QTemporaryDir m_dir;
};

} // namespace

// The next run finds the newest answers that came with a measure; answers without one, and
// this run's answers before a new run begins, are not found.
TEST_F(FittingMemoryTest, KeepsTheNewestMeasuredAnswersForTheNextRun)
{
    // Six more answers than KeptAnswers, so the six oldest must be dropped when kept.
    const int count = FittingMemory::KeptAnswers + 6;
    for (int i = 0; i < count; ++i)
        FittingMemory::Remember(Key(i), {10 + i, QSizeF(100.5 + i, 20.25)});
    // An empty measured size marks an answer without a measure: it is found in this run but never
    // kept.
    FittingMemory::Remember(QStringLiteral("unmeasured"), {4, {}});
    EXPECT_EQ(FittingMemory::Found(Key(3)), 13);
    EXPECT_EQ(FittingMemory::Found(QStringLiteral("unmeasured")), 4);
    EXPECT_EQ(FittingMemory::Kept(Key(3)).points, 0) << "nothing kept before the first run's end";
    FittingMemory::Keep();

    FittingMemory::Reset();
    // Reset clears this run's answers, so only Kept still reaches the previous run's file.
    EXPECT_EQ(FittingMemory::Found(Key(count - 1)), 0);
    for (int i = 0; i < count; ++i) {
        const FittingMemory::Answer kept = FittingMemory::Kept(Key(i));
        // With count = KeptAnswers + 6, indexes 0 to 5 are the oldest and are not kept.
        if (i < count - FittingMemory::KeptAnswers) {
            EXPECT_EQ(kept.points, 0) << i;
        } else {
            EXPECT_EQ(kept.points, 10 + i) << i;
            EXPECT_EQ(kept.measured, QSizeF(100.5 + i, 20.25)) << i;
        }
    }
    EXPECT_EQ(FittingMemory::Kept(QStringLiteral("unmeasured")).points, 0);
}

TEST_F(FittingMemoryTest, AKeptFileNotWholeIsIgnored)
{
    FittingMemory::Remember(Key(1), {30, QSizeF(300, 40)});
    FittingMemory::Keep();
    ASSERT_EQ(keptFiles().size(), 1);
    const QString file = m_dir.filePath(QStringLiteral("fitting/")) + keptFiles().first();
    // Each pass rewrites a whole file first, then chops 1, 8 or 20 bytes from its end, and the
    // truncated file must read as nothing kept.
    for (const int cut : {1, 8, 20}) {
        SCOPED_TRACE(cut);
        FittingMemory::Reset();
        FittingMemory::Remember(Key(1), {30, QSizeF(300, 40)});
        FittingMemory::Keep();
        RewriteFile(file, [cut](QByteArray &bytes) { bytes.chop(cut); });
        FittingMemory::Reset();
        EXPECT_EQ(FittingMemory::Kept(Key(1)).points, 0);
    }
}

// A run that only confirms what the last one kept leaves the file alone.
TEST_F(FittingMemoryTest, AnAnswerKeptAlreadyIsNotWrittenAgain)
{
    FittingMemory::Remember(Key(1), {30, QSizeF(300, 40)});
    FittingMemory::Keep();
    const QString file = m_dir.filePath(QStringLiteral("fitting/")) + keptFiles().first();
    // With the file removed, a second Keep that has nothing new writes nothing, so no file
    // reappears.
    ASSERT_TRUE(QFile::remove(file));
    FittingMemory::Keep();
    EXPECT_TRUE(keptFiles().isEmpty()) << "nothing new since the last write";

    // Removing the whole root makes the next Keep recreate the fitting directory for a new answer.
    ASSERT_TRUE(QDir(m_dir.path()).removeRecursively());
    FittingMemory::Remember(Key(2), {31, QSizeF(310, 40)});
    FittingMemory::Keep();
    FittingMemory::Reset();
    // Remembering exactly what was kept counts as nothing new, so the later Keep writes no file.
    FittingMemory::Remember(Key(2), FittingMemory::Kept(Key(2)));
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("fitting/")) + keptFiles().first()));
    FittingMemory::Keep();
    EXPECT_TRUE(keptFiles().isEmpty());
}

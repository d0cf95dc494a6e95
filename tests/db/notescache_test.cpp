/*
 * Tests NotesCache over the DbNotes store that Store() returns. Near holds every day of the
 * current month and of both neighbouring months, including days without a note. Far holds days
 * outside those three months. The fixture stores five notes whose text is their ISO date. Tests
 * then change rows with SQL behind the cache, to tell what is served from memory from what is read
 * again. SetMonth replaces Near; GetNote, EnsureMonth and SetNote add to Far only for days outside
 * the three months.
 */
#include <gtest/gtest.h>

#include "db/notescache.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

namespace {

class NotesCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own copy of the template, and the table is created before the notes
        // are stored.
        const QString file = folder.path(QStringLiteral("n.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        cache = std::make_unique<NotesCache>();
        ASSERT_TRUE(cache->Store().CreateTable());
        for (const QDate &day : {QDate(2008, 12, 31), QDate(2009, 1, 15), QDate(2009, 2, 28),
                                 QDate(2009, 3, 1), QDate(2009, 5, 20)})
            ASSERT_TRUE(cache->Store().SetNote(day, day.toString(Qt::ISODate)));
    }

    // Changes the stored note behind the cache's back.
    static void ChangeStored(const QDate &day, const QString &text)
    {
        // The date is matched in the form DbNotes::DateValue gives, so the update reaches the same
        // row the cache loaded.
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("UPDATE Notes SET _text = ? WHERE _date = ?"),
                                    {text, DbNotes::DateValue(day)}));
    }

    FixedClock clock{QDateTime(QDate(2009, 1, 10), QTime(12, 0), Qt::UTC)};
    DbTestFolder folder;
    std::unique_ptr<NotesCache> cache;
};

TEST_F(NotesCacheTest, MonthLoadsItselfAndBothNeighboursDayByDay)
{
    // Month is -1 until SetMonth is called.
    EXPECT_EQ(cache->Month(), -1);
    cache->SetMonth(2009, 1);
    EXPECT_EQ(cache->Year(), 2009);
    EXPECT_EQ(cache->Month(), 1);
    const NoteMap &near = cache->Near();
    // January 2009 loads December 2008 through February 2009: 31 + 31 + 28 = 90 keys from 20081201
    // to 20090228.
    ASSERT_EQ(near.size(), 31u + 31u + 28u);
    EXPECT_EQ(near.begin()->first, QStringLiteral("20081201"));
    EXPECT_EQ(near.rbegin()->first, QStringLiteral("20090228"));
    EXPECT_EQ(near.at(QStringLiteral("20081231")).text, QStringLiteral("2008-12-31"));
    EXPECT_EQ(near.at(QStringLiteral("20090228")).text, QStringLiteral("2009-02-28"));
    EXPECT_TRUE(near.at(QStringLiteral("20090101")).text.isEmpty());
    EXPECT_EQ(near.count(QStringLiteral("20090301")), 0u);
    // Days of `near` come from memory, even those without a note.
    ChangeStored(QDate(2009, 1, 15), QStringLiteral("changed"));
    EXPECT_EQ(cache->GetNote(2009, 1, 15), QStringLiteral("2009-01-15"));
    EXPECT_TRUE(cache->Far().empty());
}

// December wraps to November 2009 through January 2010. March then gives February to April, 28 +
// 31 + 30 = 89 keys, with nothing left from before.
TEST_F(NotesCacheTest, MonthsWrapAroundTheYear)
{
    cache->SetMonth(2009, 12);
    EXPECT_EQ(cache->Near().begin()->first, QStringLiteral("20091101"));
    EXPECT_EQ(cache->Near().rbegin()->first, QStringLiteral("20100131"));
    cache->SetMonth(2009, 3);
    // The next month replaces the whole of `near`.
    EXPECT_EQ(cache->Near().begin()->first, QStringLiteral("20090201"));
    EXPECT_EQ(cache->Near().size(), 28u + 31u + 30u);
}

// A day outside the three months is read once and then served from Far, even after its row
// changes. A day with no note returns empty and is not added.
TEST_F(NotesCacheTest, NoteOutsideTheThreeMonthsIsReadOnceAndKeptInFar)
{
    cache->SetMonth(2009, 1);
    EXPECT_EQ(cache->GetNote(2009, 5, 20), QStringLiteral("2009-05-20"));
    ASSERT_EQ(cache->Far().size(), 1u);
    ChangeStored(QDate(2009, 5, 20), QStringLiteral("changed"));
    EXPECT_EQ(cache->GetNote(2009, 5, 20), QStringLiteral("2009-05-20"));
    // A day without a note is not cached.
    EXPECT_EQ(cache->GetNote(2009, 5, 21), QString());
    EXPECT_EQ(cache->Far().size(), 1u);
}

// February is one of the three months, so EnsureMonth adds nothing for it. May adds all 31 of its
// days to Far, empty ones included.
TEST_F(NotesCacheTest, EnsureMonthFillsFarOnlyForOtherMonths)
{
    cache->SetMonth(2009, 1);
    cache->EnsureMonth(2009, 2);
    EXPECT_TRUE(cache->Far().empty());
    cache->EnsureMonth(2009, 5);
    EXPECT_EQ(cache->Far().size(), 31u);
    EXPECT_EQ(cache->Far().at(QStringLiteral("20090520")).text, QStringLiteral("2009-05-20"));
    EXPECT_TRUE(cache->Far().at(QStringLiteral("20090501")).text.isEmpty());
}

// A note for a day in the three months lands in Near and one elsewhere lands in Far, and both
// reach the store. Empty text clears the day in both places.
TEST_F(NotesCacheTest, SetNoteStoresAndKeepsTheTextWhereItBelongs)
{
    cache->SetMonth(2009, 1);
    EXPECT_TRUE(cache->SetNote(2009, 2, 3, QStringLiteral("near")));
    EXPECT_TRUE(cache->SetNote(2009, 7, 4, QStringLiteral("far")));
    EXPECT_EQ(cache->Near().at(QStringLiteral("20090203")).text, QStringLiteral("near"));
    EXPECT_EQ(cache->Far().at(QStringLiteral("20090704")).text, QStringLiteral("far"));
    NoteMap fresh;
    EXPECT_EQ(cache->Store().GetNote(QDate(2009, 2, 3), fresh), QStringLiteral("near"));
    EXPECT_EQ(cache->Store().GetNote(QDate(2009, 7, 4), fresh), QStringLiteral("far"));

    EXPECT_TRUE(cache->SetNote(2009, 1, 15, QString()));
    EXPECT_TRUE(cache->Near().at(QStringLiteral("20090115")).text.isEmpty());
    EXPECT_EQ(cache->Store().GetNote(QDate(2009, 1, 15), fresh), QString());
}

// With the connection closed, SetNote fails and the day reads back empty, so the cache shows only
// text that reached the store.
TEST_F(NotesCacheTest, NoteThatCouldNotBeStoredIsNotShown)
{
    cache->SetMonth(2009, 1);
    DbBase::Close();
    EXPECT_FALSE(cache->SetNote(2009, 1, 2, QStringLiteral("lost")));
    EXPECT_TRUE(cache->GetNote(2009, 1, 2).isEmpty());
}

// Deleting January clears Far and reloads all 90 days of Near: January is emptied, December is
// kept, and May 20 is read from the store again. A pair of null dates then deletes every note.
TEST_F(NotesCacheTest, DeleteRangeEmptiesBothMapsAndReloadsTheMonth)
{
    cache->SetMonth(2009, 1);
    cache->EnsureMonth(2009, 5);
    EXPECT_TRUE(cache->DeleteRange(QDate(2009, 1, 1), QDate(2009, 1, 31)));
    EXPECT_TRUE(cache->Far().empty());
    EXPECT_EQ(cache->Near().size(), 90u);
    EXPECT_TRUE(cache->Near().at(QStringLiteral("20090115")).text.isEmpty());
    EXPECT_EQ(cache->Near().at(QStringLiteral("20081231")).text, QStringLiteral("2008-12-31"));
    EXPECT_EQ(cache->GetNote(2009, 5, 20), QStringLiteral("2009-05-20"));

    EXPECT_TRUE(cache->DeleteRange({}, {}));
    EXPECT_TRUE(cache->GetNote(2009, 5, 20).isEmpty());
    EXPECT_TRUE(cache->Near().at(QStringLiteral("20081231")).text.isEmpty());
}

} // namespace

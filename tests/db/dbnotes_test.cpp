/*
 * Tests the notes store against a real database file copied from the template. SetUp opens the
 * file, builds a DbNotes only once the connection is open, and creates its table. Each test then
 * drives SetNote, GetNote, LoadRange, LoadAll and DeleteRange and checks both their results and
 * the raw rows. A FixedClock pins the current time to Now, so the stamps SetNote writes are
 * predictable. The row and count helpers query the Notes table directly, bypassing the store, so
 * the checks see exactly what was written.
 */
#include <gtest/gtest.h>

#include "db/dbnotes.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

namespace {

// The clock's fixed instant; stamps are written as its UTC digits, 20090305102030.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);
const QDate March5(2009, 3, 5);

class DbNotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh copy of the template inside its own folder, so writes never leak
        // between tests.
        file = folder.path(QStringLiteral("n.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbNotes>();
        ASSERT_TRUE(notes().CreateTable());
    }

    // The stored row of a day, straight from the table.
    QStringList row(const QDate &day)
    {
        // Binds the day through DbNotes::DateValue so the lookup matches the stored date form;
        // gives an empty list when the day has no row.
        SqlStatement rows = DbBase::Connection().query(
            QStringLiteral("SELECT * FROM Notes WHERE _date = ?"), {DbNotes::DateValue(day)});
        if (!rows.next())
            return {};
        return {rows.text(QStringLiteral("_date")), rows.text(QStringLiteral("_text")),
                rows.text(QStringLiteral("_created")), rows.text(QStringLiteral("_modified"))};
    }

    int count()
    {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT count(*) AS n FROM Notes"));
        // -1 stands for a query that gave no row, so a failed query cannot pass for an empty
        // table.
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    // Declared before the store, so the fixed time is in place for every write and outlives the
    // store when members are destroyed in reverse order.
    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    std::unique_ptr<DbNotes> store; // made once the connection is open
    // Dereferences store without a check, so it may only be called after SetUp has built it.
    DbNotes &notes() { return *store; }
};

TEST_F(DbNotesTest, TextsPassThroughUnchanged)
{
    const QString texts[] = {
        QStringLiteral("0123"),
        QStringLiteral("Valentine's Day: \"quotes\", 'apostrophes' and '' doubled; -- not SQL"),
        QStringLiteral("Grüße aus Köln — 日本語 ✓ 🎂"),
        QStringLiteral("line one\r\nline two\ttab"),
        QString(100 * 1024, QLatin1Char('n')) + QStringLiteral("end'"),
    };
    // Each text is stored on its own day, starting March 5, so the five texts end up in five
    // separate rows.
    QDate day = March5;
    for (const QString &text : texts) {
        ASSERT_TRUE(notes().SetNote(day, text));
        NoteMap cache;
        // GetNote returns the text and also puts the day's record into the cache, keyed by DayKey.
        EXPECT_EQ(notes().GetNote(day, cache), text);
        ASSERT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.begin()->second.text, text);
        EXPECT_EQ(cache.begin()->first, DbNotes::DayKey(day));
        day = day.addDays(1);
    }
    // Closing and reading the file afresh gives the same texts.
    DbBase::Close();
    // Reopening proves the texts were written to the file, not just kept in memory.
    ASSERT_TRUE(DbBase::Open(file));
    QList<NoteRecord> all;
    notes().LoadAll(all);
    ASSERT_EQ(all.size(), 5);
    // LoadAll lists the newest day first, so the fifth text, on March 9, is at index 0; hence 4 -
    // i.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(all.at(4 - i).text, texts[i]) << i;
}

TEST_F(DbNotesTest, StoredFormsAreTheDesignedOnes)
{
    ASSERT_TRUE(notes().SetNote(March5, QStringLiteral("it's")));
    // The date is stored with a midnight time, the apostrophe as ~`~, and both stamps as the
    // fourteen digits of Now.
    EXPECT_EQ(row(March5),
              QStringList({"2009-03-05 00:00:00", "it~`~s", "20090305102030", "20090305102030"}));
    SqlStatement types = DbBase::Connection().query(QStringLiteral(
        "SELECT typeof(_date) AS d, typeof(_text) AS t, typeof(_created) AS c FROM Notes"));
    ASSERT_TRUE(types.next());
    EXPECT_EQ(types.text("d"), QStringLiteral("text"));
    EXPECT_EQ(types.text("t"), QStringLiteral("text"));
    EXPECT_EQ(types.text("c"), QStringLiteral("text"));
}

TEST_F(DbNotesTest, UpdateKeepsCreatedAndMovesModified)
{
    ASSERT_TRUE(notes().SetNote(March5, QStringLiteral("one")));
    // 10:20:30 plus 90 seconds gives the modified stamp 102200, while created keeps the first
    // write's 102030.
    clock.advanceSecs(90);
    ASSERT_TRUE(notes().SetNote(March5, QStringLiteral("two")));
    EXPECT_EQ(row(March5),
              QStringList({"2009-03-05 00:00:00", "two", "20090305102030", "20090305102200"}));
    NoteMap cache;
    notes().GetNote(March5, cache);
    const NoteRecord &record = cache.at(QStringLiteral("20090305"));
    // Stamps are read as local time (Berlin, one hour ahead in March).
    EXPECT_EQ(record.created, QDateTime(March5, QTime(11, 20, 30), clock.timeZone()));
    EXPECT_EQ(record.modified, QDateTime(March5, QTime(11, 22, 0), clock.timeZone()));
}

TEST_F(DbNotesTest, EmptyTextDeletesOrDoesNothing)
{
    // Clearing a day that has no note still reports success and adds no row.
    EXPECT_TRUE(notes().SetNote(March5, QString()));
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(notes().SetNote(March5, QStringLiteral("x")));
    // Empty text removes the existing row rather than storing an empty note.
    EXPECT_TRUE(notes().SetNote(March5, QString()));
    EXPECT_EQ(count(), 0);
    NoteMap cache;
    EXPECT_EQ(notes().GetNote(March5, cache), QString());
    EXPECT_TRUE(cache.empty());
}

TEST_F(DbNotesTest, MalformedStampsReadAsMissing)
{
    // The created stamp has only thirteen digits and modified is NULL; neither stops the text from
    // being read.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral(
        "INSERT INTO Notes VALUES ('2009-03-05 00:00:00', 'x', '2009030510203', NULL)")));
    NoteMap cache;
    EXPECT_EQ(notes().GetNote(March5, cache), QStringLiteral("x"));
    EXPECT_FALSE(cache.at(QStringLiteral("20090305")).created.isValid());
    EXPECT_FALSE(cache.at(QStringLiteral("20090305")).modified.isValid());
}

TEST_F(DbNotesTest, RangesIncludeBothEnds)
{
    for (int d = 1; d <= 31; ++d)
        ASSERT_TRUE(notes().SetNote(QDate(2009, 3, d), QString::number(d)));
    ASSERT_TRUE(notes().SetNote(QDate(2009, 2, 28), QStringLiteral("feb")));
    ASSERT_TRUE(notes().SetNote(QDate(2009, 4, 1), QStringLiteral("apr")));

    NoteMap map;
    // A stale entry already in the map must be overwritten by the loaded row.
    map[QStringLiteral("20090310")].text = QStringLiteral("stale");
    notes().LoadRange(QDate(2009, 3, 1), QDate(2009, 3, 31), map);
    // Exactly 31 entries shows that March 1 and March 31 are both included, while February 28 and
    // April 1 are left out.
    EXPECT_EQ(map.size(), 31u);
    EXPECT_EQ(map.begin()->first, QStringLiteral("20090301"));
    EXPECT_EQ(map.rbegin()->first, QStringLiteral("20090331"));
    EXPECT_EQ(map.at(QStringLiteral("20090310")).text, QStringLiteral("10"));

    QList<NoteRecord> all;
    notes().LoadAll(all);
    ASSERT_EQ(all.size(), 33);
    // LoadAll orders from the newest day to the oldest, across month boundaries.
    EXPECT_EQ(all.first().key, QStringLiteral("20090401"));
    EXPECT_EQ(all.last().key, QStringLiteral("20090228"));
}

// One DeleteRange call: its bounds, the expected return value, and the day keys that should
// remain, in ascending order.
struct DeleteCase
{
    QDate from;
    QDate to;
    bool ok;
    QStringList left;
};

class DbNotesDeleteTest : public DbNotesTest, public ::testing::WithParamInterface<DeleteCase>
{};

TEST_P(DbNotesDeleteTest, DeletesTheChosenDays)
{
    for (const QDate &day : {QDate(2009, 3, 4), March5, QDate(2009, 3, 6), QDate(2009, 3, 7)})
        ASSERT_TRUE(notes().SetNote(day, QStringLiteral("x")));
    EXPECT_EQ(notes().DeleteRange(GetParam().from, GetParam().to), GetParam().ok);
    QList<NoteRecord> all;
    notes().LoadAll(all);
    QStringList keys;
    for (const NoteRecord &record : all)
        keys.prepend(record.key);
    EXPECT_EQ(keys, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DbNotesDeleteTest,
    ::testing::Values(DeleteCase{{}, {}, true, {}},
                      DeleteCase{{}, March5, true, {"20090305", "20090306", "20090307"}},
                      DeleteCase{March5, March5, true, {"20090304", "20090306", "20090307"}},
                      DeleteCase{March5, QDate(2009, 3, 6), true, {"20090304", "20090307"}},
                      DeleteCase{
                          March5, {}, false, {"20090304", "20090305", "20090306", "20090307"}}));

TEST_F(DbNotesTest, EverythingFailsQuietlyWhileClosed)
{
    ASSERT_TRUE(notes().SetNote(March5, QStringLiteral("x")));
    DbBase::Close();
    NoteMap cache;
    // With the connection closed, each call fails, and none of them throws.
    EXPECT_FALSE(notes().SetNote(March5, QStringLiteral("y")));
    EXPECT_EQ(notes().GetNote(March5, cache), QString());
    notes().LoadRange(March5, March5, cache);
    EXPECT_TRUE(cache.empty());
    // Deleting everything still reports failure while the connection is closed.
    EXPECT_FALSE(notes().DeleteRange({}, {}));
}

} // namespace

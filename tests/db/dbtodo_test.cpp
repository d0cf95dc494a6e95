#include <gtest/gtest.h>

#include "db/dbtodo.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

static void PrintTo(const TodoItem &item, std::ostream *os)
{
    *os << "{id " << item.id << ", order " << item.order << ", completion \""
        << item.completion.toStdString() << "\", desc \"" << item.desc.toStdString()
        << "\", notes \"" << item.notes.left(40).toStdString() << "\"}";
}

namespace {

// Every test starts at this time; a stamp written under it reads 20090305102030, that is year,
// month, day, hour, minute and second.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

TodoItem Item(const QString &desc, int order = -1, const QString &completion = "0%")
{
    TodoItem item;
    item.order = order;
    item.desc = desc;
    item.completion = completion;
    return item;
}

class DbTodoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("t.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbTodo>();
        ASSERT_TRUE(store->CreateTable());
    }

    // The store is destroyed before Close and a new one is made after Open. Nothing held by the
    // old store can answer the load, and items come back in LoadAll's order.
    TodoSequence reloadAfterRestart()
    {
        store.reset();
        DbBase::Close();
        EXPECT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbTodo>();
        TodoSequence items;
        store->LoadAll(items);
        return items;
    }

    // Reads one column of one row as text, bypassing the store's decoding. A missing id gives "<no
    // row>", so a comparison fails with a readable value. The column name is pasted into the SQL,
    // so it must be one of the table's own names.
    QString stored(int id, const QString &column)
    {
        SqlStatement row = DbBase::Connection().query(
            QStringLiteral("SELECT %1 AS v FROM Todo WHERE _id = ?").arg(column), {id});
        return row.next() ? row.text(QStringLiteral("v")) : QStringLiteral("<no row>");
    }

    // Gives -1 when the count query returns no row.
    int count()
    {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT count(*) AS n FROM Todo"));
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    // advanceSecs moves this clock forward, which gives later saves a distinct modified stamp.
    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    std::unique_ptr<DbTodo> store;
};

// The items cover an apostrophe, SQL comment marks, tabs and CR LF, non-Latin text with an emoji,
// a 300-character description, an empty completion and a 5000-character note. After a restart each
// loaded item must equal its saved one in every field, including the id Save assigned, and in save
// order 0, 1, 2.
TEST_F(DbTodoTest, EveryFieldSurvivesARestart)
{
    std::vector<TodoItem> items = {
        Item(QStringLiteral("Buy Valentine's card; 'quoted' -- not SQL"), 0, "100%"),
        Item(QStringLiteral("Grüße — 日本語 ✓ 🎂"), 1, QStringLiteral("40%")),
        Item(QString(300, QLatin1Char('d')), 2, QString()),
    };
    items[0].notes = QStringLiteral("it's\r\nline two\ttab");
    items[1].notes = QString(5000, QLatin1Char('n')) + QStringLiteral("'end"); // past 2048
    for (TodoItem &item : items) {
        ASSERT_TRUE(store->Save(item));
        EXPECT_NE(item.id, -1);
    }
    const TodoSequence loaded = reloadAfterRestart();
    ASSERT_EQ(loaded.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(loaded[i], items[i]) << i;
}

// Save stores an apostrophe as ~`~ in both description and notes, for example "Mum's" becomes
// "Mum~`~s". Order and completion are kept as given, and both stamps start as the fixed clock's
// time.
TEST_F(DbTodoTest, StoredFormsAndStamps)
{
    TodoItem item = Item(QStringLiteral("Mum's day"), 4, QStringLiteral("50%"));
    item.notes = QStringLiteral("don't");
    ASSERT_TRUE(store->Save(item));
    EXPECT_EQ(stored(item.id, QStringLiteral("_desc")), QStringLiteral("Mum~`~s day"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_notes")), QStringLiteral("don~`~t"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_order")), QStringLiteral("4"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_completion")), QStringLiteral("50%"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_created")), QStringLiteral("20090305102030"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_modified")), QStringLiteral("20090305102030"));

    // A minute later, saving the same id updates its row in place: _created stays 102030,
    // _modified becomes 102130, and only one row exists.
    clock.advanceSecs(60);
    item.completion = QStringLiteral("100%");
    ASSERT_TRUE(store->Save(item));
    EXPECT_EQ(stored(item.id, QStringLiteral("_created")), QStringLiteral("20090305102030"));
    EXPECT_EQ(stored(item.id, QStringLiteral("_modified")), QStringLiteral("20090305102130"));
    EXPECT_EQ(count(), 1);
}

// Unlike Save, SetNotes stores the text unencoded, so "it's — ok" reads back the same through SQL
// and through LoadAll. It stamps only the row it changes. An id of -1, or one with no row, returns
// false.
TEST_F(DbTodoTest, NotesSetAloneAreStoredPlainAndReadBackTheSame)
{
    TodoItem a = Item(QStringLiteral("a"), 0);
    TodoItem b = Item(QStringLiteral("b"), 1);
    ASSERT_TRUE(store->Save(a));
    ASSERT_TRUE(store->Save(b));
    clock.advanceSecs(60);
    const QString notes = QStringLiteral("it's — ok");
    ASSERT_TRUE(store->SetNotes(a.id, notes));
    EXPECT_EQ(stored(a.id, QStringLiteral("_notes")), notes);
    EXPECT_EQ(stored(a.id, QStringLiteral("_modified")), QStringLiteral("20090305102130"));
    EXPECT_EQ(stored(b.id, QStringLiteral("_modified")), QStringLiteral("20090305102030"));
    EXPECT_EQ(reloadAfterRestart().front().notes, notes);
    EXPECT_FALSE(store->SetNotes(-1, notes));
    EXPECT_FALSE(store->SetNotes(999, notes));
}

// SetOrder writes 7 to _order but leaves _modified at the first save's 102030, even though the
// clock moved a minute. An id of -1, or one with no row, returns false.
TEST_F(DbTodoTest, SetOrderChangesOnlyTheOrder)
{
    TodoItem a = Item(QStringLiteral("a"), 0);
    ASSERT_TRUE(store->Save(a));
    clock.advanceSecs(60);
    ASSERT_TRUE(store->SetOrder(a.id, 7));
    EXPECT_EQ(stored(a.id, QStringLiteral("_order")), QStringLiteral("7"));
    EXPECT_EQ(stored(a.id, QStringLiteral("_modified")), QStringLiteral("20090305102030"));
    EXPECT_FALSE(store->SetOrder(-1, 1));
    EXPECT_FALSE(store->SetOrder(999, 1));
}

TEST_F(DbTodoTest, LoadFollowsTheStoredOrderWithTiesById)
{
    // Written out of order, with a tie and a gap, as an interrupted older version could leave it.
    ASSERT_TRUE(DbBase::Connection().executeScript(
        QStringLiteral("INSERT INTO Todo (_id, _order, _desc) VALUES (1, 5, 'e');"
                       "INSERT INTO Todo (_id, _order, _desc) VALUES (2, 0, 'a');"
                       "INSERT INTO Todo (_id, _order, _desc) VALUES (9, 2, 'c2');"
                       "INSERT INTO Todo (_id, _order, _desc) VALUES (4, 2, 'c1');"
                       "INSERT INTO Todo (_id, _order, _desc) VALUES (5, -1, 'first')")));
    // The rows are sorted by _order and then by _id: -1 'first', 0 'a', the tie at 2 with id 4
    // before id 9, then 5 'e'.
    TodoSequence items;
    store->LoadAll(items);
    QStringList descs;
    for (const TodoItem &item : items)
        descs.append(item.desc);
    EXPECT_EQ(descs.join(QLatin1Char(',')), QStringLiteral("first,a,c1,c2,e"));
}

TEST_F(DbTodoTest, AnOldTableGainsItsStampsWhenLoaded)
{
    // The fixture's store and connection are dropped. A file with the older schema, which has no
    // stamp columns, is opened in their place.
    store.reset();
    DbBase::Close();
    DbTestFolder old;
    const QString oldFile = old.path(QStringLiteral("old.kzd"));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(
        oldFile, QStringLiteral("CREATE TABLE Todo (_id INTEGER CONSTRAINT MyFieldConstraint "
                                "PRIMARY KEY AUTOINCREMENT, _order INTEGER, _completion "
                                "VARCHAR(15), _desc VARCHAR(255), _notes TEXT);"
                                "INSERT INTO Todo (_order, _completion, _desc, _notes) "
                                "VALUES (0, '10%', 'old~`~s', 'n');")));
    ASSERT_TRUE(DbBase::Open(oldFile));
    DbTodo todo;
    TodoSequence items;
    // Loading must decode "old~`~s" to "old's" and leave the row with a _created equal to the
    // fixed clock's time. The loaded item can then be saved again.
    todo.LoadAll(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].desc, QStringLiteral("old's"));
    EXPECT_EQ(stored(items[0].id, QStringLiteral("_created")), QStringLiteral("20090305102030"));
    EXPECT_TRUE(todo.Save(items[0]));
}

TEST_F(DbTodoTest, DeleteIdsIsAllOrNothing)
{
    std::vector<int> ids;
    for (const char *desc : {"a", "b", "keep", "c"}) {
        TodoItem item = Item(QString::fromLatin1(desc), int(ids.size()));
        ASSERT_TRUE(store->Save(item));
        ids.push_back(item.id);
    }
    // An empty list succeeds and deletes nothing. An unknown id next to a known one is ignored, so
    // only ids[0] goes.
    EXPECT_TRUE(store->DeleteIds({}));
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(store->DeleteIds({ids[0], 12345}));
    EXPECT_EQ(count(), 3);

    // The trigger aborts the delete of 'keep' alone, yet all three rows remain afterwards. The
    // deletes therefore run as one transaction that is undone whole, and none is left open.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Todo WHEN OLD._desc = 'keep' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    EXPECT_FALSE(store->DeleteIds({ids[1], ids[2], ids[3]}));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);
}

TEST_F(DbTodoTest, FailuresLeaveNoTransactionOpenAndTheItemUnchanged)
{
    // Saving an id that has no row fails and inserts nothing.
    TodoItem item = Item(QStringLiteral("a"), 0);
    ASSERT_TRUE(store->Save(item));
    TodoItem vanished = item;
    vanished.id = 999;
    EXPECT_FALSE(store->Save(vanished));
    EXPECT_EQ(count(), 1);

    // With the table renamed away, every call fails, a new item keeps id -1, and no transaction
    // stays open.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("ALTER TABLE Todo RENAME TO Old")));
    TodoItem fresh = Item(QStringLiteral("b"));
    EXPECT_FALSE(store->Save(fresh));
    EXPECT_EQ(fresh.id, -1);
    EXPECT_FALSE(store->SetOrder(item.id, 3));
    EXPECT_FALSE(store->SetNotes(item.id, QStringLiteral("x")));
    EXPECT_FALSE(store->DeleteIds({item.id}));
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);

    // Once the connection is closed, even an empty delete fails, and LoadAll returns an empty
    // sequence.
    DbBase::Close();
    EXPECT_FALSE(store->Save(fresh));
    EXPECT_FALSE(store->DeleteIds({}));
    TodoSequence items;
    store->LoadAll(items);
    EXPECT_TRUE(items.empty());
}

} // namespace

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include "db/sqltransaction.h"
#include "db/todolist.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

namespace {

// Fixed time for the stamps written while the list changes.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

// Items are written as letters: the letter is the description, upper case is "100%" complete.
TodoItem Letter(QChar letter, int order = -1)
{
    // An order of -1 asks Add to append, as AddInsertsAtTheGivenOrder shows.
    TodoItem item;
    item.order = order;
    item.desc = QString(letter);
    item.completion = letter.isUpper() ? QStringLiteral("100%") : QStringLiteral("0%");
    return item;
}

// Id of the first item whose description is the letter, or -1 when there is none.
int IdOf(const TodoList &list, QChar letter)
{
    for (const TodoItem &item : list.Items()) {
        if (item.desc == QString(letter))
            return item.id;
    }
    return -1;
}

class TodoListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("t.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        ASSERT_TRUE(DbTodo().CreateTable());
        // Records every row whose _order is written.
        ASSERT_TRUE(DbBase::Connection().executeScript(
            QStringLiteral("CREATE TABLE OrderLog (_desc TEXT);"
                           "CREATE TRIGGER logOrder AFTER UPDATE OF _order ON Todo "
                           "BEGIN INSERT INTO OrderLog VALUES (NEW._desc); END")));
        list = std::make_unique<TodoList>();
    }

    // Appends each letter, then empties OrderLog so later checks see only the writes of the change
    // under test.
    void fill(const QString &letters)
    {
        for (const QChar letter : letters) {
            TodoItem item = Letter(letter);
            ASSERT_TRUE(list->Add(item));
        }
        rewritten();
    }

    // The list in memory, as letters.
    QString shown() const
    {
        QString letters;
        for (const TodoItem &item : list->Items())
            letters += item.desc;
        return letters;
    }

    // The table in its stored order, as letters.
    QString stored() const
    {
        SqlStatement rows = DbBase::Connection().query(
            QStringLiteral("SELECT _desc FROM Todo ORDER BY _order, _id"));
        QString letters;
        while (rows.next())
            letters += rows.text(QStringLiteral("_desc"));
        return letters;
    }

    // The letters whose _order was written since the last call, sorted.
    QString rewritten() const
    {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT _desc FROM OrderLog ORDER BY _desc"));
        QString letters;
        while (rows.next())
            letters += rows.text(QStringLiteral("_desc"));
        // The read statement is released before OrderLog is emptied.
        rows = SqlStatement();
        EXPECT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM OrderLog")));
        return letters;
    }

    // Every item's order is its position, in memory and in the table.
    void expectConsistent() const
    {
        // Checks each item's row by id, then the order of the whole table against the list.
        for (int i = 0; i < list->Count(); ++i) {
            const TodoItem &item = list->Items()[size_t(i)];
            EXPECT_EQ(item.order, i) << item.desc.toStdString();
            SqlStatement row = DbBase::Connection().query(
                QStringLiteral("SELECT _order FROM Todo WHERE _id = ?"), {item.id});
            ASSERT_TRUE(row.next()) << item.desc.toStdString();
            EXPECT_EQ(row.integer(QStringLiteral("_order")), i) << item.desc.toStdString();
        }
        EXPECT_EQ(stored(), shown());
    }

    int id(QChar letter) const { return IdOf(*list, letter); }

    // Makes the writes that match `condition` (on NEW or OLD) abort, as a full disk would.
    void failUpdatesWhen(const QString &condition)
    {
        // A BEFORE UPDATE trigger that raises ABORT makes the update fail with an error; it is
        // named failUpdate so each case can drop it.
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("CREATE TRIGGER failUpdate BEFORE UPDATE ON Todo WHEN %1 "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(condition)));
    }

    QString dump() const { return DbTestFolder::Dump(DbBase::Connection()); }

    // The list is destroyed and the database reopened before a new list reloads, so everything the
    // list shows comes from the file.
    void restart()
    {
        list.reset();
        DbBase::Close();
        ASSERT_TRUE(DbBase::Open(file));
        list = std::make_unique<TodoList>();
        list->Reload();
    }

    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    std::unique_ptr<TodoList> list;
};

TEST_F(TodoListTest, AddInsertsAtTheGivenOrder)
{
    struct Case
    {
        const char *initial;
        int order;
        const char *shown;
        const char *rewritten; // the other rows whose _order had to be written
    };
    // An order of -1, an order at or past the count, or a negative order appends and rewrites no
    // other row; order 0 shifts all three rows, and order 1 shifts only b and c.
    const Case cases[] = {
        {"abc", -1, "abcx", ""}, {"abc", 0, "xabc", "abc"}, {"abc", 1, "axbc", "bc"},
        {"abc", 3, "abcx", ""},  {"abc", 9, "abcx", ""},    {"abc", -4, "abcx", ""},
        {"", 0, "x", ""},        {"", -1, "x", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " at " + std::to_string(c.order));
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Todo")));
        list->Reload();
        fill(QString::fromLatin1(c.initial));
        TodoItem x = Letter(u'x', c.order);
        ASSERT_TRUE(list->Add(x));
        EXPECT_EQ(shown(), QLatin1String(c.shown));
        EXPECT_EQ(rewritten(), QLatin1String(c.rewritten));
        // Add gives the caller's item its new id and sets its order to the index it took.
        EXPECT_NE(x.id, -1);
        EXPECT_EQ(x.order, list->IndexOf(x.id));
        expectConsistent();
    }
}

TEST_F(TodoListTest, AddAlwaysStoresANewRow)
{
    fill(QStringLiteral("ab"));
    TodoItem copy;
    ASSERT_TRUE(list->At(0, copy));
    copy.order = 2;
    ASSERT_TRUE(list->Add(copy)); // a copy of a itself becomes a row of its own
    // The copy's id is replaced by the new row's id.
    EXPECT_NE(copy.id, id(u'a'));
    EXPECT_EQ(shown(), QStringLiteral("aba"));
    expectConsistent();
}

TEST_F(TodoListTest, MoveTakesThePositionBeforeTheTargetRow)
{
    struct Case
    {
        char letter;
        int newIndex;
        const char *shown;
    };
    // newIndex counts in the list before the move and names the row the item goes in front of.
    // Moving b to 3 puts it before d, giving acbde, while c to 3 leaves abcde because c already
    // stands before d. An index past the last row, or -1, moves the item to the end.
    const Case cases[] = {
        {'a', 3, "bcade"},  // order 2 among the four others
        {'c', 1, "acbde"},  // up one
        {'b', 3, "acbde"},  // down one
        {'d', 2, "abdce"},  // up one, from below
        {'e', 0, "eabcd"},  // to the top
        {'a', 5, "bcdea"},  // below the last row
        {'a', 99, "bcdea"}, // beyond it
        {'b', -1, "acdeb"}, // no row: the end
        {'c', 2, "abcde"},  // onto itself
        {'c', 3, "abcde"},  // onto the row just below
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " to " + std::to_string(c.newIndex));
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Todo")));
        list->Reload();
        fill(QStringLiteral("abcde"));
        const int moved = id(QChar::fromLatin1(c.letter));
        ASSERT_TRUE(list->Move(moved, c.newIndex));
        EXPECT_EQ(shown(), QLatin1String(c.shown));
        EXPECT_EQ(list->Count(), 5);
        EXPECT_EQ(id(QChar::fromLatin1(c.letter)), moved); // the same row, not a new one
        expectConsistent();
    }
    // An unknown id returns false and leaves the list as it was.
    EXPECT_FALSE(list->Move(12345, 0));
    EXPECT_EQ(shown(), QStringLiteral("abcde"));
}

TEST_F(TodoListTest, RenumberRepairsTheStoredOrder)
{
    // Gaps, a tie and a negative order, as an older version could leave them.
    ASSERT_TRUE(DbBase::Connection().executeScript(QStringLiteral(
        "INSERT INTO Todo (_id, _order, _completion, _desc) VALUES (1, 9, '0%', 'd');"
        "INSERT INTO Todo (_id, _order, _completion, _desc) VALUES (2, 5, '0%', 'b');"
        "INSERT INTO Todo (_id, _order, _completion, _desc) VALUES (3, 5, '0%', 'c');"
        "INSERT INTO Todo (_id, _order, _completion, _desc) VALUES (4, -3, '0%', 'a');")));
    list->Reload();
    // Reload sorts by _order and then _id: a at -3, b and c tied at 5 and ordered by id, d at 9.
    EXPECT_EQ(shown(), QStringLiteral("abcd"));
    ASSERT_TRUE(list->Renumber());
    // All four orders differ from their positions 0 to 3, so all four rows are written.
    EXPECT_EQ(rewritten(), QStringLiteral("abcd"));
    expectConsistent();
    ASSERT_TRUE(list->Renumber());
    EXPECT_EQ(rewritten(), QString()); // nothing left to write
}

TEST_F(TodoListTest, DeleteRemovesTheItemsAndClosesTheGaps)
{
    struct Case
    {
        const char *deleted;
        const char *shown;
    };
    const Case cases[] = {
        {"bd", "ace"}, {"", "abcde"}, {"abcde", ""}, {"a", "bcde"}, {"e", "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deleted);
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Todo")));
        list->Reload();
        fill(QStringLiteral("abcde"));
        std::set<int> ids;
        for (const char letter : std::string(c.deleted))
            ids.insert(id(QChar::fromLatin1(letter)));
        // The remaining items are renumbered so their orders run 0, 1, 2 again.
        ASSERT_TRUE(list->Delete(ids));
        EXPECT_EQ(shown(), QLatin1String(c.shown));
        expectConsistent();
    }
    EXPECT_TRUE(list->Delete({12345})); // an id no longer there deletes nothing
    // abcd is what the last case left.
    EXPECT_EQ(shown(), QStringLiteral("abcd"));
}

TEST_F(TodoListTest, DeleteCompletedKeepsTheOpenItemsInOrder)
{
    fill(QStringLiteral("aBcDe"));
    // CompletedIds gives the ids of the upper-case items, those at 100%.
    const std::set<int> completed = list->CompletedIds();
    EXPECT_EQ(completed, (std::set<int>{id(u'B'), id(u'D')}));
    ASSERT_TRUE(list->Delete(completed));
    EXPECT_EQ(shown(), QStringLiteral("ace"));
    EXPECT_TRUE(list->CompletedIds().empty());
    expectConsistent();
}

TEST_F(TodoListTest, MoveCompletedPutsCompleteItemsBehindTheLastOpenOne)
{
    struct Case
    {
        const char *initial;
        const char *shown;
        bool moved;
    };
    const Case cases[] = {
        {"AbCd", "bdAC", true},   // relative order kept
        {"AbCdE", "bdEAC", true}, // the one already at the end stays first there
        {"Ab", "bA", true},       {"abCD", "abCD", false}, // already at the end
        {"ABC", "ABC", false},    {"abc", "abc", false},   {"", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.initial);
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Todo")));
        list->Reload();
        fill(QString::fromLatin1(c.initial));
        // MoveCompleted keeps the relative order on both sides and returns false when nothing had
        // to move, in which case no _order is written.
        EXPECT_EQ(list->MoveCompleted(), c.moved);
        EXPECT_EQ(shown(), QLatin1String(c.shown));
        if (!c.moved) {
            EXPECT_EQ(rewritten(), QString());
        }
        expectConsistent();
    }
}

TEST_F(TodoListTest, UpdateChangesTheItemInPlace)
{
    fill(QStringLiteral("abc"));
    TodoItem b;
    ASSERT_TRUE(list->Find(id(u'b'), b));
    b.completion = QStringLiteral("100%");
    b.notes = QStringLiteral("it's done");
    b.order = -1; // an order from the caller never moves the item
    ASSERT_TRUE(list->Update(b));
    // Update writes the item's position back into b.order.
    EXPECT_EQ(b.order, 1);
    EXPECT_EQ(shown(), QStringLiteral("abc"));
    TodoItem again;
    ASSERT_TRUE(list->At(1, again));
    EXPECT_EQ(again, b);
    expectConsistent();

    // An item that is not in the list is added as new.
    TodoItem stranger = Letter(u'x', 0);
    // An id that no list item has makes Update add the item as new, at the order it carries, with
    // a new id.
    stranger.id = 999;
    ASSERT_TRUE(list->Update(stranger));
    EXPECT_NE(stranger.id, 999);
    EXPECT_EQ(shown(), QStringLiteral("xabc"));
    expectConsistent();
}

TEST_F(TodoListTest, LookupsAndNotes)
{
    fill(QStringLiteral("ab"));
    TodoItem out;
    EXPECT_TRUE(list->At(1, out));
    EXPECT_EQ(out.desc, QStringLiteral("b"));
    // At rejects an index past the end or below zero, and Find and IndexOf reject unknown ids.
    EXPECT_FALSE(list->At(2, out));
    EXPECT_FALSE(list->At(-1, out));
    EXPECT_FALSE(list->Find(12345, out));
    EXPECT_EQ(list->IndexOf(12345), -1);

    const QString notes = QStringLiteral("Grüße, it's — ✓");
    ASSERT_TRUE(list->SetNotes(id(u'a'), notes));
    ASSERT_TRUE(list->Find(id(u'a'), out));
    EXPECT_EQ(out.notes, notes);
    // SetNotes on an unknown id fails.
    EXPECT_FALSE(list->SetNotes(12345, notes));
    // After the restart the notes are read back from the file.
    restart();
    ASSERT_TRUE(list->Find(id(u'a'), out));
    EXPECT_EQ(out.notes, notes);
}

TEST_F(TodoListTest, ARestartGivesBackTheSameList)
{
    fill(QStringLiteral("abcDeF"));
    TodoItem x = Letter(u'x', 2);
    x.notes = QStringLiteral("Valentine's");
    ASSERT_TRUE(list->Add(x));
    ASSERT_TRUE(list->Move(id(u'a'), 5));
    ASSERT_TRUE(list->Delete({id(u'c')}));
    ASSERT_TRUE(list->MoveCompleted());
    // Items() is copied here so the whole sequence, not just the letters, can be compared after
    // the restart.
    const TodoSequence before = list->Items();
    const QString order = shown();
    restart();
    EXPECT_EQ(shown(), order);
    EXPECT_TRUE(list->Items() == before);
    expectConsistent();
}

TEST_F(TodoListTest, AFailedChangeLeavesListAndTableAsTheyWere)
{
    struct Case
    {
        const char *name;
        const char *failing; // the trigger condition
        std::function<bool(TodoList &)> change;
    };
    // Each case fails on one row's update partway through the change, after earlier writes of the
    // same change. The dump, the list and a transaction depth of 0 afterwards show that the whole
    // change was undone. For MoveCompleted, AbCde ends as bdeAC, so the condition matches only C's
    // write of its final order 4, after A has moved.
    const Case cases[] = {
        {"add at the top, renumbering b fails", "NEW._desc = 'b'",
         [](TodoList &t) {
             TodoItem x = Letter(u'x', 0);
             const bool ok = t.Add(x);
             // A failed Add leaves the caller's item without an id.
             EXPECT_EQ(x.id, -1);
             return ok;
         }},
        {"move A down, renumbering C fails", "NEW._desc = 'C'",
         [](TodoList &t) { return t.Move(IdOf(t, u'A'), 4); }},
        {"delete A, renumbering d fails", "NEW._desc = 'd'",
         [](TodoList &t) { return t.Delete({IdOf(t, u'A')}); }},
        {"move completed, the second move fails", "NEW._desc = 'C' AND NEW._order = 4",
         [](TodoList &t) { return t.MoveCompleted(); }},
        {"update fails", "NEW._desc = 'b'",
         [](TodoList &t) {
             TodoItem b;
             t.Find(IdOf(t, u'b'), b);
             b.notes = QStringLiteral("new");
             const bool ok = t.Update(b);
             return ok;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TRIGGER IF EXISTS failUpdate")));
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Todo")));
        list->Reload();
        fill(QStringLiteral("AbCde"));
        // Copied before the trigger is installed, to compare with the list after the failure.
        const TodoSequence items = list->Items();
        failUpdatesWhen(QLatin1String(c.failing));
        const QString before = dump();

        EXPECT_FALSE(c.change(*list));
        EXPECT_EQ(dump(), before);
        EXPECT_TRUE(list->Items() == items);
        EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);
    }
}

TEST_F(TodoListTest, NothingChangesWithoutADatabase)
{
    // Without a database every change fails and memory stays as it was; Reload then leaves the
    // list empty.
    fill(QStringLiteral("ab"));
    DbBase::Close();
    TodoItem x = Letter(u'x');
    EXPECT_FALSE(list->Add(x));
    EXPECT_FALSE(list->Move(id(u'a'), 2));
    EXPECT_FALSE(list->Delete({id(u'a')}));
    EXPECT_FALSE(list->SetNotes(id(u'a'), QStringLiteral("n")));
    EXPECT_EQ(shown(), QStringLiteral("ab"));
    list->Reload();
    EXPECT_EQ(list->Count(), 0);
}

// A clock that ends the process the moment it is read for the n-th time: a kill in the middle
// of a change. Exits 0 only when the change had begun writing.
class KillingClock : public FixedClock
{
public:
    // readsBeforeKill is the number of clock reads to allow, counting the fatal one.
    explicit KillingClock(int readsBeforeKill)
        : FixedClock(Now)
        , m_left(readsBeforeKill)
    {}
    QDateTime nowUtc() const override
    {
        // Exit code 0 only inside a transaction, so the parent can tell the kill struck in the
        // middle of the change; 3 means it struck outside one.
        if (--m_left == 0)
            _exit(DbBase::Connection().transactionDepth() > 0 ? 0 : 3);
        return FixedClock::nowUtc();
    }

private:
    // mutable because nowUtc is const.
    mutable int m_left;
};

// The child reloads AbCd and runs MoveCompleted until the second clock read ends it. Afterwards
// the file must still hold the list from before, and the same move then succeeds.
TEST_F(TodoListTest, AKillDuringAChangeLosesOnlyThatChange)
{
    fill(QStringLiteral("AbCd"));
    const QString before = shown();
    // The parent's list and connection are closed so the child works on the file alone.
    list.reset();
    DbBase::Close();
    EXPECT_EXIT(
        {
            KillingClock clock(2); // the second item's move reads the clock to stamp its row
            if (!DbBase::Open(file))
                _exit(2);
            TodoList child;
            child.Reload();
            child.MoveCompleted();
            _exit(4); // not killed
        },
        ::testing::ExitedWithCode(0), "");
    restart();
    EXPECT_EQ(shown(), before);
    expectConsistent();
    ASSERT_TRUE(list->MoveCompleted());
    EXPECT_EQ(shown(), QStringLiteral("bdAC"));
}

// instance() returns the same list on each call. Destroy drops it, so the next call makes a fresh
// list, empty until Reload. The final Destroy keeps the instance from outliving this test's file.
TEST(TodoListInstanceTest, LivesUntilDestroyed)
{
    DbTestFolder folder;
    const QString file = folder.path(QStringLiteral("t.kzd"));
    ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
    ASSERT_TRUE(DbBase::Open(file));
    ASSERT_TRUE(DbTodo().CreateTable());
    TodoList &list = TodoList::instance();
    EXPECT_EQ(&TodoList::instance(), &list);
    TodoItem item = Letter(u'a');
    ASSERT_TRUE(list.Add(item));
    EXPECT_EQ(TodoList::instance().Count(), 1);
    TodoList::Destroy();
    EXPECT_EQ(TodoList::instance().Count(), 0); // a fresh list, not loaded yet
    TodoList::instance().Reload();
    EXPECT_EQ(TodoList::instance().Count(), 1);
    TodoList::Destroy();
}

} // namespace

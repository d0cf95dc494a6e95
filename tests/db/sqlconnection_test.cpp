/*
 * Tests SqlConnection, SqlStatement and SqlTransaction on a real file that each test gets freshly
 * built from SQL. The checks cover bound values, column lookup by name, error text, nested
 * transactions, closing with statements open, the journal settings, a kill in the middle of a
 * write, and the Create and Companion open modes. SetUp makes one table T with an AUTOINCREMENT
 * key and opens the fixture's connection on it. count() reads the row count of T, or -1 when the
 * query gives no row.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "dbtestfolder.h"

namespace {

class SqlConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("engine.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(
            file, QStringLiteral("CREATE TABLE T (_id INTEGER CONSTRAINT MyFieldConstraint "
                                 "PRIMARY KEY AUTOINCREMENT, _name VARCHAR(255), _n INTEGER, "
                                 "_memo TEXT)")));
        // The engine's error text is printed if the open fails.
        ASSERT_TRUE(db.open(file)) << db.lastErrorText().toStdString();
    }

    int count()
    {
        SqlStatement rows = db.query(QStringLiteral("SELECT count(*) AS n FROM T"));
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    DbTestFolder folder;
    QString file;
    SqlConnection db;
};

// Values must survive binding unchanged. 1 << 40 needs more than 32 bits, and the quoted text
// would end the statement and drop T if it were spliced into the SQL; a count() of 2 rules that
// out.
TEST_F(SqlConnectionTest, BoundValuesComeBackInTheirForms)
{
    // Texts that look like numbers stay texts; quotes need no escaping when bound.
    const QString quoted = QStringLiteral("He said \"it's\" -- '; DROP TABLE T; --");
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name, _n, _memo) VALUES (?, ?, ?)"),
                           {QStringLiteral("0123"), qint64(1) << 40, quoted}));
    const qint64 id = db.lastInsertId();
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name, _n, _memo) VALUES (?, ?, ?)"),
                           {QString(), QVariant(), QStringLiteral("Grüße, 日本")}));

    SqlStatement rows =
        db.query(QStringLiteral("SELECT * FROM T WHERE T.[_id] >= ? ORDER BY _id"), {id});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(QStringLiteral("_name")).typeId(), QMetaType::QString);
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QStringLiteral("0123"));
    EXPECT_EQ(rows.integer(QStringLiteral("_n")), qint64(1) << 40);
    EXPECT_EQ(rows.text(QStringLiteral("_memo")), quoted);
    ASSERT_TRUE(rows.next());
    // A null text is written as the empty text, a null variant as NULL.
    EXPECT_FALSE(rows.isNull(QStringLiteral("_name")));
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QString());
    EXPECT_TRUE(rows.isNull(QStringLiteral("_n")));
    EXPECT_EQ(rows.integer(QStringLiteral("_n")), 0);
    EXPECT_EQ(rows.text(QStringLiteral("_memo")), QStringLiteral("Grüße, 日本"));
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.error().isError());
    EXPECT_EQ(count(), 2);
}

TEST_F(SqlConnectionTest, ColumnsAreFoundByNameWithoutRegardToCaseOrBrackets)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name, _n) VALUES ('x', 7)")));
    SqlStatement rows = db.query(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(rows.next());
    // A name is matched after its brackets are stripped and with case ignored. A missing column
    // gives -1, a null value and an empty text rather than an error.
    EXPECT_EQ(rows.integer(QStringLiteral("[_N]")), 7);
    EXPECT_EQ(rows.text(QStringLiteral("_NAME")), QStringLiteral("x"));
    EXPECT_EQ(rows.columnIndex(QStringLiteral("_missing")), -1);
    EXPECT_TRUE(rows.value(QStringLiteral("_missing")).isNull());
    EXPECT_EQ(rows.text(QStringLiteral("_missing")), QString());
}

TEST_F(SqlConnectionTest, ErrorsCarryTheEngineText)
{
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT * FROM NoSuchTable")));
    EXPECT_TRUE(db.lastErrorText().contains(QStringLiteral("no such table: NoSuchTable")));
    // Two statements in one text are refused at prepare time.
    EXPECT_FALSE(db.prepare(QStringLiteral("SELECT 1; SELECT 2")).isValid());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_id) VALUES (1)")));
    // The repeated key breaks the primary key's uniqueness.
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO T (_id) VALUES (1)")));
    EXPECT_TRUE(db.lastErrorText().contains(QStringLiteral("UNIQUE")));
}

// A transaction left without commit rolls back when it goes out of scope. Nested ones count in
// transactionDepth, and the inner one's row goes when it ends uncommitted, even though the outer
// one commits later.
TEST_F(SqlConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        SqlTransaction transaction(db);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('dropped')")));
    }
    EXPECT_EQ(count(), 0);
    {
        SqlTransaction outer(db);
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('kept')")));
        {
            SqlTransaction inner(db);
            ASSERT_TRUE(inner.isActive());
            EXPECT_EQ(db.transactionDepth(), 2);
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('inner')")));
        }
        EXPECT_EQ(count(), 1);
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(count(), 1);
    // Another connection sees only what was committed.
    SqlConnection other;
    ASSERT_TRUE(other.open(file));
    SqlStatement rows = other.query(QStringLiteral("SELECT _name FROM T"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QStringLiteral("kept"));
    EXPECT_FALSE(rows.next());
}

// Closing ends statements still open on the connection: they turn invalid, read as no rows and
// empty texts, and the closed connection runs nothing.
TEST_F(SqlConnectionTest, CloseEndsStatementsStillOpen)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('a'), ('b')")));
    SqlStatement rows = db.query(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(rows.next());
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(rows.isValid());
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QString());
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT 1")));
    // The file is free again: it opens and no journal was left.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    EXPECT_TRUE(db.open(file));
}

// Delete mode keeps the rollback journal in a separate -journal file beside the database, the file
// that the kill test expects to find left behind.
TEST_F(SqlConnectionTest, UsesARollbackJournalThatReachesTheDisk)
{
    SqlStatement mode = db.query(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(mode.next());
    EXPECT_EQ(mode.text(QStringLiteral("journal_mode")), QStringLiteral("delete"));
    SqlStatement sync = db.query(QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(sync.next());
    EXPECT_EQ(sync.integer(QStringLiteral("synchronous")), 2); // FULL
}

// A process killed in the middle of writing loses that change and nothing before it.
TEST_F(SqlConnectionTest, KillDuringAWriteLosesOnlyThatChange)
{
    // Closed first, so only the child's connection has the file open while it writes.
    db.close();
    // EXPECT_EXIT runs the block in a child process. Exit code 0 means it reached the end, while 2
    // or 3 means its setup failed. 200 rows of 4000 characters need far more pages than a one-page
    // cache holds.
    EXPECT_EXIT(
        {
            SqlConnection child;
            if (!child.open(file) ||
                !child.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('saved')")))
                _exit(2);
            // A tiny cache makes the engine write pages into the file before the commit.
            child.execute(QStringLiteral("PRAGMA cache_size = 1"));
            if (!child.begin())
                _exit(3);
            const QString big(4000, QLatin1Char('x'));
            for (int i = 0; i < 200; ++i)
                child.execute(QStringLiteral("INSERT INTO T (_name, _memo) VALUES ('lost', ?)"),
                              {big});
            _exit(0); // no commit, no close
        },
        ::testing::ExitedWithCode(0), "");
    // The journal left behind marks the unfinished transaction, and opening the file again rolls
    // it back.
    EXPECT_TRUE(QFile::exists(file + QStringLiteral("-journal")));

    ASSERT_TRUE(db.open(file)) << db.lastErrorText().toStdString();
    SqlStatement rows = db.query(QStringLiteral("SELECT _name FROM T"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QStringLiteral("saved"));
    EXPECT_FALSE(rows.next());
}

// A plain open refuses a missing file and does not create it; OpenMode::Create does.
TEST_F(SqlConnectionTest, OpeningNeverCreatesAMissingFile)
{
    const QString missing = folder.path(QStringLiteral("missing.kzd"));
    SqlConnection other;
    EXPECT_FALSE(other.open(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(other.open(missing, SqlConnection::OpenMode::Create));
}

// A second connection beside the open one reads what that one committed and writes nothing, and
// still refuses a file that is no database.
TEST_F(SqlConnectionTest, ACompanionReadsBesideTheConnectionAndNeverWrites)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('kept')")));
    SqlConnection companion;
    ASSERT_TRUE(companion.open(file, SqlConnection::OpenMode::Companion));
    SqlStatement rows = companion.query(QStringLiteral("SELECT _name FROM T"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(QStringLiteral("_name")), QStringLiteral("kept"));
    // Releases the read statement before the write is tried.
    rows = SqlStatement();
    EXPECT_FALSE(companion.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('no')")));
    EXPECT_EQ(count(), 1);

    const QString text = folder.path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(DbTestFolder::WriteFile(text, QByteArray(4096, 'x')));
    // 4096 bytes of text carry no database header, so even a read-only companion open fails.
    EXPECT_FALSE(companion.open(text, SqlConnection::OpenMode::Companion));
}

} // namespace

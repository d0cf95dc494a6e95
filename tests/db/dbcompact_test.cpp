/*
 * Checks that DbCompact::CompactFile rewrites a database in place. The file must keep its name,
 * its rows and its keys and become smaller, and on failure exactly one box is shown and the
 * original bytes stay. Each fixture builds its file from SQL in SetUp and keeps a dump taken
 * before any compaction, which every later dump is compared with. ScriptedPrompt records the boxes
 * requested, so an empty record means the run asked nothing. A second fixture with ten thousand
 * rows covers a larger file and a child process killed while it compacts.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

#include "app/appsettings.h"
#include "db/dbcompact.h"
#include "dbtestfolder.h"
#include "scriptedprompt.h"

namespace {

// Rows with gaps in their keys, and free pages from deleted rows.
const char Content[] = R"(
CREATE TABLE Events (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _name VARCHAR(255));
INSERT INTO Events (_name) VALUES ('a'), ('b'), ('c'), ('d');
DELETE FROM Events WHERE _id = 2;
CREATE TABLE Notes (_date TEXT CONSTRAINT MyFieldConstraint PRIMARY KEY, _text TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
  INSERT INTO Notes SELECT printf('2009-%04d', i), printf('%.2000c', 'x') FROM n;
DELETE FROM Notes WHERE _date > '2009-0100';
)";

class DbCompactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("datacomp.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(Content)));
        // Reference dump taken before any compaction; a compacted file must dump to exactly this
        // text.
        before = DbTestFolder::DumpFile(file);
        // Raw bytes before compaction, used twice: as the size the compacted file must fall under
        // half of, and to prove that a failed run leaves the file byte for byte.
        bytes = DbTestFolder::ReadFile(file);
    }

    QStringList files() const
    {
        // Lists every entry except . and .., sorted by name, so a leftover copy (a file or a
        // folder) would show up beside the database and fail the comparison.
        return QDir(folder.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    DbTestFolder folder;
    QString file;
    QString before;
    QByteArray bytes;
};

TEST_F(DbCompactTest, CompactedFileKeepsItsNameRowsAndKeys)
{
    ScriptedPrompt prompt;
    // Runs with and without a trailing slash, so both spellings of the folder must reach the same
    // file; the second pass compacts an already compacted file and must still succeed.
    for (const QString &dir : {folder.folder(), folder.folder() + QLatin1Char('/')}) {
        EXPECT_TRUE(DbCompact::CompactFile(dir, QStringLiteral("datacomp.kzd")));
        EXPECT_EQ(DbTestFolder::DumpFile(file), before);
        EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
    }
    EXPECT_TRUE(prompt.asked().isEmpty());
    // Content keeps only Notes 2009-0001 to 2009-0100 out of 400 rows of 2000 characters each, so
    // roughly three quarters of the pages are free before compaction.
    EXPECT_LT(QFileInfo(file).size(), bytes.size() / 2);
    // The next key continues after the highest ever given.
    SqlConnection db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Events (_name) VALUES ('e')")));
    // Ids 1, 3 and 4 remain after id 2 was deleted, so a 5 shows the keys were not renumbered to 1
    // to 3.
    EXPECT_EQ(db.lastInsertId(), 5);
}

TEST_F(DbCompactTest, LeftOverCopyIsDeletedFirst)
{
    // A stale file under the copy's name must be removed without a prompt and must not survive the
    // run.
    ASSERT_TRUE(DbTestFolder::WriteFile(folder.path(DbCompact::TempName), "left from before"));
    ScriptedPrompt prompt;
    EXPECT_TRUE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(DbTestFolder::DumpFile(file), before);
    EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
}

TEST_F(DbCompactTest, EngineErrorIsShownOnceAndTheFileStays)
{
    // A folder named like the copy cannot be deleted, and the engine cannot write it.
    ASSERT_TRUE(QDir().mkpath(folder.path(DbCompact::TempName + QStringLiteral("/inside"))));
    // The box the run raises is answered with Ok.
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    EXPECT_FALSE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
    // Exactly one box: text present, no caption, only an Ok button and no icon.
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &box = prompt.asked().first();
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_TRUE(box.caption.isEmpty());
    EXPECT_EQ(box.buttons, PromptButtons::Ok);
    EXPECT_EQ(box.icon, PromptIcon::None);
    EXPECT_EQ(DbTestFolder::ReadFile(file), bytes);
}

TEST_F(DbCompactTest, BrokenSourceIsReportedAndLeftAlone)
{
    // The junk replaces the database under the same name, so opening it fails before any copy is
    // made.
    const QByteArray junk("this is not a database, whatever its name says");
    ASSERT_TRUE(DbTestFolder::WriteFile(file, junk));
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    EXPECT_FALSE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
    ASSERT_EQ(prompt.asked().size(), 1);
    // The reported text carries the engine's own reason for refusing the file.
    EXPECT_TRUE(prompt.asked().first().text.contains(QStringLiteral("not a database")));
    EXPECT_EQ(DbTestFolder::ReadFile(file), junk);
    EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
}

TEST_F(DbCompactTest, CommandClosesCompactsAndReopensTheDatabaseInUse)
{
    const QString settings = folder.path(QStringLiteral("settings.ini"));
    // Settings naming this file as the database; the instance is swapped in for the test and reset
    // at the end so later tests do not see it.
    ASSERT_TRUE(DbTestFolder::WriteFile(
        settings, QStringLiteral("[General]\r\nDatabase=%1\r\n").arg(file).toUtf8()));
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(settings));
    ASSERT_TRUE(DbBase::Open(file));
    // A statement left holding a row, to show what compaction does to queries open on the
    // connection.
    SqlStatement open = DbBase::Connection().query(QStringLiteral("SELECT * FROM Events"));
    ASSERT_TRUE(open.next());

    ScriptedPrompt prompt;
    DbCompact::CompactDatabase();
    EXPECT_TRUE(prompt.asked().isEmpty());
    // The command closes the connection, which leaves the open statement invalid; it then reopens
    // the same path with the same content.
    EXPECT_FALSE(open.isValid());
    EXPECT_TRUE(DbBase::IsOpen());
    EXPECT_EQ(DbBase::OpenPath(), file);
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), before);
    EXPECT_LT(QFileInfo(file).size(), bytes.size() / 2);
    // Closes the database and drops the settings instance, restoring the global state for the
    // tests that follow.
    DbBase::Close();
    AppSettings::setInstanceForTests(nullptr);
}

// Ten thousand events with gaps in their keys, as years of use leave them.
const char ManyEvents[] = R"(
CREATE TABLE Events (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _name VARCHAR(255), _notes TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000)
  INSERT INTO Events (_name, _notes) SELECT printf('event %d', i), printf('%.300c', 'n') FROM n;
DELETE FROM Events WHERE _id % 6 = 0;
)";

class DbCompactManyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("datacomp.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(ManyEvents)));
        before = DbTestFolder::DumpFile(file);
    }

    // Counts rows on its own connection; -1 means the file could not be opened or the count gave
    // no row, which no real count can equal.
    int Rows() const
    {
        SqlConnection db;
        if (!db.open(file))
            return -1;
        SqlStatement count = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM Events"));
        return count.next() ? count.value(QStringLiteral("n")).toInt() : -1;
    }

    QStringList files() const
    {
        return QDir(folder.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    DbTestFolder folder;
    QString file;
    QString before;
};

TEST_F(DbCompactManyTest, TenThousandEventsKeepEveryRowAndKeyAndNoCopyIsLeft)
{
    // 12000 rows inserted, every sixth (2000 rows) deleted, leaving 10000.
    ASSERT_EQ(Rows(), 10000);
    ScriptedPrompt prompt;
    EXPECT_TRUE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(Rows(), 10000);
    EXPECT_EQ(DbTestFolder::DumpFile(file), before);
    EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
}

TEST_F(DbCompactManyTest, ACompactionKilledMidwayLeavesADatabaseWithEveryRow)
{
    // A child process compacts over and over and is killed at moments spread over the work:
    // while the copy is written, while it is synced, around the rename.
    for (const int delayMs : {0, 1, 3, 7, 15, 30}) {
        SCOPED_TRACE(delayMs);
        // The child is a copy of this process; it compacts in an endless loop and never returns
        // into the test, ending only when it is killed.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd"));
        }
        const QString temp = folder.path(DbCompact::TempName);
        QElapsedTimer waited;
        waited.start();
        bool copying = false;
        // Waits at most 20 seconds for the copy to appear, that is for the child to begin writing
        // it; the delay then moves each kill further into the work.
        while (!copying && waited.elapsed() < 20'000)
            copying = QFileInfo::exists(temp);
        if (delayMs > 0)
            QThread::msleep(delayMs);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(copying) << "the child never began a copy";

        // Whatever step the kill interrupted, the file under the database's name must still hold
        // every row.
        EXPECT_EQ(Rows(), 10000);
        EXPECT_EQ(DbTestFolder::DumpFile(file), before);
        // The next compaction clears what the killed one left.
        ScriptedPrompt prompt;
        EXPECT_TRUE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
        EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
    }
}

} // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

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
        before = DbTestFolder::DumpFile(file);
        bytes = DbTestFolder::ReadFile(file);
    }

    QStringList files() const
    {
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
    for (const QString &dir : {folder.folder(), folder.folder() + QLatin1Char('/')}) {
        EXPECT_TRUE(DbCompact::CompactFile(dir, QStringLiteral("datacomp.kzd")));
        EXPECT_EQ(DbTestFolder::DumpFile(file), before);
        EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
    }
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_LT(QFileInfo(file).size(), bytes.size() / 2);
    // The next key continues after the highest ever given.
    SqlConnection db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Events (_name) VALUES ('e')")));
    EXPECT_EQ(db.lastInsertId(), 5);
}

TEST_F(DbCompactTest, LeftOverCopyIsDeletedFirst)
{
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
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    EXPECT_FALSE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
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
    const QByteArray junk("this is not a database, whatever its name says");
    ASSERT_TRUE(DbTestFolder::WriteFile(file, junk));
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    EXPECT_FALSE(DbCompact::CompactFile(folder.folder(), QStringLiteral("datacomp.kzd")));
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_TRUE(prompt.asked().first().text.contains(QStringLiteral("not a database")));
    EXPECT_EQ(DbTestFolder::ReadFile(file), junk);
    EXPECT_EQ(files(), QStringList({QStringLiteral("datacomp.kzd")}));
}

TEST_F(DbCompactTest, CommandClosesCompactsAndReopensTheDatabaseInUse)
{
    const QString settings = folder.path(QStringLiteral("settings.ini"));
    ASSERT_TRUE(DbTestFolder::WriteFile(
        settings, QStringLiteral("[General]\r\nDatabase=%1\r\n").arg(file).toUtf8()));
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(settings));
    ASSERT_TRUE(DbBase::Open(file));
    SqlStatement open = DbBase::Connection().query(QStringLiteral("SELECT * FROM Events"));
    ASSERT_TRUE(open.next());

    ScriptedPrompt prompt;
    DbCompact::CompactDatabase();
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_FALSE(open.isValid());
    EXPECT_TRUE(DbBase::IsOpen());
    EXPECT_EQ(DbBase::OpenPath(), file);
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), before);
    EXPECT_LT(QFileInfo(file).size(), bytes.size() / 2);
    DbBase::Close();
    AppSettings::setInstanceForTests(nullptr);
}

} // namespace

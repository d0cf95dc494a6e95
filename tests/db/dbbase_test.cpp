/*
 * Checks how the database layer copes with files it cannot use, and a few of its connection rules.
 * Each broken file is made from the bytes of a freshly built database, written beside a settings
 * file, and opened through the project with a prompt that would answer Yes to anything. The test
 * expects a refusal without a question, a log line from DbBase::Open(), and every byte and file
 * name unchanged. The read-only case repeats this in a child process that runs as an ordinary
 * user.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>

#include "app/applog.h"
#include "db/dbbase.h"
#include "db/dbnotes.h"
#include "dbtestfolder.h"
#include "scriptedprompt.h"

namespace {

// A database of about 90 pages, big enough to be cut in the middle.
QByteArray RealDatabase(const DbTestFolder &folder)
{
    // The file is built, read and then removed, so only its bytes leave this function and the
    // folder holds nothing extra for the file listing checked later.
    const QString file = folder.path(QStringLiteral("source.kzd"));
    QString sql = QStringLiteral("BEGIN; CREATE TABLE Notes (_date TEXT CONSTRAINT "
                                 "MyFieldConstraint PRIMARY KEY, _text TEXT);");
    // 300 rows dated from 2009-01-01 on, each holding 1000 copies of one letter, so row 27 gets
    // 'b' because 27 % 26 is 1.
    for (int i = 0; i < 300; ++i)
        sql += QStringLiteral("INSERT INTO Notes VALUES ('%1', '%2');")
                   .arg(QDate(2009, 1, 1).addDays(i).toString(Qt::ISODate))
                   .arg(QString(1000, QLatin1Char('a' + i % 26)));
    EXPECT_TRUE(DbTestFolder::BuildFromSql(file, sql + QStringLiteral("COMMIT;")));
    const QByteArray bytes = DbTestFolder::ReadFile(file);
    QFile::remove(file);
    return bytes;
}

bool LogHas(const QString &source)
{
    for (int i = 0; i < AppLog::instance().Count(); ++i) {
        // A line counts only when the name is followed directly by a tab.
        if (AppLog::instance().Line(i).contains(source + QLatin1Char('\t')))
            return true;
    }
    return false;
}

struct FaultCase
{
    const char *name;
    QByteArray (*bytes)(const QByteArray &realDatabase);
};

const FaultCase FaultCases[] = {
    {"empty", [](const QByteArray &) { return QByteArray(); }},
    {"text",
     [](const QByteArray &) { return QByteArray("[General]\r\nDatabase=datacomp.kzd\r\n"); }},
    {"random",
     [](const QByteArray &) {
         QByteArray bytes(8192, '\0');
         // The fixed seed of 42 gives the same 8192 bytes on every run.
         QRandomGenerator generator(42);
         for (char &c : bytes)
             c = char(generator.bounded(256));
         return bytes;
     }},
    {"headerOnly", [](const QByteArray &db) { return db.left(100); }},
    {"cutAtPage", [](const QByteArray &db) { return db.left(4096 * 20); }},
    {"cutInPage", [](const QByteArray &db) { return db.left(4096 * 20 + 1000); }},
    // The engine reads such a file but may not write it.
    {"newerWriteVersion",
     [](const QByteArray &db) {
         QByteArray bytes = db;
         bytes[18] = 3;
         return bytes;
     }},
};

class DbFaultTest : public ::testing::TestWithParam<FaultCase>
{};

// The start-up must be able to refuse such a file and leave it exactly as it found it.
TEST_P(DbFaultTest, BrokenFileIsRefusedAndLeftUntouched)
{
    DbTestFolder folder;
    const QString file = folder.path(QStringLiteral("datacomp.kzd"));
    const QByteArray bytes = GetParam().bytes(RealDatabase(folder));
    ASSERT_TRUE(DbTestFolder::WriteFile(file, bytes));
    ASSERT_TRUE(DbTestFolder::WriteFile(folder.path(QStringLiteral("settings.ini")), "x"));
    AppLog::instance().Clear();
    // Any question would get Yes, so an empty asked() list shows that the file was refused without
    // asking.
    ScriptedPrompt prompt({}, PromptAnswer::Yes);

    // terminate starts true so that the check below shows Open cleared it.
    bool terminate = true;
    EXPECT_FALSE(folder.project().Open(file, true, terminate));
    EXPECT_FALSE(terminate);
    EXPECT_FALSE(DbBase::IsOpen());
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_TRUE(LogHas(QStringLiteral("DbBase::Open()")));
    EXPECT_EQ(DbTestFolder::ReadFile(file), bytes);
    // Only the two files the test wrote may remain, which shows that nothing was created beside
    // the database.
    EXPECT_EQ(QDir(folder.folder()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("datacomp.kzd"), QStringLiteral("settings.ini")}));

    // A store made afterwards tries again and fails the same way.
    EXPECT_FALSE(DbBase::Open(file));
    EXPECT_EQ(DbTestFolder::ReadFile(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DbFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Root may write any file, so the check runs as an ordinary user in a child process.
TEST(DbBaseTest, ReadOnlyFileIsRefusedAndLeftUntouched)
{
    DbTestFolder folder;
    const QString file = folder.path(QStringLiteral("datacomp.kzd"));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(
        file, QStringLiteral("CREATE TABLE Misc (_name VARCHAR(255), _value TEXT)")));
    const QByteArray before = DbTestFolder::ReadFile(file);
    // The folder must stay open to the unprivileged user that the child becomes, while the file
    // loses all its write bits.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.folder()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);

    // The group is changed before the user, since a process that has given up root can no longer
    // change its group. Exit 9 or 8 marks a setup that could not run, and exit 0 comes only when
    // every expectation held.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(9);
            if (::access(QFile::encodeName(file).constData(), W_OK) == 0)
                _exit(8); // still writable: the test would prove nothing
            ScriptedPrompt prompt({}, PromptAnswer::Yes);
            bool terminate = false;
            const bool opened = folder.project().Open(file, true, terminate);
            _exit(!opened && !terminate && !DbBase::IsOpen() && prompt.asked().isEmpty() &&
                          DbBase::LastError().contains(QStringLiteral("read-only"))
                      ? 0
                      : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent checks the bytes after the child has finished.
    EXPECT_EQ(DbTestFolder::ReadFile(file), before);
    ::chmod(QFile::encodeName(file).constData(), 0644);
}

TEST(DbBaseTest, DroppingAMissingTableIsLoggedAndIgnored)
{
    DbTestFolder folder;
    const QString file = folder.path(QStringLiteral("d.kzd"));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(
        file, QStringLiteral("CREATE TABLE Notes (_date TEXT, _text TEXT)")));
    ASSERT_TRUE(DbBase::Open(file));
    // Cleared so that only lines from the drops below count.
    AppLog::instance().Clear();
    DbNotes notes;
    EXPECT_TRUE(notes.TableExists());
    EXPECT_TRUE(notes.DropTable());
    EXPECT_FALSE(notes.TableExists());
    EXPECT_FALSE(LogHas(QStringLiteral("DbBase::DropTable()")));
    // Dropping the table again still returns true, but this time it leaves a log line.
    EXPECT_TRUE(notes.DropTable());
    EXPECT_TRUE(LogHas(QStringLiteral("DbBase::DropTable()")));
}

TEST(DbBaseTest, OpenKeepsAnOpenConnection)
{
    DbTestFolder folder;
    const QString first = folder.path(QStringLiteral("a.kzd"));
    const QString second = folder.path(QStringLiteral("b.kzd"));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(first, QStringLiteral("CREATE TABLE A (x)")));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(second, QStringLiteral("CREATE TABLE B (x)")));
    ASSERT_TRUE(DbBase::Open(first));
    // A second Open succeeds but keeps the first file open, as OpenPath shows.
    EXPECT_TRUE(DbBase::Open(second));
    EXPECT_EQ(DbBase::OpenPath(), first);
    DbBase::Close();
    EXPECT_FALSE(DbBase::IsOpen());
    EXPECT_TRUE(DbBase::OpenPath().isEmpty());
}

} // namespace

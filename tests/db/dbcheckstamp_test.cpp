#include <functional>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../common/rewritefile.h"
#include "app/cachefiles.h"
#include "db/sqlconnection.h"
#include "dbtestfolder.h"

namespace {

class DbCheckStampTest : public ::testing::Test
{
protected:
    DbCheckStampTest() { CacheFiles::SetRoot(m_cache.path()); }
    ~DbCheckStampTest() override { CacheFiles::SetRoot({}); }

    void SetUp() override
    {
        file = folder.path(QStringLiteral("stamped.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(
            file, QStringLiteral("CREATE TABLE T (_id INTEGER PRIMARY KEY, _name TEXT);"
                                 "INSERT INTO T (_name) VALUES ('a'), ('b')")));
    }

    // Opens the file as the program does and closes it again: whether the open checked it.
    bool checkedWhenOpened()
    {
        SqlConnection db;
        db.setCheckStamp(true);
        EXPECT_TRUE(db.open(file)) << db.lastErrorText().toStdString();
        const bool checked = db.checkedAtOpen();
        db.close();
        return checked;
    }

    QStringList stamps() const
    {
        return QDir(m_cache.filePath(QStringLiteral("checked")))
            .entryList({QStringLiteral("*.state")}, QDir::Files);
    }

    QTemporaryDir m_cache;
    DbTestFolder folder;
    QString file;
};

} // namespace

// The check moves to the end of a session: the next opening of the same file skips it, as long
// as the file stays exactly as it was checked.
TEST_F(DbCheckStampTest, AFileLeftAsItWasCheckedIsNotCheckedAgain)
{
    EXPECT_TRUE(checkedWhenOpened()) << "no stamp yet";
    EXPECT_FALSE(checkedWhenOpened());
    ASSERT_EQ(stamps().size(), 1);
    // A session that left the file as it found it has nothing to check: the stamp stays as is.
    const QByteArray stampFile =
        QFile::encodeName(m_cache.filePath(QStringLiteral("checked/")) + stamps().first());
    struct stat before = {};
    ASSERT_EQ(::stat(stampFile.constData(), &before), 0);
    EXPECT_FALSE(checkedWhenOpened());
    struct stat after = {};
    ASSERT_EQ(::stat(stampFile.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written again";

    // Writing in the session is ours: the end checks the file as it leaves it.
    {
        SqlConnection db;
        db.setCheckStamp(true);
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('c')")));
    }
    EXPECT_TRUE(checkedWhenOpened()) << "the destructor closes without a stamp";
    {
        SqlConnection db;
        db.setCheckStamp(true);
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (_name) VALUES ('d')")));
        db.close();
    }
    EXPECT_FALSE(checkedWhenOpened());

    // A connection without the stamp checks every time and leaves the stamp alone.
    SqlConnection plain;
    ASSERT_TRUE(plain.open(file));
    EXPECT_TRUE(plain.checkedAtOpen());
    plain.close();
    EXPECT_FALSE(checkedWhenOpened());
}

TEST_F(DbCheckStampTest, AnyChangeSinceBringsTheCheckBack)
{
    const struct
    {
        const char *change;
        std::function<void()> apply;
    } cases[] = {
        {"a commit by another program",
         [this] {
             SqlConnection other;
             ASSERT_TRUE(other.open(file));
             ASSERT_TRUE(other.execute(QStringLiteral("DELETE FROM T WHERE _name = 'a'")));
         }},
        {"a copy put in its place",
         [this] {
             const QString copy = file + QStringLiteral(".copy");
             ASSERT_TRUE(QFile::copy(file, copy));
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(copy, file));
         }},
        {"the cache folder emptied",
         [this] {
             ASSERT_TRUE(QDir(m_cache.filePath(QStringLiteral("checked"))).removeRecursively());
         }},
        {"a stamp cut short",
         [this] {
             const QString stamp = m_cache.filePath(QStringLiteral("checked/")) + stamps().value(0);
             RewriteFile(stamp, [](QByteArray &bytes) { bytes.chop(2); });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        checkedWhenOpened();
        ASSERT_FALSE(checkedWhenOpened());
        c.apply();
        EXPECT_TRUE(checkedWhenOpened());
    }
}

TEST_F(DbCheckStampTest, ADamagedFileIsRefusedThoughItWasLeftSound)
{
    checkedWhenOpened();
    ASSERT_EQ(stamps().size(), 1);
    DbTestFolder::DamageFirstTablePage(file);
    SqlConnection db;
    db.setCheckStamp(true);
    EXPECT_FALSE(db.open(file));
    EXPECT_TRUE(db.lastErrorText().contains(u"damaged")) << db.lastErrorText().toStdString();
}

// A file damaged under the session (by another program) is found at the end: no stamp is kept
// for it, nor for one left inside a transaction.
TEST_F(DbCheckStampTest, OnlyASoundFileLeftOutsideATransactionIsStamped)
{
    {
        SqlConnection db;
        db.setCheckStamp(true);
        ASSERT_TRUE(db.open(file));
        DbTestFolder::DamageFirstTablePage(file);
        db.close();
    }
    EXPECT_TRUE(stamps().isEmpty());

    ASSERT_TRUE(DbTestFolder::BuildFromSql(file + QStringLiteral(".new"),
                                           QStringLiteral("CREATE TABLE T (_id INTEGER)")));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".new"), file));
    checkedWhenOpened();
    ASSERT_EQ(stamps().size(), 1);
    SqlConnection db;
    db.setCheckStamp(true);
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (1)")));
    db.close();
    EXPECT_TRUE(stamps().isEmpty());
}

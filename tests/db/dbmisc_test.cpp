/*
 * Checks DbMisc, a store of named text values kept in the Misc table, on a copy of the template
 * database opened through DbBase. Values are written, one is overwritten, and the database is
 * reopened; a new store then loads them all while the first store is also asked, so both must
 * agree. The raw row shows the storage form, and with the connection closed nothing is stored and
 * reads give the default passed in.
 */
#include <gtest/gtest.h>

#include "db/dbmisc.h"
#include "dbtestfolder.h"

namespace {

class DbMiscTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder.path(QStringLiteral("m.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        misc = std::make_unique<DbMisc>();
        ASSERT_TRUE(misc->CreateTable());
    }

    DbTestFolder folder;
    QString file;
    std::unique_ptr<DbMisc> misc;
};

TEST_F(DbMiscTest, ValuesAndNamesPassThroughUnchanged)
{
    // Plain text, apostrophes and text that looks like SQL, non-ASCII text, a 100 KiB value, and a
    // null value.
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("Plain"), QStringLiteral("0123")},
        {QStringLiteral("O'Brien's"), QStringLiteral("it's \"quoted\"; DROP TABLE Misc; --")},
        {QStringLiteral("Ümlaut"), QStringLiteral("日本語 — ✓")},
        {QStringLiteral("Big"), QString(100 * 1024, QLatin1Char('b'))},
        {QStringLiteral("Empty"), QString()},
    };
    for (const auto &[name, value] : values)
        ASSERT_TRUE(misc->SetValue(name, value)) << name.toStdString();
    // Setting an existing name again replaces its value instead of adding a second entry.
    ASSERT_TRUE(misc->SetValue(QStringLiteral("Plain"), QStringLiteral("0456")));

    DbBase::Close();
    ASSERT_TRUE(DbBase::Open(file));
    DbMisc reread;
    reread.LoadAll();
    // Five names in all, since the second Plain replaced the first.
    EXPECT_EQ(reread.Values().size(), std::size(values));
    for (const auto &[name, value] : values) {
        const QString expected = name == QStringLiteral("Plain") ? QStringLiteral("0456") : value;
        EXPECT_EQ(reread.Value(name, QStringLiteral("absent")), expected) << name.toStdString();
        // The first store, never reloaded, must answer the same as the reread one.
        EXPECT_EQ(misc->Value(name), expected) << name.toStdString();
    }
    // The apostrophes of values are stored escaped, those of names as they are.
    SqlStatement row = DbBase::Connection().query(
        QStringLiteral("SELECT _value FROM Misc WHERE _name = ?"), {QStringLiteral("O'Brien's")});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text(QStringLiteral("_value")),
              QStringLiteral("it~`~s \"quoted\"; DROP TABLE Misc; --"));
}

TEST_F(DbMiscTest, NothingIsStoredWhileClosed)
{
    DbBase::Close();
    EXPECT_FALSE(misc->SetValue(QStringLiteral("x"), QStringLiteral("y")));
    // With nothing stored, Value returns the default passed in.
    EXPECT_EQ(misc->Value(QStringLiteral("x"), QStringLiteral("none")), QStringLiteral("none"));
    misc->LoadAll();
    EXPECT_TRUE(misc->Values().empty());
}

} // namespace

#include <gtest/gtest.h>

#include "db/dbreminders.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

namespace {

const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

const char FirstReminders[] = R"(
CREATE TABLE Reminders (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _enabled INTEGER, _recur INTEGER, _date VARCHAR(8), _time VARCHAR(4), _priority INTEGER,
  _text TEXT, _soundfile VARCHAR(255), _flags INTEGER);
INSERT INTO Reminders (_enabled, _recur, _date, _time, _priority, _text, _soundfile, _flags)
  VALUES (1, 0, '03072009', '0905', 1, 'call', '', 0);
INSERT INTO Reminders (_enabled, _recur, _date, _time, _priority, _text, _soundfile, _flags)
  VALUES (0, 2, '42', '1800', 0, 'gym', 'Sounds/siren.wav', 3);
)";

// A later version had the program, end date and day count, but not yet the alert time.
const char MiddleReminders[] = R"(
CREATE TABLE Reminders (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _enabled INTEGER, _recur INTEGER, _date VARCHAR(8), _time VARCHAR(4), _priority INTEGER,
  _text TEXT, _soundfile VARCHAR(255), _flags INTEGER, _exe VARCHAR(255), _dateEnd VARCHAR(8),
  _ndays INTEGER);
INSERT INTO Reminders (_enabled, _recur, _date, _time, _priority, _text, _soundfile, _flags,
  _exe, _dateEnd, _ndays) VALUES (1, 1, '03072009', '0905', 1, 'pay', '', 0, 'x.sh', '20091231', 5);
)";

class DbRemindersTest : public ::testing::Test
{
protected:
    void openWith(const char *sql)
    {
        const QString file = folder.path(QStringLiteral("r.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(sql)));
        ASSERT_TRUE(DbBase::Open(file));
    }

    FixedClock clock{Now};
    DbTestFolder folder;
};

TEST_F(DbRemindersTest, OldTableGainsEveryLaterColumnWithItsStartingValue)
{
    openWith(FirstReminders);
    DbReminders().Upgrade();

    SqlStatement rows = DbBase::Connection().query(QStringLiteral("SELECT * FROM Reminders"));
    int count = 0;
    while (rows.next()) {
        ++count;
        EXPECT_TRUE(rows.isNull(QStringLiteral("_exe")));
        EXPECT_TRUE(rows.isNull(QStringLiteral("_dateEnd")));
        EXPECT_TRUE(rows.isNull(QStringLiteral("_ndays")));
        // The past does not count as missed, and no event is linked.
        EXPECT_EQ(rows.integer(QStringLiteral("_lastTime")), Now.toSecsSinceEpoch());
        EXPECT_EQ(rows.integer(QStringLiteral("_idEvent")), -1);
        EXPECT_EQ(rows.text(QStringLiteral("_created")), QStringLiteral("20090305102030"));
        EXPECT_EQ(rows.text(QStringLiteral("_modified")), QStringLiteral("20090305102030"));
    }
    EXPECT_EQ(count, 2);
    // The stored forms of the older columns are unchanged.
    SqlStatement weekly = DbBase::Connection().query(
        QStringLiteral("SELECT _date, typeof(_date) AS t FROM Reminders WHERE _recur = 2"));
    ASSERT_TRUE(weekly.next());
    EXPECT_EQ(weekly.text(QStringLiteral("_date")), QStringLiteral("42"));
    EXPECT_EQ(weekly.text(QStringLiteral("t")), QStringLiteral("text"));
}

TEST_F(DbRemindersTest, LaterLoadsChangeNothing)
{
    openWith(FirstReminders);
    DbReminders reminders;
    reminders.Upgrade();
    const QString once = DbTestFolder::Dump(DbBase::Connection());
    clock.advanceSecs(86400);
    reminders.Upgrade();
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), once);
}

TEST_F(DbRemindersTest, OnlyTheMissingColumnsAreAdded)
{
    openWith(MiddleReminders);
    DbReminders().Upgrade();
    SqlStatement row = DbBase::Connection().query(QStringLiteral("SELECT * FROM Reminders"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text(QStringLiteral("_exe")), QStringLiteral("x.sh"));
    EXPECT_EQ(row.text(QStringLiteral("_dateEnd")), QStringLiteral("20091231"));
    EXPECT_EQ(row.integer(QStringLiteral("_ndays")), 5);
    EXPECT_EQ(row.integer(QStringLiteral("_lastTime")), Now.toSecsSinceEpoch());
    EXPECT_EQ(row.integer(QStringLiteral("_idEvent")), -1);
    EXPECT_EQ(row.text(QStringLiteral("_created")), QStringLiteral("20090305102030"));
}

TEST_F(DbRemindersTest, CurrentTableIsLeftAlone)
{
    ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), folder.path(QStringLiteral("r.kzd"))));
    ASSERT_TRUE(DbBase::Open(folder.path(QStringLiteral("r.kzd"))));
    DbReminders reminders;
    ASSERT_TRUE(reminders.CreateTable());
    ASSERT_TRUE(DbBase::Execute(QStringLiteral(
        "INSERT INTO Reminders (_lastTime, _idEvent, _created) VALUES (7, 3, 'c')")));
    const QString before = DbTestFolder::Dump(DbBase::Connection());
    reminders.Upgrade();
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), before);
    EXPECT_FALSE(reminders.AddStampColumns());
}

TEST_F(DbRemindersTest, NothingRunsWhileTheConnectionIsClosed)
{
    openWith(FirstReminders);
    DbReminders reminders;
    DbBase::Close();
    reminders.Upgrade();
    EXPECT_FALSE(reminders.AddStampColumns());
    EXPECT_FALSE(
        DbTestFolder::DumpFile(folder.path(QStringLiteral("r.kzd"))).contains("_lastTime"));
}

} // namespace

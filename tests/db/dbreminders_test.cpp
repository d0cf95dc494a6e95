/*
 * Tests the reminders table in two stages: upgrading older table layouts, and the store's reading
 * and writing on a current table. DbRemindersTest builds a file from SQL text for one of two older
 * layouts and checks that Upgrade adds exactly the missing columns, with fixed starting values,
 * and only once. ReminderStoreTest copies the template, creates a current table and points the
 * program folder at the test's own folder. It then checks that Save, LoadAll, the single-column
 * setters and the delete calls round-trip every field, keep their stored forms and fail without
 * changing anything. A FixedClock pinned to Now makes every time-of-storing and stamp value exact.
 */
#include <gtest/gtest.h>

#include "app/datafolder.h"
#include "db/dbreminders.h"
#include "db/dbsetreminder.h"
#include "db/sqltransaction.h"
#include "dbtestfolder.h"
#include "fixedclock.h"

// Readable failures: every field by name.
static void PrintTo(const ReminderRecord &r, std::ostream *os)
{
    *os << "{id " << r.id << ", enabled " << r.enabled << ", recur " << r.recur << ", date "
        << int(r.month) << '/' << int(r.day) << '/' << r.year << ", weekdays " << int(r.weekdays)
        << ", time " << int(r.hour) << ':' << int(r.minute) << ", priority " << int(r.priority)
        << ", text \"" << r.text.toStdString() << "\", sound \"" << r.soundFile.toStdString()
        << "\", flags " << r.flags << ", program \"" << r.program.toStdString() << "\", end \""
        << r.dateEnd.toStdString() << "\", lastTime " << r.lastTime << ", nDays " << r.nDays
        << ", eventId " << r.eventId << ", editState " << r.editState << "}";
}

namespace {

// The clock's fixed instant; its seconds since the epoch, 1236248430, is also the value Reminder
// gives lastTime.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

// The oldest layout: no program, end date, day count, alert time, event or stamp columns. Its
// second row is a weekly reminder, whose _date holds the mask 42 instead of a date.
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

// Starts with no connection; each test calls openWith with the layout it needs.
class DbRemindersTest : public ::testing::Test
{
protected:
    void openWith(const char *sql)
    {
        const QString file = folder.path(QStringLiteral("r.kzd"));
        // Builds the file by running the SQL text, so the table has exactly the given layout and
        // rows.
        ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(sql)));
        ASSERT_TRUE(DbBase::Open(file));
    }

    FixedClock clock{Now};
    DbTestFolder folder;
};

TEST_F(DbRemindersTest, OldTableGainsEveryLaterColumnWithItsStartingValue)
{
    openWith(FirstReminders);
    // Upgrade is run on a temporary object; it works through the shared DbBase connection rather
    // than any state the object keeps.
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
    // Both old rows must still be there after the table is altered.
    EXPECT_EQ(count, 2);
    // The stored forms of the older columns are unchanged.
    SqlStatement weekly = DbBase::Connection().query(
        QStringLiteral("SELECT _date, typeof(_date) AS t FROM Reminders WHERE _recur = 2"));
    ASSERT_TRUE(weekly.next());
    // '42' keeps its text type; the upgrade does not rewrite existing columns.
    EXPECT_EQ(weekly.text(QStringLiteral("_date")), QStringLiteral("42"));
    EXPECT_EQ(weekly.text(QStringLiteral("t")), QStringLiteral("text"));
}

TEST_F(DbRemindersTest, LaterLoadsChangeNothing)
{
    openWith(FirstReminders);
    DbReminders reminders;
    reminders.Upgrade();
    const QString once = DbTestFolder::Dump(DbBase::Connection());
    // A day later, a second Upgrade would give different _lastTime and stamp values if it rewrote
    // them; the identical dump shows it adds nothing once the columns exist.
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
    // Columns the middle layout already had keep their values; only _lastTime, _idEvent and the
    // stamps are added.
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
    // CreateTable makes the current layout, so Upgrade has nothing to add.
    ASSERT_TRUE(reminders.CreateTable());
    ASSERT_TRUE(DbBase::Execute(QStringLiteral(
        "INSERT INTO Reminders (_lastTime, _idEvent, _created) VALUES (7, 3, 'c')")));
    const QString before = DbTestFolder::Dump(DbBase::Connection());
    reminders.Upgrade();
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), before);
    // false here means the stamp columns were already present and nothing was added.
    EXPECT_FALSE(reminders.AddStampColumns());
}

TEST_F(DbRemindersTest, NothingRunsWhileTheConnectionIsClosed)
{
    openWith(FirstReminders);
    DbReminders reminders;
    // The file is closed before any upgrade, so the check below reads it from disk to confirm that
    // no column was written.
    DbBase::Close();
    reminders.Upgrade();
    EXPECT_FALSE(reminders.AddStampColumns());
    EXPECT_FALSE(
        DbTestFolder::DumpFile(folder.path(QStringLiteral("r.kzd"))).contains("_lastTime"));
}

// The store on a current table, with the program folder in the test's own folder.
class ReminderStoreTest : public ::testing::Test
{
protected:
    // The template copy gets the current layout from CreateTable, and sound and program paths are
    // then resolved against the redirected program folder.
    void SetUp() override
    {
        file = folder.path(QStringLiteral("r.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbReminders>();
        ASSERT_TRUE(store->CreateTable());
        programFolder = folder.path(QStringLiteral("program"));
        DataFolder::setProgramFolderForTests(programFolder);
    }
    // Clears the redirection so later tests see the normal program folder again.
    void TearDown() override { DataFolder::setProgramFolderForTests({}); }

    // A process ending and a new one opening the same file.
    ReminderMap reloadAfterRestart()
    {
        // The store goes before the connection closes, and a new store is built only after
        // reopening, as a fresh process would do.
        store.reset();
        DbBase::Close();
        EXPECT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbReminders>();
        ReminderMap map;
        store->LoadAll(map);
        return map;
    }

    // One column of one row, straight from the table, with the type the engine holds it in.
    QString stored(int id, const QString &column)
    {
        // The column is spliced into the SQL text rather than bound, so an expression such as
        // several columns joined with || can be passed too.
        SqlStatement row = DbBase::Connection().query(
            QStringLiteral("SELECT %1 AS v, typeof(%1) AS t FROM Reminders WHERE _id = ?")
                .arg(column),
            {id});
        if (!row.next())
            return QStringLiteral("<no row>");
        // Gives type and value as "type:value", for example "integer:1", so a test catches a
        // number stored as text or the other way round.
        return row.text(QStringLiteral("t")) + QLatin1Char(':') + row.text(QStringLiteral("v"));
    }

    int count()
    {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT count(*) AS n FROM Reminders"));
        // -1 stands for a query that gave no row, so a failed query cannot pass for an empty
        // table.
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    // Makes every write whose _text is 'fail' abort, as a full disk or a lock would.
    void failWritesOfText(const QString &text)
    {
        // Three triggers cover insert, update and delete; each matches on the given text (the new
        // text for insert and update, the old one for delete) and aborts that statement.
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("CREATE TRIGGER failInsert BEFORE INSERT ON Reminders WHEN "
                           "NEW._text = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(text)));
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("CREATE TRIGGER failUpdate BEFORE UPDATE ON Reminders WHEN "
                           "NEW._text = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(text)));
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("CREATE TRIGGER failDelete BEFORE DELETE ON Reminders WHEN "
                           "OLD._text = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(text)));
    }

    // id -1 makes Save insert a new row; the nonzero lastTime is replaced on insert, as
    // NewRemindersAndThoseWithoutAlertTimeGetTheTimeOfStoring shows.
    ReminderRecord make(const QString &text)
    {
        ReminderRecord r;
        r.id = -1;
        r.enabled = 1;
        r.text = text;
        r.lastTime = 1000;
        return r;
    }

    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    QString programFolder;
    std::unique_ptr<DbReminders> store; // made once the connection is open
};

// Builds an enabled new reminder with the given schedule and lastTime set to Now's seconds; the
// other fields keep ReminderRecord's defaults.
ReminderRecord Reminder(int recur, int month, int day, int year, int weekdays, int hour, int minute)
{
    ReminderRecord r;
    r.id = -1;
    r.enabled = 1;
    r.recur = recur;
    r.month = quint8(month);
    r.day = quint8(day);
    r.year = quint16(year);
    r.weekdays = quint8(weekdays);
    r.hour = quint8(hour);
    r.minute = quint8(minute);
    r.lastTime = 1236248430;
    return r;
}

TEST_F(ReminderStoreTest, EveryFieldSurvivesARestart)
{
    // Four reminders, each exercising fields the others leave at their defaults: a one-time one
    // with sound and program, a disabled weekly one with end date, high flags and a large alert
    // time, an every-N one at the far end of the date range, and one linked to an event with a
    // negative day count.
    std::vector<ReminderRecord> records;
    {
        ReminderRecord once = Reminder(0, 3, 7, 2009, 0, 9, 5);
        once.text = QStringLiteral("Valentine's Day: 'quoted', '' and \"\" -- not SQL");
        once.priority = 2;
        once.flags = 1;
        once.soundFile = programFolder + QStringLiteral("/Sounds/chimes.wav");
        once.program = QStringLiteral("/usr/bin/xmessage -center 'hi'");
        records.push_back(once);
    }
    {
        ReminderRecord weekly = Reminder(2, 0, 0, 0, 42, 23, 59);
        weekly.enabled = 0;
        weekly.text = QStringLiteral("Grüße aus Köln — 日本語 ✓ 🎂\nline two");
        weekly.dateEnd = QStringLiteral("20091231");
        // The largest positive 32-bit value, so flags must not lose bits or turn negative when
        // stored.
        weekly.flags = 0x7fffffff;
        // Past 2038 and past 32 bits.
        weekly.lastTime = Q_INT64_C(4102444800) + 12345;
        records.push_back(weekly);
    }
    {
        ReminderRecord everyN = Reminder(5, 12, 31, 9999, 0, 0, 0);
        everyN.nDays = 3;
        everyN.text = QString(2000, QLatin1Char('x')) + QStringLiteral("'end");
        everyN.lastTime = Q_INT64_C(253402300799); // 9999-12-31 23:59:59 UTC
        records.push_back(everyN);
    }
    {
        // Recur 100 with eventId 17 and nDays -2 checks that these values come back as given,
        // including a negative nDays.
        ReminderRecord linked = Reminder(100, 0, 0, 0, 0, 8, 30);
        linked.eventId = 17;
        linked.nDays = -2;
        linked.text = QStringLiteral("two days after");
        records.push_back(linked);
    }
    for (ReminderRecord &r : records) {
        // A new reminder gets the time of storing; the alert time given is kept from then on.
        const qint64 lastTime = r.lastTime;
        // The insert replaces lastTime with the time of storing and assigns the id; restoring
        // lastTime and saving again stores the intended value as an update.
        ASSERT_TRUE(store->Save(r));
        EXPECT_NE(r.id, -1);
        r.lastTime = lastTime;
        ASSERT_TRUE(store->Save(r));
    }
    const ReminderMap map = reloadAfterRestart();
    ASSERT_EQ(map.size(), records.size());
    for (const ReminderRecord &r : records) {
        ASSERT_TRUE(map.count(r.id)) << r.id;
        // Compares whole records with ==, so any field that changed fails; PrintTo lists every
        // field in the failure message.
        EXPECT_EQ(map.at(r.id), r) << r.text.left(20).toStdString();
    }
}

TEST_F(ReminderStoreTest, FieldsAreStoredInTheirDesignedForms)
{
    ReminderRecord once = Reminder(0, 3, 7, 2009, 0, 9, 5);
    once.text = QStringLiteral("it's");
    once.soundFile = programFolder + QStringLiteral("/Sounds/chimes.wav");
    once.program = QStringLiteral("/opt/other/run.sh");
    ASSERT_TRUE(store->Save(once));
    // The second Save is an update, so this lastTime, above 32 bits, is kept and stored as an
    // integer.
    once.lastTime = Q_INT64_C(4102444800);
    ASSERT_TRUE(store->Save(once));
    ReminderRecord weekly = Reminder(2, 3, 7, 2009, 42, 18, 0);
    ASSERT_TRUE(store->Save(weekly));

    // Month 3, day 7, year 2009 become the eight digits 03072009, and 9:05 becomes 0905.
    EXPECT_EQ(stored(once.id, QStringLiteral("_date")), QStringLiteral("text:03072009"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_time")), QStringLiteral("text:0905"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_text")), QStringLiteral("text:it~`~s"));
    // The sound path lies inside the program folder, so only the part below it is stored; the
    // program path lies outside and stays whole.
    EXPECT_EQ(stored(once.id, QStringLiteral("_soundfile")),
              QStringLiteral("text:Sounds/chimes.wav"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_exe")), QStringLiteral("text:/opt/other/run.sh"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_lastTime")), QStringLiteral("integer:4102444800"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_enabled")), QStringLiteral("integer:1"));
    EXPECT_EQ(stored(once.id, QStringLiteral("_idEvent")), QStringLiteral("integer:-1"));
    // An empty end date is stored as empty text, not NULL.
    EXPECT_EQ(stored(once.id, QStringLiteral("_dateEnd")), QStringLiteral("text:"));
    // The weekly mask stands in for the date.
    EXPECT_EQ(stored(weekly.id, QStringLiteral("_date")), QStringLiteral("text:42"));
    EXPECT_EQ(stored(weekly.id, QStringLiteral("_time")), QStringLiteral("text:1800"));
}

TEST_F(ReminderStoreTest, PathsInsideTheProgramFolderAreStoredRelative)
{
    struct Case
    {
        QString path;
        QString stored;
    };
    const Case cases[] = {
        {programFolder + QStringLiteral("/Sounds/chimes.wav"), QStringLiteral("Sounds/chimes.wav")},
        {QStringLiteral("/home/u/alarm.mp3"), QStringLiteral("/home/u/alarm.mp3")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        ReminderRecord r = make(QStringLiteral("p"));
        r.soundFile = c.path;
        r.program = c.path;
        ASSERT_TRUE(store->Save(r));
        EXPECT_EQ(stored(r.id, QStringLiteral("_soundfile")), QStringLiteral("text:") + c.stored);
        EXPECT_EQ(stored(r.id, QStringLiteral("_exe")), QStringLiteral("text:") + c.stored);
        ReminderMap map;
        store->LoadAll(map);
        // Each case reloads everything to check that the relative form turns back into the full
        // path.
        EXPECT_EQ(map.at(r.id).soundFile, c.path);
        EXPECT_EQ(map.at(r.id).program, c.path);
    }
    // A relative name written on Windows reads as a path below the program folder.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("UPDATE Reminders SET _soundfile = 'Sounds\\siren.wav' WHERE _id = 1")));
    ReminderMap map;
    store->LoadAll(map);
    // The backslash is read as a separator, so the path comes back with a forward slash under the
    // program folder.
    EXPECT_EQ(map.at(1).soundFile, programFolder + QStringLiteral("/Sounds/siren.wav"));
}

TEST_F(ReminderStoreTest, UnreadableDateAndTimeLeaveTheirFieldsAlone)
{
    struct Case
    {
        int recur;
        const char *date;
        const char *time;
        int month, day, year, weekdays, hour, minute;
    };
    // Each case inserts a raw row, bypassing Save, and lists the month, day, year, weekdays, hour
    // and minute expected after loading.
    const Case cases[] = {
        {0, "03072009", "0905", 3, 7, 2009, 0, 9, 5},
        {0, "0307200", "0905", 0, 0, 0, 0, 9, 5},    // seven characters
        {4, "030720091", "905", 0, 0, 0, 0, 0, 0},   // nine and three
        {1, "00000000", "", 0, 0, 0, 0, 0, 0},       // daily
        {3, "00150000", "1000", 0, 15, 0, 0, 10, 0}, // monthly
        {2, "42", "1800", 0, 0, 0, 42, 18, 0},       // weekly: the whole text is the mask
        {2, "", "1800", 0, 0, 0, 0, 18, 0},
    };
    for (const Case &c : cases) {
        // Clearing the table first makes the one loaded record the row this case inserted.
        ASSERT_TRUE(DbBase::Execute(QStringLiteral("DELETE FROM Reminders")));
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("INSERT INTO Reminders (_recur, _date, _time, _idEvent, _lastTime) "
                           "VALUES (?, ?, ?, -1, 5)"),
            {c.recur, QString::fromLatin1(c.date), QString::fromLatin1(c.time)}));
        ReminderMap map;
        store->LoadAll(map);
        ASSERT_EQ(map.size(), 1u) << c.date;
        const ReminderRecord &r = map.begin()->second;
        EXPECT_EQ(r.month, c.month) << c.date;
        EXPECT_EQ(r.day, c.day) << c.date;
        EXPECT_EQ(r.year, c.year) << c.date;
        EXPECT_EQ(r.weekdays, c.weekdays) << c.date;
        EXPECT_EQ(r.hour, c.hour) << c.time;
        EXPECT_EQ(r.minute, c.minute) << c.time;
    }
}

TEST_F(ReminderStoreTest, DateAndTimeTexts)
{
    struct Case
    {
        ReminderRecord record;
        const char *date;
        const char *time;
    };
    // Weekly gives the mask as plain decimal text without padding, so a zero mask is "0". The
    // other kinds give MMDDYYYY with zeros where a field is unused, and the time is always four
    // digits.
    const Case cases[] = {
        {Reminder(0, 3, 7, 2009, 0, 9, 5), "03072009", "0905"},
        {Reminder(2, 3, 7, 2009, 127, 0, 0), "127", "0000"},
        {Reminder(2, 0, 0, 0, 0, 0, 0), "0", "0000"},
        {Reminder(3, 0, 15, 0, 0, 10, 0), "00150000", "1000"},
        {Reminder(4, 12, 25, 0, 5, 23, 59), "12250000", "2359"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DbSetReminder::DateText(c.record), QLatin1String(c.date));
        EXPECT_EQ(DbSetReminder::TimeText(c.record), QLatin1String(c.time));
    }
}

TEST_F(ReminderStoreTest, NewRemindersAndThoseWithoutAlertTimeGetTheTimeOfStoring)
{
    const qint64 now = Now.toSecsSinceEpoch();
    ReminderRecord fresh = make(QStringLiteral("a"));
    // The insert overwrites 77 with Now's seconds.
    fresh.lastTime = 77; // a new reminder never keeps a given time
    ASSERT_TRUE(store->Save(fresh));
    EXPECT_EQ(fresh.lastTime, now);

    clock.advanceSecs(60);
    // On an update, 0 means no alert time, so Save puts in the time of storing, now plus the 60
    // seconds the clock has moved.
    fresh.lastTime = 0;
    ASSERT_TRUE(store->Save(fresh));
    EXPECT_EQ(fresh.lastTime, now + 60);

    clock.advanceSecs(60);
    // A nonzero lastTime on an update is kept as given, and the reload shows it was written to the
    // file.
    fresh.lastTime = 123;
    ASSERT_TRUE(store->Save(fresh));
    EXPECT_EQ(fresh.lastTime, 123);
    EXPECT_EQ(reloadAfterRestart().at(fresh.id).lastTime, 123);
}

TEST_F(ReminderStoreTest, StampsMarkCreationAndChange)
{
    ReminderRecord r = make(QStringLiteral("a"));
    ASSERT_TRUE(store->Save(r));
    EXPECT_EQ(stored(r.id, QStringLiteral("_created")), QStringLiteral("text:20090305102030"));
    EXPECT_EQ(stored(r.id, QStringLiteral("_modified")), QStringLiteral("text:20090305102030"));
    // One hour on, 10:20:30 becomes 11:20:30 in the modified stamp, while created stays put.
    clock.advanceSecs(3600);
    r.text = QStringLiteral("b");
    ASSERT_TRUE(store->Save(r));
    EXPECT_EQ(stored(r.id, QStringLiteral("_created")), QStringLiteral("text:20090305102030"));
    EXPECT_EQ(stored(r.id, QStringLiteral("_modified")), QStringLiteral("text:20090305112030"));
    // One row shows the second Save updated the row instead of adding a new one.
    EXPECT_EQ(count(), 1);
}

TEST_F(ReminderStoreTest, SingleColumnChangesTouchOnlyTheirColumn)
{
    ReminderRecord a = make(QStringLiteral("a"));
    ReminderRecord b = make(QStringLiteral("b"));
    ASSERT_TRUE(store->Save(a));
    ASSERT_TRUE(store->Save(b));
    // Joins b's three columns into one text, so a change to any of them shows up in the later
    // comparison.
    const QString untouched = stored(b.id, QStringLiteral("_enabled || _flags || _lastTime"));
    clock.advanceSecs(3600);

    EXPECT_TRUE(store->SetEnabled(a.id, 0));
    EXPECT_TRUE(store->SetFlags(a.id, 1));
    EXPECT_TRUE(store->SetLastTime(a.id, Q_INT64_C(5000000000)));
    ReminderMap map;
    store->LoadAll(map);
    ReminderRecord expected = a;
    expected.enabled = 0;
    expected.flags = 1;
    expected.lastTime = Q_INT64_C(5000000000);
    EXPECT_EQ(map.at(a.id), expected);
    // Unlike Save, the single-column setters leave _modified at the insert time, even though the
    // clock has moved an hour.
    EXPECT_EQ(stored(a.id, QStringLiteral("_modified")), QStringLiteral("text:20090305102030"));
    EXPECT_EQ(stored(b.id, QStringLiteral("_enabled || _flags || _lastTime")), untouched);

    // No row to change is a failure, not a quiet success.
    for (int id : {-1, 999}) {
        EXPECT_FALSE(store->SetEnabled(id, 1)) << id;
        EXPECT_FALSE(store->SetFlags(id, 1)) << id;
        EXPECT_FALSE(store->SetLastTime(id, 1)) << id;
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(ReminderStoreTest, UpdatingAVanishedRowFailsAndAddsNothing)
{
    ReminderRecord r = make(QStringLiteral("a"));
    // An id with no row makes Save attempt an update of row 42.
    r.id = 42;
    const ReminderRecord before = r;
    EXPECT_FALSE(store->Save(r));
    // The record, including its id and lastTime, is not touched by the failed update.
    EXPECT_EQ(r, before);
    EXPECT_EQ(count(), 0);
}

TEST_F(ReminderStoreTest, DeletesByIdAndByEvent)
{
    // Event ids of the six reminders; -1 is a general reminder.
    const int events[] = {-1, 5, 5, 6, 7, -1};
    std::vector<int> ids;
    for (int eventId : events) {
        ReminderRecord r = make(QString::number(eventId));
        r.eventId = eventId;
        ASSERT_TRUE(store->Save(r));
        ids.push_back(r.id);
    }
    auto remaining = [&] {
        ReminderMap map;
        store->LoadAll(map);
        std::vector<int> left;
        for (const auto &[id, r] : map)
            left.push_back(id);
        return left;
    };

    // Empty sets succeed and remove nothing.
    EXPECT_TRUE(store->DeleteIds({}));
    EXPECT_TRUE(store->DeleteForEvents({}));
    EXPECT_EQ(remaining().size(), 6u);

    // Removes the three reminders of events 5 and 7; event 99 has none, and that does not make the
    // call fail.
    EXPECT_TRUE(store->DeleteForEvents({5, 7, 99}));
    EXPECT_EQ(remaining(), (std::vector<int>{ids[0], ids[3], ids[5]}));

    // The unknown id 12345 is ignored and the call still reports success.
    EXPECT_TRUE(store->DeleteIds({ids[0], ids[1], 12345}));
    EXPECT_EQ(remaining(), (std::vector<int>{ids[3], ids[5]}));

    EXPECT_TRUE(store->Delete(ids[3]));
    // Deleting a single id reports false when no row went away.
    EXPECT_FALSE(store->Delete(ids[3])); // gone already
    EXPECT_FALSE(store->Delete(-1));
    EXPECT_EQ(remaining(), (std::vector<int>{ids[5]}));
}

// Large sets, to show they are deleted at once and completely.
TEST_F(ReminderStoreTest, ManyIdsAreDeletedAtOnce)
{
    std::set<int> ids;
    {
        // One transaction around the 1500 inserts; commit must succeed before the deletes run.
        SqlTransaction batch(DbBase::Connection());
        for (int i = 0; i < 1500; ++i) {
            ReminderRecord r = make(QStringLiteral("n"));
            r.eventId = i;
            ASSERT_TRUE(store->Save(r));
            // Ids whose loop index is not a multiple of 3: 1000 of the 1500, leaving 500 rows.
            if (i % 3 != 0)
                ids.insert(r.id);
        }
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_TRUE(store->DeleteIds(ids));
    EXPECT_EQ(count(), 500);
    std::set<int> events;
    // The 500 multiples of 3 are exactly the events of the rows that remain, so every row goes.
    for (int i = 0; i < 1500; i += 3)
        events.insert(i);
    EXPECT_TRUE(store->DeleteForEvents(events));
    EXPECT_EQ(count(), 0);
}

TEST_F(ReminderStoreTest, LoadForEventGivesThatEventsRemindersInIdOrder)
{
    const int events[] = {3, -1, 3, 4, 3};
    std::vector<int> ids;
    for (int eventId : events) {
        ReminderRecord r = make(QStringLiteral("e"));
        r.eventId = eventId;
        ASSERT_TRUE(store->Save(r));
        ids.push_back(r.id);
    }
    QList<ReminderRecord> list;
    // Returns only event 3's reminders, in ascending id order, though event -1 and 4 rows lie
    // between them.
    store->LoadForEvent(3, list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, ids[0]);
    EXPECT_EQ(list[1].id, ids[2]);
    EXPECT_EQ(list[2].id, ids[4]);
    list.clear();
    // -1 is a valid key here and selects the one general reminder.
    store->LoadForEvent(-1, list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, ids[1]);
}

TEST_F(ReminderStoreTest, AFailedWriteLeavesTableAndRecordAsTheyWere)
{
    ReminderRecord kept = make(QStringLiteral("kept"));
    ReminderRecord failing = make(QStringLiteral("fail"));
    ASSERT_TRUE(store->Save(kept));
    failWritesOfText(QStringLiteral("fail"));
    // Snapshot taken after the triggers exist, so the checks below compare against a table that
    // already has them.
    const QString before = DbTestFolder::Dump(DbBase::Connection());

    const ReminderRecord unsaved = failing;
    EXPECT_FALSE(store->Save(failing)); // insert
    // A failed insert leaves the record exactly as it was: id still -1 and lastTime not stamped.
    EXPECT_EQ(failing, unsaved);
    ReminderRecord changed = kept;
    changed.text = QStringLiteral("fail");
    EXPECT_FALSE(store->Save(changed)); // update
    // A failed update keeps the caller's new text in the record while the table keeps the old one.
    EXPECT_EQ(changed.text, QStringLiteral("fail"));
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), before);
    // Depth 0 shows that no failed write left a transaction open.
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);

    // One row that cannot be deleted keeps every other row of the set.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TRIGGER failInsert")));
    ReminderRecord other = make(QStringLiteral("other"));
    ASSERT_TRUE(store->Save(other));
    ASSERT_TRUE(store->Save(failing));
    const QString withAll = DbTestFolder::Dump(DbBase::Connection());
    // The whole set is one unit: because the 'fail' row cannot go, kept and other stay as well.
    EXPECT_FALSE(store->DeleteIds({kept.id, other.id, failing.id}));
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), withAll);
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);
}

TEST_F(ReminderStoreTest, NoTableOrNoConnectionFailsWithoutLeavingATransactionOpen)
{
    ReminderRecord r = make(QStringLiteral("a"));
    ASSERT_TRUE(store->Save(r));
    // Renaming leaves the connection open but takes away the table every call uses.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("ALTER TABLE Reminders RENAME TO Old")));
    ReminderRecord fresh = make(QStringLiteral("b"));
    EXPECT_FALSE(store->Save(fresh));
    // The failed insert assigns no id.
    EXPECT_EQ(fresh.id, -1);
    EXPECT_FALSE(store->Save(r));
    EXPECT_FALSE(store->SetEnabled(r.id, 0));
    EXPECT_FALSE(store->DeleteIds({r.id}));
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);
    ReminderMap map;
    store->LoadAll(map);
    // A failed read leaves the map empty instead of reporting an error.
    EXPECT_TRUE(map.empty());

    DbBase::Close();
    EXPECT_FALSE(store->Save(fresh));
    EXPECT_FALSE(store->Delete(r.id));
    EXPECT_FALSE(store->SetLastTime(r.id, 1));
    EXPECT_FALSE(store->DeleteForEvents({1}));
    // With the connection closed, even an empty set fails, though it succeeds while open.
    EXPECT_FALSE(store->DeleteIds({}));
    store->LoadAll(map);
    EXPECT_TRUE(map.empty());
}

TEST_F(ReminderStoreTest, AnOldTableIsUpgradedBeforeItIsRead)
{
    // The store built in SetUp is dropped and its file closed, so only the old file is open.
    store.reset();
    DbBase::Close();
    DbTestFolder old;
    const QString oldFile = old.path(QStringLiteral("old.kzd"));
    ASSERT_TRUE(DbTestFolder::BuildFromSql(oldFile, QLatin1String(FirstReminders)));
    ASSERT_TRUE(DbBase::Open(oldFile));
    DbReminders reminders;
    ReminderMap map;
    // LoadAll runs the upgrade before reading, so the record gets the added columns' starting
    // values: event -1 and Now's seconds as lastTime.
    reminders.LoadAll(map);
    ASSERT_EQ(map.size(), 2u);
    const ReminderRecord &once = map.at(1);
    EXPECT_EQ(once.month, 3);
    EXPECT_EQ(once.day, 7);
    EXPECT_EQ(once.year, 2009);
    EXPECT_EQ(once.eventId, -1);
    EXPECT_EQ(once.lastTime, Now.toSecsSinceEpoch());
    // The weekly row's '42' text is read as its mask.
    EXPECT_EQ(map.at(2).weekdays, 42);
    // The old relative sound name resolves under the program folder set in SetUp.
    EXPECT_EQ(map.at(2).soundFile, programFolder + QStringLiteral("/Sounds/siren.wav"));
}

} // namespace

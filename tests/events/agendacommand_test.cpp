/*
 * Tests AgendaCommand, the command-line agenda that checks its FROM and TO arguments, loads the
 * calendar through CalendarReader and prints the days as text or JSON. Each test runs inside a
 * temporary portable installation with a fixed clock. Run loads the calendar the way a windowless
 * start-up would, then calls the command with in-memory buffers standing in for stdout and stderr.
 * The tests cover usage errors, a first start with no database, reading an existing database
 * without changing it, and a damaged database.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "../db/dbtestfolder.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/todolist.h"
#include "events/agendacommand.h"
#include "events/calendarreader.h"
#include "events/eventlist.h"
#include "events/eventseeder.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "scriptedprompt.h"

namespace {

// A portable installation of its own: the calendar lives in program/Settings. The command runs
// on the program's lists as the start-up of a command loads them.
class AgendaCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder overrides are set before the reset, and the settings object is created last,
        // because its file lives under the overridden program folder.
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(DbTestFolder::WriteFile(m_root.filePath("program/local.dat"), {}));
        DataFolder::setProgramFolderForTests(m_root.filePath(QStringLiteral("program")));
        DataFolder::setPerUserRootForTests(m_root.filePath(QStringLiteral("user")));
        DataFolder::resetForTests();
        // The settings are made read-only right after they are created, so nothing a test does
        // through them reaches the disk.
        AppSettings::setInstanceForTests(std::make_unique<AppSettings>(settingsFile()));
        // As the program's start-up sets them for a command without a window.
        AppSettings::instance().SetReadOnly();
    }
    void TearDown() override
    {
        // The singleton lists, the settings and the database connection are all torn down and the
        // folder overrides cleared, so the next test loads from scratch.
        EventList::Destroy();
        ReminderSchedule::Destroy();
        TodoList::Destroy();
        AppSettings::setInstanceForTests(nullptr);
        DbBase::Close();
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    QString settingsFolder() const { return m_root.filePath(QStringLiteral("program/Settings")); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/settings.ini"); }
    QString database() const { return settingsFolder() + QStringLiteral("/datacomp.kzd"); }

    // A database as a first start makes it, with a note and a one-time reminder whose time has
    // passed (the schedule would delete it), named in the settings.
    void MakeDatabase()
    {
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        // Seeds the starting events, then creates the database from the test template with a
        // prompt object present. A database created this way holds the same events a first start
        // would.
        EventSeeder::Install();
        Project project;
        project.SetTemplatePath(DbTestFolder::TemplatePath());
        ScriptedPrompt prompt;
        ASSERT_EQ(project.Open(database(), true), Project::OpenResult::Opened);
        ASSERT_TRUE(DbNotes().SetNote(QDate(2009, 11, 26), QStringLiteral("Turkey for 8")));
        // The reminder is dated 1 January 2020, which is before the fixed clock of 12 December
        // 2026, so it is already past when the command runs.
        ReminderRecord past;
        past.id = -1;
        past.enabled = 1;
        past.year = 2020;
        past.month = 1;
        past.day = 1;
        past.text = QStringLiteral("long gone");
        ASSERT_TRUE(DbReminders().Save(past));
        // The database is closed before the settings name it, so the command opens it fresh
        // through the configured path.
        DbBase::Close();
        AppSettings::instance().SetString(QStringLiteral("General"), QStringLiteral("Database"),
                                          QStringLiteral("datacomp.kzd"));
    }

    static bool Load(QString &error)
    {
        // Passing true asks DataFolder for the database path. The database must already be named
        // in the settings, as MakeDatabase does.
        return CalendarReader::Load(DataFolder::DatabasePath(true), error);
    }

    int Run(const QStringList &arguments, bool json = false)
    {
        QString error;
        // A failed load is recorded as a test failure, but the command still runs, so its own
        // reaction to the failure can be checked.
        EXPECT_TRUE(Load(error)) << error.toStdString();
        // Both buffers are emptied and reopened on every call, so Out and Err only ever hold the
        // latest run.
        m_out.setData({});
        m_err.setData({});
        m_out.open(QIODevice::WriteOnly);
        m_err.open(QIODevice::WriteOnly);
        const int code = AgendaCommand::Run(arguments, json, m_out, m_err);
        m_out.close();
        m_err.close();
        return code;
    }
    QString Out() const { return QString::fromUtf8(m_out.data()); }
    QString Err() const { return QString::fromUtf8(m_err.data()); }

    QTemporaryDir m_root;
    // The clock is set to 2026 while the agenda ranges lie in 2009, so "today" never falls inside
    // a range.
    FixedClock m_clock{FixedClock::local(2026, 12, 12, 10, 0)};
    QBuffer m_out;
    QBuffer m_err;
};

} // namespace

TEST_F(AgendaCommandTest, AWrongCommandLineSaysWhatIsWrongAndPrintsNothing)
{
    struct Case
    {
        QStringList arguments;
        const char *message;
    };
    // 2009 is not a leap year and November has 30 days, so both dates are rejected. A single-digit
    // day, a dotted date and a trailing character fail the strict YYYY-MM-DD form. Some messages
    // are checked without their prefix, because only containment is tested.
    const QList<Case> cases = {
        {{}, "tovalo: --agenda needs the first day\n"},
        {{"2009-02-29"}, "tovalo: not a day: \"2009-02-29\" (days are written YYYY-MM-DD)\n"},
        {{"2009-11-01", "2009-11-31"}, "not a day: \"2009-11-31\""},
        {{"2009-11-1"}, "not a day: \"2009-11-1\""},
        {{"01.11.2009"}, "not a day: \"01.11.2009\""},
        {{"2009-11-01x"}, "not a day: \"2009-11-01x\""},
        {{"2009-11-05", "2009-11-01"},
         "tovalo: the last day 2009-11-01 lies before the first day 2009-11-05\n"},
        {{"2009-11-01", "2009-11-02", "2009-11-03"},
         "tovalo: --agenda takes two days at most, not: 2009-11-01 2009-11-02 2009-11-03\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(Run(c.arguments), AgendaCommand::ExitUsage);
        EXPECT_TRUE(Out().isEmpty());
        EXPECT_TRUE(Err().contains(QString::fromUtf8(c.message))) << Err().toStdString();
        // Every usage error, whatever its cause, ends with the usage line.
        EXPECT_TRUE(Err().contains(QStringLiteral("usage: tovalo --agenda FROM [TO]")));
    }
}

TEST_F(AgendaCommandTest, BeforeTheFirstStartItShowsTheStartingHolidaysAndMakesNothing)
{
    // With no database the command still prints the seeded holidays for November. The settings
    // folder does not exist afterwards, which shows that no file or folder was created.
    ASSERT_EQ(Run({"2009-11-01", "2009-11-30"}), 0);
    EXPECT_EQ(Out(), QStringLiteral("2009-11-01 Sunday\n  DST ends\n\n"
                                    "2009-11-11 Wednesday\n  Veteran's Day\n\n"
                                    "2009-11-26 Thursday\n  Thanksgiving Day\n"));
    EXPECT_TRUE(Err().isEmpty());
    EXPECT_FALSE(QDir(settingsFolder()).exists());
}

TEST_F(AgendaCommandTest, ReadsTheCalendarWithoutChangingIt)
{
    MakeDatabase();
    const QByteArray before = DbTestFolder::ReadFile(database());
    // true asks for JSON output, and a single day serves as both the first and the last day.
    ASSERT_EQ(Run({"2009-11-26"}, true), 0);
    const QJsonDocument document = QJsonDocument::fromJson(m_out.data());
    ASSERT_TRUE(document.isObject()) << Out().toStdString();
    const QJsonObject day = document.object().value("days").toArray().at(0).toObject();
    EXPECT_EQ(day.value("events").toArray().at(0).toObject().value("name").toString(),
              "Thanksgiving Day");
    EXPECT_EQ(day.value("note").toString(), "Turkey for 8");
    // The past one-time reminder is still in the schedule, so loading for the command removed
    // nothing.
    EXPECT_EQ(ReminderSchedule::instance().All().size(), 1u);
    DbBase::Close();
    EXPECT_EQ(DbTestFolder::ReadFile(database()), before);
    // The database bytes match and the folder holds no other file, so neither a settings file nor
    // any side file was written.
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files), QStringList({"datacomp.kzd"}));
}

TEST_F(AgendaCommandTest, ADamagedDatabaseIsReportedAndLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    // 4096 bytes of 'j' are not a readable database. The load must fail without overwriting the
    // file.
    const QByteArray junk(4096, 'j');
    ASSERT_TRUE(DbTestFolder::WriteFile(database(), junk));
    AppSettings::instance().SetString(QStringLiteral("General"), QStringLiteral("Database"),
                                      QStringLiteral("datacomp.kzd"));
    QString error;
    EXPECT_FALSE(Load(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read the calendar database ") + database()))
        << error.toStdString();
    // A failed load leaves the event list empty instead of partly filled.
    EXPECT_EQ(EventList::instance().Count(), 0);
    EXPECT_EQ(DbTestFolder::ReadFile(database()), junk);
}

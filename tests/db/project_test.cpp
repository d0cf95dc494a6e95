/*
 * Tests how Project opens, creates, upgrades, backs up and resets the database file, each test in
 * a fresh DbTestFolder with the time fixed by FixedClock. The fixture writes a settings file that
 * names the database. It also replaces the Events seeding with a hook that inserts one event and
 * counts its calls, so a test can tell whether Events was seeded again. A ScriptedPrompt supplies
 * the answers to the questions asked during a test and records each question in asked(), so tests
 * check both which questions came and what the answers did. Helpers read the engine's catalogue to
 * compare tables and columns with Schema, and search the application log for the steps Project
 * wrote.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFile>

#include "app/applog.h"
#include "db/dbbase.h"
#include "db/dbevents.h"
#include "db/dbmisc.h"
#include "db/project.h"
#include "db/timestamp.h"
#include "dbtestfolder.h"
#include "fixedclock.h"
#include "scriptedprompt.h"

namespace {

// Fixed time at which every test's clock starts; the upgrade writes it as the fourteen-digit stamp
// that the Notes checks expect.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

// The tables of an early version: no stamps, no Events, Reminders with its first columns only.
const char OldSchema[] = R"(
CREATE TABLE Notes (_date TEXT CONSTRAINT MyFieldConstraint PRIMARY KEY, _text TEXT);
INSERT INTO Notes VALUES ('2009-03-05 00:00:00', 'first');
INSERT INTO Notes VALUES ('2009-03-06 00:00:00', 'second');
CREATE TABLE Reminders (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _enabled INTEGER, _recur INTEGER, _date VARCHAR(8), _time VARCHAR(4), _priority INTEGER,
  _text TEXT, _soundfile VARCHAR(255), _flags INTEGER);
INSERT INTO Reminders (_enabled, _recur, _date, _time, _priority, _text, _soundfile, _flags)
  VALUES (1, 0, '03072009', '0905', 1, 'call', '', 0);
)";

struct Column
{
    const char *name;
    const char *type;
    bool key;
};

// The current schema: names, declared types and keys.
const std::map<QString, std::vector<Column>> Schema = {
    {"Events",
     {{"_id", "INTEGER", true},
      {"_enabled", "INTEGER", false},
      {"_name", "VARCHAR(255)", false},
      {"_category", "VARCHAR(255)", false},
      {"_icon", "VARCHAR(255)", false},
      {"_theme", "VARCHAR(255)", false},
      {"_created", "VARCHAR(14)", false},
      {"_modified", "VARCHAR(14)", false}}},
    {"EventDates",
     {{"_id", "INTEGER", true},
      {"_eventid", "INTEGER", false},
      {"_data", "VARCHAR(255)", false},
      {"_extra", "VARCHAR(255)", false},
      {"_type", "INTEGER", false},
      {"_startDate", "VARCHAR(255)", false},
      {"_endDate", "VARCHAR(255)", false}}},
    {"Misc", {{"_name", "VARCHAR(255)", true}, {"_value", "TEXT", false}}},
    {"Notes",
     {{"_date", "TEXT", true},
      {"_text", "TEXT", false},
      {"_created", "VARCHAR(14)", false},
      {"_modified", "VARCHAR(14)", false}}},
    {"Reminders",
     {{"_id", "INTEGER", true},
      {"_enabled", "INTEGER", false},
      {"_recur", "INTEGER", false},
      {"_date", "VARCHAR(8)", false},
      {"_time", "VARCHAR(4)", false},
      {"_priority", "INTEGER", false},
      {"_text", "TEXT", false},
      {"_soundfile", "VARCHAR(255)", false},
      {"_flags", "INTEGER", false},
      {"_exe", "VARCHAR(255)", false},
      {"_dateEnd", "VARCHAR(8)", false},
      {"_ndays", "INTEGER", false},
      {"_lastTime", "INTEGER", false},
      {"_idEvent", "INTEGER", false},
      {"_created", "VARCHAR(14)", false},
      {"_modified", "VARCHAR(14)", false}}},
    {"Todo",
     {{"_id", "INTEGER", true},
      {"_order", "INTEGER", false},
      {"_completion", "VARCHAR(15)", false},
      {"_desc", "VARCHAR(255)", false},
      {"_notes", "TEXT", false},
      {"_created", "VARCHAR(14)", false},
      {"_modified", "VARCHAR(14)", false}}},
};

// Names of the database's own tables in name order. The sqlite_ prefix is excluded because the
// engine keeps tables of its own, such as sqlite_sequence, which AUTOINCREMENT keys create.
QStringList Tables()
{
    QStringList names;
    SqlStatement rows = DbBase::Connection().query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name"));
    while (rows.next())
        names.append(rows.text(QStringLiteral("name")));
    return names;
}

// Column names of one table in declaration order (cid); a table that does not exist yields an
// empty list rather than an error.
QStringList Columns(const QString &table)
{
    QStringList columns;
    SqlStatement rows = DbBase::Connection().query(
        QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (rows.next())
        columns.append(rows.text(QStringLiteral("name")));
    return columns;
}

// True when some line of the application log ends with the source, a tab and the message, so
// whatever the log puts before that pair does not affect the match. Every line is scanned on each
// call.
bool LogHas(const QString &source, const QString &message)
{
    for (int i = 0; i < AppLog::instance().Count(); ++i) {
        if (AppLog::instance().Line(i).endsWith(source + QLatin1Char('\t') + message))
            return true;
    }
    return false;
}

class ProjectTest : public ::testing::Test
{
protected:
    // Clearing the log first makes LogHas see only this test's lines.
    void SetUp() override
    {
        AppLog::instance().Clear();
        // The hook replaces the Events seeding with one row per call and a count, so a first open
        // gives seeded 1 and an open that has to rebuild Events gives 2.
        DbEvents::SetSeedHook([this] {
            ++seeded;
            DbBase::Execute(
                QStringLiteral("INSERT INTO Events (_name) VALUES ('New Year''s Day')"));
        });
        file = folder.path(QStringLiteral("datacomp.kzd"));
        settings = folder.path(QStringLiteral("settings.ini"));
        // The settings file names the database by its bare file name; the backup tests compare
        // settings.bak against these exact bytes.
        ASSERT_TRUE(DbTestFolder::WriteFile(settings, "[General]\r\nDatabase=datacomp.kzd\r\n"));
    }
    // The hook captures this fixture, so it is removed before the fixture goes.
    void TearDown() override { DbEvents::SetSeedHook({}); }

    // Opens the fixture's file through a fresh Project; create lets Open build a missing file from
    // the template.
    Project::OpenResult open(bool create = true)
    {
        Project project = folder.project();
        return project.Open(file, create);
    }

    // Fixed time for every stamp written in a test; SecondRunChangesNothing moves it on to see
    // whether anything is stamped again.
    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    QString settings;
    // Number of times the seed hook ran.
    int seeded = 0;
};

// A missing file, with create allowed, is copied from the template, given every table and seeded
// once, with no question asked.
TEST_F(ProjectTest, FirstRunCreatesTheDatabaseFromTheTemplate)
{
    ScriptedPrompt prompt;
    EXPECT_EQ(open(), Project::OpenResult::Opened);
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(DbBase::OpenPath(), file);
    EXPECT_EQ(seeded, 1);

    ASSERT_EQ(Tables(),
              QStringList({"EventDates", "Events", "Misc", "Notes", "Reminders", "Todo"}));
    for (const auto &[table, columns] : Schema) {
        SqlStatement info = DbBase::Connection().query(
            QStringLiteral("SELECT * FROM pragma_table_info(?) ORDER BY cid"), {table});
        for (const Column &column : columns) {
            ASSERT_TRUE(info.next()) << table.toStdString() << " lacks " << column.name;
            EXPECT_EQ(info.text(QStringLiteral("name")), QLatin1String(column.name));
            EXPECT_EQ(info.text(QStringLiteral("type")), QLatin1String(column.type))
                << table.toStdString() << "." << column.name;
            EXPECT_EQ(info.integer(QStringLiteral("pk")) != 0, column.key)
                << table.toStdString() << "." << column.name;
        }
        EXPECT_FALSE(info.next()) << table.toStdString() << " has more columns";
        // Besides the columns, the stored CREATE statement must keep the named primary-key
        // constraint that OldSchema's tables also declare.
        SqlStatement sql = DbBase::Connection().query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table});
        ASSERT_TRUE(sql.next());
        EXPECT_TRUE(sql.text(QStringLiteral("sql"))
                        .contains(QStringLiteral("CONSTRAINT MyFieldConstraint PRIMARY KEY")));
    }
    // The counters of the AUTOINCREMENT keys are the engine's.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("INSERT INTO Todo (_order) VALUES (0)")));
    EXPECT_EQ(DbBase::Connection().lastInsertId(), 1);

    // Each step of Project::New is logged, and the CreateTable lines carry the call's result, 1
    // for success.
    for (const char *step :
         {"Before CreateDir", "After CreateDir", "dbNotes.CreateTable(): 1",
          "dbReminders.CreateTable(): 1", "dbTodo.CreateTable(): 1", "dbEvents.CreateTable(): 1"})
        EXPECT_TRUE(LogHas(QStringLiteral("Project::New()"), QLatin1String(step))) << step;
    // The copy line gives the copy's result and an error number: 1 and 0 here, against 0 and
    // ENOENT when the template is missing.
    EXPECT_TRUE(LogHas(
        QStringLiteral("Project::New()"),
        QStringLiteral("CopyFile (1) (0): '%1' ==> '%2'").arg(DbTestFolder::TemplatePath(), file)));
    // The template itself is still empty.
    EXPECT_EQ(DbTestFolder::DumpFile(DbTestFolder::TemplatePath()), QString());
}

// A bare file name is joined to the settings folder, and the folder's missing parents are made.
// New alone leaves out Misc, which the Open tests do find.
TEST_F(ProjectTest, NewPutsABareNameIntoTheSettingsFolderAndCreatesIt)
{
    Project project = folder.project();
    const QString settingsFolder = folder.path(QStringLiteral("deep/er/Settings/"));
    project.SetSettingsFolder(settingsFolder);
    EXPECT_TRUE(project.New(QStringLiteral("data001.kzd")));
    EXPECT_EQ(DbBase::OpenPath(), settingsFolder + QStringLiteral("data001.kzd"));
    EXPECT_EQ(Tables(), QStringList({"EventDates", "Events", "Notes", "Reminders", "Todo"}));
}

// Without create, a missing file makes Open fail and leaves no file behind.
TEST_F(ProjectTest, MissingFileIsNotCreatedUnlessAllowed)
{
    EXPECT_EQ(open(false), Project::OpenResult::Failed);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ProjectTest, MissingTemplateFailsWithoutAFile)
{
    Project project = folder.project();
    project.SetTemplatePath(folder.path(QStringLiteral("nowhere/bldc.kzd")));
    // Preset to true so the test shows that Open clears it: a missing template fails without
    // asking the program to end.
    bool terminate = true;
    EXPECT_FALSE(project.Open(file, true, terminate));
    EXPECT_FALSE(terminate);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(DbBase::IsOpen());
    // The log line carries the copy's failure with the error number ENOENT and both paths.
    EXPECT_TRUE(LogHas(QStringLiteral("Project::New()"),
                       QStringLiteral("CopyFile (0) (%1): '%2' ==> '%3'")
                           .arg(ENOENT)
                           .arg(folder.path(QStringLiteral("nowhere/bldc.kzd")), file)));
}

// Answering No to the backup question upgrades in place. Events, EventDates and Misc are created,
// Events is seeded once and the notes are stamped, with no .bak files written.
TEST_F(ProjectTest, OldDatabaseIsUpgradedWithoutBackupWhenTheUserSaysNo)
{
    ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(OldSchema)));
    ScriptedPrompt prompt({PromptAnswer::No});
    EXPECT_EQ(open(), Project::OpenResult::Opened);

    // Exactly one question is asked, with the fields checked below.
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &question = prompt.asked().first();
    EXPECT_EQ(question.text, Project::BackupQuestion);
    EXPECT_EQ(question.text,
              QStringLiteral("The database is about to be updated and some records may not be "
                             "backwards-compatible with previous versions.  Do you want to create "
                             "a backup of the database and your settings?\n\nRecommended: Yes"));
    EXPECT_EQ(question.caption, QStringLiteral("Tovalo Calendar"));
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_TRUE(question.systemModal);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
    EXPECT_FALSE(QFile::exists(settings + QStringLiteral(".bak")));

    EXPECT_EQ(Tables(),
              QStringList({"EventDates", "Events", "Misc", "Notes", "Reminders", "Todo"}));
    EXPECT_EQ(seeded, 1);
    // Every existing note gets the current stamp in both columns.
    SqlStatement notes = DbBase::Connection().query(QStringLiteral("SELECT * FROM Notes"));
    int rows = 0;
    while (notes.next()) {
        ++rows;
        EXPECT_EQ(notes.text(QStringLiteral("_created")), QStringLiteral("20090305102030"));
        EXPECT_EQ(notes.text(QStringLiteral("_modified")), QStringLiteral("20090305102030"));
    }
    EXPECT_EQ(rows, 2);
    // The Reminders columns are the reminder load's to add, not the bootstrap's.
    EXPECT_EQ(Columns(QStringLiteral("Reminders")).size(), 9);
}

// Answering Yes copies the database and the settings file to .bak names before anything changes,
// then reports both paths in a second prompt answered Ok.
TEST_F(ProjectTest, BackupCopiesDatabaseAndSettingsBeforeTheUpgrade)
{
    ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(OldSchema)));
    const QByteArray settingsBytes = DbTestFolder::ReadFile(settings);
    ScriptedPrompt prompt({PromptAnswer::Yes}, PromptAnswer::Ok);
    EXPECT_EQ(open(), Project::OpenResult::Opened);

    ASSERT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.asked().at(1).text,
              QStringLiteral("Backup Successful.\n\nThe backup files were copied to the following "
                             "locations:\n%1.bak\n%2.bak")
                  .arg(file, settings));
    EXPECT_EQ(prompt.asked().at(1).buttons, PromptButtons::Ok);
    // The settings backup is byte for byte the file as written in SetUp.
    EXPECT_EQ(DbTestFolder::ReadFile(settings + QStringLiteral(".bak")), settingsBytes);
    // The backup holds the notes as they were, before the stamps were added.
    const QString backup = DbTestFolder::DumpFile(file + QStringLiteral(".bak"));
    EXPECT_TRUE(backup.contains(QStringLiteral("Notes: _date=QString:2009-03-05 00:00:00|"
                                               "_text=QString:first")))
        << backup.toStdString();
    EXPECT_FALSE(backup.contains(QStringLiteral("_created")));
    EXPECT_TRUE(Columns(QStringLiteral("Notes")).contains(QStringLiteral("_created")));
    // No *.part file is left in the folder after the copies.
    EXPECT_EQ(QDir(folder.folder()).entryList({QStringLiteral("*.part")}, QDir::Files),
              QStringList());
}

// With a .bak already present, a second question asks whether to replace it. No keeps the old
// bytes, yet the settings are still backed up and success is still reported, three prompts in all.
TEST_F(ProjectTest, ExistingBackupIsReplacedOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(OldSchema)));
    const QString oldBackup = file + QStringLiteral(".bak");
    ASSERT_TRUE(DbTestFolder::WriteFile(oldBackup, "older backup"));
    ScriptedPrompt prompt({PromptAnswer::Yes, PromptAnswer::No}, PromptAnswer::Ok);
    EXPECT_EQ(open(), Project::OpenResult::Opened);

    ASSERT_EQ(prompt.asked().size(), 3);
    EXPECT_TRUE(prompt.asked().at(1).text.contains(oldBackup));
    EXPECT_EQ(prompt.asked().at(1).buttons, PromptButtons::YesNo);
    EXPECT_EQ(DbTestFolder::ReadFile(oldBackup), QByteArray("older backup"));
    EXPECT_TRUE(prompt.asked().at(2).text.startsWith(Project::BackupSucceeded));
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral(".bak")));
}

// When the copy fails the program is to end: Open returns false with terminate set, after a
// failure prompt, and neither stamps nor new tables are written.
TEST_F(ProjectTest, FailedBackupTerminatesBeforeAnythingIsUpgraded)
{
    ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(OldSchema)));
    // The copy's temporary file cannot be written: a folder with that name is in the way.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".bak.part/x")));
    ScriptedPrompt prompt({PromptAnswer::Yes}, PromptAnswer::Ok);
    bool terminate = false;
    Project project = folder.project();
    EXPECT_FALSE(project.Open(file, true, terminate));
    EXPECT_TRUE(terminate);
    ASSERT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.asked().at(1).text, QStringLiteral("Backup Failed.  Program will terminate."));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
    EXPECT_FALSE(Columns(QStringLiteral("Notes")).contains(QStringLiteral("_created")));
    EXPECT_FALSE(Tables().contains(QStringLiteral("Events")));

    // The file is still old, so the next open asks again, fails the same way and gives Terminate.
    ScriptedPrompt again({PromptAnswer::Yes}, PromptAnswer::Ok);
    EXPECT_EQ(open(), Project::OpenResult::Terminate);
}

// Once the file is upgraded, a second open an hour later asks nothing, rewrites no stamp with the
// later time and does not seed Events again; the dumps match exactly.
TEST_F(ProjectTest, SecondRunChangesNothing)
{
    ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(OldSchema)));
    {
        ScriptedPrompt prompt({PromptAnswer::No});
        ASSERT_EQ(open(), Project::OpenResult::Opened);
    }
    const QString upgraded = DbTestFolder::Dump(DbBase::Connection());
    // Closed so the next open starts from the file.
    DbBase::Close();
    clock.advanceSecs(3600);
    ScriptedPrompt prompt;
    EXPECT_EQ(open(), Project::OpenResult::Opened);
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(DbTestFolder::Dump(DbBase::Connection()), upgraded);
    EXPECT_EQ(seeded, 1);
}

// Values of the column aliased v, one per row, for short checks of a whole query.
QStringList Column(const char *sql)
{
    QStringList values;
    SqlStatement rows = DbBase::Connection().query(QString::fromLatin1(sql));
    while (rows.next())
        values.append(rows.text(QStringLiteral("v")));
    return values;
}

// "Buy flowers for Mom" turned up before "Dentist": the new Events table gave the dentist the
// id of the deleted event that the reminder was linked to.
TEST_F(ProjectTest, AResetOfEventsBacksUpFirstAndTakesTheirRemindersAlong)
{
    {
        ScriptedPrompt prompt;
        // A fresh database from the template, opened without questions.
        ASSERT_EQ(open(), Project::OpenResult::Opened);
    }
    ASSERT_TRUE(
        DbBase::Execute(QStringLiteral("INSERT INTO Events (_name) VALUES ('Mother''s Day')")));
    const qint64 mothersDay = DbBase::Connection().lastInsertId();
    // One reminder is linked to the new event by its id, and one carries -1, linked to none.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("INSERT INTO Reminders (_text, _idEvent) VALUES ('Buy flowers for Mom', ?), "
                       "('Call Sam', -1)"),
        {mothersDay}));

    {
        ScriptedPrompt prompt({PromptAnswer::Yes});
        // ResetEvents first offers the backup question; Yes writes the .bak files before anything
        // is dropped.
        ASSERT_TRUE(folder.project().Reset(Project::ResetEvents));
        ASSERT_FALSE(prompt.asked().isEmpty());
        EXPECT_EQ(prompt.asked().first().text, Project::BackupQuestion);
    }
    // The backup holds what the reset deleted.
    const QString backup = DbTestFolder::DumpFile(file + QStringLiteral(".bak"));
    EXPECT_TRUE(backup.contains(u"Buy flowers for Mom") && backup.contains(u"Mother"))
        << backup.toStdString();
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral(".bak")));
    // Closed so the next open reads the reset file.
    DbBase::Close();

    {
        // The start-up goes on: the backup was offered already, and offering it again would
        // copy the emptied file over it.
        ScriptedPrompt prompt({PromptAnswer::Yes, PromptAnswer::Yes});
        EXPECT_EQ(open(), Project::OpenResult::Opened);
        EXPECT_TRUE(prompt.asked().isEmpty());
    }
    // The backup still holds the contents from before the reset.
    EXPECT_EQ(DbTestFolder::DumpFile(file + QStringLiteral(".bak")), backup);

    // A new event that takes the old id comes without the old reminder.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("INSERT INTO Events (_name) VALUES ('Dentist')")));
    // Only the unlinked reminder is left: the reset removed the one linked to the dropped event.
    EXPECT_EQ(Column("SELECT _text AS v FROM Reminders ORDER BY _id"), QStringList({"Call Sam"}));

    // The next start is back to the designed offer for a missing Events table.
    DbBase::Execute(QStringLiteral("DROP TABLE Events"));
    DbBase::Close();
    ScriptedPrompt prompt({PromptAnswer::No});
    EXPECT_EQ(open(), Project::OpenResult::Opened);
    // That offer is the single backup question, answered No.
    EXPECT_EQ(prompt.asked().size(), 1);
}

// A folder named like the backup file makes the copy fail. Reset then returns false after the
// failure prompt, and all six tables remain.
TEST_F(ProjectTest, AFailedBackupBeforeAResetDropsNothing)
{
    {
        ScriptedPrompt prompt;
        ASSERT_EQ(open(), Project::OpenResult::Opened);
    }
    // A folder in the way of the backup file makes the copy fail.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".bak/x")));
    ScriptedPrompt prompt({PromptAnswer::Yes, PromptAnswer::Yes});
    EXPECT_FALSE(folder.project().Reset(Project::ResetAll));
    EXPECT_EQ(prompt.lastText(), Project::BackupFailed);
    EXPECT_EQ(Tables().size(), 6);
}

// One reset case: the flags passed to DropTables and the tables expected to be gone afterwards.
struct ResetCase
{
    int flags;
    QStringList dropped;
};

// Reuses ProjectTest's fixture for each ResetCase.
class ProjectResetTest : public ProjectTest, public ::testing::WithParamInterface<ResetCase>
{};

// Fills every table, drops those the flags name, then reopens. The dropped tables are rebuilt, the
// backup question comes only when Events is among them, and the Misc value survives each case.
TEST_P(ProjectResetTest, DroppedTablesComeBackEmptyAndMiscStays)
{
    {
        ScriptedPrompt prompt;
        ASSERT_EQ(open(), Project::OpenResult::Opened);
    }
    DbMisc misc;
    ASSERT_TRUE(misc.SetValue(QStringLiteral("Kept"), QStringLiteral("value")));
    for (const char *table : {"Notes", "Todo"})
        ASSERT_TRUE(DbBase::Execute(
            QStringLiteral("INSERT INTO %1 (_created) VALUES ('x')").arg(QLatin1String(table))));
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("INSERT INTO Reminders (_text) VALUES ('x')")));
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("INSERT INTO EventDates (_eventid) VALUES (1)")));

    // DropTables is called on its own, without Reset.
    Project::DropTables(GetParam().flags);
    QStringList remaining;
    // Schema is a std::map, so its tables come in name order, the same order as Tables()'s ORDER
    // BY name, and the two lists can be compared directly.
    for (const auto &[table, columns] : Schema) {
        if (!GetParam().dropped.contains(table))
            remaining.append(table);
    }
    EXPECT_EQ(Tables(), remaining);
    DbBase::Close();

    ScriptedPrompt prompt({PromptAnswer::No});
    EXPECT_EQ(open(), Project::OpenResult::Opened);
    // Only a missing Events table makes the open ask the backup question.
    EXPECT_EQ(prompt.asked().size(), GetParam().dropped.contains("Events") ? 1 : 0);
    EXPECT_EQ(Tables().size(), 6);
    for (const QString &table : GetParam().dropped) {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        ASSERT_TRUE(rows.next());
        // Events comes back with the catalogue, every other table empty.
        EXPECT_EQ(rows.integer(QStringLiteral("n")), table == "Events" ? 1 : 0)
            << table.toStdString();
    }
    // The seed hook runs again only when Events had to be recreated.
    EXPECT_EQ(seeded, GetParam().dropped.contains("Events") ? 2 : 1);
    DbMisc reread;
    reread.LoadAll();
    EXPECT_EQ(reread.Value(QStringLiteral("Kept")), QStringLiteral("value"));
}

// Each case pairs a flag value with the tables it must drop; 2 | 16 checks that flags combine, and
// no case drops Misc.
INSTANTIATE_TEST_SUITE_P(
    Flags, ProjectResetTest,
    ::testing::Values(ResetCase{2, {"EventDates", "Events"}}, ResetCase{4, {"Notes"}},
                      ResetCase{8, {"Reminders"}}, ResetCase{16, {"Todo"}},
                      ResetCase{2 | 16, {"EventDates", "Events", "Todo"}},
                      ResetCase{1, {"EventDates", "Events", "Notes", "Reminders", "Todo"}}));

} // namespace

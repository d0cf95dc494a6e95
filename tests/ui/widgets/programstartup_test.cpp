/*
 * Runs the whole program through ProgramStartupFixture::run, each call a full start and shut-down
 * of CalendarApp in a temporary portable installation, with a ScriptedPrompt answering every
 * question the program asks. Between runs the tests open the database directly with DbBase to seed
 * or inspect rows, and close it before the next run, which opens its own connection. The cases
 * cover command-line resets, a damaged database, settings that survive a restart, work held back
 * until the first paint, and an iCalendar file passed at start.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../../db/dbtestfolder.h"
#include "app/appsettings.h"
#include "app/calendarapp.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "app/windowplacement.h"
#include "db/dbnotes.h"
#include "db/project.h"
#include "dialogtesting.h"
#include "display/textscale.h"
#include "display/widgets/desklet.h"
#include "display/widgets/deskletholder.h"
#include "events/eventlist.h"
#include "programstartupfixture.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/mainframe.h"
#include "ui/programstartup.h"
#include "ui/startupreport.h"

namespace {

// Empty on purpose: all setup, teardown and the run helper live in ProgramStartupFixture.
class ProgramStartupTest : public ProgramStartupFixture
{};

} // namespace

TEST_F(ProgramStartupTest, ResetNotesAsksAndOnYesTheNotesTableComesBackEmpty)
{
    // The day the note is stored on and read back from after each reset.
    const QDate day(2009, 11, 26);
    {
        // No scripted answers, so the first run must ask nothing, as checked below.
        ScriptedPrompt prompt;
        // The first run builds the database in the Settings folder; the second argument saves a
        // screenshot of the main frame.
        ASSERT_TRUE(run({}, QStringLiteral("programstartup-first-start")));
        EXPECT_TRUE(prompt.asked().isEmpty());
    }
    // The lists and the connection were released at the end.
    EXPECT_FALSE(DbBase::IsOpen());
    EXPECT_EQ(EventList::instance().Count(), 0);

    // No first and then Yes: the same note is written before each pass, so No must keep it and Yes
    // must remove it.
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        ASSERT_TRUE(DbBase::Open(database()));
        ASSERT_TRUE(DbNotes().SetNote(day, QStringLiteral("turkey")));
        // Closed before the run, which opens the database on its own.
        DbBase::Close();

        ScriptedPrompt prompt({answer});
        ASSERT_TRUE(run({QStringLiteral("-reset"), QStringLiteral("Notes")}));
        ASSERT_EQ(prompt.asked().size(), 1);
        // The confirmation names the table given after -reset.
        EXPECT_EQ(prompt.lastText(),
                  QStringLiteral("Are you sure you want to delete the following:\n\nNotes"));

        ASSERT_TRUE(DbBase::Open(database()));
        NoteMap ignored;
        EXPECT_EQ(DbNotes().GetNote(day, ignored),
                  answer == PromptAnswer::Yes ? QString() : QStringLiteral("turkey"));
        // Events keep the count the first run left in both passes, so the reset touched only
        // Notes.
        EXPECT_EQ(Count("Events"), 29);
        DbBase::Close();
    }
}

TEST_F(ProgramStartupTest, ResetEventsBacksUpBeforeTheEventsGoAndTakesTheirReminders)
{
    {
        ScriptedPrompt prompt;
        ASSERT_TRUE(run({}));
    }
    ASSERT_TRUE(DbBase::Open(database()));
    // The reminder hangs on the event with the highest id, so deleting the events must carry it
    // away too.
    ASSERT_TRUE(
        DbBase::Execute(QStringLiteral("INSERT INTO Reminders (_text, _idEvent) "
                                       "SELECT 'Buy flowers for Mom', max(_id) FROM Events")));
    DbBase::Close();

    // Two Yes answers: one for the reset confirmation, one for the backup question.
    ScriptedPrompt prompt({PromptAnswer::Yes, PromptAnswer::Yes});
    ASSERT_TRUE(run({QStringLiteral("-reset"), QStringLiteral("events")}));
    QStringList asked;
    for (const PromptRequest &request : prompt.asked())
        asked.append(request.text);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.count(Project::BackupQuestion), 1);
    // The backup question comes exactly once and second, after the confirmation, so the copy is
    // made before anything is deleted.
    EXPECT_EQ(asked.at(1), Project::BackupQuestion);
    // The backup holds the events and the reminder the reset deleted.
    const QString backup = DbTestFolder::DumpFile(database() + QStringLiteral(".bak"));
    EXPECT_TRUE(backup.contains(u"Buy flowers for Mom"));
    EXPECT_TRUE(backup.contains(u"Thanksgiving"));

    ASSERT_TRUE(DbBase::Open(database()));
    // After the reset Events holds the same 29 rows a first run leaves, and no reminder is left.
    EXPECT_EQ(Count("Events"), 29);
    EXPECT_EQ(Count("Reminders"), 0);
    DbBase::Close();
}

TEST_F(ProgramStartupTest, DamagedDatabaseIsReportedAndLeftAsItWas)
{
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program/Settings")));
    // The settings name the database file, so the run opens the junk file instead of making a new
    // one.
    ASSERT_TRUE(DbTestFolder::WriteFile(programFile("Settings/settings.ini"),
                                        "[General]\r\nDatabase = datacomp.kzd\r\n"));
    // 8192 bytes of one letter: nothing a database reader accepts.
    const QByteArray junk(8192, 'j');
    ASSERT_TRUE(DbTestFolder::WriteFile(database(), junk));

    ScriptedPrompt prompt;
    // Start-up stops before the event loop, so run returns false.
    EXPECT_FALSE(run({}));
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(), CalendarApp::DatabaseInitErrorText());
    // The bytes are untouched and no sibling matching *.kzd* (backup or replacement) appears.
    EXPECT_EQ(DbTestFolder::ReadFile(database()), junk);
    EXPECT_EQ(QDir(programFile("Settings")).entryList({QStringLiteral("*.kzd*")}, QDir::Files),
              QStringList({QStringLiteral("datacomp.kzd")}));
}

// The end checks the file it leaves; a start that finds it so takes it without a check, and a
// file damaged in between is refused as ever.
TEST_F(ProgramStartupTest, TheEndChecksTheDatabaseSoThatTheNextStartNeedNot)
{
    ScriptedPrompt prompt;
    ASSERT_TRUE(run({}));
    // Starts true so that a callback which never ran would fail the check below.
    bool checked = true;
    // The second run's callback reads whether its connection checked the file at open; the first
    // run's shut-down left it marked as checked.
    ASSERT_TRUE(run({}, {}, [&] { checked = DbBase::Connection().checkedAtOpen(); }));
    EXPECT_FALSE(checked);

    // Damaged between runs, so the next start must check it and refuse it.
    DbTestFolder::DamageFirstTablePage(database());
    // Counted first, so exactly one more question is expected.
    const qsizetype asked = prompt.asked().size();
    EXPECT_FALSE(run({}));
    EXPECT_EQ(prompt.asked().size(), asked + 1);
    EXPECT_EQ(prompt.lastText(), CalendarApp::DatabaseInitErrorText());
}

TEST_F(ProgramStartupTest, TheChosenTextSizeComesBack)
{
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program/Settings")));
    // Text size step 5 is written before the first run reads the settings.
    ASSERT_TRUE(DbTestFolder::WriteFile(programFile("Settings/settings.ini"),
                                        "[General]\r\nFontSize = 5\r\n"));
    ScriptedPrompt prompt;
    ASSERT_TRUE(run({}));
    EXPECT_EQ(TextScale::instance().step(), 5);
    // TextScale is a singleton that outlives the test, so its step goes back to the default.
    TextScale::instance().SetStep(TextScale::DefaultStep);
}

TEST_F(ProgramStartupTest, AnEndWhileInTheTraySavesThePlacement)
{
    ScriptedPrompt prompt;
    // The shut-down after `during` is as a kill or the end of the session does it.
    ASSERT_TRUE(run({}, {}, [this] {
        MainFrame *frame = running().mainFrame();
        ASSERT_NE(frame, nullptr);
        frame->setGeometry(70, 80, 1000, 700);
        frame->hide(); // as the close box does with the tray on
    }));
    // Dropping the in-memory settings makes instance() reread the file, so the check sees what the
    // shut-down saved.
    AppSettings::Destroy();
    const auto placement = WindowPlacement::Parse(
        AppSettings::instance().GetString(QStringLiteral("General"), QStringLiteral("Window")));
    ASSERT_TRUE(placement.has_value());
    // The normal rectangle is the geometry set before the frame was hidden.
    EXPECT_EQ(placement->normal, QRect(70, 80, 1000, 700));
}

// The desklet, a window of its own, and the look for missed reminders wait for the main window's
// first paint, and then come.
TEST_F(ProgramStartupTest, TheDeskletAndTheMissedRemindersComeOnceTheWindowHasPainted)
{
    ScriptedPrompt prompt;
    ASSERT_TRUE(run({}, {}, [this] {
        MainFrame *frame = running().mainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->desklet().Exists());
        // Without a place the start asks for one; not here.
        QCoreApplication::removePostedEvents(&Notifications::instance());
        PostedNotifications posted;
        // Starts the report again with a callback that calls AfterFirstPaint once the frame has
        // painted.
        StartupReport::StartFromEnvironment(frame, {}, [this] { running().AfterFirstPaint(); });
        frame->show();
        // Waits up to about five seconds, 500 rounds of 10 ms, for the desklet to appear.
        for (int i = 0; i < 500 && !frame->desklet().Exists(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(frame->desklet().Exists());
        EXPECT_TRUE(frame->desklet().desklet()->isVisible());
        // Exactly one look for missed reminders is posted.
        EXPECT_EQ(posted.Count(Notify::CheckMissed), 1);
        SaveScreenshot(frame, QStringLiteral("startup-after-first-paint"));
    }));
}

// Opening an iCalendar file from the file manager starts the program with it: the import is
// offered once the window is there, and the file is never taken for the settings file.
TEST_F(ProgramStartupTest, ACalendarFileGivenAtTheStartIsOfferedForImport)
{
    {
        ScriptedPrompt prompt;
        ASSERT_TRUE(run({}));
    }
    // No place asked for, so the event loop only offers the import.
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("LocId"),
                                      QStringLiteral("0"));
    // Saved and dropped, so the next start reads the location from disk.
    ASSERT_TRUE(AppSettings::instance().Save());
    AppSettings::Destroy();
    // An upper-case extension, as a file manager may hand it over.
    const QString file = programFile("Trip.ICS");
    ASSERT_TRUE(DbTestFolder::WriteFile(file, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                              "BEGIN:VEVENT\r\nUID:trip@test\r\nSUMMARY:Trip\r\n"
                                              "DTSTART;VALUE=DATE:20090310\r\nEND:VEVENT\r\n"
                                              "END:VCALENDAR\r\n"));
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        ScriptedPrompt prompt({answer}, PromptAnswer::Ok);
        ProgramStartup startup;
        CalendarApp app(startup);
        app.setSingleInstanceName({});
        // Start returns before asking anything; the offer is posted to the event loop.
        ASSERT_TRUE(app.Start({file}));
        EXPECT_TRUE(prompt.asked().isEmpty());
        // Running the posted events brings the offer.
        QCoreApplication::processEvents();
        ASSERT_FALSE(prompt.asked().isEmpty());
        EXPECT_EQ(prompt.asked().first().text,
                  QStringLiteral("Import the events of Trip.ICS into your calendar?"));
        // Yes leads to a second question after the import; No ends with the offer.
        EXPECT_EQ(prompt.asked().size(), answer == PromptAnswer::Yes ? 2 : 1);
        EXPECT_EQ(EventList::instance().Events().last().name == QStringLiteral("Trip"),
                  answer == PromptAnswer::Yes);
        app.Shutdown();
        QCoreApplication::removePostedEvents(&Notifications::instance());
    }
    ASSERT_TRUE(DbBase::Open(database()));
    // The 29 rows plus the one Trip event, imported only in the Yes pass.
    EXPECT_EQ(Count("Events"), 30);
}

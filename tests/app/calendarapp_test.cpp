/*
 * Tests the start-up and shut-down of CalendarApp through a hooks object that records each step it
 * is asked for, so that order, skipped steps and the answers given back can be checked without a
 * real window or database. Questions go to a scripted prompt, posted commands are caught with a
 * signal spy, and settings live in a temporary program folder and per-user folder. The tests cover
 * the normal run, headless commands, the reset option, database failures, the first weather
 * actions, the window placement, alternate settings files, and files handed over by a later copy
 * of the program.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "app/appsettings.h"
#include "app/calendarapp.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "app/singleinstance.h"
#include "app/startuphooks.h"
#include "fixedclock.h"
#include "scriptedprompt.h"

namespace {
// Records the steps in the order the start-up and the shut-down take them.
class RecordingHooks : public StartupHooks
{
public:
    // Names of the hooks called, in call order; the import and offer steps carry the path they
    // were given.
    QStringList steps;
    // The fields from here on are the answers the hooks give back or what they were passed; each
    // case sets the ones it needs before starting the app.
    DatabaseResult database = DatabaseResult::Opened;
    bool windowCreated = true;
    bool databaseOpen = true;
    int weatherAge = -1;
    int droppedFlags = 0;
    bool dropSucceeds = true;
    QString placement;
    bool placementHidden = false;
    int headlessCode = 0;

    // readable decides whether LoadForReading succeeds; command keeps the options given to the
    // headless command.
    bool readable = true;
    CommandLineOptions command;

    // Keeps the flags for the reset test; dropSucceeds lets a test make the drop fail.
    bool DropTables(int flags) override
    {
        droppedFlags = flags;
        steps << "drop";
        return dropSucceeds;
    }
    void CreateFeeds() override { steps << "feeds"; }
    DatabaseResult OpenDatabase(const QString &) override
    {
        steps << "database";
        return database;
    }
    void LoadLists() override { steps << "lists"; }
    bool CreateMainWindow() override
    {
        steps << "window";
        return windowCreated;
    }
    void RestorePlacement(const QString &saved, bool startHidden) override
    {
        placement = saved;
        placementHidden = startHidden;
        steps << "placement";
    }
    bool DatabaseIsOpen() override { return databaseOpen; }
    int WeatherAgeMinutes() override { return weatherAge; }
    void ShowMainWindow() override { steps << "show"; }
    void OfferImport(const QString &path) override { steps << "offer " + path; }
    int ImportHandedFile(const QString &path, QString &text) override
    {
        steps << "import " + path;
        text = QStringLiteral("Imported 1 event(s)");
        return 0;
    }
    void DestroyMainWindow() override { steps << "destroy"; }
    void ReleaseProgramObjects() override { steps << "release"; }
    void CloseDatabase() override { steps << "close"; }
    // A failure also fills in the error text.
    bool LoadForReading(const QString &, QString &error) override
    {
        steps << "read";
        if (!readable)
            error = QStringLiteral("cannot read the calendar database");
        return readable;
    }
    int RunHeadlessCommand(const CommandLineOptions &options) override
    {
        command = options;
        steps << "command";
        return headlessCode;
    }
};

class CalendarAppTest : public ::testing::Test
{
protected:
    // The program and per-user folders share one temporary root, and DataFolder is reset so that
    // it picks both up.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("program"));
        QDir(m_root.path()).mkpath(QStringLiteral("user"));
        // A portable marker keeps the migration tool out of these tests.
        QFile marker(programFolder() + QStringLiteral("/local.dat"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        DataFolder::setProgramFolderForTests(programFolder());
        DataFolder::setPerUserRootForTests(m_root.filePath(QStringLiteral("user")));
        DataFolder::resetForTests();
    }
    void TearDown() override
    {
        // Destroy saves and drops the settings singleton, so the next test starts without one.
        AppSettings::Destroy();
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }

    // The app without the single-instance socket.
    std::unique_ptr<CalendarApp> makeApp()
    {
        auto app = std::make_unique<CalendarApp>(m_hooks);
        app->setSingleInstanceName({});
        return app;
    }

    // Commands arrive through the event loop, so the spy sees them only after processEvents; the
    // first argument of each signal is the command id.
    QList<int> postedCommands()
    {
        QSignalSpy spy(&Notifications::instance(), &Notifications::commandPosted);
        QCoreApplication::processEvents();
        QList<int> ids;
        for (const QList<QVariant> &call : spy)
            ids << call.at(0).toInt();
        return ids;
    }

    QTemporaryDir m_root;
    RecordingHooks m_hooks;
    // A fixed local clock keeps weather ages and time stamps the same on every run.
    FixedClock m_clock{FixedClock::local(2026, 12, 11, 10, 0)};
};
} // namespace

// The second Shutdown adds no steps; the window goes before the program objects are released, and
// the database closes last.
TEST_F(CalendarAppTest, StartsAndStopsInOrder)
{
    ScriptedPrompt prompt;
    auto app = makeApp();
    QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
    ASSERT_TRUE(app->Start({}));
    app->Shutdown();
    app->Shutdown();
    EXPECT_EQ(m_hooks.steps, QStringList({"feeds", "database", "lists", "window", "placement",
                                          "destroy", "release", "close"}));
    EXPECT_TRUE(prompt.asked().isEmpty());
}

// A headless command skips the database open, the lists and the window: after the feeds it loads
// the database for reading and runs the command, whose code becomes the exit code; -reset neither
// asks nor drops here.
TEST_F(CalendarAppTest, HeadlessCommandRunsWithoutWindowOrQuestions)
{
    // A database that cannot be read ends it with code 1 before the command runs.
    struct Case
    {
        bool readable;
        int commandCode;
        QStringList steps;
        int exitCode;
    } cases[] = {
        {true, 3, {"feeds", "read", "command"}, 3},
        {false, 0, {"feeds", "read"}, 1},
    };
    for (const Case &c : cases) {
        // Fresh hooks for each case, because the loop reuses the fixture's object.
        m_hooks = RecordingHooks();
        m_hooks.readable = c.readable;
        m_hooks.headlessCode = c.commandCode;
        ScriptedPrompt prompt;
        auto app = makeApp();
        EXPECT_FALSE(app->Start({"-reset", "all", "--render-month", "2009-03", "--size", "800x600",
                                 "--output", "m.png"}));
        EXPECT_EQ(m_hooks.steps, c.steps);
        EXPECT_EQ(app->exitCode(), c.exitCode);
        EXPECT_TRUE(prompt.asked().isEmpty());
        app->Shutdown();
        // No window was made, so Shutdown destroys none.
        EXPECT_FALSE(m_hooks.steps.contains("destroy"));
        // Drops the settings singleton of this case before the next one makes its own.
        AppSettings::Destroy();
    }
}

// The question lists the chosen tables after a blank line, one per line; the drop runs only after
// Yes, with 18 as the flags expected for the two names.
TEST_F(CalendarAppTest, ResetAsksAndDropsOnlyOnYes)
{
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        m_hooks = RecordingHooks();
        ScriptedPrompt prompt({answer});
        auto app = makeApp();
        ASSERT_TRUE(app->Start({"-reset", "events", "todo"}));
        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_TRUE(prompt.lastText().endsWith("\n\nEvents\nTodo Items"));
        EXPECT_EQ(m_hooks.steps.contains("drop"), answer == PromptAnswer::Yes);
        EXPECT_EQ(m_hooks.droppedFlags, answer == PromptAnswer::Yes ? 18 : 0);
        app->Shutdown();
        AppSettings::Destroy();
    }
}

// A failed DropTables ends Start at once, before the feeds or the database.
TEST_F(CalendarAppTest, AFailedBackupBeforeTheResetEndsTheStartUp)
{
    m_hooks.dropSucceeds = false;
    ScriptedPrompt prompt({PromptAnswer::Yes});
    auto app = makeApp();
    EXPECT_FALSE(app->Start({"-reset", "events"}));
    EXPECT_EQ(m_hooks.steps, QStringList({"drop"}));
    app->Shutdown();
}

// Failed gets the init-error message with a stop icon, Terminate ends without a message, and a
// database that opened but is found closed once the window is made gets the open-error text.
TEST_F(CalendarAppTest, DatabaseFailuresEndTheStartUp)
{
    struct Case
    {
        StartupHooks::DatabaseResult result;
        bool openAfterWindow;
        int messages;
        QString text;
    } cases[] = {
        {StartupHooks::DatabaseResult::Failed, true, 1, CalendarApp::DatabaseInitErrorText()},
        {StartupHooks::DatabaseResult::Terminate, true, 0, {}},
        {StartupHooks::DatabaseResult::Opened, false, 1, CalendarApp::DatabaseOpenErrorText()},
    };
    for (const Case &c : cases) {
        m_hooks = RecordingHooks();
        m_hooks.database = c.result;
        m_hooks.databaseOpen = c.openAfterWindow;
        ScriptedPrompt prompt;
        auto app = makeApp();
        EXPECT_FALSE(app->Start({}));
        ASSERT_EQ(prompt.asked().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(prompt.lastText(), c.text);
            EXPECT_EQ(prompt.asked().last().icon, PromptIcon::Stop);
            EXPECT_EQ(prompt.asked().last().caption, "Tovalo Calendar");
        }
        // The lists are loaded only after the database opened.
        EXPECT_FALSE(m_hooks.steps.contains("lists") &&
                     c.result != StartupHooks::DatabaseResult::Opened);
        app->Shutdown();
        AppSettings::Destroy();
    }
}

// The weather settings are written before the app is made so that its start reads them; the age is
// minutes since the last fetch, -1 when there was none.
TEST_F(CalendarAppTest, FirstWeatherActions)
{
    struct Case
    {
        const char *locId, *startUpdate, *updateTime;
        int age;
        QList<int> expected;
    } cases[] = {
        {"", "1", "30", -1, {32771}},          // no location yet: ask for one
        {"0", "1", "30", -1, {}},              // weather turned off: neither update nor ask
        {"X1", "1", "30", -1, {32786}},        // never fetched
        {"X1", "1", "30", 29, {}},             // fresh enough
        {"X1", "1", "30", 30, {32786}},        // exactly due
        {"X1", "1", "0", 5000, {}},            // automatic updates off
        {"X1", "0", "30", -1, {}},             // no update at start
        {"X1", nullptr, nullptr, 31, {32786}}, // defaults: start update, 30 minutes
        {"X1", "1", "abc", -1, {}},            // not a number reads as 0
    };
    for (const Case &c : cases) {
        m_hooks = RecordingHooks();
        m_hooks.weatherAge = c.age;
        AppSettings &settings = AppSettings::instance();
        settings.SetString("Weather", "LocId", c.locId);
        if (c.startUpdate)
            settings.SetString("Weather", "StartUpdate", c.startUpdate);
        if (c.updateTime)
            settings.SetString("Weather", "UpdateTime", c.updateTime);
        auto app = makeApp();
        // Delivers anything posted earlier, before postedCommands starts listening, so it is not
        // counted for this case.
        QCoreApplication::processEvents();
        ASSERT_TRUE(app->Start({}));
        EXPECT_EQ(postedCommands(), c.expected) << c.locId << " " << c.age;
        app->Shutdown();
        AppSettings::Destroy();
        // Deletes the saved file so that a case leaving a key out reads the default instead of the
        // previous case's value.
        QFile::remove(DataFolder::SettingsFilePath());
    }
}

// The saved placement string reaches RestorePlacement as stored, and -min asks for a hidden start.
TEST_F(CalendarAppTest, PlacementAndHiddenStartReachTheWindow)
{
    AppSettings::instance().SetString("General", "Window", "1 2 301 202 3");
    auto app = makeApp();
    ASSERT_TRUE(app->Start({"-min"}));
    EXPECT_EQ(m_hooks.placement, "1 2 301 202 3");
    EXPECT_TRUE(m_hooks.placementHidden);
}

// -ini replaces the default settings file; Shutdown writes the change into it in the saved layout.
TEST_F(CalendarAppTest, AlternateSettingsFileIsUsedAndWrittenAtShutDown)
{
    const QString alternate = m_root.filePath(QStringLiteral("alt.ini"));
    auto app = makeApp();
    ASSERT_TRUE(app->Start({"-ini", alternate}));
    AppSettings::instance().SetString("General", "Test", "1");
    app->Shutdown();
    QFile file(alternate);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\r\n[General]\r\n"));
}

// A headless command reads the settings named by -ini but saves nothing, so a change made during
// the run reaches neither that file nor the default settings file; -reset is ignored here as well.
TEST_F(CalendarAppTest, ACommandRunsAloneAndWritesNoSettings)
{
    const QString alternate = m_root.filePath(QStringLiteral("alt.ini"));
    QFile file(alternate);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nDatabase = cal.kzd\r\n");
    file.close();
    m_hooks.headlessCode = 3;
    ScriptedPrompt prompt;
    {
        // The single-copy claim of a running program is no obstacle.
        CalendarApp app(m_hooks);
        app.setSingleInstanceName(
            QStringLiteral("tovalo-test-%1").arg(QCoreApplication::applicationPid()));
        EXPECT_FALSE(app.Start({"--agenda", "2009-11-01", "-ini", alternate, "-reset", "all"}));
        EXPECT_EQ(app.exitCode(), 3);
        EXPECT_EQ(m_hooks.command.headlessCommand, "agenda");
        EXPECT_EQ(m_hooks.command.commandArguments, QStringList{"2009-11-01"});
        // The command reads the other settings file.
        EXPECT_EQ(AppSettings::instance().GetString("General", "Database"), "cal.kzd");
        AppSettings::instance().SetString("General", "Test", "1");
        app.Shutdown();
    }
    // Only reading, the command and the clean-up run; no window is made, so none is destroyed.
    EXPECT_EQ(m_hooks.steps, QStringList({"feeds", "read", "command", "release", "close"}));
    EXPECT_TRUE(prompt.asked().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[General]\r\nDatabase = cal.kzd\r\n"));
    EXPECT_FALSE(QFile::exists(DataFolder::SettingsFilePath()));
}

// A bare file argument becomes an absolute path from the current folder and is offered from the
// event loop, once the window exists.
TEST_F(CalendarAppTest, ACalendarFileGivenAtTheStartIsOfferedOnceTheWindowIsThere)
{
    auto app = makeApp();
    ASSERT_TRUE(app->Start({"Birthdays.ics"}));
    // Asked from the event loop, after the start-up.
    EXPECT_FALSE(m_hooks.steps.join(u'|').contains(QStringLiteral("offer")));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_hooks.steps.mid(0, 6),
              QStringList({"feeds", "database", "lists", "window", "placement",
                           "offer " + QDir::current().absoluteFilePath("Birthdays.ics")}));
    // Not taken for the settings file.
    EXPECT_TRUE(app->options().settingsPath.isEmpty());
}

// The app claims a real single-instance name, and a thread acting as a later copy hands over two
// files: an import answered with an exit code and a message, and an open that is only offered.
TEST_F(CalendarAppTest, FilesHandedByLaterCopiesAreImportedOrOffered)
{
    auto app = std::make_unique<CalendarApp>(m_hooks);
    const QString name =
        QStringLiteral("tovalo-test-app-%1").arg(QCoreApplication::applicationPid());
    app->setSingleInstanceName(name);
    ASSERT_TRUE(app->Start({}));
    m_hooks.steps.clear();

    std::atomic<bool> done = false;
    QByteArray answer;
    std::thread later([&] {
        const SingleInstance other(name);
        other.HandFile(SingleInstance::ImportWord, QStringLiteral("/tmp/a.ics"), answer, 5000);
        QByteArray none;
        other.HandFile(SingleInstance::OpenWord, QStringLiteral("/tmp/b.ics"), none, 5000);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    // Keeps the event loop turning so that the app can serve the socket the thread talks to; it
    // stops once three steps are recorded or after ten seconds.
    while ((!done || m_hooks.steps.size() < 3) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    EXPECT_EQ(m_hooks.steps, QStringList({"import /tmp/a.ics", "show", "offer /tmp/b.ics"}));
    // The exit code of the later copy, then what it prints.
    EXPECT_EQ(answer, QByteArray("0\nImported 1 event(s)"));
    app->Shutdown();
}

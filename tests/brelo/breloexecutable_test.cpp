/*
 * Runs the built brelo tool as a child process, copied into a temporary program folder, with its
 * per-user data folder and home also in temporary folders. Each run's answers are passed through
 * the BRELO_ANSWER variable. The tests check the exit code, the "question:" and "result:" lines
 * the tool writes to standard error, and snapshots of the folder tree taken before and after.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "treesnapshot.h"

// Runs the built tool from a temporary program folder, with the per-user root in a temporary
// folder too, and answers its questions through its environment hook.
namespace {

struct RunResult
{
    // Stays -1 when the process fails to start or is killed for running too long.
    int exitCode = -1;
    QString errors;
};

class BreloExecutableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // With shipped data, the program folder itself holds the old settings that the tests write
        // under prog.
        installTo(m_root.filePath("prog"), true);
    }

    // Copies the tool into `binFolder`; with `shippedData` the folder holds the data itself.
    void installTo(const QString &binFolder, bool shippedData)
    {
        QDir().mkpath(binFolder);
        m_exe = binFolder + "/brelo";
        // QFile::copy does not overwrite an existing file, so a second install into the same
        // folder needs the old copy gone.
        QFile::remove(m_exe);
        // TOVALO_RUNTIME_DIR is set by the build and points at the built tool.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVALO_RUNTIME_DIR "/brelo"), m_exe))
            << "build the brelo target first";
        if (shippedData) {
            ASSERT_TRUE(WriteFile(binFolder + "/LICENSES.md", "licences"));
        }
    }

    RunResult run(const QStringList &arguments, const std::optional<QString> &answers)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display. Forced standard-error logging puts the tool's
        // messages where readAllStandardError finds them. Removing QT_LOGGING_RULES stops the
        // caller's own rules from silencing those lines.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_FORCE_STDERR_LOGGING", "1");
        env.remove("QT_LOGGING_RULES");
        env.insert("XDG_DATA_HOME", m_root.filePath("xdg"));
        env.insert("HOME", m_root.filePath("home"));
        // Removed first so that a value in the caller's environment never reaches the tool. With
        // no answers the variable is simply absent.
        env.remove("BRELO_ANSWER");
        if (answers)
            env.insert("BRELO_ANSWER", *answers);

        QProcess process;
        process.setProcessEnvironment(env);
        // Runs inside the temporary root, so paths resolved from the working directory stay within
        // it.
        process.setWorkingDirectory(m_root.path());
        process.start(m_exe, arguments);
        RunResult result;
        if (!process.waitForStarted(10000))
            return result;
        // After 30 s the process is killed and reaped before the failure is reported, so no child
        // is left running.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "brelo did not end";
            return result;
        }
        // A crash would show up here as an abnormal exit.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        result.exitCode = process.exitCode();
        result.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    QString prog(const QString &name) const { return m_root.filePath("prog/" + name); }
    QString newApp(const QString &name) const
    {
        // The tool's folder under the temporary XDG_DATA_HOME.
        return m_root.filePath("xdg/Tovalo Calendar/" + name);
    }

    QTemporaryDir m_root;
    QString m_exe;
};

// Anything other than a single "1" or "0" (after leading blanks) makes the tool exit 0 without
// asking, reporting or changing a file.
TEST_F(BreloExecutableTest, OtherArgumentsTouchNothing)
{
    WriteOldSettingsTree(prog("Settings"));
    WriteFile(prog("events.dat"), "old events");
    const auto before = TreeSnapshot(m_root.path());
    for (const QStringList &arguments :
         QList<QStringList>{{"2"}, {}, {""}, {"1 "}, {"01"}, {"1", "0"}, {"yes"}}) {
        SCOPED_TRACE(arguments.join('|').toStdString());
        const RunResult r = run(arguments, QString("yes"));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_FALSE(r.errors.contains("result:")) << r.errors.toStdString();
        EXPECT_FALSE(r.errors.contains("question:")) << r.errors.toStdString();
        EXPECT_EQ(TreeSnapshot(m_root.path()), before);
    }
}

// Without settings.ini, the rest of the old Settings folder does not count: the tool reports 0 and
// asks nothing.
TEST_F(BreloExecutableTest, WithoutSettingsFileNoQuestion)
{
    WriteOldSettingsTree(prog("Settings"));
    QFile::remove(prog("Settings/settings.ini"));
    const auto before = TreeSnapshot(m_root.path());
    const RunResult r = run({"1"}, QString("yes"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains("result: 0\n")) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains("question:"));
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

// "1" means a writable folder, so the question offers yes, no and cancel. Yes moves the Settings
// folder, and events.dat arrives as events-old.dat. Only the tool and LICENSES.md stay in the
// program folder.
TEST_F(BreloExecutableTest, YesMovesTheWholeSettingsFolderAndEvents)
{
    WriteOldSettingsTree(prog("Settings"));
    WriteFile(prog("events.dat"), "old events");
    const auto settings = TreeSnapshot(prog("Settings"));

    const RunResult r = run({"1"}, QString("yes"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains("result: 1\n")) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains("question: yes/no/cancel")) << r.errors.toStdString();
    EXPECT_EQ(TreeSnapshot(newApp("Settings")), settings);
    EXPECT_EQ(Entry(TreeSnapshot(m_root.filePath("xdg/Tovalo Calendar")), "events-old.dat"),
              "old events");
    QStringList left = QDir(prog("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{"LICENSES.md", "brelo"}));
}

// "0" means a protected folder, so the question offers only ok and cancel. With no events.dat, no
// events-old.dat appears.
TEST_F(BreloExecutableTest, ProtectedFolderAsksOkCancelAndOkMoves)
{
    WriteOldSettingsTree(prog("Settings"));
    const auto settings = TreeSnapshot(prog("Settings"));
    const RunResult r = run({"0"}, QString("ok"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains("question: ok/cancel")) << r.errors.toStdString();
    EXPECT_EQ(TreeSnapshot(newApp("Settings")), settings);
    EXPECT_FALSE(QFileInfo::exists(newApp("events-old.dat")));
}

// A leading blank in the argument still counts as "1". No leaves everything in place and adds only
// an empty local.dat, which Take removes from the snapshot before comparing.
TEST_F(BreloExecutableTest, NoWithLeadingBlankMarksPortable)
{
    WriteOldSettingsTree(prog("Settings"));
    WriteFile(prog("events.dat"), "old events");
    const auto before = TreeSnapshot(m_root.path());

    const RunResult r = run({" 1"}, QString("no"));
    EXPECT_EQ(r.exitCode, 0);
    auto after = TreeSnapshot(m_root.path());
    EXPECT_EQ(Take(after, "prog/local.dat"), "");
    EXPECT_EQ(after, before) << "Settings and events.dat stay";
}

// Cancel ends with exit code 1 and leaves the tree unchanged, for both folder kinds.
TEST_F(BreloExecutableTest, CancelStopsWithNothingChanged)
{
    WriteOldSettingsTree(prog("Settings"));
    WriteFile(prog("events.dat"), "old events");
    const auto before = TreeSnapshot(m_root.path());
    for (const QString &argument : {QString("1"), QString("0")}) {
        const RunResult r = run({argument}, QString("cancel"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains("result: 1\n"));
        EXPECT_EQ(TreeSnapshot(m_root.path()), before);
    }
}

// A box that fails to give an answer is not treated as cancel: the exit code is 0 and nothing
// changes.
TEST_F(BreloExecutableTest, FailedBoxGoesOnWithNothingChanged)
{
    WriteOldSettingsTree(prog("Settings"));
    const auto before = TreeSnapshot(m_root.path());
    const RunResult r = run({"1"}, QString("none"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

// The first answer accepts the move. The second declines replacing the existing per-user settings,
// which is a yes/no question, so the whole tree, including the old settings, stays as it was.
TEST_F(BreloExecutableTest, ExistingNewSettingsAreKeptWhenTheUserSaysNo)
{
    WriteOldSettingsTree(prog("Settings"));
    WriteFile(newApp("Settings/settings.ini"), "newer");
    const auto before = TreeSnapshot(m_root.path());
    const RunResult r = run({"1"}, QString("yes,no"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains("question: yes/no\n")) << r.errors.toStdString();
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

// Without LICENSES.md beside the tool in usr/bin, the old data is looked for in usr/share/tovalo.
TEST_F(BreloExecutableTest, InstalledLayoutFindsDataInShare)
{
    installTo(m_root.filePath("usr/bin"), false);
    const QString share = m_root.filePath("usr/share/tovalo");
    WriteOldSettingsTree(share + "/Settings");
    const auto settings = TreeSnapshot(share + "/Settings");
    const RunResult r = run({"1"}, QString("yes"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(TreeSnapshot(newApp("Settings")), settings);
}

} // namespace

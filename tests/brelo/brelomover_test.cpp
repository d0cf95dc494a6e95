/*
 * Tests BreloMover, which moves a file or folder to a new path, creates any missing parent
 * folders, and asks through its prompt before replacing something already there. Every test runs
 * twice: once allowing a rename, and once forcing the copy-and-delete path. ScriptedBreloPrompt
 * hands out prepared answers and records each question asked, and a prompt with no answers left
 * acts as a box that failed. Tree snapshots show what changed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "brelo/brelomover.h"
#include "scriptedbreloprompt.h"
#include "treesnapshot.h"

namespace {

// Every move is tried both ways: by rename, and by the copy a move across file systems takes.
class BreloMoverTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString &name) const { return m_root.filePath(name); }

    // A fresh mover for each call, bound to the given prompt and to this run's rename setting.
    bool move(ScriptedBreloPrompt &prompt, const QString &from, const QString &to)
    {
        BreloMover mover(prompt);
        mover.setRenameAllowed(GetParam());
        return mover.Move(from, to);
    }

    QTemporaryDir m_root;
};

TEST_P(BreloMoverTest, WholeTreeArrivesUnderMissingParents)
{
    WriteOldSettingsTree(path("prog/Settings"));
    // A relative symbolic link inside the tree. The moved tree must match the snapshot with the
    // link included.
    ASSERT_TRUE(QFile::link("settings.ini", path("prog/Settings/link.ini")));
    const auto before = TreeSnapshot(path("prog/Settings"));

    ScriptedBreloPrompt prompt;
    const QString to = path("xdg/a/b/Tovalo Calendar/Settings");
    EXPECT_TRUE(move(prompt, path("prog/Settings"), to));

    EXPECT_EQ(TreeSnapshot(to), before);
    EXPECT_FALSE(QFileInfo::exists(path("prog/Settings")));
    // Only the Settings folder leaves, and its parent stays.
    EXPECT_TRUE(QFileInfo::exists(path("prog"))) << "only the folder itself moves";
    EXPECT_TRUE(prompt.asked().isEmpty()) << "missing parents are created without asking";
}

TEST_P(BreloMoverTest, FileMovesUnderItsNewName)
{
    WriteFile(path("prog/events.dat"), "old events");
    ScriptedBreloPrompt prompt;
    // The file is renamed on the way, and xdg/App is created for it.
    EXPECT_TRUE(move(prompt, path("prog/events.dat"), path("xdg/App/events-old.dat")));
    EXPECT_EQ(TreeSnapshot(path("xdg")),
              (Tree{{"App", "<dir>"}, {"App/events-old.dat", "old events"}}));
    EXPECT_FALSE(QFileInfo::exists(path("prog/events.dat")));
}

TEST_P(BreloMoverTest, MissingSourceFailsAndCreatesNothing)
{
    ScriptedBreloPrompt prompt;
    EXPECT_FALSE(move(prompt, path("prog/Settings"), path("xdg/App/Settings")));
    // Failure comes before any destination parent is made.
    EXPECT_FALSE(QFileInfo::exists(path("xdg")));
}

TEST_P(BreloMoverTest, ClashAsksAndNoKeepsBoth)
{
    WriteOldSettingsTree(path("prog/Settings"));
    WriteFile(path("xdg/Settings/settings.ini"), "newer");
    const auto before = TreeSnapshot(m_root.path());

    // The one answer declines the replacement, so the move fails and both trees stay.
    ScriptedBreloPrompt prompt({BreloAnswer::No});
    EXPECT_FALSE(move(prompt, path("prog/Settings"), path("xdg/Settings")));

    ASSERT_EQ(prompt.asked().size(), 1);
    const BreloQuestion &q = prompt.asked()[0];
    EXPECT_EQ(q.buttons, BreloButtons::YesNo);
    EXPECT_EQ(q.defaultAnswer, BreloAnswer::No);
    EXPECT_EQ(q.caption, "Tovalo Calendar");
    // The question names the destination path and calls it a folder.
    EXPECT_EQ(q.text, "The folder \"" + path("xdg/Settings") +
                          "\" already exists.\n\nDo you want to replace it?");
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

TEST_P(BreloMoverTest, ClashWithFailedBoxKeepsBoth)
{
    WriteFile(path("prog/events.dat"), "old");
    WriteFile(path("xdg/events-old.dat"), "older");
    const auto before = TreeSnapshot(m_root.path());
    ScriptedBreloPrompt prompt;
    // No scripted answer means the box failed, which keeps both, the same as no. The question
    // calls the destination a file.
    EXPECT_FALSE(move(prompt, path("prog/events.dat"), path("xdg/events-old.dat")));
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_TRUE(prompt.asked()[0].text.startsWith("The file \""));
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

TEST_P(BreloMoverTest, ClashYesReplacesTheDestinationWhole)
{
    WriteOldSettingsTree(path("prog/Settings"));
    const auto moved = TreeSnapshot(path("prog/Settings"));
    WriteFile(path("xdg/Settings/settings.ini"), "newer");
    WriteFile(path("xdg/Settings/only-here.txt"), "gone after replacing");

    ScriptedBreloPrompt prompt({BreloAnswer::Yes});
    EXPECT_TRUE(move(prompt, path("prog/Settings"), path("xdg/Settings")));
    // Yes replaces the destination as a whole: only-here.txt is gone rather than merged.
    EXPECT_EQ(TreeSnapshot(path("xdg/Settings")), moved);
    EXPECT_EQ(QDir(path("xdg")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Settings"})
        << "nothing of the replaced folder is left beside it";
    EXPECT_FALSE(QFileInfo::exists(path("prog/Settings")));
}

TEST_P(BreloMoverTest, FailedCopyKeepsSourceAndReplacedDestination)
{
    // A named pipe cannot be copied, so a copy of this tree fails part-way.
    WriteOldSettingsTree(path("prog/Settings"));
    // mkfifo creates the pipe with owner read and write access.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("prog/Settings/zz-pipe")).constData(), 0600), 0);
    WriteFile(path("xdg/Settings/settings.ini"), "newer");
    const auto before = TreeSnapshot(m_root.path());

    ScriptedBreloPrompt prompt({BreloAnswer::Yes});
    const bool moved = move(prompt, path("prog/Settings"), path("xdg/Settings"));
    // With rename allowed, the test stops after checking success.
    if (GetParam()) {
        // A rename carries the pipe along.
        EXPECT_TRUE(moved);
        return;
    }
    EXPECT_FALSE(moved);
    // The copy fails, the source stays, and the destination it was to replace is back as it was.
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

TEST_P(BreloMoverTest, RefusesToMoveAFolderIntoItself)
{
    WriteOldSettingsTree(path("prog/Settings"));
    const auto before = TreeSnapshot(m_root.path());
    ScriptedBreloPrompt prompt;
    // A destination inside the source is refused before anything is created or moved.
    EXPECT_FALSE(move(prompt, path("prog/Settings"), path("prog/Settings/inner/Settings")));
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

TEST_P(BreloMoverTest, SamePlaceIsAlreadyDone)
{
    WriteOldSettingsTree(path("prog/Settings"));
    const auto before = TreeSnapshot(m_root.path());
    ScriptedBreloPrompt prompt;
    // The ".." path resolves to the source itself, so the move succeeds at once without asking and
    // without changes.
    EXPECT_TRUE(move(prompt, path("prog/Settings"), path("prog/x/../Settings")));
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(TreeSnapshot(m_root.path()), before);
}

// Names the two runs of each test "Rename" and "Copy".
INSTANTIATE_TEST_SUITE_P(RenameOrCopy, BreloMoverTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Rename" : "Copy";
                         });

} // namespace

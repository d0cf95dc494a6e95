/*
 * Tests BreloTool. An argument of "1" or "0" says whether the program folder is writable. Question
 * builds the text and buttons for each case. HasOldSettings looks for settings.ini. AskToMove asks
 * once and acts on the answer: yes or ok moves the Settings folder and events.dat, no writes an
 * empty local.dat marker, cancel returns false, and a box that fails returns true with nothing
 * changed. ExitCode turns that result into 0 or 1.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "brelo/brelotool.h"
#include "scriptedbreloprompt.h"
#include "treesnapshot.h"

namespace {

struct ArgumentCase
{
    QStringList arguments;
    // nullopt means the arguments are not accepted.
    std::optional<bool> expected;
};

// Exactly one argument is allowed, then any leading spaces or tabs, then only "1" or "0". A
// trailing blank, another digit, a sign, a word or a second argument all reject it.
TEST(BreloArguments, OnlyOneAndZeroAfterLeadingBlanksCount)
{
    const std::optional<bool> none;
    const QList<ArgumentCase> cases =
        {
            {{"1"}, true},    {{"0"}, false}, {{" 1"}, true},     {{"   0"}, false},
            {{"\t1"}, true},  {{}, none},     {{""}, none},       {{" "}, none},
            {{"2"}, none},    {{"1 "}, none}, {{"0 "}, none},     {{"01"}, none},
            {{"10"}, none},   {{"-1"}, none}, {{"1", "0"}, none}, {{"1", ""}, none},
            {{"true"}, none}, {{"I"}, none},  {{"１"}, none}, // a full-width digit is not the digit
        };
    for (const ArgumentCase &c : cases) {
        EXPECT_EQ(BreloTool::FolderWritableFromArguments(c.arguments), c.expected)
            << "arguments: [" << c.arguments.join("|").toStdString() << "]";
    }
}

TEST(BreloQuestion, WritableFolderOffersYesNoCancel)
{
    // true stands for a writable program folder.
    const BreloQuestion q = BreloTool::Question(true);
    EXPECT_EQ(q.caption, "Tovalo Calendar");
    EXPECT_EQ(q.buttons, BreloButtons::YesNoCancel);
    EXPECT_EQ(q.defaultAnswer, BreloAnswer::Yes);
    // The "\\" in the source puts one backslash into the text.
    EXPECT_EQ(q.text, "Do you want to transfer your settings to the user data folder?\n"
                      "\n"
                      "YES:    Settings will be moved to the user data folder\n"
                      "NO:     Settings will not be moved; portable installation\n"
                      "CANCEL: Settings will not be moved and program will terminate\n"
                      "\n"
                      "Recommended: YES (NO for installation on flash\\portable drives)");
}

TEST(BreloQuestion, ProtectedFolderOffersOkCancel)
{
    const BreloQuestion q = BreloTool::Question(false);
    EXPECT_EQ(q.caption, "Tovalo Calendar");
    EXPECT_EQ(q.buttons, BreloButtons::OkCancel);
    EXPECT_EQ(q.defaultAnswer, BreloAnswer::Ok);
    EXPECT_EQ(q.text, "Your settings must be transferred to the user data folder.  The current "
                      "folder is protected and a portable installation cannot be used.\n"
                      "\n"
                      "OK:     Settings will be moved to the user data folder\n"
                      "CANCEL: Settings will not be moved and program will terminate\n"
                      "\n"
                      "Recommended: OK");
}

// Each test gets a program folder that exists and a per-user root that does not exist yet.
class BreloToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_program = m_root.filePath("prog");
        m_perUser = m_root.filePath("xdg");
        QDir().mkpath(m_program);
    }

    BreloPaths paths() const { return BreloPaths(m_program, m_perUser); }
    QString newSettings() const { return m_perUser + "/Tovalo Calendar/Settings"; }

    QTemporaryDir m_root;
    QString m_program;
    QString m_perUser;
};

TEST_F(BreloToolTest, OldSettingsAreTheSettingsFileNotTheFolder)
{
    ScriptedBreloPrompt prompt;
    BreloTool tool(paths(), prompt);
    EXPECT_FALSE(tool.HasOldSettings());
    QDir().mkpath(m_program + "/Settings");
    WriteFile(m_program + "/Settings/datacomp.kzd", "db");
    EXPECT_FALSE(tool.HasOldSettings());
    WriteFile(m_program + "/Settings/Settings.INI", "");
    // On a case-sensitive file system both names can exist side by side, and only the lower-case
    // one counts.
    EXPECT_FALSE(tool.HasOldSettings()) << "the name is compared exactly";
    WriteFile(m_program + "/Settings/settings.ini", "");
    EXPECT_TRUE(tool.HasOldSettings());
}

TEST_F(BreloToolTest, YesAndOkMoveSettingsAndEvents)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "protected");
        // The previous round moved files here, so it is emptied and the old tree is rebuilt before
        // each round.
        QDir(m_perUser).removeRecursively();
        WriteOldSettingsTree(m_program + "/Settings");
        WriteFile(m_program + "/events.dat", "old events");
        const auto before = TreeSnapshot(m_program + "/Settings");

        ScriptedBreloPrompt prompt({writable ? BreloAnswer::Yes : BreloAnswer::Ok});
        BreloTool tool(paths(), prompt);
        EXPECT_TRUE(tool.AskToMove(writable));
        EXPECT_EQ(BreloTool::ExitCode(true), 0);

        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(prompt.asked()[0].buttons,
                  writable ? BreloButtons::YesNoCancel : BreloButtons::OkCancel);
        EXPECT_EQ(TreeSnapshot(newSettings()), before);
        EXPECT_FALSE(QFileInfo::exists(m_program + "/Settings"));
        EXPECT_FALSE(QFileInfo::exists(m_program + "/events.dat"));
        EXPECT_EQ(Entry(TreeSnapshot(m_perUser + "/Tovalo Calendar"), "events-old.dat"),
                  "old events");
        // Moving never writes the portable marker.
        EXPECT_FALSE(QFileInfo::exists(m_program + "/local.dat"));
    }
}

TEST_F(BreloToolTest, YesWithoutEventsFileMovesOnlySettings)
{
    WriteOldSettingsTree(m_program + "/Settings");
    ScriptedBreloPrompt prompt({BreloAnswer::Yes});
    BreloTool tool(paths(), prompt);
    EXPECT_TRUE(tool.AskToMove(true));
    EXPECT_TRUE(QFileInfo::exists(newSettings() + "/settings.ini"));
    EXPECT_FALSE(QFileInfo::exists(m_perUser + "/Tovalo Calendar/events-old.dat"));
    // No clash, so the only question is the first one.
    EXPECT_EQ(prompt.asked().size(), 1);
}

TEST_F(BreloToolTest, EventsFileMovesEvenWhenSettingsCannot)
{
    WriteOldSettingsTree(m_program + "/Settings");
    WriteFile(m_program + "/events.dat", "old events");
    // Something that is not a folder stands in the way, and the user keeps it.
    WriteFile(newSettings(), "keep me");
    ScriptedBreloPrompt prompt({BreloAnswer::No});
    BreloTool tool(paths(), prompt);
    // Returns false because the Settings folder stayed, yet events.dat is still moved. The one
    // question asked is whether to replace the file in the way.
    EXPECT_FALSE(tool.MoveOldSettings());
    EXPECT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(Entry(TreeSnapshot(m_perUser + "/Tovalo Calendar"), "Settings"), "keep me");
    EXPECT_TRUE(QFileInfo::exists(m_program + "/Settings/settings.ini"));
    EXPECT_TRUE(QFileInfo::exists(m_perUser + "/Tovalo Calendar/events-old.dat"));
}

TEST_F(BreloToolTest, NoMarksPortableAndMovesNothing)
{
    WriteOldSettingsTree(m_program + "/Settings");
    WriteFile(m_program + "/events.dat", "old events");
    const auto before = TreeSnapshot(m_program);

    ScriptedBreloPrompt prompt({BreloAnswer::No});
    BreloTool tool(paths(), prompt);
    EXPECT_TRUE(tool.AskToMove(true));

    auto after = TreeSnapshot(m_program);
    EXPECT_EQ(Take(after, "local.dat"), "");
    EXPECT_EQ(after, before);
    // The per-user root is not even created.
    EXPECT_FALSE(QFileInfo::exists(m_perUser));
}

TEST_F(BreloToolTest, CancelAndFailedBoxChangeNothing)
{
    struct Case
    {
        BreloAnswer answer;
        bool expected;
    };
    // Cancel returns false and a failed box returns true, and neither changes a file. Each round
    // rewrites the old files, which are still in place.
    for (const Case c : {Case{BreloAnswer::Cancel, false}, Case{BreloAnswer::None, true}}) {
        for (const bool writable : {true, false}) {
            WriteOldSettingsTree(m_program + "/Settings");
            WriteFile(m_program + "/events.dat", "old events");
            const auto before = TreeSnapshot(m_root.path());
            ScriptedBreloPrompt prompt({c.answer});
            BreloTool tool(paths(), prompt);
            EXPECT_EQ(tool.AskToMove(writable), c.expected);
            EXPECT_EQ(TreeSnapshot(m_root.path()), before);
        }
    }
    // A false result maps to exit code 1.
    EXPECT_EQ(BreloTool::ExitCode(false), 1);
}

TEST_F(BreloToolTest, MarkPortableCreatesAnEmptyMarker)
{
    ScriptedBreloPrompt prompt;
    BreloTool tool(paths(), prompt);
    EXPECT_TRUE(tool.MarkPortable());
    EXPECT_EQ(Entry(TreeSnapshot(m_program), "local.dat"), "");

    // An existing marker with contents is left empty, as a fresh one.
    WriteFile(m_program + "/local.dat", "stale");
    // An existing marker is truncated to empty.
    EXPECT_TRUE(tool.MarkPortable());
    EXPECT_EQ(Entry(TreeSnapshot(m_program), "local.dat"), "");
}

TEST_F(BreloToolTest, MarkPortableReportsAMissingProgramFolder)
{
    ScriptedBreloPrompt prompt;
    // MarkPortable fails on a missing program folder instead of creating it.
    BreloTool tool(BreloPaths(m_root.filePath("gone"), m_perUser), prompt);
    EXPECT_FALSE(tool.MarkPortable());
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("gone")));
}

} // namespace

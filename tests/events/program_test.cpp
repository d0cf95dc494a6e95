/*
 * Tests how program text is split into a file and its parameters, and how RunProgram starts it.
 * SplitProgram is checked on its own. The RunProgram cases build a RecordingShell and a
 * ScriptedPrompt as locals, so each case sees only its own launches and prompts. The one test
 * without a RecordingShell reaches the real desktop shell. Files come from a temporary folder that
 * is new for each test, since the fixture is built anew for each.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "events/program.h"
#include "recordingshell.h"
#include "scriptedprompt.h"

// Found by the test framework next to ProgramParts, to print a failed comparison.
void PrintTo(const ProgramParts &parts, std::ostream *out)
{
    *out << "file '" << parts.file.toStdString() << "' parameters '"
         << parts.parameters.toStdString() << "'";
}

namespace {

class ProgramTest : public ::testing::Test
{
protected:
    // A file in the temporary folder; executable when asked.
    QString MakeFile(const QString &name, bool executable)
    {
        // Files made with executable true are started as programs in the tests below, and the
        // others are opened as documents. The shebang line only gives the file some content.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // This is EXPECT rather than ASSERT because the test framework's fatal assertions can only
        // be used in functions that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        return path;
    }

    // The folder is deleted with its contents when the fixture is destroyed, so no file carries
    // over from one test to the next.
    QTemporaryDir m_dir;
};

TEST_F(ProgramTest, SplitProgramFollowsTheQuotingRules)
{
    struct Case
    {
        const char *text;
        const char *file;
        const char *parameters;
    };
    // None of these paths exists on disk, so no case falls under the rule that keeps a whole
    // existing path with blanks as one file. Outer blanks are trimmed, and an opening quote runs
    // to the next quote. The parameters lose at most one quote at each end, so both "half and
    // half" give half.
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"/usr/bin/editor", "/usr/bin/editor", ""},
        {"  /usr/bin/editor  ", "/usr/bin/editor", ""},
        {"/no/such/editor notes.txt", "/no/such/editor", "notes.txt"},
        {"/no/such/editor   -a   -b  ", "/no/such/editor", "-a   -b"},
        // A quoted path and a quoted document: both lose their quotes.
        {"\"/opt/My Apps/view\" \"my notes.txt\"", "/opt/My Apps/view", "my notes.txt"},
        // One quote goes at each end, so the last quote of "a b" is lost.
        {"\"/opt/My Apps/view\" -x \"a b\"", "/opt/My Apps/view", "-x \"a b"},
        {"\"/opt/My Apps/view\"", "/opt/My Apps/view", ""},
        {"\"/opt/My Apps/view\"-x", "/opt/My Apps/view", "-x"},
        // Without a closing quote the whole rest is the file.
        {"\"/opt/My Apps/view -x", "/opt/My Apps/view -x", ""},
        {"/no/such/editor \"quoted\"", "/no/such/editor", "quoted"},
        {"/no/such/editor \"half", "/no/such/editor", "half"},
        {"/no/such/editor half\"", "/no/such/editor", "half"},
        {"/no/such/editor \"", "/no/such/editor", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitProgram(QString::fromUtf8(c.text)),
                  (ProgramParts{QString::fromUtf8(c.file), QString::fromUtf8(c.parameters)}));
    }
}

TEST_F(ProgramTest, ExistingFileWithBlanksIsOneFileWithoutParameters)
{
    const QString path = MakeFile(QStringLiteral("my notes for today.txt"), false);
    // Once trimmed, the text names an existing file, so its blanks do not split it and there are
    // no parameters.
    EXPECT_EQ(SplitProgram(QStringLiteral("  ") + path + QStringLiteral(" ")),
              (ProgramParts{path, QString()}));
    // Not the whole text: split at the first blank again.
    const ProgramParts more = SplitProgram(path + QStringLiteral(" -x"));
    // With " -x" added, the text is no existing file, so the split falls at the first blank,
    // inside the file name.
    EXPECT_EQ(more.file, m_dir.filePath(QStringLiteral("my")));
    EXPECT_EQ(more.parameters, QStringLiteral("notes for today.txt -x"));
}

TEST_F(ProgramTest, ExecutableStartsWithItsParametersAndDocumentsOpen)
{
    const QString tool = MakeFile(QStringLiteral("my tool"), true);
    const QString document = MakeFile(QStringLiteral("agenda.txt"), false);
    // The search-path case needs the full path of sh as its expected target.
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());

    struct Case
    {
        QString text;
        QString target;
        QStringList arguments;
        bool program;
    };
    // Unlike SplitProgram, RunProgram breaks the parameters into arguments and honours quotes, so
    // "a b" arrives as one argument. A document is opened without arguments even when some follow
    // it. URLs are handed on unchanged as non-program targets.
    const QList<Case> cases = {
        {QStringLiteral("\"%1\" -x \"a b\" c").arg(tool),
         tool,
         {QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral("c")},
         true},
        {tool, tool, {}, true},
        // A program named without a path is looked up on the search path.
        {QStringLiteral("sh -c true"), sh, {QStringLiteral("-c"), QStringLiteral("true")}, true},
        {document, document, {}, false},
        {QStringLiteral("\"%1\" ignored").arg(document), document, {}, false},
        {QStringLiteral("https://example.org/page?a=1"),
         QStringLiteral("https://example.org/page?a=1"),
         {},
         false},
        {QStringLiteral("mailto:sam@example.org"),
         QStringLiteral("mailto:sam@example.org"),
         {},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingShell shell;
        ScriptedPrompt prompt;
        // The second argument asks for a prompt on failure. A success prompts nothing either way.
        EXPECT_TRUE(RunProgram(c.text, true));
        ASSERT_EQ(shell.calls().size(), 1);
        EXPECT_EQ(shell.calls().first().target, c.target);
        EXPECT_EQ(shell.calls().first().arguments, c.arguments);
        EXPECT_EQ(shell.calls().first().program, c.program);
        EXPECT_TRUE(prompt.asked().isEmpty());
    }
}

// A name that is not found was handed to the desktop, which took "backup" for http://backup and
// opened the web browser, and "Test" reported success.
TEST_F(ProgramTest, ANameThatIsNotFoundFailsAndOpensNothing)
{
    // These are bare names, relative names, a quoted name with parameters and an absolute path
    // never created. Each fails before the shell is called and shows the same fixed message.
    const QStringList texts = {
        QStringLiteral("backup"),
        QStringLiteral("report.pdf"),
        QStringLiteral("reports/march.pdf"),
        QStringLiteral("backup --all"),
        QStringLiteral("\"my backup\" now"),
        m_dir.filePath(QStringLiteral("gone.sh")),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        RecordingShell shell;
        ScriptedPrompt prompt;
        EXPECT_FALSE(RunProgram(text, true));
        EXPECT_TRUE(shell.calls().isEmpty());
        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(prompt.lastText(),
                  QStringLiteral("The program did not run for the following reason:\n\nThe system "
                                 "cannot find the file specified."));
    }
}

TEST_F(ProgramTest, EmptyTextRunsNothing)
{
    RecordingShell shell;
    ScriptedPrompt prompt;
    // Blank text fails without any prompt, unlike a name that is not found.
    EXPECT_FALSE(RunProgram(QStringLiteral("  "), true));
    EXPECT_TRUE(shell.calls().isEmpty());
    EXPECT_TRUE(prompt.asked().isEmpty());
}

TEST_F(ProgramTest, FailureShowsTheSystemsReasonOnlyWhenAsked)
{
    const QString tool = MakeFile(QStringLiteral("tool"), true);
    RecordingShell shell;
    // From here on, the recorded shell reports failure with this reason for the launches below.
    shell.failWith(QStringLiteral("Permission denied"));
    {
        // This prompt lives in its own block, so it is gone before the second one is built. The
        // second prompt then counts only the second call.
        ScriptedPrompt prompt;
        EXPECT_FALSE(RunProgram(tool, false));
        EXPECT_TRUE(prompt.asked().isEmpty());
    }
    ScriptedPrompt prompt;
    // With reporting asked for, the prompt joins a fixed lead line to the shell's own reason,
    // under an Error caption with a stop icon and an Ok button.
    EXPECT_FALSE(RunProgram(tool + QStringLiteral(" -v"), true));
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &asked = prompt.asked().first();
    EXPECT_EQ(
        asked.text,
        QStringLiteral("The program did not run for the following reason:\n\nPermission denied"));
    EXPECT_EQ(asked.caption, QStringLiteral("Error"));
    EXPECT_EQ(asked.icon, PromptIcon::Stop);
    EXPECT_EQ(asked.buttons, PromptButtons::Ok);
}

TEST_F(ProgramTest, MissingFileReportsTheDesktopShellsReason)
{
    // The real shell: a missing local file is refused before anything is opened.
    ScriptedPrompt prompt;
    // The real shell's wording depends on the system, so the test checks only the fixed lead and
    // that some reason follows it.
    EXPECT_FALSE(RunProgram(m_dir.filePath(QStringLiteral("gone.exe")), true));
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_TRUE(prompt.lastText().startsWith(
        QStringLiteral("The program did not run for the following reason:\n\n")));
    EXPECT_GT(prompt.lastText().size(),
              QStringLiteral("The program did not run for the following reason:\n\n").size());
}

} // namespace

/*
 * Checks when MigrationTool is due and how RunAndAskToStop reads the exit code of the tool it
 * runs. The program folder and per-user root are moved into a temporary folder for each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/datafolder.h"
#include "app/migrationtool.h"

namespace {
class MigrationToolTest : public ::testing::Test
{
protected:
    // Both folders are created, so that the program folder can pass the writability check.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("program"));
        QDir(m_root.path()).mkpath(QStringLiteral("user"));
        DataFolder::setProgramFolderForTests(path("program"));
        DataFolder::setPerUserRootForTests(path("user"));
        DataFolder::resetForTests();
    }
    void TearDown() override
    {
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    QString path(const QString &name) const { return m_root.filePath(name); }

    static void touch(const QString &file)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // A stand-in for the tool: records its argument and answers with `code`.
    QString fakeTool(int code)
    {
        const QString tool = path(QStringLiteral("tool.sh"));
        QFile script(tool);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its first argument to the argument file and exits with the given code.
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                         .arg(path("argument"))
                         .arg(code)
                         .toUtf8());
        script.close();
        // The owner execute bit lets the script be started directly.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return tool;
    }

    QByteArray argumentSeen() const
    {
        QFile file(path("argument"));
        // Trimmed to drop the newline that echo adds.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    QTemporaryDir m_root;
};
} // namespace

// The tool is due only when neither the local.dat marker nor a per-user settings.ini exists;
// either one alone makes it not due.
TEST_F(MigrationToolTest, DueOnlyWithoutPerUserSettingsAndMarker)
{
    EXPECT_TRUE(MigrationTool::IsDue());
    touch(path("program/local.dat"));
    EXPECT_FALSE(MigrationTool::IsDue());
    QFile::remove(path("program/local.dat"));
    touch(path("user/Tovalo Calendar/Settings/settings.ini"));
    EXPECT_FALSE(MigrationTool::IsDue());
}

TEST_F(MigrationToolTest, AnswerOneStopsAnythingElseGoesOn)
{
    // Of these cases only exit code 1 asks to stop. Code 0, code 7 and a tool that cannot be
    // started all let the run go on.
    EXPECT_TRUE(MigrationTool::RunAndAskToStop(fakeTool(1)));
    EXPECT_EQ(argumentSeen(), "1"); // the program folder is writable
    EXPECT_FALSE(MigrationTool::RunAndAskToStop(fakeTool(0)));
    EXPECT_FALSE(MigrationTool::RunAndAskToStop(fakeTool(7)));
    EXPECT_FALSE(MigrationTool::RunAndAskToStop(path("missing-tool")));
    // The writability test leaves no marker behind.
    EXPECT_FALSE(QFile::exists(path("program/local.dat")));
}

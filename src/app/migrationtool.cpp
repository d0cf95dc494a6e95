/*
 * Decides whether the settings migration tool is due. It runs the tool as a child process, passes
 * "1" or "0" for whether the program folder can be written, and reads the tool's exit code as the
 * user's answer.
 */
#include "migrationtool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "app/datafolder.h"

bool MigrationTool::IsDue()
{
    return !DataFolder::PerUserSettingsExist() && !DataFolder::IsPortable();
}

QString MigrationTool::DefaultToolPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brelo"));
}

bool MigrationTool::RunAndAskToStop(const QString &toolPath)
{
    // removeAfter is true, so a marker created by this probe is removed again, while an existing
    // marker stays.
    const bool writable = DataFolder::IsProgramFolderWritable(true);
    if (!QFileInfo(toolPath).isExecutable())
        return false;
    QProcess tool;
    tool.setProgram(toolPath);
    tool.setArguments({writable ? QStringLiteral("1") : QStringLiteral("0")});
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start();
    if (!tool.waitForStarted())
        return false;
    // The tool's question is open for as long as the user likes.
    tool.waitForFinished(-1);
    // A crash, or any exit code other than 1, means "go on".
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 1;
}

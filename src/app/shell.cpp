/*
 * Gives the program one replaceable Shell, reached through a Seam whose default is DesktopShell.
 * DesktopShell hands documents and addresses to the desktop's associated application and starts
 * programs detached from this process, giving a fixed or system reason on failure.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "app/seam.h"

Shell &Shell::instance()
{
    return Seam<Shell, DesktopShell>::get();
}

void Shell::setInstance(Shell *shell)
{
    Seam<Shell, DesktopShell>::set(shell);
}

bool DesktopShell::openDocument(const QString &pathOrUrl, QString *error)
{
    QUrl url;
    // An absolute path or an existing relative file becomes a file URL of its absolute path;
    // anything else, such as a web address, is read as user input.
    if (QDir::isAbsolutePath(pathOrUrl) || QFileInfo::exists(pathOrUrl))
        url = QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    else
        url = QUrl::fromUserInput(pathOrUrl);
    // A missing local file is refused here with its own message, before the desktop is asked.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        if (error)
            *error = QStringLiteral("The system cannot find the file specified.");
        return false;
    }
    if (QDesktopServices::openUrl(url))
        return true;
    if (error)
        *error = QStringLiteral("No application is associated with the specified file.");
    return false;
}

bool DesktopShell::startProgram(const QString &program, const QStringList &arguments,
                                QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The started program outlives this one; the QProcess object only supplies the error text.
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

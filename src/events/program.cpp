#include "program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/prompt.h"
#include "app/shell.h"

namespace {

QString WithoutOuterQuotes(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text;
}

// An address such as "https://..." or "mailto:..." rather than a path; a single letter before
// the colon would be a drive and is not taken for a scheme.
bool IsAddress(const QString &file)
{
    const QUrl url(file);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

// The executable that `file` names, either as a path or as a program found on the search path;
// empty when it names none.
QString ExecutableOf(const QString &file)
{
    const QFileInfo info(file);
    if (info.exists())
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    if (file.contains(QLatin1Char('/')))
        return {};
    return QStandardPaths::findExecutable(file);
}

} // namespace

ProgramParts SplitProgram(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};

    ProgramParts parts;
    if (trimmed.startsWith(QLatin1Char('"'))) {
        const QString rest = trimmed.mid(1);
        const qsizetype close = rest.indexOf(QLatin1Char('"'));
        if (close < 0) {
            parts.file = rest;
        } else {
            parts.file = rest.left(close);
            parts.parameters = rest.mid(close + 1);
        }
    } else if (QFileInfo::exists(trimmed)) {
        parts.file = trimmed;
    } else {
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        if (blank < 0) {
            parts.file = trimmed;
        } else {
            parts.file = trimmed.left(blank);
            parts.parameters = trimmed.mid(blank + 1);
        }
    }
    parts.parameters = WithoutOuterQuotes(parts.parameters);
    return parts;
}

QString FileNotFoundReason()
{
    return QStringLiteral("The system cannot find the file specified.");
}

QString ProgramErrorText(const QString &reason)
{
    return QStringLiteral("The program did not run for the following reason:\n\n%1").arg(reason);
}

bool RunProgram(const QString &text, bool showError)
{
    const ProgramParts parts = SplitProgram(text);
    if (parts.file.isEmpty())
        return false;

    QString reason;
    bool started = false;
    const bool address = IsAddress(parts.file);
    const QString executable = address ? QString() : ExecutableOf(parts.file);
    if (!executable.isEmpty()) {
        started = Shell::instance().startProgram(executable,
                                                 QProcess::splitCommand(parts.parameters), &reason);
    } else if (address) {
        started = Shell::instance().openDocument(parts.file, &reason);
    } else if (QFileInfo::exists(parts.file)) {
        // A document is opened by its application, which takes no parameters of ours.
        started = Shell::instance().openDocument(QFileInfo(parts.file).absoluteFilePath(), &reason);
    } else {
        // Only a text with a scheme is an address: a name that is not found here is not handed
        // on, where it would be guessed to be a web site ("backup" as http://backup).
        reason = FileNotFoundReason();
    }
    if (!started && showError) {
        Prompt::show(ProgramErrorText(reason), PromptButtons::Ok, PromptIcon::Stop,
                     QStringLiteral("Error"));
    }
    return started;
}

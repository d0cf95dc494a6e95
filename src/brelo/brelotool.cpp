/*
 * Decides from the command line whether the program folder is writable, asks the matching question
 * through the prompt it was given, and acts on the answer. The answer can move the old settings
 * folder (and the events file, if there is one) with a BreloMover, create the portable marker, or
 * stop the program. Every path comes from the BreloPaths copy. The prompt is held by reference, so
 * it must outlive the tool.
 */
#include "brelotool.h"

#include <QFile>
#include <QFileInfo>

#include "brelo/breloconstants.h"
#include "brelo/brelolog.h"
#include "brelo/brelomover.h"

namespace {

// Where the settings go: the Windows build names its AppData folder, elsewhere the folder the
// user really has.
#ifdef Q_OS_WIN
#define BRELO_USER_FOLDER "AppData folder"
#else
#define BRELO_USER_FOLDER "user data folder"
#endif

// The blanks after each label line the explanations up in one column.
const char WritableText[] =
    "Do you want to transfer your settings to the " BRELO_USER_FOLDER "?\n\n"
    "YES:    Settings will be moved to the " BRELO_USER_FOLDER "\n"
    "NO:     Settings will not be moved; portable installation\n"
    "CANCEL: Settings will not be moved and program will terminate\n"
    "\nRecommended: YES (NO for installation on flash\\portable drives)";

const char ProtectedText[] =
    "Your settings must be transferred to the " BRELO_USER_FOLDER ".  The current folder is "
    "protected and a portable installation cannot be used.\n\n"
    "OK:     Settings will be moved to the " BRELO_USER_FOLDER "\n"
    "CANCEL: Settings will not be moved and program will terminate\n"
    "\nRecommended: OK";

} // namespace

BreloTool::BreloTool(const BreloPaths &paths, BreloPrompt &prompt)
    : m_paths(paths)
    , m_prompt(prompt)
{}

std::optional<bool> BreloTool::FolderWritableFromArguments(const QStringList &arguments)
{
    // Joined, then leading blanks and tabs dropped: {"", "1"} becomes " 1", then "1", giving true;
    // {"1", "0"} becomes "1 0", giving nothing. Trailing blanks stay, so "1 " also gives nothing.
    QString text = arguments.join(QLatin1Char(' '));
    qsizetype start = 0;
    while (start < text.size() &&
           (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
        ++start;
    text = text.mid(start);
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

BreloQuestion BreloTool::Question(bool folderWritable)
{
    BreloQuestion question;
    question.caption = QLatin1String(BreloCaption);
    // Only a writable folder can hold a portable installation, so only then is No offered; a
    // protected folder gets Ok/Cancel.
    if (folderWritable) {
        question.text = QLatin1String(WritableText);
        question.buttons = BreloButtons::YesNoCancel;
        question.defaultAnswer = BreloAnswer::Yes;
    } else {
        question.text = QLatin1String(ProtectedText);
        question.buttons = BreloButtons::OkCancel;
        question.defaultAnswer = BreloAnswer::Ok;
    }
    return question;
}

bool BreloTool::HasOldSettings() const
{
    return QFileInfo::exists(m_paths.oldSettingsFile());
}

bool BreloTool::AskToMove(bool folderWritable)
{
    switch (m_prompt.ask(Question(folderWritable))) {
    case BreloAnswer::Yes:
    case BreloAnswer::Ok:
        // The move's result does not change the answer: a failed move, already logged, still lets
        // the main program go on.
        MoveOldSettings();
        return true;
    case BreloAnswer::No:
        MarkPortable();
        return true;
    case BreloAnswer::Cancel:
        return false;
    // A prompt that gives no answer moves nothing and lets the program go on.
    case BreloAnswer::None:
        return true;
    }
    return true;
}

bool BreloTool::MoveOldSettings()
{
    BreloMover mover(m_prompt);
    // Set before Move so that this move uses the tool's choice.
    mover.setRenameAllowed(m_renameAllowed);
    const bool moved = mover.Move(m_paths.oldSettingsFolder(), m_paths.newSettingsFolder());
    if (!moved)
        qCWarning(lcBrelo).noquote() << "the settings were not moved";
    // Moved with the same mover; its result is not checked, so the return value reflects the
    // settings folder only.
    if (QFileInfo::exists(m_paths.oldEventsFile()))
        mover.Move(m_paths.oldEventsFile(), m_paths.newEventsFile());
    return moved;
}

bool BreloTool::MarkPortable() const
{
    QFile marker(m_paths.portableMarker());
    // Opening for writing creates the file, empty, or empties an existing one; QFile closes it
    // when the function returns.
    const bool created = marker.open(QIODevice::WriteOnly | QIODevice::Text);
    if (!created)
        qCWarning(lcBrelo).noquote()
            << "cannot create" << marker.fileName() << ":" << marker.errorString();
    return created;
}

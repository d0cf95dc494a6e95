/*
 * Moves a file or folder with std::filesystem, converting Qt path strings through the local
 * file-name encoding. Move checks the source, compares canonical paths and creates parent folders.
 * When the destination exists, it asks through the BreloPrompt and then renames the old
 * destination aside. Transfer tries a rename unless that is disabled, and otherwise falls back to
 * CopyThenRemove. Each failure is logged to the brelo category and returned as false.
 */
#include "brelomover.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>

#include "brelo/breloconstants.h"
#include "brelo/brelolog.h"
#include "brelo/breloprompt.h"

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

bool Exists(const QString &path)
{
    std::error_code ec;
    // symlink_status inspects a link itself, so a dangling link still counts as existing.
    return fs::exists(fs::symlink_status(ToPath(path), ec));
}

bool IsFolder(const QString &path)
{
    std::error_code ec;
    // A symbolic link to a folder is not a folder here, so the replace question calls it a file.
    return fs::is_directory(fs::symlink_status(ToPath(path), ec));
}

// Where an existing destination waits while it is being replaced, beside it.
QString FreeAsideName(const QString &destination)
{
    // Example: "x.replaced" is taken, then "x.replaced1", "x.replaced2" and so on until a name is
    // free.
    QString aside = destination + QStringLiteral(".replaced");
    for (int i = 1; Exists(aside); ++i)
        aside = destination + QStringLiteral(".replaced%1").arg(i);
    return aside;
}

QString Canonical(const QString &path)
{
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(ToPath(path), ec);
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a
    // destination not yet created still compares; on error, a cleaned absolute path stands in.
    if (ec)
        return QDir::cleanPath(QDir(path).absolutePath());
    return QFile::decodeName(canonical.string().c_str());
}

} // namespace

BreloMover::BreloMover(BreloPrompt &prompt)
    : m_prompt(prompt)
{}

bool BreloMover::Move(const QString &source, const QString &destination)
{
    if (!Exists(source))
        return false;

    const QString from = Canonical(source);
    const QString to = Canonical(destination);
    // Both paths name the same place, so there is nothing to move and it counts as moved.
    if (from == to)
        return true;
    // Example: moving /a/data to /a/data/sub fails here; the appended slash keeps /a/database from
    // matching /a/data.
    if (to.startsWith(from + QLatin1Char('/'))) {
        qCWarning(lcBrelo).noquote() << "cannot move" << source << "into itself:" << destination;
        return false;
    }

    std::error_code ec;
    // Parent folders are created before the replace question, so a refusal can still leave them
    // behind.
    fs::create_directories(ToPath(destination).parent_path(), ec);
    if (ec) {
        qCWarning(lcBrelo).noquote() << "cannot create the folder for" << destination << ":"
                                     << QString::fromStdString(ec.message());
        return false;
    }

    if (!Exists(destination))
        return Transfer(source, destination);

    // No, Cancel or a None from a box that failed all leave source and destination untouched.
    if (!AskToReplace(destination))
        return false;

    // The old destination stays aside until the new one is complete, and comes back otherwise.
    const QString aside = FreeAsideName(destination);
    fs::rename(ToPath(destination), ToPath(aside), ec);
    if (ec) {
        qCWarning(lcBrelo).noquote()
            << "cannot replace" << destination << ":" << QString::fromStdString(ec.message());
        return false;
    }
    if (!Transfer(source, destination)) {
        // Transfer has already removed any partial copy at the destination, so the old destination
        // can go back under its name.
        fs::rename(ToPath(aside), ToPath(destination), ec);
        return false;
    }
    // The old destination is deleted only once the new one is complete; if removal fails, the
    // aside copy remains but the move still counts as done.
    fs::remove_all(ToPath(aside), ec);
    if (ec)
        qCWarning(lcBrelo).noquote() << "cannot remove the replaced" << aside;
    return true;
}

QString BreloMover::ReplaceQuestionText(const QString &destination, bool isFolder)
{
    const QString what = isFolder ? QStringLiteral("folder") : QStringLiteral("file");
    return QStringLiteral("The %1 \"%2\" already exists.\n\nDo you want to replace it?")
        .arg(what, QDir::toNativeSeparators(destination));
}

bool BreloMover::AskToReplace(const QString &destination)
{
    BreloQuestion question;
    question.caption = QLatin1String(BreloCaption);
    question.text = ReplaceQuestionText(destination, IsFolder(destination));
    question.buttons = BreloButtons::YesNo;
    question.defaultAnswer = BreloAnswer::No;
    // Only an explicit Yes allows the replacement.
    return m_prompt.ask(question) == BreloAnswer::Yes;
}

bool BreloMover::Transfer(const QString &source, const QString &destination)
{
    if (m_renameAllowed) {
        std::error_code ec;
        // A rename moves a whole folder in one step; the source is left as it was when the rename
        // fails.
        fs::rename(ToPath(source), ToPath(destination), ec);
        if (!ec)
            return true;
        // Across file systems, or out of a folder we may read but not change.
        qCDebug(lcBrelo).noquote()
            << "rename failed, copying:" << QString::fromStdString(ec.message());
    }
    return CopyThenRemove(source, destination);
}

bool BreloMover::CopyThenRemove(const QString &source, const QString &destination)
{
    std::error_code ec;
    // recursive takes folder contents and copy_symlinks copies links as links rather than their
    // targets; with no overwrite option, an existing destination would be an error, which Move
    // rules out by moving it aside first.
    fs::copy(ToPath(source), ToPath(destination),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        qCWarning(lcBrelo).noquote() << "cannot copy" << source << "to" << destination << ":"
                                     << QString::fromStdString(ec.message());
        std::error_code ignored;
        // A partial copy is removed, leaving the destination path empty and the source whole.
        fs::remove_all(ToPath(destination), ignored);
        return false;
    }
    // The copy is complete; a source that cannot be removed (a protected program folder) only
    // leaves a duplicate behind.
    fs::remove_all(ToPath(source), ec);
    if (ec)
        qCWarning(lcBrelo).noquote()
            << "copied, but cannot remove" << source << ":" << QString::fromStdString(ec.message());
    return true;
}

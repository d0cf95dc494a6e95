#include "project.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <QFile>
#include <QFileInfo>

#include "app/appconstants.h"
#include "app/applog.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "app/prompt.h"
#include "db/dbbase.h"
#include "db/dbevents.h"
#include "db/dbmisc.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/dbtodo.h"

const QString Project::BackupQuestion = QStringLiteral(
    "The database is about to be updated and some records may not be backwards-compatible with "
    "previous versions.  Do you want to create a backup of the database and your settings?\n\n"
    "Recommended: Yes");
const QString Project::BackupFailed = QStringLiteral("Backup Failed.  Program will terminate.");
const QString Project::BackupSucceeded = QStringLiteral(
    "Backup Successful.\n\nThe backup files were copied to the following locations:\n");
const QString Project::TemplateName = QStringLiteral("bldc.kzd");

namespace {

const QString NewSource = QStringLiteral("Project::New()");

std::filesystem::path FsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Copies through a temporary file beside the destination and renames it into place, so that a
// failed or interrupted copy never leaves a half-written destination. 0 or the error number.
int CopyReplacing(const QString &source, const QString &destination)
{
    const std::filesystem::path to = FsPath(destination);
    std::filesystem::path partial = to;
    partial += ".part";
    std::error_code error;
    std::filesystem::copy_file(FsPath(source), partial,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        std::filesystem::rename(partial, to, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return error.value() ? error.value() : EIO;
    }
    return 0;
}

QString ReplaceQuestion(const QString &path)
{
    return QStringLiteral("The file '%1' already exists.\n\nDo you want to replace it?").arg(path);
}

} // namespace

QString Project::TemplatePath() const
{
    return m_templatePath.isEmpty()
               ? PathRules::CombinePath(TemplateName, DataFolder::ProgramFolder())
               : m_templatePath;
}

QString Project::SettingsFilePath() const
{
    return m_settingsFilePath.isEmpty() ? DataFolder::SettingsFilePath() : m_settingsFilePath;
}

QString Project::SettingsFolder() const
{
    return m_settingsFolder.isEmpty() ? DataFolder::SettingsFolder() : m_settingsFolder;
}

bool Project::OpenConnection(const QString &path)
{
    if (DbBase::IsOpen() && DbBase::OpenPath() != path)
        DbBase::Close();
    return DbBase::Open(path);
}

bool Project::New(const QString &path)
{
    AppLog &log = AppLog::instance();
    log.Add(NewSource, QStringLiteral("Before CreateDir"));
    // A bare name lies in the settings folder; the folder of a full path is its own.
    const QString destination = PathRules::CombinePath(path, SettingsFolder());
    if (!PathRules::CreateFolderPath(QFileInfo(destination).path()))
        return false;
    log.Add(NewSource, QStringLiteral("After CreateDir"));

    const QString source = TemplatePath();
    const int error = CopyReplacing(source, destination);
    log.Add(NewSource, QStringLiteral("CopyFile (%1) (%2): '%3' ==> '%4'")
                           .arg(error == 0 ? 1 : 0)
                           .arg(error)
                           .arg(source, destination));
    if (error != 0)
        return false;
    if (!OpenConnection(destination))
        return false;

    const auto step = [&log](const char *label, bool ok) {
        log.Add(NewSource, QStringLiteral("%1: %2").arg(QLatin1String(label)).arg(ok ? 1 : 0));
        return ok;
    };
    return step("dbNotes.CreateTable()", DbNotes().CreateTable()) &&
           step("dbReminders.CreateTable()", DbReminders().CreateTable()) &&
           step("dbTodo.CreateTable()", DbTodo().CreateTable()) &&
           step("dbEvents.CreateTable()", DbEvents().CreateTable());
}

bool Project::Open(const QString &path, bool create, bool &terminate)
{
    terminate = false;
    if (!QFileInfo::exists(path)) {
        if (!create || !New(path))
            return false;
    }
    // A file that cannot be opened is not touched further: no backup offer, no tables.
    if (!OpenConnection(path))
        return false;

    DbMisc misc;
    if (!misc.TableExists())
        misc.CreateTable();

    DbEvents events;
    const bool offeredByReset = std::exchange(BackupOfferedByReset, false);
    if (!events.TableExists() && !offeredByReset && !OfferBackup(path)) {
        terminate = true;
        return false;
    }

    DbNotes notes;
    if (notes.TableExists())
        notes.AddStampColumns();
    else
        notes.CreateTable();

    DbReminders reminders;
    if (!reminders.TableExists())
        reminders.CreateTable();
    DbTodo todo;
    if (!todo.TableExists())
        todo.CreateTable();

    if (!events.TableExists())
        events.CreateTable();
    return true;
}

Project::OpenResult Project::Open(const QString &path, bool create)
{
    bool terminate = false;
    if (Open(path, create, terminate))
        return OpenResult::Opened;
    return terminate ? OpenResult::Terminate : OpenResult::Failed;
}

bool Project::OfferBackup(const QString &databasePath)
{
    PromptRequest question;
    question.caption = QString::fromLatin1(AppTitle);
    question.text = BackupQuestion;
    question.buttons = PromptButtons::YesNo;
    question.icon = PromptIcon::Question;
    question.systemModal = true;
    if (Prompt::instance().ask(question) != PromptAnswer::Yes)
        return true;

    // The database and the settings file, each to its name + ".bak". A settings file that was
    // never written has nothing to back up; an existing backup is replaced only when the user
    // agrees, and is kept (and still listed) otherwise.
    QStringList backups;
    for (const QString &source : {databasePath, SettingsFilePath()}) {
        if (source != databasePath && !QFileInfo::exists(source))
            continue;
        const QString backup = source + QStringLiteral(".bak");
        if (QFileInfo::exists(backup) && Prompt::show(ReplaceQuestion(backup), PromptButtons::YesNo,
                                                      PromptIcon::Question) != PromptAnswer::Yes) {
            backups.append(backup);
            continue;
        }
        if (CopyReplacing(source, backup) != 0) {
            Prompt::show(BackupFailed, PromptButtons::Ok, PromptIcon::Warning);
            return false;
        }
        backups.append(backup);
    }
    Prompt::show(BackupSucceeded + backups.join(QLatin1Char('\n')), PromptButtons::Ok,
                 PromptIcon::Information);
    return true;
}

bool Project::BackupOfferedByReset = false;

bool Project::Reset(int flags)
{
    if (flags & ResetAll)
        flags |= ResetEvents | ResetNotes | ResetReminders | ResetTodo;
    // The backup that the missing Events table calls for is offered before the tables go, so
    // that it holds them; offered again after the drop, it would copy the emptied file over it.
    DbEvents events;
    if ((flags & ResetEvents) && events.TableExists()) {
        if (!OfferBackup(DbBase::OpenPath()))
            return false;
        BackupOfferedByReset = true;
    }
    DropTables(flags);
    return true;
}

void Project::DropTables(int flags)
{
    if (flags & ResetAll)
        flags |= ResetEvents | ResetNotes | ResetReminders | ResetTodo;
    if (flags & ResetEvents) {
        // The new Events table counts its ids from 1 again: reminders of the deleted events
        // would belong to whichever new events get their ids.
        DbReminders reminders;
        if (!(flags & ResetReminders) && reminders.TableExists())
            reminders.DeleteEventLinked();
        DbEvents().DropAll();
    }
    if (flags & ResetNotes)
        DbNotes().DropTable();
    if (flags & ResetReminders)
        DbReminders().DropTable();
    if (flags & ResetTodo)
        DbTodo().DropTable();
}

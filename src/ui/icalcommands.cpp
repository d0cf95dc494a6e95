/*
 * Runs the iCalendar import and export commands through the file chooser and the prompt service. A
 * menu import and an offered file both go through ImportAndReload, then through ShowOutcome, which
 * shows the outcome's text with an information icon on success and a stop icon otherwise.
 * ImportAndReload reloads the events and the to-do list and posts a to-do change, but only when
 * something was imported. Export writes the whole range and speaks only when it fails.
 */
#include "ui/icalcommands.h"

#include <QDir>
#include <QFileInfo>

#include "app/appconstants.h"
#include "app/notifications.h"
#include "app/prompt.h"
#include "app/widgets/filechooser.h"
#include "db/todolist.h"
#include "events/eventchanges.h"
#include "events/icalexportcommand.h"

namespace {

const QString ImportCaption = QStringLiteral("Import iCalendar");
const QString ExportCaption = QStringLiteral("Export iCalendar");

QList<FileFilter> Filters()
{
    // The pattern names both cases, so files ending in .ICS are listed even where the chooser
    // matches case-sensitively.
    return {{QStringLiteral("iCalendar files (*.ics)"), QStringLiteral("*.ics *.ICS")},
            {QStringLiteral("All files"), QStringLiteral("*")}};
}

} // namespace

QString IcalCommands::OfferText(const QString &path)
{
    return QStringLiteral("Import the events of %1 into your calendar?")
        .arg(QFileInfo(path).fileName());
}

void IcalCommands::ImportFromMenu(QWidget *parent)
{
    FileRequest request;
    request.title = ImportCaption + QStringLiteral("...");
    request.start = QDir::homePath();
    request.filters = Filters();
    const QString path = FileChooser::instance().openFile(parent, request);
    // An empty path means the chooser was cancelled, and nothing is imported.
    if (path.isEmpty())
        return;
    ShowOutcome(ImportAndReload(path));
}

void IcalCommands::ExportFromMenu(QWidget *parent)
{
    FileRequest request;
    request.title = ExportCaption + QStringLiteral("...");
    // The chooser opens on a suggested file name in the home folder, with "ics" as the default
    // suffix.
    request.start = QDir::home().filePath(QStringLiteral("tovalo.ics"));
    request.filters = Filters();
    request.defaultSuffix = QStringLiteral("ics");
    const QString path = FileChooser::instance().saveFile(parent, request);
    if (path.isEmpty())
        return;
    QString error;
    if (!IcalExportCommand::Write(path, IcalExportCommand::WholeRange(), error))
        Prompt::show(QStringLiteral("The calendar could not be exported: ") + error,
                     PromptButtons::Ok, PromptIcon::Stop, ExportCaption);
}

void IcalCommands::OfferImport(const QString &path)
{
    if (Prompt::show(OfferText(path), PromptButtons::YesNo, PromptIcon::Question, ImportCaption) !=
        PromptAnswer::Yes)
        return;
    ShowOutcome(ImportAndReload(path));
}

IcalFileImport::Outcome IcalCommands::ImportAndReload(const QString &path)
{
    IcalFileImport::Outcome outcome = IcalFileImport::Import(path);
    // After a failed import the stored data is taken as unchanged, so nothing is reloaded and
    // nothing is posted.
    if (!outcome.imported)
        return outcome;
    EventChanges::Reload();
    TodoList::instance().Reload();
    // Posted with -1 instead of an item id.
    Notifications::instance().post(Notify::TodoListChanged, -1);
    return outcome;
}

void IcalCommands::ShowOutcome(const IcalFileImport::Outcome &outcome)
{
    Prompt::show(outcome.text.trimmed(), PromptButtons::Ok,
                 outcome.imported ? PromptIcon::Information : PromptIcon::Stop, ImportCaption);
}

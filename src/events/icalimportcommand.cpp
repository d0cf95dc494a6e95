/*
 * Runs the --import-ics command. It checks that exactly one file is given, makes its path absolute
 * and first offers it to a running copy through handOver, whose answer then becomes this command's
 * result. Without a running copy, IcalFileImport::Prepare reads the file, the read-only database
 * is closed and reopened for writing at the same path, Store writes the result, and the event list
 * is reloaded. Each failure is written to err and returns its exit code; a usage failure also
 * prints the usage line.
 */
#include "events/icalimportcommand.h"

#include <QFileInfo>
#include <QIODevice>

#include "db/dbbase.h"
#include "events/eventlist.h"
#include "events/icalfileimport.h"

namespace {

int Fail(QIODevice &err, int code, const QString &message)
{
    err.write((QStringLiteral("tovalo: ") + message + u'\n').toUtf8());
    if (code == IcalImportCommand::ExitUsage)
        err.write("usage: tovalo --import-ics FILE\n");
    return code;
}

} // namespace

int IcalImportCommand::Run(const QStringList &arguments, const HandOver &handOver, QIODevice &out,
                           QIODevice &err)
{
    if (arguments.size() != 1)
        return Fail(err, ExitUsage,
                    arguments.isEmpty() ? QStringLiteral("--import-ics needs the file to read")
                                        : QStringLiteral("--import-ics reads one file, not: ") +
                                              arguments.join(u' '));
    // The running copy has another working folder.
    const QString path = QFileInfo(arguments.first()).absoluteFilePath();
    if (handOver) {
        // An empty optional means no copy runs, so the import goes on here. A nonzero code from
        // the copy is treated as this command's failure.
        if (const std::optional<Answer> answer = handOver(path)) {
            if (answer->code != 0)
                return Fail(err, answer->code, answer->text);
            out.write(answer->text.toUtf8());
            return 0;
        }
    }

    IcalImport::Result result;
    IcalFileImport::Outcome outcome;
    // The file is read before the database is touched, so a file that cannot be read leaves the
    // read-only database open as it was.
    if (!IcalFileImport::Prepare(path, result, outcome))
        return Fail(err, ExitFailed, outcome.text);
    const QString database = DbBase::OpenPath();
    if (database.isEmpty())
        return Fail(err, ExitFailed,
                    QStringLiteral("there is no calendar yet; start Tovalo once, then import"));
    // The headless start opened the database for reading only.
    DbBase::Close();
    if (!DbBase::Open(database))
        return Fail(err, ExitFailed,
                    QStringLiteral("cannot open the calendar database %1 for writing: %2")
                        .arg(database, DbBase::LastError()));
    outcome = IcalFileImport::Store(result, path);
    if (!outcome.imported)
        return Fail(err, ExitFailed, outcome.text);
    EventList::instance().Load();
    out.write(outcome.text.toUtf8());
    return 0;
}

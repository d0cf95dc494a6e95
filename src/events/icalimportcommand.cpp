#include "events/icalimportcommand.h"

#include <QFile>
#include <QIODevice>

#include "db/dbbase.h"
#include "events/eventlist.h"
#include "events/icalimport.h"

namespace {

int Fail(QIODevice &err, int code, const QString &message)
{
    err.write((QStringLiteral("tovalo: ") + message + u'\n').toUtf8());
    if (code == IcalImportCommand::ExitUsage)
        err.write("usage: tovalo --import-ics FILE\n");
    return code;
}

} // namespace

int IcalImportCommand::Run(const QStringList &arguments, bool otherCopyRunning, QIODevice &out,
                           QIODevice &err)
{
    if (arguments.size() != 1)
        return Fail(err, ExitUsage,
                    arguments.isEmpty() ? QStringLiteral("--import-ics needs the file to read")
                                        : QStringLiteral("--import-ics reads one file, not: ") +
                                              arguments.join(u' '));
    const QString &path = arguments.first();
    if (otherCopyRunning)
        return Fail(err, ExitFailed,
                    QStringLiteral("Tovalo is running; close it, then import again"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(err, ExitFailed,
                    QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (file.size() > IcalImport::MaxBytes)
        return Fail(err, ExitFailed,
                    QStringLiteral("%1: the file is larger than %2 MB")
                        .arg(path)
                        .arg(IcalImport::MaxBytes >> 20));
    const QByteArray document = file.read(IcalImport::MaxBytes + 1);

    const QString database = DbBase::OpenPath();
    if (database.isEmpty())
        return Fail(err, ExitFailed,
                    QStringLiteral("there is no calendar yet; start Tovalo once, then import"));
    IcalImport::Result result = IcalImport::Read(document, IcalImport::KnownUids());
    if (!result.error.isEmpty())
        return Fail(err, ExitFailed, path + QStringLiteral(": ") + result.error);
    // The headless start opened the database for reading only.
    DbBase::Close();
    if (!DbBase::Open(database))
        return Fail(err, ExitFailed,
                    QStringLiteral("cannot open the calendar database %1 for writing: %2")
                        .arg(database, DbBase::LastError()));
    QString error;
    if (!IcalImport::Save(result, error))
        return Fail(err, ExitFailed,
                    QStringLiteral("nothing was imported: the database refused it: ") + error);
    EventList::instance().Load();

    QString summary = QStringLiteral("Imported %1 event(s) from %2")
                          .arg(QString::number(result.events.size()), path);
    if (result.alreadyImported > 0)
        summary += QStringLiteral("; %1 imported before were skipped").arg(result.alreadyImported);
    summary += u'\n';
    if (!result.notes.isEmpty())
        summary += QStringLiteral("Not held as in the file:\n  ") +
                   result.notes.join(QStringLiteral("\n  ")) + u'\n';
    out.write(summary.toUtf8());
    return 0;
}

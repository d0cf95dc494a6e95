/*
 * Imports one iCalendar file in two steps that callers may also run apart. Prepare reads the bytes
 * and has IcalImport::Read check them against the UIDs already stored. Store hands the result to
 * IcalImport::Save and puts what happened into words. Every failure becomes an Outcome whose text
 * names the file, so the caller only has to show it.
 */
#include "events/icalfileimport.h"

#include <QFile>

bool IcalFileImport::Prepare(const QString &path, IcalImport::Result &result, Outcome &outcome)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.text = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Read no more than one byte past the limit, so a huge file is refused without loading it.
    const QByteArray document = file.read(IcalImport::MaxBytes + 1);
    // A read that fails after a successful open is reported in the same way as a failed open.
    if (file.error() != QFileDevice::NoError) {
        outcome.text = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Only a file refused as a whole sets result.error. Problems with single events go to
    // result.notes and do not stop the import.
    result = IcalImport::Read(document, IcalImport::KnownUids());
    if (!result.error.isEmpty()) {
        outcome.text = path + QStringLiteral(": ") + result.error;
        return false;
    }
    return true;
}

IcalFileImport::Outcome IcalFileImport::Store(IcalImport::Result &result, const QString &path)
{
    QString error;
    // Save writes everything in one transaction, so a refusal here leaves no part of the file
    // stored.
    if (!IcalImport::Save(result, error))
        return {false, QStringLiteral("Nothing was imported from %1: the database refused it: %2")
                           .arg(path, error)};
    return {true, Summary(result, path)};
}

IcalFileImport::Outcome IcalFileImport::Import(const QString &path)
{
    IcalImport::Result result;
    Outcome outcome;
    if (!Prepare(path, result, outcome))
        return outcome;
    return Store(result, path);
}

QString IcalFileImport::Summary(const IcalImport::Result &result, const QString &path)
{
    // The event count always appears, even when it is zero. For example, 3 events, no to-do items
    // and 2 skipped give "Imported 3 event(s) from PATH; 2 imported before were skipped".
    QString summary = QStringLiteral("Imported %1 event(s)").arg(result.events.size());
    if (!result.todos.empty())
        summary += QStringLiteral(" and %1 to-do item(s)").arg(result.todos.size());
    summary += QStringLiteral(" from ") + path;
    if (result.alreadyImported > 0)
        summary += QStringLiteral("; %1 imported before were skipped").arg(result.alreadyImported);
    summary += u'\n';
    if (!result.notes.isEmpty())
        summary += QStringLiteral("Not held as in the file:\n  ") +
                   result.notes.join(QStringLiteral("\n  ")) + u'\n';
    return summary;
}

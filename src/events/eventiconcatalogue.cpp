/*
 * Lists the event icons for the editors. First come the entries of the folder's IconList.txt in
 * their order: headings as written, and names only when a picture of that name exists. Then the
 * folder's remaining pictures follow, sorted by name without regard to case. Names are compared
 * lower-cased, so each icon name is listed once.
 */
#include "events/eventiconcatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "app/datafolder.h"

namespace {

const QStringList Pictures = {QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                              QStringLiteral("*.gif"), QStringLiteral("*.bmp")};

QStringList ListedEntries(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("IconList.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    // Lines are split at LF alone; trimmed() also drops the CR of CRLF files, and blank lines are
    // skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString entry = QString::fromUtf8(line).trimmed();
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace

QString EventIconCatalogue::Folder()
{
    return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Images/Events"));
}

bool EventIconCatalogue::IsHeading(const QString &entry)
{
    return entry.startsWith(QStringLiteral("---"));
}

QList<EventIconCatalogue::Entry> EventIconCatalogue::Entries(const QString &folder)
{
    QList<Entry> entries;
    QSet<QString> named;
    for (const QString &entry : ListedEntries(folder)) {
        if (IsHeading(entry)) {
            entries.append({entry, true});
        } else if (!named.contains(entry.toLower()) && !PathOf(entry, folder).isEmpty()) {
            named.insert(entry.toLower());
            entries.append({entry, false});
        }
    }
    const QFileInfoList files =
        QDir(folder).entryInfoList(Pictures, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const QString name = file.completeBaseName();
        if (named.contains(name.toLower()))
            continue;
        named.insert(name.toLower());
        entries.append({name, false});
    }
    return entries;
}

QString EventIconCatalogue::PathOf(const QString &name, const QString &folder)
{
    if (name.isEmpty() || IsHeading(name))
        return QString();
    const QDir dir(folder);
    // mid(1) drops the "*" of each pattern. Extensions are tried in the order of Pictures, so
    // Heart.png is chosen over Heart.jpg.
    for (const QString &pattern : Pictures) {
        const QString file = name + pattern.mid(1);
        if (dir.exists(file))
            return dir.filePath(file);
    }
    return QString();
}

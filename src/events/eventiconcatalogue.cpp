#include "events/eventiconcatalogue.h"

#include <QDir>
#include <QFileInfo>

#include "app/datafolder.h"

namespace {

const QStringList Pictures = {QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                              QStringLiteral("*.gif"), QStringLiteral("*.bmp")};

} // namespace

QString EventIconCatalogue::Folder()
{
    return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Images/Events"));
}

QStringList EventIconCatalogue::Names(const QString &folder)
{
    QStringList names;
    const QFileInfoList files =
        QDir(folder).entryInfoList(Pictures, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        if (!names.contains(file.completeBaseName(), Qt::CaseInsensitive))
            names.append(file.completeBaseName());
    }
    return names;
}

QString EventIconCatalogue::PathOf(const QString &name, const QString &folder)
{
    if (name.isEmpty())
        return QString();
    const QDir dir(folder);
    for (const QString &pattern : Pictures) {
        const QString file = name + pattern.mid(1);
        if (dir.exists(file))
            return dir.filePath(file);
    }
    return QString();
}

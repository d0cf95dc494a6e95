#include "pathrules.h"

#include <QDir>
#include <QFileInfo>

#include "app/datafolder.h"

namespace {

const QChar Backslash = u'\\';
const QChar Separator = u'/';

bool EndsInSeparator(const QString &path)
{
#ifdef Q_OS_WIN
    return path.endsWith(Separator) || path.endsWith(Backslash);
#else
    return path.endsWith(Separator);
#endif
}

} // namespace

bool PathRules::IsAbsolute(const QString &path)
{
#ifdef Q_OS_WIN
    // A drive ("C:") marks a full path, as the stored settings have always meant it.
    return path.contains(u':');
#else
    return path.startsWith(Separator);
#endif
}

QString PathRules::Normalized(const QString &path)
{
    QString result = path;
    result.replace(Backslash, Separator);
    return result;
}

QString PathRules::CombinePath(const QString &name, const QString &folder)
{
    // A leading backslash is never absolute here: a stored "\x.kzd" means "x.kzd in the folder".
    if (IsAbsolute(name))
        return name;
    QString rest = name.startsWith(Backslash) ? name.mid(1) : name;
    const QString base = folder.isEmpty() ? DataFolder::ProgramFolder() : folder;
    return AddBackslash(base) + Normalized(rest);
}

QString PathRules::AbsolutePath(const QString &base, const QString &path, bool emptyGivesEmpty)
{
    if (IsAbsolute(path))
        return path;
    if (path.isEmpty())
        return emptyGivesEmpty ? QString() : base;
    if (path.startsWith(Backslash)) {
#ifdef Q_OS_WIN
        return base.left(2) + path; // the root of base's drive
#else
        // The root of base's drive has no drive letter here: the file-system root.
        return Separator + Normalized(path.mid(1));
#endif
    }
    return AddBackslash(base) + Normalized(path);
}

QString PathRules::RelativePath(const QString &base, const QString &path)
{
    // Case is ignored, as on the file systems the stored values come from; on a case-sensitive
    // file system this may relativise a path whose folder differs only in case.
    const QString prefix = AddBackslash(base);
    if (path.size() >= prefix.size() && path.startsWith(prefix, Qt::CaseInsensitive))
        return Normalized(path.mid(prefix.size()));
    return path;
}

// Keeps the designed name; it appends the platform's separator "/".
QString PathRules::AddBackslash(const QString &path)
{
    if (EndsInSeparator(path))
        return path;
    return path + Separator;
}

bool PathRules::CreateFolderPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;

    // Walk from the root (or the drive) towards the full path, creating what is missing.
    auto isSeparator = [](QChar c) {
#ifdef Q_OS_WIN
        return c == Separator || c == Backslash;
#else
        return c == Separator;
#endif
    };
    qsizetype start = 0;
#ifdef Q_OS_WIN
    const qsizetype drive = path.indexOf(QStringLiteral(":\\"));
    if (drive >= 0)
        start = drive + 2;
#endif
    while (start < path.size() && isSeparator(path.at(start)))
        ++start;

    QDir dir;
    auto createOne = [&dir](const QString &folder) {
        if (QFileInfo(folder).isDir())
            return true;
        return dir.mkdir(folder) || QFileInfo(folder).isDir();
    };
    for (qsizetype i = start + 1; i < path.size(); ++i) {
        // Each separator ends one folder; doubled separators name no new one.
        if (!isSeparator(path.at(i)) || isSeparator(path.at(i - 1)))
            continue;
        if (!createOne(path.left(i)))
            return false;
    }
    return createOne(path);
}

#pragma once

#include <QString>

// The rules that turn stored names into full paths. Stored relative names use "/"; a backslash in
// a stored relative name (written on Windows, or a designed default) is read as a separator.
// "Contains ':'" of the original rules means "is an absolute path" here.
class PathRules
{
public:
    static QString CombinePath(const QString &name, const QString &folder);
    static QString AbsolutePath(const QString &base, const QString &path, bool emptyGivesEmpty);
    static QString RelativePath(const QString &base, const QString &path);
    // Appends the separator unless the path ends in one (an empty path becomes the separator).
    static QString AddBackslash(const QString &path);
    static bool CreateFolderPath(const QString &path);

    static bool IsAbsolute(const QString &path);
    // Backslashes to "/".
    static QString Normalized(const QString &path);
};

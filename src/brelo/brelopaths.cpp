/*
 * Builds the tool's old and new locations from two roots fixed at construction. The program folder
 * holds the old settings folder, events file and portable marker. Under the per-user root, the app
 * folder holds the new settings folder and the renamed events file. ForExecutable derives both
 * roots from the executable folder and the environment; every other path is a plain join with '/'.
 */
#include "brelopaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "brelo/breloconstants.h"

namespace {

QString Join(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

QString WithoutTrailingSlash(QString path)
{
    // A lone "/" is kept, so the root is never emptied; "/home/x//" becomes "/home/x".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A home that fell back to the file-system root gives "/.local/share"; that is nobody's folder.
bool IsSaneRoot(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // A cleaned path starting "/." such as "/.local/share" is refused, and so is a relative one.
    return QDir::isAbsolutePath(clean) && !clean.startsWith(QStringLiteral("/."));
}

} // namespace

BreloPaths::BreloPaths(const QString &programFolder, const QString &perUserRoot)
    : m_programFolder(WithoutTrailingSlash(programFolder))
    , m_perUserRoot(WithoutTrailingSlash(perUserRoot))
{}

BreloPaths BreloPaths::ForExecutable(const QString &executableFolder)
{
    return BreloPaths(ProgramFolderFor(executableFolder), PerUserRootFromEnvironment());
}

QString BreloPaths::ProgramFolderFor(const QString &executableFolder)
{
    const QString folder = WithoutTrailingSlash(executableFolder);
    // With the probe file beside the executable, its own folder is the program folder; otherwise,
    // /usr/bin gives /usr/share/tovalo after cleanPath.
    if (QFileInfo::exists(Join(folder, BreloDataProbeName)))
        return folder;
    return QDir::cleanPath(Join(folder, BreloInstalledDataFolder));
}

QString BreloPaths::PerUserRootFromEnvironment()
{
    // The main program picks its per-user folder by these same steps; both must end in the
    // same place. Relative values are invalid by the XDG rules and are ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty variable is not absolute, so it falls through to the next step.
    if (QDir::isAbsolutePath(xdg))
        return WithoutTrailingSlash(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return WithoutTrailingSlash(home) + QStringLiteral("/.local/share");
    // Only when neither variable helps does Qt's generic data location decide, and a location
    // based on the file-system root is refused.
    const QStringList generic =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!generic.isEmpty() && IsSaneRoot(generic.first()))
        return WithoutTrailingSlash(generic.first());
    // Last resort: the temporary folder.
    return WithoutTrailingSlash(QDir::tempPath());
}

QString BreloPaths::oldSettingsFile() const
{
    return Join(oldSettingsFolder(), BreloSettingsFileName);
}

QString BreloPaths::oldSettingsFolder() const
{
    return Join(m_programFolder, BreloSettingsFolderName);
}

QString BreloPaths::newSettingsFolder() const
{
    return Join(newAppFolder(), BreloSettingsFolderName);
}

QString BreloPaths::oldEventsFile() const
{
    return Join(m_programFolder, BreloOldEventsFileName);
}

QString BreloPaths::newEventsFile() const
{
    // The moved events file takes a new name in the app folder instead of keeping the old one.
    return Join(newAppFolder(), BreloMovedEventsFileName);
}

QString BreloPaths::portableMarker() const
{
    return Join(m_programFolder, BreloPortableMarkerName);
}

QString BreloPaths::newAppFolder() const
{
    return Join(m_perUserRoot, BreloAppFolderName);
}

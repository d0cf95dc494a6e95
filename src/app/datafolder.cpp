#include "datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include "app/appsettings.h"
#include "app/pathrules.h"

namespace {

const QString ProgramMarker = QStringLiteral("LICENSES.md");
const QString PortableMarker = QStringLiteral("local.dat");
const QString SettingsFileName = QStringLiteral("settings.ini");

// Recursive, so that the settings folder is decided under it while asking ProgramFolder and
// PerUserRoot. Never held while AppSettings is asked for anything: AppSettings::instance() calls
// in here while holding its own lock.
QRecursiveMutex &StateMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

struct State
{
    QString programFolderOverride;
    QString perUserRootOverride;
    QString programFolder;  // computed once
    QString settingsFolder; // fixed at first use
};

State &state()
{
    static State s;
    return s;
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
#else
    return QDir::currentPath();
#endif
}

QString WithoutTrailingSeparator(const QString &path)
{
    QString result = QDir::cleanPath(path);
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

// A home that fell back to the file-system root gives "/.local/share" and the like; such a
// place is nobody's data folder.
bool IsSaneRoot(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return !clean.isEmpty() && QDir::isAbsolutePath(clean) &&
           !clean.startsWith(QStringLiteral("/."));
}

// The first name of "first" or "pattern" (numbered 1 to 998) that names nothing in folder.
QString FreeName(const QString &folder, const QString &first, const char *pattern)
{
    const QString base = PathRules::AddBackslash(folder);
    if (!QFileInfo::exists(base + first))
        return first;
    for (int i = 1; i <= 998; ++i) {
        const QString name = QString::asprintf(pattern, i);
        if (!QFileInfo::exists(base + name))
            return name;
    }
    return {};
}

QString FolderOfSettingsFile()
{
    return AppSettings::instance().SettingsFolder();
}

const QString General = QStringLiteral("General");
const QString DatabaseKey = QStringLiteral("Database");
const QString CacheDirKey = QStringLiteral("CacheDir");

} // namespace

QString DataFolder::ProgramFolderOf(const QString &executableFolder)
{
    const QString exe = WithoutTrailingSeparator(executableFolder);
    if (QFileInfo::exists(exe + u'/' + ProgramMarker))
        return exe;
    return QDir::cleanPath(exe + QStringLiteral("/../share/tovalo"));
}

QString DataFolder::ProgramFolder()
{
    QMutexLocker lock(&StateMutex());
    State &s = state();
    if (!s.programFolderOverride.isEmpty())
        return s.programFolderOverride;
    if (s.programFolder.isEmpty())
        s.programFolder = ProgramFolderOf(ExecutableFolder());
    return s.programFolder;
}

bool DataFolder::IsPortable()
{
    return QFileInfo::exists(ProgramFolder() + u'/' + PortableMarker);
}

bool DataFolder::IsProgramFolderWritable(bool removeAfter)
{
    const QString marker = ProgramFolder() + u'/' + PortableMarker;
    // An existing marker is the user's choice of a portable installation: truncating it keeps
    // that meaning (only its existence counts), removing it would not, so only a marker made
    // here is removed again.
    const bool existed = QFileInfo::exists(marker);
    QFile file(marker);
    const bool writable = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.close();
    if (writable && removeAfter && !existed)
        QFile::remove(marker);
    return writable;
}

bool DataFolder::PerUserSettingsExist()
{
    return QFileInfo::exists(PerUserSettingsFolder() + SettingsFileName);
}

QString DataFolder::PerUserRoot()
{
    {
        QMutexLocker lock(&StateMutex());
        if (!state().perUserRootOverride.isEmpty())
            return state().perUserRootOverride;
    }
    // Relative values of these variables are invalid by the XDG rules and are ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return WithoutTrailingSeparator(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return WithoutTrailingSeparator(home + QStringLiteral("/.local/share"));
    const QStringList generic =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!generic.isEmpty() && IsSaneRoot(generic.first()))
        return WithoutTrailingSeparator(generic.first());
    // No home at all: the temporary folder is still better than the file-system root.
    return WithoutTrailingSeparator(QDir::tempPath());
}

QString DataFolder::PerUserSettingsFolder()
{
    return PerUserRoot() + QStringLiteral("/Tovalo Calendar/Settings/");
}

QString DataFolder::SettingsFolder()
{
    // Decided once: a portable marker created later in the run does not move it.
    QMutexLocker lock(&StateMutex());
    State &s = state();
    if (s.settingsFolder.isEmpty())
        s.settingsFolder =
            IsPortable() ? ProgramFolder() + QStringLiteral("/Settings/") : PerUserSettingsFolder();
    return s.settingsFolder;
}

QString DataFolder::SettingsFilePath()
{
    return PathRules::CombinePath(SettingsFileName, SettingsFolder());
}

// The free name is looked for in the folder of the settings file, where the database will be
// created; with the default settings file that is the settings folder. Looking in the default
// settings folder while an alternative settings file lives elsewhere could hand out a name that
// is already taken there.
QString DataFolder::FreeDatabaseName(bool full)
{
    const QString folder = FolderOfSettingsFile();
    const QString name = FreeName(folder, QStringLiteral("datacomp.kzd"), "data%03d.kzd");
    if (!full || name.isEmpty())
        return name;
    return PathRules::CombinePath(name, folder);
}

QString DataFolder::DatabasePath(bool full, QString *folderOut)
{
    AppSettings &settings = AppSettings::instance();
    QString name = settings.GetString(General, DatabaseKey);
    if (name.isEmpty()) {
        name = FreeDatabaseName(false);
        // Written at once: a run that ends without its shut-down would otherwise leave the
        // next one to choose another name and not find what this one stored.
        if (settings.SetString(General, DatabaseKey, name))
            settings.Save();
    }
    const QString folder = settings.SettingsFolder();
    // All names taken: there is no database file to name. The folder itself is not a database,
    // so the caller gets the empty text (and folderOut the folder) instead.
    if (name.isEmpty()) {
        if (folderOut)
            *folderOut = folder;
        return {};
    }
    if (full)
        return PathRules::CombinePath(name, folder);

    if (PathRules::IsAbsolute(name)) {
        // A hand-edited full path: the file name here, its folder (ending in a separator) in
        // folderOut. There is no drive letter on this platform; on Windows the drive is kept,
        // so that joining folderOut and the name addresses the same file.
        const QFileInfo info(name);
        if (folderOut)
            *folderOut = PathRules::AddBackslash(info.path());
        return info.fileName();
    }
    // A stored relative name is given as CombinePath reads it (one leading backslash dropped,
    // backslashes as separators), so that folderOut + name is the file of the full form.
    if (folderOut)
        *folderOut = folder;
    return PathRules::Normalized(name.startsWith(u'\\') ? name.mid(1) : name);
}

QString DataFolder::FreeCacheName(bool full)
{
    const QString folder = FolderOfSettingsFile();
    const QString name = FreeName(folder, QStringLiteral("cache"), "cache%03d");
    if (!full || name.isEmpty())
        return name;
    return PathRules::CombinePath(name, folder);
}

QString DataFolder::CacheFolder()
{
    AppSettings &settings = AppSettings::instance();
    QString name = settings.GetString(General, CacheDirKey);
    if (name.isEmpty()) {
        name = FreeCacheName(false);
        while (name.endsWith(u'/') || name.endsWith(u'\\'))
            name.chop(1);
        if (settings.SetString(General, CacheDirKey, name))
            settings.Save();
    }
    return PathRules::AddBackslash(PathRules::CombinePath(name, settings.SettingsFolder()));
}

void DataFolder::setProgramFolderForTests(const QString &folder)
{
    QMutexLocker lock(&StateMutex());
    state().programFolderOverride = folder.isEmpty() ? QString() : WithoutTrailingSeparator(folder);
}

void DataFolder::setPerUserRootForTests(const QString &folder)
{
    QMutexLocker lock(&StateMutex());
    state().perUserRootOverride = folder.isEmpty() ? QString() : WithoutTrailingSeparator(folder);
}

void DataFolder::resetForTests()
{
    QMutexLocker lock(&StateMutex());
    state().settingsFolder.clear();
}

#pragma once

#include <QString>

// Where the program's shipped files and the user's files live, and how stored names become paths.
class DataFolder
{
public:
    static QString ProgramFolder();
    // The program folder for an executable in executableFolder: that folder when it holds the
    // shipped data (recognised by "LICENSES.md"), else executableFolder/../share/tovalo.
    static QString ProgramFolderOf(const QString &executableFolder);
    static bool IsPortable();
    static bool IsProgramFolderWritable(bool removeAfter);
    static bool PerUserSettingsExist();
    // Ends in a separator. Fixed at first use in a process.
    static QString SettingsFolder();
    static QString SettingsFilePath();
    static QString FreeDatabaseName(bool full);
    static QString DatabasePath(bool full, QString *folderOut = nullptr);
    static QString FreeCacheName(bool full);
    static QString CacheFolder();
    // The per-user root: $XDG_DATA_HOME, default ~/.local/share.
    static QString PerUserRoot();
    // The per-user root + "/Tovalo Calendar/Settings/".
    static QString PerUserSettingsFolder();

    // Tests point the program folder and the per-user root at temporary folders and forget the
    // settings folder fixed earlier. Empty texts go back to the real ones.
    static void setProgramFolderForTests(const QString &folder);
    static void setPerUserRootForTests(const QString &folder);
    static void resetForTests();
};

#pragma once

#include <QString>

// The places the tool reads and writes: the old ones in the program folder, the new ones under
// the per-user root.
class BreloPaths
{
public:
    BreloPaths(const QString &programFolder, const QString &perUserRoot);

    // For the running executable's folder and the per-user root of the environment.
    static BreloPaths ForExecutable(const QString &executableFolder);
    // The executable's folder when it holds the shipped data, else ../share/tovalo beside it.
    static QString ProgramFolderFor(const QString &executableFolder);
    // $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
    static QString PerUserRootFromEnvironment();

    QString programFolder() const { return m_programFolder; }
    QString perUserRoot() const { return m_perUserRoot; }

    QString oldSettingsFile() const;
    QString oldSettingsFolder() const;
    QString newSettingsFolder() const;
    QString oldEventsFile() const;
    QString newEventsFile() const;
    QString portableMarker() const;

private:
    QString newAppFolder() const;

    QString m_programFolder;
    QString m_perUserRoot;
};

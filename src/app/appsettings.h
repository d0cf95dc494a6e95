#pragma once

#include <memory>

#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include "app/settingsfile.h"

class QTimer;

// The program-wide settings object. Every other part reads and writes settings through it.
// Reads may come from the weather worker, so access is guarded by a read-write lock.
// The weather feeds and the shared tooltip are owned by the weather and ui layers, not here.
class AppSettings
{
public:
    // Created on first use from DataFolder::SettingsFilePath(); destroyed by Destroy() at
    // shut-down.
    static AppSettings &instance();
    static bool exists();
    static void Destroy();
    // Tests install their own object (nullptr removes it); ownership passes to AppSettings.
    static void setInstanceForTests(std::unique_ptr<AppSettings> settings);

    explicit AppSettings(const QString &settingsFilePath);
    ~AppSettings();
    AppSettings(const AppSettings &) = delete;
    AppSettings &operator=(const AppSettings &) = delete;

    QString GetString(const QString &section, const QString &key, const QString &def = {}) const;
    bool SetString(const QString &section, const QString &key, const QString &value);
    int GetInt(const QString &section, const QString &key, int def = 0) const;
    bool SetInt(const QString &section, const QString &key, int value);
    QString GetPath(const QString &section, const QString &key, const QString &def = {}) const;
    bool SetPath(const QString &section, const QString &key, const QString &path);
    QStringList GetList(const QString &section, const QString &name) const;
    void AddToList(const QString &section, const QString &name, const QString &value,
                   bool pathMode);
    void RemoveFromList(const QString &section, const QString &name, const QString &text);

    bool Save();
    // From now on a change reaches the file `delayMs` after it is made (the first change of a
    // quiet spell starts the wait, so a stream of changes cannot put the write off), and a
    // crash or a kill loses no more than that. The wait runs on the calling thread's event loop;
    // changes may come from any thread.
    void SaveSoonAfterChanges(int delayMs);
    // For a run that must leave the settings file as it is (a command that only reads): from
    // now on nothing is written, Save() reports false and changes stay in memory.
    void SetReadOnly();
    QString SettingsFolder() const;
    bool LoadAlternate(const QString &path);

    // The desktop's sound theme's "complete" sound where it is installed, else the program's own.
    QString DefaultSoundPath() const;
    QString ShippedDefaultSoundPath() const;
    QString SirenSoundPath() const;

    bool changed() const;
    // Direct access for code that runs on the user-interface thread only.
    SettingsFile &file() { return m_file; }

private:
    // Starts the wait for the delayed save when a change is waiting to be written.
    void saveSoonIfChanged();

    mutable QReadWriteLock m_lock;
    SettingsFile m_file;
    bool m_readOnly = false;
    std::unique_ptr<QTimer> m_saveTimer;
};

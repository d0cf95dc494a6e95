#pragma once

#include <QString>
#include <QStringList>

// The database bootstrap, run once at every start: creates a missing database file from the
// template and brings an existing one to the current schema, offering a backup first when the
// Events table is missing. A plain object created on the stack.
class Project
{
public:
    enum class OpenResult
    {
        Opened,
        Failed,    // the start-up shows its database error and ends
        Terminate, // a failed backup, already reported: the start-up ends without a message
    };

    // The reset flags of the command line: "all", "events", "notes", "reminders", "todo".
    enum ResetFlag : int
    {
        ResetAll = 1,
        ResetEvents = 2,
        ResetNotes = 4,
        ResetReminders = 8,
        ResetTodo = 16
    };

    // Opens the database file at the full `path` (creating it from the template when it is
    // missing and `create` is set) on the shared connection and brings it to the current schema.
    // `terminate` is set when the program must end (a failed backup). False when the file is
    // missing and may not be created, cannot be created, or cannot be opened (not a database,
    // damaged, read-only: such a file is left as it is).
    bool Open(const QString &path, bool create, bool &terminate);
    OpenResult Open(const QString &path, bool create);
    // Creates a new database file at `path` (a bare name lies in the settings folder) from the
    // template and creates Notes, Reminders, Todo and Events with EventDates.
    bool New(const QString &path);

    // Drops the tables of the reset flags on the shared connection (opened on the database in use
    // when it is closed): events drops Events and EventDates, and deletes the reminders linked
    // to events, notes Notes, reminders Reminders, todo Todo; ResetAll all of them. Misc is
    // never dropped.
    static void DropTables(int flags);
    // The command line's reset: when Events goes, the backup is offered first, while the file
    // still holds what is deleted, and the next Open does not offer it again; then DropTables.
    // False (after the message) when that backup failed: the program ends, nothing dropped.
    bool Reset(int flags);

    // Defaults: the template "bldc.kzd" in the program folder, DataFolder::SettingsFilePath() and
    // DataFolder::SettingsFolder(). Tests point them elsewhere.
    void SetTemplatePath(const QString &path) { m_templatePath = path; }
    void SetSettingsFilePath(const QString &path) { m_settingsFilePath = path; }
    void SetSettingsFolder(const QString &folder) { m_settingsFolder = folder; }

    static const QString BackupQuestion;
    static const QString BackupFailed;
    static const QString BackupSucceeded; // followed by the backup paths, one a line
    static const QString TemplateName;

private:
    QString TemplatePath() const;
    QString SettingsFilePath() const;
    QString SettingsFolder() const;
    // Asks, and makes the backup copies on Yes. False (after the message) when copying failed.
    bool OfferBackup(const QString &databasePath);
    static bool OpenConnection(const QString &path);

    // Set by a reset that offered the backup, taken by the next Open.
    static bool BackupOfferedByReset;

    QString m_templatePath;
    QString m_settingsFilePath;
    QString m_settingsFolder;
};

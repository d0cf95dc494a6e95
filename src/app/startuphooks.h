#pragma once

#include <QString>

class CommandLineOptions;

// The start-up steps that belong to the layers above the application core. The program's entry
// point gives CalendarApp an implementation that reaches the database, the lists and the windows.
class StartupHooks
{
public:
    enum class DatabaseResult
    {
        Opened,
        Failed,
        Terminate
    };

    virtual ~StartupHooks() = default;

    // Drops the tables of the chosen kinds (DataReset flags) after the user agreed. False when the
    // program must end (a backup offered first failed, and said so).
    virtual bool DropTables(int flags) = 0;
    // Starts on workers what the first painted window needs and the settings name, such as the
    // theme's picture. Called once the settings are read, before anything else.
    virtual void PrepareFirstPaint() {}
    // Creates the weather feeds the program keeps.
    virtual void CreateFeeds() = 0;
    // Opens or creates the calendar database at `path`.
    virtual DatabaseResult OpenDatabase(const QString &path) = 0;
    // Loads the event list, the reminder schedule and the to-do list. (The main window creates
    // the desklet, which shows them.)
    virtual void LoadLists() = 0;
    // Creates the main window, hidden. False ends the start-up.
    virtual bool CreateMainWindow() = 0;
    // Restores the saved placement (shown or, with "min", hidden) and paints once.
    virtual void RestorePlacement(const QString &placement, bool startHidden) = 0;
    virtual bool DatabaseIsOpen() = 0;
    // Minutes since the main weather feed was fetched; -1 when never.
    virtual int WeatherAgeMinutes() = 0;
    // Shows, restores and raises the main window (another copy asked for it).
    virtual void ShowMainWindow() = 0;
    // An iCalendar file given to the running program (opened from the desktop): asks whether to
    // import it, then imports it and shows the summary.
    virtual void OfferImport(const QString &path) { (void)path; }
    // "--import-ics" of a later copy: imports the file now, asking nothing, and shows the summary
    // afterwards. The exit code for that copy, and the text it prints (the summary or the
    // failure).
    virtual int ImportHandedFile(const QString &path, QString &text)
    {
        (void)path;
        text = QStringLiteral("this program cannot import");
        return 1;
    }
    // The desktop session ends: the main window's placement and the weather caches are written
    // now, before the settings, since the process may not see a normal close.
    virtual void SaveForSessionEnd() {}
    // Shut-down: the main window goes (its placement and the settings are saved first).
    virtual void DestroyMainWindow() = 0;
    // Shut-down: the lists, the theme and other display objects, in that order (the desklet
    // went with the main window).
    virtual void ReleaseProgramObjects() = 0;
    // Shut-down: the shared database connection is closed last.
    virtual void CloseDatabase() = 0;
    // For a command without a window: opens the database at `path` for reading only and loads
    // the lists from it, or, when there is no database yet, the events a first start would make.
    // False, with the reason in `error`, when it cannot be read. Nothing is ever written.
    virtual bool LoadForReading(const QString &path, QString &error) = 0;
    // Runs a command of the command line that needs no window (after LoadForReading) and gives
    // the program's exit code; it reports its own errors on stderr and must ask nothing.
    virtual int RunHeadlessCommand(const CommandLineOptions &options) = 0;
};

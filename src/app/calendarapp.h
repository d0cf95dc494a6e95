#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QStringList>

#include "app/commandlineoptions.h"

class SingleInstance;
class ShutdownSignals;
class StartupHooks;

// The application object: the start-up in its fixed order, and the shut-down in its fixed order.
class CalendarApp : public QObject
{
    Q_OBJECT
public:
    explicit CalendarApp(StartupHooks &hooks, QObject *parent = nullptr);
    ~CalendarApp() override;

    // Runs the start-up with the arguments (without the program name). False: the program exits.
    bool Start(const QStringList &arguments);
    // The orderly shut-down; safe to call more than once.
    void Shutdown();
    // The end of the desktop session: settings and caches are written at once.
    void SaveForSessionEnd();

    const CommandLineOptions &options() const { return m_options; }
    // What the program returns when Start gave false (a command run without a window).
    int exitCode() const { return m_exitCode; }

    // How long a second copy waits for the first to go; tests shorten it.
    void setInstanceWaitMs(int ms) { m_instanceWaitMs = ms; }
    // Tests run without the single-instance socket.
    void setSingleInstanceName(const QString &name) { m_instanceName = name; }

    static QString DatabaseInitErrorText();
    static QString DatabaseOpenErrorText();

private:
    bool claimSingleInstance();
    // What a later copy hands over with a file (SingleInstance::FileHandler).
    QByteArray takeHandedFile(const QByteArray &word, const QString &path);
    // Offers the import of the files given to the program, once it is started.
    void offerImports();
    // A kill or an interrupt: quits the event loop, or ends a start-up still under way.
    void requestQuit();
    // False when the program must end.
    bool runDataReset();
    void firstWeatherActions();
    // A command run without a window; sets the exit code.
    void runHeadless();

    StartupHooks &m_hooks;
    CommandLineOptions m_options;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<ShutdownSignals> m_signals;
    // Found at the claim, so a command without a window makes no folder for it.
    std::optional<QString> m_instanceName;
    int m_instanceWaitMs = 2500;
    int m_exitCode = 0;
    // Files whose import waits to be offered.
    QStringList m_offers;
    bool m_offering = false;
    bool m_started = false;
    bool m_shutDown = false;
    bool m_quitRequested = false;
};

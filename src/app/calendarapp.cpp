#include "calendarapp.h"

#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/appconstants.h"
#include "app/applog.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/datareset.h"
#include "app/migrationtool.h"
#include "app/notifications.h"
#include "app/pathrules.h"
#include "app/prompt.h"
#include "app/settingsfile.h"
#include "app/shutdownsignals.h"
#include "app/singleinstance.h"
#include "app/startuphooks.h"

namespace {
// Long enough to gather the writes of one dialog's OK into one, short enough that a crash loses
// next to nothing.
constexpr int SettingsSaveDelayMs = 2000;
} // namespace

CalendarApp::CalendarApp(StartupHooks &hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(hooks)
{}

CalendarApp::~CalendarApp()
{
    Shutdown();
}

QString CalendarApp::DatabaseInitErrorText()
{
    return QStringLiteral("There was an error initializing the database.\n\nReinstall and try "
                          "again.\n\nIf the problem persists, contact tech support.");
}

QString CalendarApp::DatabaseOpenErrorText()
{
    return QStringLiteral(
        "There was an error opening the database.\n\nExit and try again.  Reinstall if the error "
        "persists.");
}

bool CalendarApp::Start(const QStringList &arguments)
{
    // Deliveries to the main window are queued on this thread.
    Notifications::instance();

    m_options = CommandLineOptions::Parse(arguments);
    if (m_options.IsHeadless()) {
        runHeadless();
        return false;
    }
    if (!claimSingleInstance())
        return false;

    // A signal that comes during the start-up is handled once the event loop runs.
    m_signals = std::make_unique<ShutdownSignals>();
    connect(m_signals.get(), &ShutdownSignals::shutdownRequested, this, [this] { requestQuit(); });

    if (!m_options.settingsPath.isEmpty())
        AppSettings::instance().LoadAlternate(m_options.settingsPath);

    if (!runDataReset())
        return false;

    if (m_quitRequested || (MigrationTool::IsDue() && MigrationTool::RunAndAskToStop()))
        return false;

    // The settings folder is decided now that the migration tool has run. From here on a
    // change is written within seconds, not only at the end, which a crash never reaches.
    AppSettings::instance().SaveSoonAfterChanges(SettingsSaveDelayMs);
    // The database and the cache go beside the settings file; its folder must be there.
    PathRules::CreateFolderPath(AppSettings::instance().SettingsFolder());
    m_hooks.PrepareFirstPaint();
    m_hooks.CreateFeeds();

    const QString databasePath = DataFolder::DatabasePath(true);
    switch (m_hooks.OpenDatabase(databasePath)) {
    case StartupHooks::DatabaseResult::Opened:
        break;
    case StartupHooks::DatabaseResult::Terminate:
        return false;
    case StartupHooks::DatabaseResult::Failed:
        Prompt::show(DatabaseInitErrorText(), PromptButtons::Ok, PromptIcon::Stop);
        return false;
    }
    if (m_quitRequested)
        return false;

    m_hooks.LoadLists();

    if (!m_hooks.CreateMainWindow())
        return false;
    m_started = true;
    m_hooks.RestorePlacement(
        AppSettings::instance().GetString(QStringLiteral("General"), QStringLiteral("Window")),
        m_options.startHidden);

    if (!m_hooks.DatabaseIsOpen()) {
        Prompt::show(DatabaseOpenErrorText(), PromptButtons::Ok, PromptIcon::Stop);
        return false;
    }

    firstWeatherActions();
    if (!m_options.openFile.isEmpty())
        m_offers.append(QFileInfo(m_options.openFile).absoluteFilePath());
    if (!m_offers.isEmpty())
        offerImports();
    return !m_quitRequested;
}

void CalendarApp::requestQuit()
{
    // Before the event loop runs, quitting it does nothing: the start-up ends instead, and a
    // question it has open is closed.
    m_quitRequested = true;
    Prompt::instance().closeOpen();
    QCoreApplication::quit();
}

bool CalendarApp::claimSingleInstance()
{
    if (!m_instanceName)
        m_instanceName = SingleInstance::DefaultName();
    if (m_instanceName->isEmpty())
        return true;
    m_instance = std::make_unique<SingleInstance>(*m_instanceName);
    // A file opened from the desktop goes to the running copy, which offers its import.
    const QString open =
        m_options.openFile.isEmpty() ? QString() : QFileInfo(m_options.openFile).absoluteFilePath();
    if (!m_instance->Claim(m_instanceWaitMs, open))
        return false;
    m_instance->setFileHandler(
        [this](const QByteArray &word, const QString &path) { return takeHandedFile(word, path); });
    connect(m_instance.get(), &SingleInstance::showRequested, this, [this] {
        if (m_started)
            m_hooks.ShowMainWindow();
    });
    return true;
}

QByteArray CalendarApp::takeHandedFile(const QByteArray &word, const QString &path)
{
    if (word == SingleInstance::OpenWord) {
        m_offers.append(path);
        if (m_started) {
            m_hooks.ShowMainWindow();
            offerImports();
        }
        return {};
    }
    if (!m_started || m_shutDown)
        return QByteArrayLiteral("1\nTovalo is starting or ending; import again in a moment");
    QString text;
    const int code = m_hooks.ImportHandedFile(path, text);
    return QByteArray::number(code) + '\n' + text.toUtf8();
}

void CalendarApp::offerImports()
{
    // Asked from the event loop, not inside the request that brought the file.
    QTimer::singleShot(0, this, [this] {
        // A file that comes while a question is open waits for it, rather than ask over it.
        if (m_offering)
            return;
        m_offering = true;
        while (!m_offers.isEmpty() && !m_quitRequested && !m_shutDown)
            m_hooks.OfferImport(m_offers.takeFirst());
        m_offering = false;
    });
}

bool CalendarApp::runDataReset()
{
    const int flags = DataReset::FlagsFromWords(m_options.resetWords);
    if (flags == 0 || !DataReset::Confirm(flags))
        return true;
    return m_hooks.DropTables(flags);
}

// A command without a window works beside a running copy: no single-instance claim, no questions
// (reset, migration), nothing shown; it reads the user's settings and data and ends.
void CalendarApp::runHeadless()
{
    // A script may run it beside the running program, and before the first start: no
    // single-copy check, no question, no migration tool, and settings and database are only read.
    AppSettings &settings = AppSettings::instance();
    settings.SetReadOnly();
    if (!m_options.settingsPath.isEmpty())
        settings.LoadAlternate(m_options.settingsPath);
    m_hooks.CreateFeeds();
    QString error;
    if (!m_hooks.LoadForReading(DataFolder::DatabasePath(true), error)) {
        std::fprintf(stderr, "tovalo: %s\n", qPrintable(error));
        m_exitCode = 1;
        return;
    }
    m_exitCode = m_hooks.RunHeadlessCommand(m_options);
}

void CalendarApp::firstWeatherActions()
{
    AppSettings &settings = AppSettings::instance();
    const QString weather = QStringLiteral("Weather");
    const QString locId = settings.GetString(weather, QStringLiteral("LocId"));
    if (locId.isEmpty()) {
        Notifications::instance().postCommand(CommandId::SetLocation);
        return;
    }
    // The user turned the weather off: an update would only ask for a place again at every start.
    if (locId == u"0" || settings.GetInt(weather, QStringLiteral("StartUpdate"), 1) == 0)
        return;
    const int updateMinutes = settings.GetInt(weather, QStringLiteral("UpdateTime"), 30);
    if (updateMinutes == 0)
        return;
    const int age = m_hooks.WeatherAgeMinutes();
    if (age == -1 || age >= updateMinutes)
        Notifications::instance().postCommand(CommandId::UpdateWeather);
}

void CalendarApp::SaveForSessionEnd()
{
    if (m_started)
        m_hooks.SaveForSessionEnd();
    if (AppSettings::exists())
        AppSettings::instance().Save();
}

void CalendarApp::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_signals.reset();
    if (m_started)
        m_hooks.DestroyMainWindow();
    if (AppSettings::exists())
        AppSettings::instance().Save();
    AppSettings::Destroy();
    m_hooks.ReleaseProgramObjects();
    m_hooks.CloseDatabase();
    m_instance.reset();
}

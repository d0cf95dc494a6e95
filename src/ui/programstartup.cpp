#include "programstartup.h"

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "app/commandlineoptions.h"
#include "app/singleinstance.h"
#include "app/widgets/windowplacer.h"
#include "db/dbbase.h"
#include "db/notescache.h"
#include "db/project.h"
#include "db/sqlconnection.h"
#include "db/todolist.h"
#include "display/fittingmemory.h"
#include "display/monthpicture.h"
#include "display/picture.h"
#include "display/textscale.h"
#include "display/themeselector.h"
#include "events/agendacommand.h"
#include "events/calendarreader.h"
#include "events/eventlist.h"
#include "events/eventseeder.h"
#include "events/icalexportcommand.h"
#include "events/icalimportcommand.h"
#include "events/reminderschedule.h"
#include "ui/icalcommands.h"
#include "ui/mainframe.h"
#include "weather/connectionstate.h"
#include "weather/weathercommand.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/widgets/trayavailability.h"

namespace {

// Long enough for the running copy to import the largest file it takes.
constexpr int HandOverTimeoutMs = 120000;

std::optional<IcalImportCommand::Answer> HandToRunningCopy(const QString &path)
{
    const QString name = SingleInstance::DefaultName();
    if (name.isEmpty())
        return std::nullopt;
    const SingleInstance instance(name);
    QByteArray answer;
    if (!instance.HandFile(SingleInstance::ImportWord, path, answer, HandOverTimeoutMs)) {
        if (!instance.OtherCopyRunning())
            return std::nullopt;
        return IcalImportCommand::Answer{
            IcalImportCommand::ExitFailed,
            QStringLiteral("Tovalo is running but did not answer in time; look there whether "
                           "the file was imported")};
    }
    // The exit code on the first line, then the text.
    const qsizetype end = answer.indexOf('\n');
    bool number = false;
    const int code = answer.left(end).toInt(&number);
    if (end < 0 || !number)
        return IcalImportCommand::Answer{IcalImportCommand::ExitFailed,
                                         QStringLiteral("Tovalo is running and did not take the "
                                                        "file; close it, then import again")};
    return IcalImportCommand::Answer{code, QString::fromUtf8(answer.mid(end + 1))};
}

} // namespace

ProgramStartup::ProgramStartup() = default;
ProgramStartup::~ProgramStartup() = default;

bool ProgramStartup::DropTables(int flags)
{
    return Project().Reset(flags);
}

void ProgramStartup::PrepareFirstPaint()
{
    // Decoding the picture takes as long as building the windows; a worker does it meanwhile.
    Picture::Prefetch(ThemeSelector::LikelyBackground(), Picture::LargestScreen());
}

void ProgramStartup::CreateFeeds()
{
    WeatherFeeds::CreateFeeds();
}

void ProgramStartup::AfterFirstPaint()
{
    // The connection state's backend lives on this thread, which has the event loop. Loading it
    // takes a plug-in: a fetch before then counts as online.
    ConnectionState::Initialize();
    Picture::DropPrefetched();
    EventList::instance().KeepSnapshot();
    if (m_frame)
        m_frame->FinishStart();
}

StartupHooks::DatabaseResult ProgramStartup::OpenDatabase(const QString &path)
{
    // A new Events table starts with the holiday catalogue.
    EventSeeder::Install();
    // The program's end checks the file it leaves, so that the next start need not.
    DbBase::Connection().setCheckStamp(true);
    switch (Project().Open(path, true)) {
    case Project::OpenResult::Opened:
        return DatabaseResult::Opened;
    case Project::OpenResult::Terminate:
        return DatabaseResult::Terminate;
    case Project::OpenResult::Failed:
        break;
    }
    return DatabaseResult::Failed;
}

void ProgramStartup::LoadLists()
{
    // The events are the most to read; the windows are built while a worker reads them.
    EventList::instance().LoadInBackground(DbBase::OpenPath());
    ReminderSchedule::instance().LoadInBackground(DbBase::OpenPath());
    TodoList::instance().Reload();
}

bool ProgramStartup::CreateMainWindow()
{
    // The views take their fonts from the text size when they are built.
    TextScale::instance().LoadStep();
    m_frame = std::make_unique<MainFrame>(nullptr, MainFrame::StartWork::AfterFirstPaint);
    // Closing the window for good ends the program; hiding it to the tray does not.
    QObject::connect(m_frame.get(), &MainFrame::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return true;
}

void ProgramStartup::RestorePlacement(const QString &placement, bool startHidden)
{
    WindowPlacer::Apply(*m_frame, placement, startHidden);
    // "min" keeps the window in the notification area; without one it waits on the task bar.
    if (startHidden && !TrayAvailability::Available())
        m_frame->showMinimized();
}

bool ProgramStartup::DatabaseIsOpen()
{
    return DbBase::IsOpen();
}

int ProgramStartup::WeatherAgeMinutes()
{
    return WeatherFeeds::exists() ? WeatherFeeds::instance().weatherData().minutesSinceFetch() : -1;
}

void ProgramStartup::ShowMainWindow()
{
    if (m_frame)
        m_frame->ShowAndActivate();
}

void ProgramStartup::OfferImport(const QString &path)
{
    IcalCommands::OfferImport(path);
}

int ProgramStartup::ImportHandedFile(const QString &path, QString &text)
{
    const IcalFileImport::Outcome outcome = IcalCommands::ImportAndReload(path);
    text = outcome.text;
    // Shown once the other copy has its answer, which must not wait for a click.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [outcome] { IcalCommands::ShowOutcome(outcome); });
    return outcome.imported ? 0 : IcalImportCommand::ExitFailed;
}

void ProgramStartup::SaveForSessionEnd()
{
    if (m_frame)
        m_frame->SavePlacement();
    WeatherFeeds::SaveFeedCaches();
}

void ProgramStartup::DestroyMainWindow()
{
    if (!m_frame)
        return;
    // A window still open or in the tray (a kill, the end of the session) saves its placement as
    // closing would; one never shown has none of its own.
    if (m_frame->WasShown())
        m_frame->SavePlacement();
    m_frame.reset();
}

void ProgramStartup::ReleaseProgramObjects()
{
    // The feeds write their caches as they go.
    WeatherFeeds::Destroy();
    // A start that ended early may still decode ahead; it ends here, not among the exit's
    // destructors.
    Picture::DropPrefetched();
    Picture::FinishKeeping();
    FittingMemory::Keep();
    // Before the database closes: the next start finds the events as they are now.
    EventList::instance().RefreshSnapshot();
    EventList::Destroy();
    ReminderSchedule::Destroy();
    TodoList::Destroy();
    NotesCache::Destroy();
}

void ProgramStartup::CloseDatabase()
{
    DbBase::Close();
}

bool ProgramStartup::LoadForReading(const QString &path, QString &error)
{
    return CalendarReader::Load(path, error);
}

int ProgramStartup::RunHeadlessCommand(const CommandLineOptions &options)
{
    if (options.headlessCommand == QLatin1String(AgendaCommand::Switch)) {
        QFile out;
        QFile err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return AgendaCommand::Run(options.commandArguments, options.json, out, err);
    }
    if (options.headlessCommand == QLatin1String(WeatherCommand::Switch)) {
        QFile out;
        QFile err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return WeatherCommand::Run(options.json, out, err);
    }
    if (options.headlessCommand == QLatin1String(IcalExportCommand::Switch)) {
        QFile err;
        err.open(stderr, QIODevice::WriteOnly);
        return IcalExportCommand::Run(options.commandArguments, options.rangeFrom, options.rangeTo,
                                      err);
    }
    if (options.headlessCommand == QLatin1String(IcalImportCommand::Switch)) {
        QFile out;
        QFile err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return IcalImportCommand::Run(options.commandArguments, HandToRunningCopy, out, err);
    }
    QString error;
    int code = 2;
    if (options.headlessCommand == QLatin1String("render-month"))
        code =
            MonthPicture::Run(options.renderMonth, options.renderSize, options.outputPath, error);
    else
        error = QStringLiteral("Unknown command: %1").arg(options.headlessCommand);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return code;
}

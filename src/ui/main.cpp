#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QImageReader>
#include <QSessionManager>

#include "app/calendarapp.h"
#include "app/commandlineoptions.h"
#include "app/fontsubstitutes.h"
#include "app/prompt.h"
#include "app/widgets/messageboxprompt.h"
#include "ui/mainframe.h"
#include "ui/programstartup.h"
#include "ui/startupreport.h"
#include "ui/warmupworker.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace {

// Fontconfig comes with Qt's GUI library where the platform draws text through it; nothing of
// Qt is used, so this may run before the application object and end after it.
void StartFontconfig()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
        init();
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // A command without a window needs no display, so it also runs where there is none.
    const bool headless = CommandLineOptions::Parse(arguments).IsHeadless();
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Fontconfig reads its configuration and the lists of installed fonts when first used (a
    // few milliseconds), which needs no application object: a worker does it while the
    // application connects to the display, and the font database's worker starts after it.
    const WarmupWorker fontconfig(!headless, StartFontconfig);
    QApplication application(argc, argv);
    // The menu bar asks the session bus whether the desktop shows menus of its own as soon as
    // it is made: connecting takes milliseconds, and where no bus is announced the D-Bus library
    // even starts a helper to look for one.
    const WarmupWorker sessionBus(!headless, [] { QDBusConnection::sessionBus(); });
    QApplication::setApplicationName(QStringLiteral("tovalo"));
    // Lets the desktop match the windows to the menu entry and its icon (Wayland's app id).
    QApplication::setDesktopFileName(QStringLiteral("tovalo"));
    // The program lives on in the notification area with no window shown; it ends through
    // "Exit" or when the main window closes for good.
    QApplication::setQuitOnLastWindowClosed(false);
    FontSubstitutes::Install();
    // The first text anyone measures makes the font database read every installed font's
    // description, which takes about ten milliseconds; on a worker it overlaps the reading of
    // the settings and the database. After the substitutes, which every match consults.
    const WarmupWorker fonts(!headless, [&fontconfig] {
        fontconfig.wait();
        QFontDatabase::families();
    });

    // The menu bar's style reads its pictures through an image reader, which loads every
    // image-format plug-in to look at the file (milliseconds of loading libraries). After the
    // font database, so that the two do not compete with the main thread at once.
    const WarmupWorker imagePlugins(!headless, [&fonts] {
        fonts.wait();
        QBuffer nothing;
        nothing.setData(QByteArrayLiteral("none"));
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing).format();
    });

    // Without a window nobody could answer a question: the silent prompt answers and logs.
    MessageBoxPrompt prompts;
    if (!headless)
        Prompt::setInstance(&prompts);

    ProgramStartup startup;
    CalendarApp app(startup);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
                     [&app](QSessionManager &) { app.SaveForSessionEnd(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app,
                     [&app] { app.Shutdown(); });

    if (!app.Start(application.arguments().mid(1))) {
        app.Shutdown();
        Prompt::setInstance(nullptr);
        return app.exitCode();
    }
    if (MainFrame *frame = startup.mainFrame()) {
        StartupReport::StartFromEnvironment(
            frame,
            [frame]() -> QWidget * {
                frame->ShowView(MainFrame::WeatherView);
                return frame->view(MainFrame::WeatherView);
            },
            [&startup] { startup.AfterFirstPaint(); });
    }
    const int code = application.exec();
    app.Shutdown();
    Prompt::setInstance(nullptr);
    return code;
}

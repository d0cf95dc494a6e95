#include <cstdlib>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>

#include "app/calendarapp.h"
#include "app/fontsubstitutes.h"
#include "app/prompt.h"
#include "app/widgets/messageboxprompt.h"
#include "ui/programstartup.h"

int main(int argc, char **argv)
{
    // The browser engine of the weather view refuses to start as root with its sandbox on.
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovalo"));
    // The program lives on in the notification area with no window shown; it ends through
    // "Exit" or when the main window closes for good.
    QApplication::setQuitOnLastWindowClosed(false);
    FontSubstitutes::Install();

    MessageBoxPrompt prompts;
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
        return 0;
    }
    const int code = application.exec();
    app.Shutdown();
    Prompt::setInstance(nullptr);
    return code;
}

#include <QApplication>
#include <QSessionManager>

#include "app/calendarapp.h"
#include "app/fontsubstitutes.h"
#include "app/prompt.h"
#include "app/widgets/messageboxprompt.h"
#include "ui/programstartup.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovalo"));
    QApplication::setQuitOnLastWindowClosed(true);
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

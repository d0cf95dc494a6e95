#include "breloapp.h"

#include <memory>

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "brelo/breloconstants.h"
#include "brelo/breloenvironmentprompt.h"
#include "brelo/brelolog.h"
#include "brelo/brelopaths.h"
#include "brelo/brelotool.h"
#include "brelo/widgets/brelomessagebox.h"

namespace {

QStringList ArgumentsAfterProgramName(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::unique_ptr<BreloPrompt> MakePrompt()
{
    // Test hook: tests that run the built executable answer through the environment.
    if (qEnvironmentVariableIsSet(BreloAnswerVariable))
        return std::make_unique<BreloEnvironmentPrompt>(qEnvironmentVariable(BreloAnswerVariable));
    return std::make_unique<BreloMessageBox>();
}

} // namespace

int BreloApp::run(int argc, char **argv)
{
    // Read before QApplication takes its own options out of argv.
    const std::optional<bool> folderWritable =
        BreloTool::FolderWritableFromArguments(ArgumentsAfterProgramName(argc, argv));
    if (!folderWritable)
        return 0;

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    const std::unique_ptr<BreloPrompt> prompt = MakePrompt();
    BreloTool tool(BreloPaths::ForExecutable(QCoreApplication::applicationDirPath()), *prompt);
    const bool found = tool.HasOldSettings();
    qCDebug(lcBrelo, "result: %d", found ? 1 : 0);
    if (!found)
        return 0;

    // The question comes from the running event loop, as every other box of the program does.
    QTimer::singleShot(0, &app, [&tool, writable = *folderWritable] {
        QCoreApplication::exit(BreloTool::ExitCode(tool.AskToMove(writable)));
    });
    return app.exec();
}

#include "mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/widgets/logwindow.h"
#include "app/widgets/windowplacer.h"

MainFrame::MainFrame(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromLatin1(AppTitle));
    resize(900, 640);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction *log = tools->addAction(QStringLiteral("&Log..."));
    log->setData(int(CommandId::ShowLog));
    log->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
    connect(log, &QAction::triggered, this, &MainFrame::ShowLog);

    auto *placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

void MainFrame::ShowLog()
{
    LogWindow window(this);
    window.exec();
}

void MainFrame::SavePlacement()
{
    AppSettings::instance().SetString(QStringLiteral("General"), QStringLiteral("Window"),
                                      WindowPlacer::Capture(*this));
}

void MainFrame::ShowAndActivate()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    SavePlacement();
    event->accept();
}

/*
 * A minimal Qt Widgets program that prints a monotonic timestamp at its window's first paint, as a
 * baseline for start-up timing. FirstPaint filters the window's events only when
 * TOVALO_REPORT_FIRST_PAINT is set, and it can quit the program after printing.
 */
#include <cstdio>
#include <ctime>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

// A main window with a label and nothing else, reporting its first paint the way the program
// does (TOVALO_REPORT_FIRST_PAINT, TOVALO_QUIT_AFTER_FIRST_PAINT).
namespace {

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removes itself at the first paint, so only one timestamp is printed.
            watched->removeEventFilter(this);
            // Deferred with a zero timer, so the stamp is taken after the paint event has been
            // handled, once control returns to the event loop.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                // Nanoseconds on the monotonic clock: seconds times 1,000,000,000 plus the
                // nanosecond part.
                std::printf("first-paint %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
                std::fflush(stdout);
                if (qgetenv("TOVALO_QUIT_AFTER_FIRST_PAINT") == "1")
                    QCoreApplication::quit();
            });
        }
        // Returns false, so the paint event still reaches the window.
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare Qt Widgets window"), &window));
    window.resize(1024, 700);
    FirstPaint report;
    // Any non-empty value turns reporting on, while quitting after the paint needs exactly "1".
    if (!qEnvironmentVariableIsEmpty("TOVALO_REPORT_FIRST_PAINT"))
        window.installEventFilter(&report);
    window.show();
    return application.exec();
}

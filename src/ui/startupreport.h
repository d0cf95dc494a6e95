#pragma once

#include <functional>

#include <QObject>

class QWidget;

// Ends the start-up when the main window first painted: what can wait runs then, and the memory
// the start-up freed goes back to the system. Tells the start-up benchmark (bench/startup) when
// that was: with TOVALO_REPORT_FIRST_PAINT=1 a line "first-paint <ns>" goes to standard output,
// <ns> being the monotonic clock once the frame is on its way to the screen. With the value
// "weather" the weather view is opened next and "weather-paint <ns>" follows when it has painted.
// TOVALO_QUIT_AFTER_FIRST_PAINT=1 ends the program after the last line.
class StartupReport : public QObject
{
    Q_OBJECT
public:
    // Reports only when the environment asks for it. `afterFirstPaint` runs once the window has
    // painted, or at once when it starts hidden.
    static void StartFromEnvironment(QWidget *mainWindow, std::function<QWidget *()> openWeather,
                                     std::function<void()> afterFirstPaint = {});

    // CLOCK_MONOTONIC in nanoseconds, the clock the benchmark reads too.
    static qint64 MonotonicNanoseconds();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StartupReport(QWidget *mainWindow, bool report, std::function<QWidget *()> openWeather,
                  std::function<void()> afterFirstPaint, bool quit);
    void painted();

    QWidget *m_watched = nullptr;
    bool m_report = false;
    std::function<QWidget *()> m_openWeather;
    std::function<void()> m_afterFirstPaint;
    bool m_trimmed = false;
    const char *m_label = "first-paint";
    bool m_quit = false;
    bool m_pending = false;
};

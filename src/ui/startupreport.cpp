#include "ui/startupreport.h"

#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void StartupReport::StartFromEnvironment(QWidget *mainWindow,
                                         std::function<QWidget *()> openWeather,
                                         std::function<void()> afterFirstPaint)
{
    if (!mainWindow)
        return;
    // Kept in the notification area, the window paints nothing: the start-up is over now.
    if (!mainWindow->isVisible()) {
        if (afterFirstPaint)
            QTimer::singleShot(0, mainWindow, std::move(afterFirstPaint));
        ::malloc_trim(0);
    }
    const QByteArray mode = qgetenv("TOVALO_REPORT_FIRST_PAINT");
    const bool report = !mode.isEmpty() && mode != "0";
    // Parented to the window: it goes with it.
    auto *watch = new StartupReport(
        mainWindow, report, mode == "weather" ? std::move(openWeather) : nullptr,
        std::move(afterFirstPaint), qgetenv("TOVALO_QUIT_AFTER_FIRST_PAINT") == "1");
    watch->setParent(mainWindow);
}

qint64 StartupReport::MonotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

StartupReport::StartupReport(QWidget *mainWindow, bool report,
                             std::function<QWidget *()> openWeather,
                             std::function<void()> afterFirstPaint, bool quit)
    : m_watched(mainWindow)
    , m_report(report)
    , m_openWeather(std::move(openWeather))
    , m_afterFirstPaint(std::move(afterFirstPaint))
    , m_quit(quit)
{
    m_watched->installEventFilter(this);
}

bool StartupReport::eventFilter(QObject *watched, QEvent *event)
{
    // The paint event comes before the frame is flushed; the report waits for the event loop to
    // come round, by when the backing store has gone to the server.
    if (watched == m_watched && event->type() == QEvent::Paint && !m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &StartupReport::painted);
    }
    return QObject::eventFilter(watched, event);
}

void StartupReport::painted()
{
    const qint64 now = MonotonicNanoseconds();
    m_watched->removeEventFilter(this);
    m_pending = false;
    // The start-up decoded and copied large pictures and read every list; what it has freed
    // since goes back to the system instead of staying with the program in the tray all day.
    if (!m_trimmed) {
        if (m_afterFirstPaint)
            std::exchange(m_afterFirstPaint, nullptr)();
        ::malloc_trim(0);
        m_trimmed = true;
    }
    if (!m_report)
        return;
    std::printf("%s %lld\n", m_label, static_cast<long long>(now));
    std::fflush(stdout);
    if (m_openWeather) {
        QWidget *weather = m_openWeather();
        m_openWeather = nullptr;
        if (weather) {
            m_label = "weather-paint";
            m_watched = weather;
            m_watched->installEventFilter(this);
            return;
        }
    }
    if (m_quit)
        QCoreApplication::quit();
}

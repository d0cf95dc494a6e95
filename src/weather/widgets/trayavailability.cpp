#include "trayavailability.h"

#include <QSystemTrayIcon>

namespace {

std::optional<bool> &FixedForTests()
{
    static std::optional<bool> fixed;
    return fixed;
}

} // namespace

TrayAvailability::TrayAvailability(QObject *parent, int intervalMs)
    : QObject(parent)
    , m_available(Available())
{
    // The desktop sends no word when a panel comes or goes, so it is asked now and then.
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TrayAvailability::look);
    m_timer.start();
}

bool TrayAvailability::Available()
{
    if (const std::optional<bool> fixed = FixedForTests())
        return *fixed;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString TrayAvailability::Note()
{
    if (Available())
        return {};
    return QStringLiteral("The desktop shows no notification area, so these options have no "
                          "effect now: the close button ends the program and minimizing keeps "
                          "it on the taskbar.");
}

void TrayAvailability::setForTests(std::optional<bool> available)
{
    FixedForTests() = available;
}

void TrayAvailability::look()
{
    const bool available = Available();
    if (available == m_available)
        return;
    m_available = available;
    emit changed(available);
}

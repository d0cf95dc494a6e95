/*
 * True only when a system tray exists and accepts notification messages.
 */
#include "balloonsupport.h"

#include <QSystemTrayIcon>

bool ShellSupportsBalloons()
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

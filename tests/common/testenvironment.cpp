#include "testenvironment.h"

#include <cstdlib>

#include <QStandardPaths>

void PrepareTestEnvironment()
{
    setenv("TZ", "Europe/Berlin", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The weather view's browser engine: no sandbox (tests may run as root), no GPU.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
    QStandardPaths::setTestModeEnabled(true);
}

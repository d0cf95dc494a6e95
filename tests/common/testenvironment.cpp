/*
 * Sets the zone and the locale, keeps any QT_QPA_PLATFORM already set, and turns on test standard
 * paths.
 */
#include "testenvironment.h"

#include <cstdlib>

#include <QStandardPaths>

void PrepareTestEnvironment()
{
    setenv("TZ", "Europe/Berlin", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QStandardPaths::setTestModeEnabled(true);
}

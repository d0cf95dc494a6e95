#pragma once

#include "events/reminderalertsinks.h"

// The alerts that need no window: the program's sound queue and the opening of programs. The
// balloon and the alert window do nothing here; the main window's sinks derive from this class
// and add them.
class DefaultReminderAlertSinks : public ReminderAlertSinks
{
public:
    bool balloonsSupported() const override { return false; }
    void queueSound(const QString &path) override;
    void runProgram(const QString &text) override;
    void showBalloon(const ReminderRecord &, const QString &) override {}
    void showAlertWindow(const ReminderRecord &) override {}
};

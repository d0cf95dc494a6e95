#pragma once

#include <functional>

#include "events/defaultreminderalertsinks.h"

class ReminderBalloons;

// The alerts of due reminders as the main window gives them: the sound and the program as
// anywhere, plus the tray balloon and the alert window.
class FrameAlertSinks : public DefaultReminderAlertSinks
{
public:
    using AlertWindow = std::function<void(const ReminderRecord &reminder)>;

    FrameAlertSinks(ReminderBalloons &balloons, AlertWindow alertWindow);

    bool balloonsSupported() const override;
    void showBalloon(const ReminderRecord &reminder, const QString &title) override;
    void showAlertWindow(const ReminderRecord &reminder) override;

private:
    ReminderBalloons &m_balloons;
    AlertWindow m_alertWindow;
};

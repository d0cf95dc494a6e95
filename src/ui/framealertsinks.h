#pragma once

#include <functional>

#include "events/widgets/alertwindowsinks.h"

class ReminderBalloons;

// The alerts of due reminders as the main window gives them: the sound, the program and the
// alert window as anywhere, plus the tray balloon, and "Open Tovalo" bringing the window up.
class FrameAlertSinks : public AlertWindowSinks
{
public:
    using ShowWindow = std::function<void()>;

    FrameAlertSinks(ReminderBalloons &balloons, ShowWindow showWindow);

    bool balloonsSupported() const override;
    void showBalloon(const ReminderRecord &reminder, const QString &title) override;

protected:
    void showMainWindow() override;

private:
    ReminderBalloons &m_balloons;
    ShowWindow m_showWindow;
};

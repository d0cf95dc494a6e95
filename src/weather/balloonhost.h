#pragma once

#include <QString>

// The main window's side of the tray balloons: its tray icon shows them, and a click on a
// severe-weather balloon brings the window up on the current conditions. The main window
// registers itself with BalloonNotifier while it exists.
class BalloonHost
{
public:
    virtual ~BalloonHost() = default;

    // Shows a balloon on the tray icon (title at most 63, text at most 255 characters, shown for
    // BalloonNotifier::TimeoutMs, information icon). False when the desktop shows no balloons.
    virtual bool ShowBalloon(const QString &title, const QString &text) = 0;
    // Shows the main window (restored when minimized) in the foreground, switches to the weather
    // view (command 32864) and has it show its current-conditions page (command 1136).
    virtual void ShowCurrentConditions() = 0;
};

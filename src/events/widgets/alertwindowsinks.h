#pragma once

#include "db/reminderrecord.h"
#include "events/defaultreminderalertsinks.h"
#include "events/widgets/dlgreminderalert.h"

class QWidget;

// The alerts with the alert window on top of the sound queue and the programs. The main window
// derives from this class, adds the tray balloon (balloonsSupported, showBalloon) and shows
// itself for "Open Tovalo" (showMainWindow).
class AlertWindowSinks : public DefaultReminderAlertSinks
{
public:
    // The minute check's alert window: in front without taking the focus, so not modal; it
    // returns when the window is closed.
    void showAlertWindow(const ReminderRecord &reminder) override;
    // A click on the reminder balloon: the same window, brought to the foreground.
    void showAlertFromBalloon(const ReminderRecord &reminder);

protected:
    // "Open Tovalo" was chosen in the alert window: show the main window (restored when
    // minimized) and bring it to the foreground.
    virtual void showMainWindow() {}
    // The alert window's parent; none by default, so that it shows while the main window is
    // hidden in the tray.
    virtual QWidget *alertParent() const { return nullptr; }

private:
    void ShowAlert(DlgReminderAlert::Mode mode, const ReminderRecord &reminder);
};

#pragma once

#include <QStringList>

// The reminder alerts' side of the tray balloons: the reminders waiting in the current reminder
// balloon and the alert sound. The reminder alerts register it with BalloonNotifier.
class BalloonReminders
{
public:
    virtual ~BalloonReminders() = default;

    // The texts of the pending reminders, in the order of their alerts.
    virtual QStringList PendingTexts() const = 0;
    // Empties the sound queue and stops the sound playing.
    virtual void StopAlertSound() = 0;
    // Opens the reminder alert window for the pending reminders (from a balloon click).
    virtual void OpenReminderAlert() = 0;
    // Forgets the pending reminders.
    virtual void ForgetPending() = 0;
};

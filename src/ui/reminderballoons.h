#pragma once

#include <functional>

#include <QList>

#include "db/reminderrecord.h"
#include "weather/balloonreminders.h"

// The reminders announced by the current reminder balloon, in the order of their alerts. A click
// on the balloon opens the alert window for the first of them; a click or the balloon's time-out
// forgets them all.
class ReminderBalloons : public BalloonReminders
{
public:
    // Opens the alert window for a reminder from a balloon click.
    using AlertOpener = std::function<void(const ReminderRecord &reminder)>;

    explicit ReminderBalloons(AlertOpener opener = {});

    void Add(const ReminderRecord &reminder);
    const QList<ReminderRecord> &pending() const { return m_pending; }

    QStringList PendingTexts() const override;
    void StopAlertSound() override;
    void OpenReminderAlert() override;
    void ForgetPending() override;

private:
    AlertOpener m_opener;
    QList<ReminderRecord> m_pending;
};

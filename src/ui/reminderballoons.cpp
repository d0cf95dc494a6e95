/*
 * Collects one balloon's reminders, which ForgetPending drops, and opens the first through the
 * opener it was built with.
 */
#include "ui/reminderballoons.h"

#include <QStringList>

#include "events/soundqueue.h"

ReminderBalloons::ReminderBalloons(AlertOpener opener)
    : m_opener(std::move(opener))
{}

void ReminderBalloons::Add(const ReminderRecord &reminder)
{
    m_pending.append(reminder);
}

QStringList ReminderBalloons::PendingTexts() const
{
    QStringList texts;
    for (const ReminderRecord &reminder : m_pending)
        texts.append(reminder.text);
    return texts;
}

void ReminderBalloons::StopAlertSound()
{
    SoundQueue::instance().Stop();
}

void ReminderBalloons::OpenReminderAlert()
{
    // A balloon clicked after its time-out has nothing left to open.
    if (m_pending.isEmpty() || !m_opener)
        return;
    // The first reminder is copied, so the opener may clear the list while it still uses the
    // reminder.
    const ReminderRecord first = m_pending.first();
    m_opener(first);
}

void ReminderBalloons::ForgetPending()
{
    m_pending.clear();
}

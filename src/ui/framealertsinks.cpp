/*
 * Gives the main window's alert sinks: a balloon adds the reminder to the shared ReminderBalloons
 * list and then asks the notifier for a reminder balloon with the title and no text, while showing
 * the window runs the stored callback when one was given.
 */
#include "ui/framealertsinks.h"

#include "events/widgets/balloonsupport.h"
#include "ui/reminderballoons.h"
#include "weather/balloonnotifier.h"

FrameAlertSinks::FrameAlertSinks(ReminderBalloons &balloons, ShowWindow showWindow)
    : m_balloons(balloons)
    , m_showWindow(std::move(showWindow))
{}

bool FrameAlertSinks::balloonsSupported() const
{
    return ShellSupportsBalloons();
}

void FrameAlertSinks::showBalloon(const ReminderRecord &reminder, const QString &title)
{
    m_balloons.Add(reminder);
    BalloonNotifier::instance().Notify(BalloonNotifier::ReminderBalloon, title, QString());
}

void FrameAlertSinks::showMainWindow()
{
    if (m_showWindow)
        m_showWindow();
}

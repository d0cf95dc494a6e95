#include "ui/framealertsinks.h"

#include "events/widgets/balloonsupport.h"
#include "ui/reminderballoons.h"
#include "weather/balloonnotifier.h"

FrameAlertSinks::FrameAlertSinks(ReminderBalloons &balloons, AlertWindow alertWindow)
    : m_balloons(balloons)
    , m_alertWindow(std::move(alertWindow))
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

void FrameAlertSinks::showAlertWindow(const ReminderRecord &reminder)
{
    if (m_alertWindow)
        m_alertWindow(reminder);
}

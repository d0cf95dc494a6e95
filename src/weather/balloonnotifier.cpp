/*
 * Passes tray balloons to the main window and records the kind of the last one shown, which
 * BalloonClicked reads to choose what opens. The reminders side is optional and is checked on
 * every use.
 */
#include "weather/balloonnotifier.h"

#include <QStringList>

#include "weather/balloonhost.h"
#include "weather/balloonreminders.h"

BalloonNotifier &BalloonNotifier::instance()
{
    static BalloonNotifier notifier;
    return notifier;
}

void BalloonNotifier::Notify(int kind, const QString &title, const QString &text)
{
    if (!m_host)
        return;
    QString shown = text;
    if (kind == ReminderBalloon && shown.isEmpty() && m_reminders)
        shown = m_reminders->PendingTexts().join(u'\n');
    // The kind is recorded even when the desktop shows no balloon.
    m_lastKind = kind;
    m_host->ShowBalloon(title, shown);
}

void BalloonNotifier::BalloonClicked()
{
    if (m_reminders)
        m_reminders->StopAlertSound();
    if (m_lastKind == ReminderBalloon) {
        if (m_reminders)
            m_reminders->OpenReminderAlert();
    } else if (m_lastKind == SevereBalloon) {
        if (m_host)
            m_host->ShowCurrentConditions();
    }
    // The pending reminders are forgotten only after OpenReminderAlert has had them to show.
    if (m_reminders)
        m_reminders->ForgetPending();
}

void BalloonNotifier::BalloonTimedOut()
{
    if (m_reminders) {
        m_reminders->StopAlertSound();
        m_reminders->ForgetPending();
    }
}

/*
 * Wraps one QSystemTrayIcon that Create makes and Remove deletes; every other call does nothing
 * until Create has run. The picture and the tip are kept in members as well, so Show can put them
 * back after Hide. Clicks on the icon go to OnActivated, which acts on the owner window. Each
 * balloon starts a single-shot timer, and its click or its time-out goes to BalloonNotifier.
 */
#include "weather/widgets/ctrayicon.h"

#include <QMenu>
#include <QWidget>

#include "weather/balloonnotifier.h"
#include "weather/traytip.h"

CTrayIcon::CTrayIcon(QObject *parent)
    : QObject(parent)
{
    // One shot per balloon, as long as the balloon's own time-out, so that BalloonNotifier hears
    // of a balloon that was never clicked.
    m_balloonTimer.setSingleShot(true);
    m_balloonTimer.setInterval(BalloonNotifier::TimeoutMs);
    connect(&m_balloonTimer, &QTimer::timeout, this, &CTrayIcon::OnBalloonTimeout);
}

CTrayIcon::~CTrayIcon()
{
    Remove();
}

bool CTrayIcon::Create(QWidget *owner, const QString &tip, const QIcon &icon)
{
    if (!owner)
        return false;
    m_owner = owner;
    m_icon = icon;
    m_tip = TrayTip::Limit(tip);
    // Parented to this object, and also deleted by Remove. A menu given to SetMenu before Create
    // is attached here.
    m_systemIcon = new QSystemTrayIcon(icon, this);
    m_systemIcon->setToolTip(m_tip);
    if (m_menu)
        m_systemIcon->setContextMenu(m_menu);
    connect(m_systemIcon, &QSystemTrayIcon::activated, this, &CTrayIcon::OnActivated);
    connect(m_systemIcon, &QSystemTrayIcon::messageClicked, this, &CTrayIcon::OnBalloonClicked);
    m_systemIcon->show();
    m_created = true;
    m_hidden = false;
    return true;
}

void CTrayIcon::Remove()
{
    if (!m_created)
        return;
    // Stopped first, so a pending balloon time-out is not reported for an icon that is gone.
    m_balloonTimer.stop();
    delete m_systemIcon;
    m_systemIcon = nullptr;
    m_created = false;
}

void CTrayIcon::Hide()
{
    if (!m_created || m_hidden)
        return;
    m_systemIcon->hide();
    m_hidden = true;
}

void CTrayIcon::Show()
{
    if (!m_created || !m_hidden)
        return;
    // Picture and tip are set again from the members before showing.
    m_systemIcon->setIcon(m_icon);
    m_systemIcon->setToolTip(m_tip);
    m_systemIcon->show();
    m_hidden = false;
}

void CTrayIcon::SetIcon(const QIcon &icon)
{
    if (!m_created)
        return;
    m_icon = icon;
    m_systemIcon->setIcon(icon);
}

void CTrayIcon::SetTooltipText(const QString &text)
{
    if (!m_created)
        return;
    m_tip = TrayTip::Limit(text);
    m_systemIcon->setToolTip(m_tip);
}

bool CTrayIcon::ShowBalloon(const QString &title, const QString &text)
{
    if (!m_created || !QSystemTrayIcon::isSystemTrayAvailable() ||
        !QSystemTrayIcon::supportsMessages())
        return false;
    // The cut texts are what lastBalloonTitle and lastBalloonText report afterwards.
    m_balloonTitle = title.left(BalloonNotifier::TitleLimit);
    m_balloonText = text.left(BalloonNotifier::TextLimit);
    m_systemIcon->showMessage(m_balloonTitle, m_balloonText, QSystemTrayIcon::Information,
                              BalloonNotifier::TimeoutMs);
    m_balloonTimer.start();
    return true;
}

void CTrayIcon::SetMenu(QMenu *menu)
{
    m_menu = menu;
    if (m_systemIcon)
        m_systemIcon->setContextMenu(menu);
}

void CTrayIcon::SetMenuDefaultItem(QAction *action)
{
    if (m_menu)
        m_menu->setDefaultAction(action);
}

void CTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_owner)
        return;
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        if (m_owner->isMinimized()) {
            // Only the minimised bit is cleared, so other state bits of the window, such as
            // maximised, are kept.
            m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
            m_owner->show();
            m_owner->raise();
            m_owner->activateWindow();
        } else if (m_owner->isVisible()) {
            m_owner->hide();
        } else {
            m_owner->show();
        }
        break;
    // A single click does nothing to a hidden owner.
    case QSystemTrayIcon::Trigger:
        if (m_owner->isVisible()) {
            m_owner->raise();
            m_owner->activateWindow();
        }
        break;
    default:
        break;
    }
}

void CTrayIcon::OnBalloonClicked()
{
    // Stopped so that a clicked balloon is not also reported as timed out.
    m_balloonTimer.stop();
    BalloonNotifier::instance().BalloonClicked();
}

void CTrayIcon::OnBalloonTimeout()
{
    BalloonNotifier::instance().BalloonTimedOut();
}

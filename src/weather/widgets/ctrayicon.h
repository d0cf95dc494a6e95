#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

class QAction;
class QMenu;
class QWidget;

// The program's icon in the notification area: its picture and tip, the "Tray" menu with its
// default item, the click rules for the owner window, and the balloons, whose clicks and
// time-outs go to BalloonNotifier. While hidden, picture and tip are still kept, and Show brings
// the latest back.
class CTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit CTrayIcon(QObject *parent = nullptr);
    ~CTrayIcon() override;

    // Makes the icon for the owner window with its picture and tip, shown. False without an owner.
    bool Create(QWidget *owner, const QString &tip, const QIcon &icon);
    void Remove();
    void Hide();
    void Show();
    void SetIcon(const QIcon &icon);
    // The tip is cut to what the notification area shows.
    void SetTooltipText(const QString &text);
    // False, with nothing shown, when the desktop shows no balloons.
    bool ShowBalloon(const QString &title, const QString &text);
    // The menu of a right click; its default action is drawn bold.
    void SetMenu(QMenu *menu);
    void SetMenuDefaultItem(QAction *action);

    // The click rules: a double click restores a minimised owner, hides a visible one and shows
    // a hidden one; a single click brings it to the front.
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void OnBalloonClicked();
    void OnBalloonTimeout();

    bool created() const { return m_created; }
    bool hidden() const { return m_hidden; }
    QString tooltip() const { return m_tip; }
    QIcon icon() const { return m_icon; }
    QString lastBalloonTitle() const { return m_balloonTitle; }
    QString lastBalloonText() const { return m_balloonText; }
    QSystemTrayIcon *systemIcon() const { return m_systemIcon; }

private:
    QPointer<QWidget> m_owner;
    QSystemTrayIcon *m_systemIcon = nullptr;
    QPointer<QMenu> m_menu;
    QIcon m_icon;
    QString m_tip;
    QString m_balloonTitle;
    QString m_balloonText;
    QTimer m_balloonTimer;
    bool m_created = false;
    bool m_hidden = false;
};

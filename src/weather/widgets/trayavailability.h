#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>

// Whether the desktop shows a notification area. Without one (some desktops have none, and a
// panel may go away while the program runs) the tray options cannot work: the close box ends
// the program, minimising keeps the task-bar entry, and a window kept in the tray comes back.
// An object of the class watches for the area to come and go.
class TrayAvailability : public QObject
{
    Q_OBJECT
public:
    // Looks every `intervalMs` while it lives.
    explicit TrayAvailability(QObject *parent = nullptr, int intervalMs = 2000);

    // The notification area is there now (the desktop's answer, unless a test fixed it).
    static bool Available();
    // What the tray options show beside them while there is no notification area; empty when
    // there is one.
    static QString Note();
    // Tests fix the answer; std::nullopt asks the desktop again.
    static void setForTests(std::optional<bool> available);

    bool lastSeen() const { return m_available; }

signals:
    // The notification area came or went.
    void changed(bool available);

private:
    void look();

    QTimer m_timer;
    bool m_available = false;
};

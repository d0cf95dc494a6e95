#pragma once

#include <optional>

#include <QObject>
#include <QString>

// Whether the desktop shows a notification area. Without one (some desktops have none, and a
// panel may go away while the program runs) the tray options cannot work: the close box ends
// the program, minimising keeps the task-bar entry, and a window kept in the tray comes back.
// An object of the class tells whether the area came or went each time it is told to look
// again: when the desktop says so, or now and then where the desktop says nothing.
class TrayAvailability : public QObject
{
    Q_OBJECT
public:
    explicit TrayAvailability(QObject *parent = nullptr);
    ~TrayAvailability() override;

    // The notification area is there now (the desktop's answer, unless a test fixed it).
    static bool Available();
    // What the tray options show beside them while there is no notification area; empty when
    // there is one.
    static QString Note();
    // Tests fix the answer, and every object looks again at once, as when the desktop tells of
    // a change; std::nullopt asks the desktop again.
    static void setForTests(std::optional<bool> available);

    bool lastSeen() const { return m_available; }

    // Asks the desktop again; emits changed() when the answer differs from the last one.
    void Look();

signals:
    // The notification area came or went.
    void changed(bool available);

private:
    bool m_available = false;
};

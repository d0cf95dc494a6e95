#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

class TrayAvailability;

// Hears a notification area come and go on X11 instead of asking the desktop over and over: a
// new area announces itself with a MANAGER message on the root window, and the area that holds
// the _NET_SYSTEM_TRAY_S<screen> selection is gone when its window is destroyed. Where there is
// no X11 connection (Wayland, offscreen) nothing is said, so a slow poll stands in.
class TrayManagerWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // How often the availability is asked where no word comes.
    static constexpr int FallbackPollMs = 30000;

    // Tells `availability` to look again whenever an area came or went: through the
    // application's X11 connection when it has one, by a slow poll otherwise.
    static void Follow(TrayAvailability *availability);

    // Watches through the given connection (the caller keeps it); its events are handed in by
    // HandleEvent. The screen is the one the display name chooses.
    explicit TrayManagerWatch(xcb_connection_t *connection, QObject *parent = nullptr);
    ~TrayManagerWatch() override;

    // An event from the connection: emits changed() when it tells of an area coming or going,
    // and gives true then.
    bool HandleEvent(const xcb_generic_event_t *event);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();

private:
    void watchOwner();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_selection = 0;
    quint32 m_managerAtom = 0;
    quint32 m_owner = 0;
    bool m_filtering = false;
};

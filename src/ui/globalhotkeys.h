#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

#include "ui/hotkeytext.h"

struct xcb_connection_t;

// The program's global hot keys: key grabs on the X11 root window, whose presses arrive through
// the application's native event filter. Without an X11 connection (Wayland without X, the
// offscreen platform) nothing can be grabbed, and a key another program holds stays unregistered;
// both without a message.
class GlobalHotKeys : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Grabs through the application's own X11 connection, when it has one.
    explicit GlobalHotKeys(QObject *parent = nullptr);
    // Grabs through the given connection (the caller keeps it); presses are handed in by
    // HandleKeyPress.
    explicit GlobalHotKeys(xcb_connection_t *connection, QObject *parent = nullptr);
    ~GlobalHotKeys() override;

    // Grabs the key for command id; false when it cannot be grabbed (nothing is left grabbed).
    bool Register(int id, const HotKey &key);
    void UnregisterAll();
    bool isRegistered(int id) const;

    // The four keys of section System_HotKeys, each with the command it runs; those already
    // registered are released first.
    void RegisterFromSettings();
    // The command each of HotKeyText::Keys() runs.
    static int CommandFor(int index);

    // A key press on a grabbed key (keycode and modifier state as X reports them): emits
    // activated and gives true when it is one of ours.
    bool HandleKeyPress(int keycode, int state);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void activated(int id);

private:
    struct Grab
    {
        int id = 0;
        int keycode = 0;
        int modifiers = 0; // X modifier mask without the lock modifiers
    };

    QList<int> keycodesFor(int virtualKey) const;
    bool grab(int keycode, int modifiers);
    void ungrab(int keycode, int modifiers);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    bool m_filtering = false;
    QList<Grab> m_grabs;
};

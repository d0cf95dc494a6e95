/*
 * Follows the X11 system-tray selection on behalf of a TrayAvailability. Follow either starts a
 * poll timer or installs a watch as an application-wide native event filter. The constructor finds
 * the screen's root window and the selection and MANAGER atoms, listens for structure events on
 * the root, and reads the current owner. Events then reach HandleEvent through nativeEventFilter.
 * A MANAGER message for this selection re-reads and watches the new owner, and destruction of the
 * known owner clears it. Either case emits changed(), which is queued to TrayAvailability::Look;
 * no event is ever consumed.
 */
#include "ui/traymanagerwatch.h"

#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include "weather/widgets/trayavailability.h"

namespace {

// Replies returned by xcb are allocated with malloc and must be released with free; Reply owns
// them.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// only_if_exists is 0, so the atom is created when absent. A failed request gives XCB_ATOM_NONE.
quint32 Atom(xcb_connection_t *connection, const QByteArray &name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

// A null name makes xcb read the DISPLAY variable, so ":0.1" gives screen 1. A parse failure gives
// screen 0. The host string is allocated by xcb and freed here.
int ScreenNumber()
{
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

xcb_window_t Root(xcb_connection_t *connection, int screen)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stopping at rem > 1 keeps the iterator on the last screen. A screen number past the end
    // therefore falls back to the last root; for example, screen 3 on a two-screen display gives
    // the second screen.
    for (int i = 0; i < screen && it.rem > 1; ++i)
        xcb_screen_next(&it);
    return it.data->root;
}

// Adds to what this client already hears from the window, so another listener on the same
// connection (the toolkit on the root window) keeps its events.
void Listen(xcb_connection_t *connection, xcb_window_t window, quint32 mask)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes)
        return;
    // your_event_mask holds what this client already selected on the window; the new bits are ORed
    // into it.
    const quint32 values[] = {attributes->your_event_mask | mask};
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, values);
}

} // namespace

void TrayManagerWatch::Follow(TrayAvailability *availability)
{
    // qGuiApp may be null, and nativeInterface gives null on platforms other than X11; both lead
    // to the poll.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        // The timer is parented to the availability, so it dies with it. The first Look comes
        // after FallbackPollMs (30 s).
        auto *poll = new QTimer(availability);
        poll->setInterval(FallbackPollMs);
        connect(poll, &QTimer::timeout, availability, &TrayAvailability::Look);
        poll->start();
        return;
    }
    // The watch is also parented to the availability; its destructor removes the filter.
    auto *watch = new TrayManagerWatch(x11->connection(), availability);
    qGuiApp->installNativeEventFilter(watch);
    // m_filtering marks a watch that Follow installed. A watch built directly and fed through
    // HandleEvent was never installed, so its destructor removes nothing.
    watch->m_filtering = true;
    // Queued: the toolkit forgets the area it knew only when it handles the same event, after
    // the filter; asked before that, it would still answer with the window that is gone.
    connect(watch, &TrayManagerWatch::changed, availability, &TrayAvailability::Look,
            Qt::QueuedConnection);
}

TrayManagerWatch::TrayManagerWatch(xcb_connection_t *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    const int screen = ScreenNumber();
    m_root = Root(m_connection, screen);
    // For example, screen 0 watches the selection "_NET_SYSTEM_TRAY_S0".
    m_selection = Atom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    m_managerAtom = Atom(m_connection, "MANAGER");
    // A new area's MANAGER message goes to the root window's structure listeners.
    Listen(m_connection, m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    watchOwner();
    // Flushing sends the queued attribute changes now rather than with some later request.
    xcb_flush(m_connection);
}

TrayManagerWatch::~TrayManagerWatch()
{
    if (m_filtering && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void TrayManagerWatch::watchOwner()
{
    const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr));
    m_owner = reply ? reply->owner : quint32(XCB_WINDOW_NONE);
    if (m_owner != XCB_WINDOW_NONE)
        Listen(m_connection, m_owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
}

bool TrayManagerWatch::HandleEvent(const xcb_generic_event_t *event)
{
    // Masking 0x80 drops the sent-event bit, so MANAGER messages delivered through SendEvent still
    // match XCB_CLIENT_MESSAGE.
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        // In a system-tray MANAGER message, data32[1] carries the selection atom; messages for
        // other screens' selections are ignored.
        if (message->window != m_root || message->type != m_managerAtom ||
            message->data.data32[1] != m_selection)
            return false;
        // The owner is read again from the server rather than taken from the message, and the new
        // owner's window is then listened to.
        watchOwner();
        xcb_flush(m_connection);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        // Destructions of other windows are ignored. Clearing m_owner means a repeated destroy
        // event for the same window emits nothing more.
        if (m_owner == XCB_WINDOW_NONE || destroyed->window != m_owner)
            return false;
        m_owner = XCB_WINDOW_NONE;
        break;
    }
    default:
        return false;
    }
    emit changed();
    return true;
}

bool TrayManagerWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The toolkit may want the same events (its own tray icon follows the area too).
    if (eventType == "xcb_generic_event_t")
        HandleEvent(static_cast<const xcb_generic_event_t *>(message));
    // Returning false lets Qt go on processing every event.
    return false;
}

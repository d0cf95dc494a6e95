/*
 * Decides whether the current Qt platform honours a window's opacity. On xcb it asks the X server,
 * over the application's own connection, whether any client owns the compositing selection of
 * screen 0. "windows" and "cocoa" answer yes, and every other platform answers no.
 */
#include "ui/windowopacity.h"

#include <cstdlib>
#include <memory>

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// xcb replies are allocated with malloc, so they are released with free on every return path.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

bool CompositorRuns(xcb_connection_t *connection)
{
    // The default screen's selection; a second X screen is rare enough to leave out.
    const char name[] = "_NET_WM_CM_S0";
    // With only_if_exists set, the atom is not created; XCB_ATOM_NONE means no client ever
    // interned the name, so no compositor can own it.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeDeleter> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

bool WindowOpacity::Supported()
{
    // Without a QGuiApplication there is no platform to ask.
    if (!qGuiApp)
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 && x11->connection() && CompositorRuns(x11->connection());
    }
    return platform == QLatin1String("windows") || platform == QLatin1String("cocoa");
}

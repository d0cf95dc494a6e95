/*
 * Grabs global hot keys on the X11 root window through xcb and turns matching key presses into the
 * activated signal. Register maps a virtual key to every keycode that carries its symbol and grabs
 * each keycode with the modifiers once per lock combination. It records one Grab per keycode, and
 * a failure part-way ungrabs what it had made. Presses reach HandleKeyPress either from the native
 * event filter that the default constructor installs or from whoever owns the connection given to
 * the other constructor. UnregisterAll, which RegisterFromSettings and the destructor also run,
 * releases every recorded grab.
 */
#include "ui/globalhotkeys.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "ui/virtualkeys.h"

namespace {

// Caps Lock and Num Lock must not keep a hot key from working, so each grab is made with every
// combination of the two.
constexpr int LockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                             XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Cleared from a press's state before matching, so a key pressed with Caps Lock or Num Lock on
// still matches the grab recorded without them.
constexpr int IgnoredMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

// Translates HotKey bits into X modifier bits, with Alt as Mod1 and Super as Mod4. Example:
// Control|Shift (1|4) gives XCB_MOD_MASK_CONTROL|XCB_MOD_MASK_SHIFT, and 0 gives 0.
int XModifiers(int modifiers)
{
    int mask = 0;
    if (modifiers & HotKey::Control)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKey::Alt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKey::Shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKey::Super)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// xcb replies and errors are allocated with malloc, so they are released with free.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

} // namespace

GlobalHotKeys::GlobalHotKeys(QObject *parent)
    : GlobalHotKeys(nullptr, parent)
{
    // Without an application object or an X11 connection the object keeps a null connection, and
    // every later Register then fails because keycodesFor finds no keycodes.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    // The grabs go on the first screen's root window.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    qGuiApp->installNativeEventFilter(this);
    // Remembered so that the destructor removes the filter only when it was installed.
    m_filtering = true;
}

// The default constructor delegates here with a null connection, so it sets m_root itself
// afterwards.
GlobalHotKeys::GlobalHotKeys(xcb_connection_t *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    if (m_connection)
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

GlobalHotKeys::~GlobalHotKeys()
{
    // Grabs are released before the filter is removed. UnregisterAll returns at once when there is
    // no connection or nothing is grabbed.
    UnregisterAll();
    if (m_filtering && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

int GlobalHotKeys::CommandFor(int index)
{
    static constexpr CommandId commands[HotKeyText::Count] = {
        CommandId::HotKeyOpen, CommandId::QuickReminder, CommandId::LockDesklet,
        CommandId::UpdateWeather};
    // The table follows the order of HotKeyText::Keys(): index 1 ("Reminder") gives QuickReminder.
    // Any index outside 0 to Count-1 gives 0.
    return index >= 0 && index < HotKeyText::Count ? int(commands[index]) : 0;
}

void GlobalHotKeys::RegisterFromSettings()
{
    // Entries that are missing, do not parse or cannot be grabbed stay unregistered, and no
    // message is shown.
    UnregisterAll();
    AppSettings &settings = AppSettings::instance();
    const QString section = QString::fromLatin1(HotKeyText::Section);
    for (int i = 0; i < HotKeyText::Count; ++i) {
        const auto key = HotKeyText::Parse(
            settings.GetString(section, QString::fromLatin1(HotKeyText::Keys()[i])));
        if (key)
            Register(CommandFor(i), *key);
    }
}

bool GlobalHotKeys::isRegistered(int id) const
{
    for (const Grab &grab : m_grabs) {
        if (grab.id == id)
            return true;
    }
    return false;
}

QList<int> GlobalHotKeys::keycodesFor(int virtualKey) const
{
    // A virtual key without a keysym (0), or a missing connection, gives an empty list, which
    // makes Register fail.
    const xcb_keysym_t keysym = VirtualKeys::Keysym(virtualKey);
    if (!m_connection || keysym == 0)
        return {};
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // One round trip fetches the whole range from min_keycode to max_keycode. The reply holds
    // keysyms_per_keycode symbols for each keycode, in keycode order.
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(
        xcb_get_keyboard_mapping_reply(
            m_connection,
            xcb_get_keyboard_mapping(m_connection, xcb_keycode_t(first), quint8(count)), nullptr));
    if (!mapping)
        return {};
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    QList<int> keycodes;
    // The plain and the shifted symbol of each key; later columns belong to other groups.
    const int columns = std::min(perKeycode, 2);
    for (int index = 0; index < total; index += perKeycode) {
        for (int column = 0; column < columns && index + column < total; ++column) {
            if (keysyms[index + column] == keysym) {
                // The row number is added to the first keycode. Example: with min_keycode 8 and 4
                // symbols per keycode, index 20 is row 5, so the keycode is 13. Several keycodes
                // may carry the same symbol, and each of them is returned.
                keycodes.append(first + index / perKeycode);
                break;
            }
        }
    }
    return keycodes;
}

// Checked requests make each grab synchronous, so an error such as another client already holding
// the combination comes back before the next lock combination is tried.
bool GlobalHotKeys::grab(int keycode, int modifiers)
{
    for (int i = 0; i < int(std::size(LockMasks)); ++i) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, quint16(modifiers | LockMasks[i]),
                                 xcb_keycode_t(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(
            xcb_request_check(m_connection, cookie));
        if (error) {
            // Rolls back the lock combinations already grabbed for this keycode, so a failure
            // leaves none of them in place.
            for (int done = 0; done < i; ++done)
                xcb_ungrab_key(m_connection, xcb_keycode_t(keycode), m_root,
                               quint16(modifiers | LockMasks[done]));
            xcb_flush(m_connection);
            return false;
        }
    }
    return true;
}

// Releases all four lock combinations. The requests are not flushed here, so every caller flushes
// afterwards.
void GlobalHotKeys::ungrab(int keycode, int modifiers)
{
    for (const int lock : LockMasks)
        xcb_ungrab_key(m_connection, xcb_keycode_t(keycode), m_root, quint16(modifiers | lock));
}

bool GlobalHotKeys::Register(int id, const HotKey &key)
{
    const int modifiers = XModifiers(key.modifiers);
    const QList<int> keycodes = keycodesFor(key.virtualKey);
    // A key without any modifier is refused here as well as in HotKeyText::Parse.
    if (keycodes.isEmpty() || modifiers == 0)
        return false;
    // The grabs are gathered locally and reach m_grabs only once every keycode has succeeded.
    // Otherwise the keycodes already done are ungrabbed.
    QList<Grab> made;
    for (const int keycode : keycodes) {
        if (!grab(keycode, modifiers)) {
            for (const Grab &undo : made)
                ungrab(undo.keycode, undo.modifiers);
            xcb_flush(m_connection);
            return false;
        }
        made.append({id, keycode, modifiers});
    }
    m_grabs.append(made);
    xcb_flush(m_connection);
    return true;
}

void GlobalHotKeys::UnregisterAll()
{
    if (!m_connection || m_grabs.isEmpty())
        return;
    for (const Grab &grab : std::as_const(m_grabs))
        ungrab(grab.keycode, grab.modifiers);
    m_grabs.clear();
    xcb_flush(m_connection);
}

bool GlobalHotKeys::HandleKeyPress(int keycode, int state)
{
    // The state also carries mouse-button bits above the low byte. Dropping those and the lock
    // bits leaves the mask Register stored. Example: Control with Num Lock on is 0x04|0x10, which
    // gives 0x04.
    const int modifiers = state & ~IgnoredMask & 0xff;
    for (const Grab &grab : std::as_const(m_grabs)) {
        // The first matching grab wins, so a key registered under two ids emits only the id
        // registered first.
        if (grab.keycode == keycode && grab.modifiers == modifiers) {
            emit activated(grab.id);
            return true;
        }
    }
    return false;
}

bool GlobalHotKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Only xcb events matter here. With nothing grabbed, every event passes through untouched.
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of response_type marks events sent by another client, and masking it lets those
    // count as presses too.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    // Only presses reported on the root window, where the grabs are, are handled. Returning true
    // keeps Qt from processing the event any further.
    if (press->event != m_root)
        return false;
    return HandleKeyPress(press->detail, press->state);
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include "ui/traymanagerwatch.h"
#include "weather/widgets/trayavailability.h"
#include "xconnection.h"

namespace {

struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

xcb_atom_t Atom(xcb_connection_t *connection, const QByteArray &name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A notification area as a panel makes one: a window that takes the screen's selection and
// says so to everyone listening on the root window.
class FakeTrayManager
{
public:
    FakeTrayManager(xcb_connection_t *connection, const QByteArray &selectionName)
        : m_connection(connection)
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = Atom(connection, selectionName);
        xcb_set_selection_owner(connection, m_window, selection, XCB_CURRENT_TIME);

        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = Atom(connection, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        xcb_flush(connection);
    }
    ~FakeTrayManager() { Leave(); }

    void Leave()
    {
        if (m_window == XCB_WINDOW_NONE)
            return;
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        m_window = XCB_WINDOW_NONE;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

class TrayManagerWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_ours.get() || !m_theirs.get())
            GTEST_SKIP() << "needs an X server";
        // These tests run side by side in separate processes on one X server, and each one's
        // area would be heard by the others' watches: take turns.
        m_turn = std::make_unique<QLockFile>(QDir::temp().filePath(
            QStringLiteral("tovalo-traywatch-%1.lock").arg(qEnvironmentVariable("DISPLAY"))));
        m_turn->setStaleLockTime(0);
        ASSERT_TRUE(m_turn->lock());
        m_selection = "_NET_SYSTEM_TRAY_S0";
        if (const char *display = std::getenv("DISPLAY")) {
            char *host = nullptr;
            int number = 0;
            int screen = 0;
            if (xcb_parse_display(display, &host, &number, &screen)) {
                m_selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
                std::free(host);
            }
        }
    }

    // Hands the watch what the server sent our connection until it heard of a change, or a
    // while has passed; the number of changes heard.
    static int Pump(xcb_connection_t *connection, TrayManagerWatch &watch, int waitMs = 3000)
    {
        QSignalSpy heard(&watch, &TrayManagerWatch::changed);
        xcb_flush(connection);
        const QDeadlineTimer deadline(waitMs);
        while (heard.isEmpty() && !deadline.hasExpired()) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                watch.HandleEvent(event);
                std::free(event);
            }
            if (heard.isEmpty())
                QThread::msleep(10);
        }
        // The server has taken in what the watch asked for (listening to a new area's window)
        // before another client may act.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return int(heard.size());
    }

    XConnection m_ours;
    XConnection m_theirs;
    QByteArray m_selection;
    std::unique_ptr<QLockFile> m_turn;
};

TEST_F(TrayManagerWatchTest, HearsAnAreaComeAndGo)
{
    TrayManagerWatch watch(m_ours.get());
    FakeTrayManager tray(m_theirs.get(), m_selection);
    EXPECT_EQ(Pump(m_ours.get(), watch), 1) << "a new area was not heard";
    tray.Leave();
    EXPECT_EQ(Pump(m_ours.get(), watch), 1) << "the area's going was not heard";
}

TEST_F(TrayManagerWatchTest, HearsTheGoingOfAnAreaThatWasThereFirst)
{
    FakeTrayManager tray(m_theirs.get(), m_selection);
    TrayManagerWatch watch(m_ours.get());
    // The announcement was made before the watch listened: nothing to hear.
    EXPECT_EQ(Pump(m_ours.get(), watch, 300), 0);
    tray.Leave();
    EXPECT_EQ(Pump(m_ours.get(), watch), 1);
}

TEST_F(TrayManagerWatchTest, IgnoresOtherSelectionsAndWindows)
{
    TrayManagerWatch watch(m_ours.get());
    // Another screen's area, and any other window that comes and goes.
    FakeTrayManager other(m_theirs.get(), m_selection + "_other");
    other.Leave();
    EXPECT_EQ(Pump(m_ours.get(), watch, 500), 0);
}

TEST(TrayManagerWatchFallback, PollsSlowlyWithoutX11)
{
    if (QGuiApplication::platformName() != u"offscreen")
        GTEST_SKIP() << "needs a platform without X11";
    TrayAvailability::setForTests(false);
    TrayAvailability availability;
    TrayManagerWatch::Follow(&availability);
    EXPECT_EQ(availability.findChild<TrayManagerWatch *>(), nullptr);
    const QList<QTimer *> timers = availability.findChildren<QTimer *>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers.front()->isActive());
    EXPECT_GE(timers.front()->interval(), 10000) << "polls too often to let the program sleep";

    TrayAvailability::setForTests(std::nullopt);
}

} // namespace

#pragma once

#include <cstdlib>

#include <xcb/xcb.h>

// A connection of its own to the X server the tests run under (xvfb-run); none without one.
class XConnection
{
public:
    XConnection()
    {
        if (!std::getenv("DISPLAY"))
            return;
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    ~XConnection()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    xcb_connection_t *get() const { return m_connection; }

private:
    xcb_connection_t *m_connection = nullptr;
};

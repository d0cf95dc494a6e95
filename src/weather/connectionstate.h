#pragma once

#include <optional>

#include <QString>

// Whether the computer is online, for the weather fetches and the options page. Answered by
// QNetworkInformation where a backend loads; without one the answer is "online", since there is
// nothing better to go on and a fetch fails cleanly anyway when the network is down.
class ConnectionState
{
public:
    // The designed flag bits of the options page's status line.
    enum Flag : unsigned
    {
        Modem = 0x01,
        Lan = 0x02,
        Offline = 0x20,
    };

    // Loads the platform's backend. Call once on the user-interface thread at start-up, so that
    // the backend lives on a thread with an event loop; later calls do nothing.
    static void Initialize();
    // Safe from any thread. flags (optional) receives the Flag bits that apply.
    static bool IsConnected(unsigned *flags = nullptr);
    // "Online Status: On (LAN)" and the like, as the options page shows it.
    static QString StatusLine();
    static QString StatusLine(bool connected, unsigned flags);

    // Tests fix the answer; std::nullopt goes back to the real one.
    static void setOverrideForTests(std::optional<bool> connected);
};

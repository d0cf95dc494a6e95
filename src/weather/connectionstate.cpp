/*
 * Answers whether the computer is online from Qt's QNetworkInformation, and formats that answer
 * for the options page. While no backend is loaded, the answer is "online". The backend is loaded
 * at most once, and only from the application's thread. A test override held in an atomic comes
 * before everything else.
 */
#include "weather/connectionstate.h"

#include <atomic>
#include <mutex>

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QThread>

namespace {

// -1 no override, 0 offline, 1 online.
std::atomic<int> s_override{-1};
std::once_flag s_loadOnce;
std::atomic<bool> s_backendLoaded{false};

void LoadBackend()
{
    // call_once makes a single attempt: when both loads fail, s_backendLoaded stays false and
    // every later answer is "online" without another try.
    std::call_once(s_loadOnce, [] {
        const bool loaded = QNetworkInformation::loadBackendByFeatures(
                                QNetworkInformation::Feature::Reachability) ||
                            QNetworkInformation::loadDefaultBackend();
        s_backendLoaded = loaded && QNetworkInformation::instance();
    });
}

bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Before a QCoreApplication exists, no thread counts as the main one, so nothing loads.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void ConnectionState::Initialize()
{
    if (OnMainThread())
        LoadBackend();
}

bool ConnectionState::IsConnected(unsigned *flags)
{
    // Cleared first, so an override or a missing backend leaves no bits.
    if (flags)
        *flags = 0;
    const int fixed = s_override.load();
    if (fixed >= 0)
        return fixed == 1;
    // The backend object must live on the user-interface thread; a worker that asks first just
    // gets "online" until the application has loaded it.
    if (OnMainThread())
        LoadBackend();
    if (!s_backendLoaded)
        return true;
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return true;
    const auto reachability = info->reachability();
    // Only Disconnected counts as offline; Unknown, Local, Site and Online all count as connected.
    const bool connected = reachability != QNetworkInformation::Reachability::Disconnected;
    if (flags) {
        if (!connected)
            *flags |= Offline;
        // Other media, such as Bluetooth or Unknown, add no medium bit.
        switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet:
        case QNetworkInformation::TransportMedium::WiFi:
            *flags |= Lan;
            break;
        case QNetworkInformation::TransportMedium::Cellular:
            *flags |= Modem;
            break;
        default:
            break;
        }
    }
    return connected;
}

QString ConnectionState::StatusLine()
{
    unsigned flags = 0;
    const bool connected = IsConnected(&flags);
    return StatusLine(connected, flags);
}

// Connected with Lan gives "Online Status: On (LAN)", and flags of 0 give just "On" or "Off". The
// words always keep the order Modem, LAN, Offline.
QString ConnectionState::StatusLine(bool connected, unsigned flags)
{
    const QString state = connected ? QStringLiteral("On") : QStringLiteral("Off");
    QString words;
    if (flags & Modem)
        words += QStringLiteral("Modem ");
    if (flags & Lan)
        words += QStringLiteral("LAN ");
    if (flags & Offline)
        words += QStringLiteral("Offline ");
    words = words.trimmed();
    if (words.isEmpty())
        return QStringLiteral("Online Status: %1").arg(state);
    return QStringLiteral("Online Status: %1 (%2)").arg(state, words);
}

void ConnectionState::setOverrideForTests(std::optional<bool> connected)
{
    s_override = connected ? (*connected ? 1 : 0) : -1;
}

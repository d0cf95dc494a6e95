#include "singleinstance.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {
const QByteArray ShowRequest = QByteArrayLiteral("show\n");
constexpr int ConnectTimeoutMs = 500;
} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName()
{
    // The window class of the main window, made per user so two users never meet.
    return QStringLiteral("QTN52Hx8PolR-%1").arg(::getuid());
}

bool SingleInstance::OtherCopyRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    return socket.waitForConnected(ConnectTimeoutMs);
}

bool SingleInstance::askOtherToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ShowRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Claim(int waitMs)
{
    if (askOtherToShow()) {
        QThread::msleep(static_cast<unsigned long>(qMax(0, waitMs)));
        if (OtherCopyRunning())
            return false;
    }
    return listen();
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Nobody answered, so whatever holds the name was left by a copy that died.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            // Without the socket the program still runs; it just cannot be found by a second copy.
            m_server.reset();
            return true;
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(ShowRequest.trimmed()))
                    emit showRequested();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

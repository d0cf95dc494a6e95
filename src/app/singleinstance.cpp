#include "singleinstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "app/applog.h"

namespace {
const QByteArray ShowRequest = QByteArrayLiteral("show\n");
constexpr int ConnectTimeoutMs = 500;
// A request is one line; a longer one is no request of ours.
constexpr qsizetype MaxRequestBytes = 64 * 1024;

// "word path\n", the path percent-encoded so a line end or blank in a name cannot break the line.
QByteArray FileRequest(const QByteArray &word, const QString &path)
{
    return word + ' ' + path.toUtf8().toPercentEncoding() + '\n';
}

// A folder of this user that nobody else can write, so nobody else can put a name in it.
bool OnlyUserCanWrite(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName()
{
    const QString folder =
        PrivateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"));
    if (folder.isEmpty()) {
        AppLog::instance().Add(QStringLiteral("SingleInstance"),
                               QStringLiteral("No private folder for the single-copy check"));
        return {};
    }
    // The window class of the main window, made per user so two users never meet.
    return folder + QStringLiteral("/QTN52Hx8PolR-%1").arg(::getuid());
}

// Not the temporary folder: anyone may create the name there first, and two copies started
// with different TMPDIR would not meet. The fixed fallback parent keeps them meeting.
QString SingleInstance::PrivateFolder(const QString &runtimeFolder, const QString &fallbackParent)
{
    if (OnlyUserCanWrite(runtimeFolder))
        return QDir::cleanPath(runtimeFolder);
    const QString fallback = fallbackParent + QStringLiteral("/tovalo-%1").arg(::getuid());
    // An existing one is checked, not changed: one made by somebody else is refused.
    ::mkdir(QFile::encodeName(fallback).constData(), S_IRWXU);
    return OnlyUserCanWrite(fallback) ? fallback : QString();
}

bool SingleInstance::OtherCopyRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    return socket.waitForConnected(ConnectTimeoutMs);
}

bool SingleInstance::askOther(const QByteArray &request) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(request);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::HandFile(const QByteArray &word, const QString &path, QByteArray &answer,
                              int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(FileRequest(word, path));
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return false;
    // The running copy closes the connection after its answer.
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < timeoutMs)
        socket.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - timer.elapsed())));
    answer = socket.readAll();
    return socket.state() != QLocalSocket::ConnectedState;
}

bool SingleInstance::Claim(int waitMs, const QString &openPath)
{
    if (askOther(openPath.isEmpty() ? ShowRequest : FileRequest(OpenWord, openPath))) {
        QThread::msleep(static_cast<unsigned long>(qMax(0, waitMs)));
        if (OtherCopyRunning())
            return false;
    }
    return listen();
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    // The socket is made for the user alone as it is bound. (Qt's access option does that by
    // binding in a temporary folder beside it, which it then removes: a wait on the disk at
    // every start where the runtime folder is not in memory.)
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    bool listening = m_server->listen(m_name);
    if (!listening) {
        // Nobody answered, so whatever holds the name was left by a copy that died.
        QLocalServer::removeServer(m_name);
        listening = m_server->listen(m_name);
    }
    ::umask(mask);
    if (!listening) {
        // Without the socket the program still runs; it just cannot be found by a second copy.
        m_server.reset();
        return true;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Requests may come in pieces; the socket keeps what is not a whole line yet.
                while (socket->canReadLine())
                    serve(socket->readLine().trimmed(), socket);
                if (socket->bytesAvailable() > MaxRequestBytes)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::serve(const QByteArray &line, QLocalSocket *socket)
{
    if (line == ShowRequest.trimmed()) {
        emit showRequested();
        return;
    }
    const qsizetype blank = line.indexOf(' ');
    const QByteArray word = line.left(blank);
    if (blank < 0 || (word != ImportWord && word != OpenWord))
        return;
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(blank + 1)));
    const QByteArray answer = m_fileHandler ? m_fileHandler(word, path) : QByteArray();
    // The connection may have gone while the file was imported.
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(answer);
    socket->disconnectFromServer();
}

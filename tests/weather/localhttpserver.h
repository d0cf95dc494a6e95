/*
 * Each request is recorded and then routed on the server thread under m_mutex: first by its full
 * target, then by its path, then by a handler for that path, and otherwise a 404 page is sent.
 * Silent requests are recorded before they are held, so they still show up in requests(). The test
 * thread changes routes and reads the log through the locked methods while the thread runs, and
 * the wake pipe lets the destructor break any poll. If setup fails, the port stays 0 and no thread
 * starts.
 */
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for the weather tests and the local weather service: serves
// fixed bodies (or bodies made per request) by path and can misbehave on purpose (never answer,
// cut the body short). One connection at a time, on its own thread; connections it was told to
// ignore stay open until the server stops.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

class LocalHttpServer
{
public:
    enum class Behaviour
    {
        Answer,    // the whole response
        Silent,    // accept, read the request, never answer
        Truncated, // announce the whole length, send half the body, close
        CutShort,  // announce no length, send half the body, close (the end looks normal)
    };

    // The defaults answer with the whole body, status 200, as text/xml.
    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml";
        Behaviour behaviour = Behaviour::Answer;
        QByteArray extraHeaders; // each line ending in "\r\n"
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as requested
        QByteArray head;   // the request line and headers
        // The value of a header (name compared without case), trimmed; empty when absent.
        QByteArray header(const QByteArray &name) const
        {
            // Splitting on '\n' leaves each line's '\r', which trimmed() removes. The first
            // matching line wins when a header repeats.
            for (const QByteArray &line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                // colon > 0 skips lines that start with ':'.
                if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                    return line.mid(colon + 1).trimmed();
            }
            return {};
        }
    };

    // Makes the response to a request.
    using Handler = std::function<Route(const Request &)>;

    // Port 0 takes any free port.
    explicit LocalHttpServer(quint16 port = 0)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Bound to the loopback address only.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        // Sizes the buffer going in, and getsockname below reuses it for the length coming out.
        socklen_t length = sizeof address;
        // Any failed step returns here, leaving m_port 0, so isListening() is false and no thread
        // runs. The destructor closes only the descriptors that are >= 0.
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
            ::pipe(m_wake) != 0) {
            return;
        }
        // Asking for port 0 lets the system choose, and getsockname reports the port it chose.
        m_port = ntohs(address.sin_port);
        // The thread starts last, once every descriptor it polls exists.
        m_thread = std::thread([this] { run(); });
    }

    ~LocalHttpServer()
    {
        // One byte on the pipe wakes the poll in run() or in ReadHead. The join comes before
        // m_held is closed, so the thread can no longer add to it.
        if (m_thread.joinable()) {
            const char stop = 'x';
            [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
            m_thread.join();
        }
        for (const int fd : m_held)
            ::close(fd);
        for (const int fd : {m_listen, m_wake[0], m_wake[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString url(const QString &target) const
    {
        // The target should start with '/', since it is appended right after the port.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(target);
    }

    void setRoute(const QByteArray &path, const Route &route)
    {
        std::lock_guard lock(m_mutex);
        // Replaces any earlier route for the same key; the next handled request sees it.
        m_routes[path] = route;
    }
    // Every request for path (any query) is answered by handler.
    void setHandler(const QByteArray &path, Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_handlers[path] = std::move(handler);
    }
    void serve(const QByteArray &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "text/xml")
    {
        Route route;
        route.status = status;
        route.body = body;
        route.contentType = contentType;
        setRoute(path, route);
    }
    void serveSilently(const QByteArray &path)
    {
        Route route;
        route.behaviour = Behaviour::Silent;
        setRoute(path, route);
    }
    void serveTruncated(const QByteArray &path, const QByteArray &body)
    {
        Route route;
        route.body = body;
        route.behaviour = Behaviour::Truncated;
        setRoute(path, route);
    }
    void serveCutShort(const QByteArray &path, const QByteArray &body)
    {
        Route route;
        route.body = body;
        route.behaviour = Behaviour::CutShort;
        setRoute(path, route);
    }
    // A 302 whose Location header travels in extraHeaders.
    void serveRedirect(const QByteArray &path, const QByteArray &location)
    {
        Route route;
        route.status = 302;
        route.contentType = "text/html";
        route.body = "<html>moved</html>";
        route.extraHeaders = "Location: " + location + "\r\n";
        setRoute(path, route);
    }

    QList<Request> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    qsizetype requestCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests.size();
    }

private:
    // Only these four statuses get their proper reason word; others, such as 400 or 503, are sent
    // as "Status".
    static const char *Reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

    // Loops because send may write only part of the data. MSG_NOSIGNAL keeps a peer that has
    // already closed from raising SIGPIPE, and an error or a zero write returns false.
    static bool SendAll(int fd, const char *data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= sent;
        }
        return true;
    }

    // Reads up to the blank line that ends the request head; empty on time-out or close.
    bool ReadHead(int fd, QByteArray &head) const
    {
        char buffer[4096];
        while (!head.contains("\r\n\r\n")) {
            // Watching the wake pipe too means the destructor never waits out the five-second
            // time-out of a slow client.
            pollfd waiting[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            // The wake byte is never read, so once it is written every later poll sees it.
            if (::poll(waiting, 2, 5000) <= 0 || (waiting[1].revents & POLLIN))
                return false;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            head.append(buffer, got);
        }
        // Everything after the blank line, such as a request body, is dropped.
        head.truncate(head.indexOf("\r\n\r\n"));
        return true;
    }

    // Serves one connection on the server thread and closes it, except on a Silent route.
    void handle(int fd)
    {
        QByteArray head;
        if (!ReadHead(fd, head)) {
            ::close(fd);
            return;
        }
        Request request;
        request.head = head;
        // Method and target are the first two space-separated words of the request line.
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        // With no '?', indexOf gives -1 and left() returns the whole target.
        const QByteArray path = request.target.left(request.target.indexOf('?'));

        Route route;
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(request);
            // The exact target is tried before the bare path, so a route for "/p?x=1" wins over
            // one for "/p".
            auto it = m_routes.find(request.target);
            if (it == m_routes.end())
                it = m_routes.find(path);
            const auto made = m_handlers.find(path);
            if (it != m_routes.end()) {
                route = it->second;
            } else if (made != m_handlers.end()) {
                handler = made->second;
            } else {
                route.status = 404;
                route.contentType = "text/html";
                route.body = "<html><body>not found</body></html>";
            }
        }
        // Outside the lock: a handler may take its time.
        if (handler)
            route = handler(request);
        // The descriptor stays open and unanswered until the destructor, so the client hangs until
        // its own time-out.
        if (route.behaviour == Behaviour::Silent) {
            m_held.push_back(fd);
            return;
        }
        const bool cut =
            route.behaviour == Behaviour::Truncated || route.behaviour == Behaviour::CutShort;
        // With no length announced, the close after half the body looks like a normal end of the
        // response.
        const QByteArray length =
            route.behaviour == Behaviour::CutShort
                ? QByteArray()
                : "\r\nContent-Length: " + QByteArray::number(route.body.size());
        const QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' +
                                    Reason(route.status) +
                                    "\r\nContent-Type: " + route.contentType + length +
                                    "\r\nConnection: close\r\n" + route.extraHeaders + "\r\n";
        // For example, a 10-byte body announced with "Content-Length: 10" sends only its first 5
        // bytes.
        const QByteArray body = cut ? route.body.left(route.body.size() / 2) : route.body;
        if (SendAll(fd, response.constData(), response.size()))
            SendAll(fd, body.constData(), body.size());
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    // Connections are handled inline one after another, so a slow handler delays the next accept.
    void run()
    {
        while (true) {
            pollfd waiting[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            // A poll error ends the thread; a later stop byte then finds nothing to wake.
            if (::poll(waiting, 2, -1) < 0)
                return;
            if (waiting[1].revents & POLLIN)
                return;
            if (waiting[0].revents & POLLIN) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0)
                    handle(fd);
            }
        }
    }

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::thread m_thread;
    std::vector<int> m_held;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Route> m_routes;
    std::map<QByteArray, Handler> m_handlers;
    QList<Request> m_requests;
};

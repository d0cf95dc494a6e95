#pragma once

#include <atomic>

#include <QByteArray>
#include <QList>
#include <QString>

// One blocking HTTP GET on the calling thread (libcurl, loaded by the first fetch: when it cannot
// be loaded, every fetch fails and lastError says so). The body comes back whatever the status;
// a transfer that did not complete (no connection, time-out, abort, cut off, too large) gives
// the empty text and lastError says why, so a half-received document is never taken for a whole.
class HttpFetcher
{
public:
    static constexpr const char *UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows)";
    static constexpr int DefaultConnectTimeoutMs = 15'000;
    static constexpr int DefaultTotalTimeoutMs = 60'000;
    static constexpr qint64 DefaultMaxBodySize = 50 * 1024 * 1024;

    // The service numbers written into the "ParseURL Failed" message.
    enum Service
    {
        ServiceUnknown = 0,
        ServiceHttp = 1,
        ServiceHttps = 2,
    };

    HttpFetcher();
    virtual ~HttpFetcher();
    HttpFetcher(const HttpFetcher &) = delete;
    HttpFetcher &operator=(const HttpFetcher &) = delete;

    // connected receives the connection state before anything else; offline makes no request.
    QByteArray fetch(const QString &url, bool &connected);
    QByteArray fetch(const QString &url);

    // The description of the last failure; empty after a complete transfer.
    QString lastError() const { return m_lastError; }
    // The final response's status (after redirects), 0 when none arrived.
    long statusCode() const { return m_statusCode; }

    void setTimeouts(int connectMs, int totalMs);
    void setMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }
    // Some services refuse a request without a User-Agent that names the program and a contact.
    void setUserAgent(const QByteArray &agent) { m_userAgent = agent; }
    // A request header line such as "Accept: application/geo+json".
    void addHeader(const QByteArray &line) { m_headers.append(line); }

    // Thread-safe: ends this fetcher's running transfer (and makes a later one fail) within about
    // a second.
    void abort() { m_aborted = true; }
    bool isAborted() const { return m_aborted; }

    // Thread-safe: while set, every fetcher's transfers end at once. Set at exit so that the
    // weather worker, whose fetchers are local to the feeds, comes to an end.
    static void setAbortAll(bool abort);
    static bool abortAll();
    // The calling thread's transfers also end while *flag is set (nullptr removes it). A worker
    // points it at its own stop request, which reaches the fetchers the feeds make for it.
    static void setThreadAbortFlag(const std::atomic<bool> *flag);
    // The time-outs new fetchers start with (tests shorten them).
    static void setDefaultTimeouts(int connectMs, int totalMs);

private:
    friend struct HttpTransfer;
    bool stopRequestedNow() const;

    int m_connectTimeoutMs;
    int m_totalTimeoutMs;
    qint64 m_maxBodySize = DefaultMaxBodySize;
    QByteArray m_userAgent = UserAgent;
    QList<QByteArray> m_headers;
    std::atomic<bool> m_aborted{false};
    QString m_lastError;
    long m_statusCode = 0;
};

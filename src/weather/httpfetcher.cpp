/*
 * Performs one blocking HTTP or HTTPS GET through the function table CurlLibrary::Get returns,
 * checking the connection, then the URL's scheme and host, before any transfer starts. The
 * fetcher's settings (time-outs, body limit, user agent, extra headers) become easy-handle
 * options. The write and progress callbacks reach the fetcher through a stack-held HttpTransfer,
 * so the body limit and the three stop flags are checked while data arrive. Each libcurl object is
 * owned by a unique_ptr whose deleter calls the same table's cleanup, so every early return
 * releases it. Failure gives an empty body and a reason in m_lastError; the status code is kept
 * either way.
 */
#include "weather/httpfetcher.h"

#include <memory>

#include "weather/connectionstate.h"
#include "weather/curllibrary.h"

namespace {

// Process-wide stop flag written by setAbortAll and read by every fetcher's stopRequestedNow.
std::atomic<bool> s_abortAll{false};
// Per-thread pointer to a flag the caller owns; thread_local, so one worker's flag reaches only
// the fetchers running on its own thread. It is dereferenced during transfers, so the flag must
// outlive its registration or be cleared with nullptr first.
thread_local const std::atomic<bool> *t_threadAbort = nullptr;
// Copied into each fetcher by the constructor; changing them later leaves existing fetchers
// unchanged.
std::atomic<int> s_defaultConnectTimeoutMs{HttpFetcher::DefaultConnectTimeoutMs};
std::atomic<int> s_defaultTotalTimeoutMs{HttpFetcher::DefaultTotalTimeoutMs};

// Upper bound on the characters of a libcurl error text kept in lastError.
constexpr qsizetype MaxErrorLength = 254;

// Each deleter keeps the library table that made its object, so the object is released through
// that same table.
struct EasyDeleter
{
    const CurlLibrary *curl;
    void operator()(CURL *handle) const { curl->easy_cleanup(handle); }
};
struct ListDeleter
{
    const CurlLibrary *curl;
    void operator()(curl_slist *list) const { curl->slist_free_all(list); }
};
struct UrlDeleter
{
    const CurlLibrary *curl;
    void operator()(CURLU *url) const { curl->url_cleanup(url); }
};
struct TextDeleter
{
    const CurlLibrary *curl;
    void operator()(char *text) const { curl->free(text); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using CurlText = std::unique_ptr<char, TextDeleter>;

// Spaces, control characters and bytes outside ASCII cannot stand in a request line; everything
// else (an existing "%20" included) goes through unchanged.
QByteArray EncodeUnsafeBytes(const QString &url)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // The URL is trimmed, then its UTF-8 bytes are checked one at a time: a space becomes "%20",
    // and a non-ASCII character becomes one escape per byte, e.g. "é" becomes "%C3%A9".
    for (const char c : url.trimmed().toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        // Below 0x21 covers space and control characters; 0x7F and up covers DEL and every byte of
        // a multi-byte character. '%' passes through, so an escape already present is not escaped
        // twice.
        if (b <= 0x20 || b >= 0x7F) {
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        } else {
            out.append(c);
        }
    }
    return out;
}

// A missing component or any libcurl error gives an empty string; the buffer libcurl allocates is
// freed through the same table before returning.
QString UrlPart(const CurlLibrary *curl, CURLU *url, CURLUPart part, unsigned flags = 0)
{
    char *raw = nullptr;
    if (curl->url_get(url, part, &raw, flags) != CURLUE_OK)
        return {};
    const CurlText text(raw, {curl});
    return QString::fromUtf8(text.get());
}

QString Limited(const QString &text)
{
    return text.left(MaxErrorLength);
}

} // namespace

// The state one transfer's callbacks share.
struct HttpTransfer
{
    HttpFetcher *fetcher = nullptr;
    QByteArray body;
    bool tooLarge = false;

    // Polled by both callbacks, so an abort set on another thread ends the transfer between chunks
    // or progress ticks.
    bool stopRequested() const { return fetcher->stopRequestedNow(); }

    // Returning less than the bytes offered (here 0) makes libcurl stop the transfer with an
    // error, which fetch then explains.
    static size_t write(char *data, size_t size, size_t count, void *user)
    {
        auto *transfer = static_cast<HttpTransfer *>(user);
        const size_t bytes = size * count;
        if (transfer->stopRequested())
            return 0;
        // Checked before appending, so the body never exceeds m_maxBodySize. tooLarge lets fetch
        // tell this stop from an abort, since both return 0. Example: limit 100 bytes, 90 held, a
        // 20-byte chunk is refused.
        if (transfer->body.size() + qint64(bytes) > transfer->fetcher->m_maxBodySize) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->body.append(data, qsizetype(bytes));
        return bytes;
    }

    // Called periodically even while no data arrive, so a stop is noticed on a stalled connection
    // too; a non-zero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK.
    static int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<HttpTransfer *>(user)->stopRequested() ? 1 : 0;
    }
};

HttpFetcher::HttpFetcher()
    : m_connectTimeoutMs(s_defaultConnectTimeoutMs)
    , m_totalTimeoutMs(s_defaultTotalTimeoutMs)
{}

HttpFetcher::~HttpFetcher() = default;

void HttpFetcher::setTimeouts(int connectMs, int totalMs)
{
    m_connectTimeoutMs = connectMs;
    m_totalTimeoutMs = totalMs;
}

void HttpFetcher::setAbortAll(bool abort)
{
    s_abortAll = abort;
}

bool HttpFetcher::abortAll()
{
    return s_abortAll;
}

void HttpFetcher::setThreadAbortFlag(const std::atomic<bool> *flag)
{
    t_threadAbort = flag;
}

void HttpFetcher::setDefaultTimeouts(int connectMs, int totalMs)
{
    s_defaultConnectTimeoutMs = connectMs;
    s_defaultTotalTimeoutMs = totalMs;
}

QByteArray HttpFetcher::fetch(const QString &url)
{
    bool connected = false;
    return fetch(url, connected);
}

// The connection test comes first, so connected is set before any return and an offline call makes
// no libcurl call. Error and status are cleared here, so they describe only this call.
QByteArray HttpFetcher::fetch(const QString &url, bool &connected)
{
    m_lastError.clear();
    m_statusCode = 0;
    connected = ConnectionState::IsConnected();
    if (!connected) {
        m_lastError = QStringLiteral("Not connected");
        return {};
    }

    // Get takes m_lastError and fills it when the library is unavailable, so this return needs no
    // message of its own.
    const CurlLibrary *curl = CurlLibrary::Get(m_lastError);
    if (!curl)
        return {};

    // The escaped text is what both the parser and CURLOPT_URL receive, so the URL checked and the
    // URL fetched are the same.
    const QByteArray encoded = EncodeUnsafeBytes(url);
    const UrlHandle parsed(curl->url(), {curl});
    const bool parsedOk =
        parsed && curl->url_set(parsed.get(), CURLUPART_URL, encoded.constData(), 0) == CURLUE_OK;
    const QString scheme =
        parsedOk ? UrlPart(curl, parsed.get(), CURLUPART_SCHEME).toLower() : QString();
    // Only http and https pass; any other scheme, a parse failure or an empty host ends below with
    // a diagnostic.
    const int service = scheme == u"http"    ? ServiceHttp
                        : scheme == u"https" ? ServiceHttps
                                             : ServiceUnknown;
    const QString server = parsedOk ? UrlPart(curl, parsed.get(), CURLUPART_HOST) : QString();
    if (!parsedOk || service == ServiceUnknown || server.isEmpty()) {
        QString object = parsedOk ? UrlPart(curl, parsed.get(), CURLUPART_PATH) : QString();
        const QString query = parsedOk ? UrlPart(curl, parsed.get(), CURLUPART_QUERY) : QString();
        if (!query.isEmpty())
            object += u'?' + query;
        // CURLU_DEFAULT_PORT reports the scheme's default port when the URL names none.
        const int port =
            parsedOk ? UrlPart(curl, parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).toInt() : 0;
        m_lastError = QStringLiteral("ParseURL Failed: [%1] (%2) (%3) (%4) (%5)")
                          .arg(url)
                          .arg(service)
                          .arg(server, object)
                          .arg(port);
        return {};
    }

    EasyHandle easy(curl->easy_init(), {curl});
    // Each append returns the new list head. When an append yields null, headers stays null, later
    // appends are skipped and the check below reports the failure.
    HeaderList headers(curl->slist_append(nullptr, "Cache-Control: no-cache"), {curl});
    if (headers)
        headers.reset(curl->slist_append(headers.release(), "Pragma: no-cache"));
    for (const QByteArray &line : m_headers) {
        if (headers)
            headers.reset(curl->slist_append(headers.release(), line.constData()));
    }
    if (!easy || !headers) {
        m_lastError = QStringLiteral("Could not start an HTTP transfer");
        return {};
    }
    // A stop requested before the transfer starts ends here without touching the network.
    if (stopRequestedNow()) {
        m_lastError = QStringLiteral("Transfer aborted");
        return {};
    }

    // transfer and errorBuffer live in this frame; libcurl gets their addresses, which stay valid
    // because easy_perform returns before the frame ends.
    HttpTransfer transfer;
    transfer.fetcher = this;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL *h = easy.get();
    curl->easy_setopt(h, CURLOPT_URL, encoded.constData());
    // Restricting protocols for the request and its redirects keeps up to 10 redirects within http
    // and https.
    curl->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl->easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(h, CURLOPT_USERAGENT, m_userAgent.constData());
    curl->easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // An empty string offers every encoding libcurl supports and has the body decoded before the
    // write callback sees it.
    curl->easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which matters when fetches run on several
    // threads.
    curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    curl->easy_setopt(h, CURLOPT_TIMEOUT_MS, long(m_totalTimeoutMs));
    // The limit is applied twice: libcurl refuses early when the server announces a larger size,
    // and the write callback catches bodies of unannounced length.
    curl->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_maxBodySize));
    curl->easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::write);
    curl->easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::progress);
    curl->easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl->easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    // Blocks until the transfer completes, fails, times out or is stopped. The status is read even
    // on failure; a 404 body still returns with statusCode 404, while no response leaves 0.
    const CURLcode result = curl->easy_perform(h);
    long status = 0;
    curl->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    m_statusCode = status;
    if (result == CURLE_OK)
        return transfer.body;

    // tooLarge is tested first because a refused chunk surfaces as a write error rather than
    // CURLE_FILESIZE_EXCEEDED; a stop flagged after another error is still reported as an abort.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        m_lastError = QStringLiteral("Response larger than %1 bytes").arg(m_maxBodySize);
    } else if (result == CURLE_ABORTED_BY_CALLBACK || stopRequestedNow()) {
        m_lastError = QStringLiteral("Transfer aborted");
    } else {
        // libcurl's own error buffer is more specific than the generic code text, so it is
        // preferred when filled.
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                              : QString::fromUtf8(curl->easy_strerror(result));
        m_lastError = Limited(detail.trimmed());
    }
    return {};
}

// Any of three stops ends a transfer: this fetcher's abort, the process-wide flag, or the flag
// registered for the calling thread, which is also the callbacks' thread because fetch blocks.
bool HttpFetcher::stopRequestedNow() const
{
    return m_aborted || s_abortAll || (t_threadAbort && *t_threadAbort);
}

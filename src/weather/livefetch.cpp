/*
 * Runs one GET with the program's user agent and body limit, then sorts the outcome into three
 * cases: unreachable (offline or no HTTP status), an unusable transfer, or a response for read to
 * judge. read accepts only a 2xx status with a body that parses as a JSON object. Each failure
 * leaves an empty document and a reason, and get logs the reason with the URL.
 */
#include "weather/livefetch.h"

#include <QJsonObject>

#include "app/applog.h"
#include "weather/httpfetcher.h"

bool LiveFetch::get(const QString &url, const QList<QByteArray> &headers)
{
    // Reset first, so a failure never leaves the previous answer or unreachable flag behind.
    m_document = {};
    m_unreachable = false;
    if (url.isEmpty()) {
        m_reason = QStringLiteral("No service address is set");
        return false;
    }
    HttpFetcher fetcher;
    fetcher.setUserAgent(UserAgent);
    fetcher.setMaxBodySize(MaxBodySize);
    for (const QByteArray &line : headers)
        fetcher.addHeader(line);
    bool connected = false;
    const QByteArray body = fetcher.fetch(url, connected);
    bool ok = false;
    if (!connected) {
        m_reason = QStringLiteral("The weather service cannot be reached: not connected");
        m_unreachable = true;
    } else if (fetcher.statusCode() == 0) {
        m_reason =
            QStringLiteral("The weather service cannot be reached: ") +
            (fetcher.lastError().isEmpty() ? QStringLiteral("no answer") : fetcher.lastError());
        m_unreachable = true;
    } else if (!fetcher.lastError().isEmpty()) {
        m_reason =
            QStringLiteral("The weather service's answer is unusable: ") + fetcher.lastError();
    } else {
        ok = read(body, fetcher.statusCode());
    }
    if (!ok)
        AppLog::instance().Add(QStringLiteral("LiveFetch::get()"), url + u' ' + m_reason);
    return ok;
}

bool LiveFetch::read(const QByteArray &body, long status)
{
    m_document = {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // The status is checked before the parse result, so a non-JSON error page still reports its
    // status. A JSON error body adds its "reason", else its "detail", e.g. "...(HTTP 400):
    // <reason>".
    if (status < 200 || status > 299) {
        const QString reason = document.isObject()
                                   ? document.object().value(QStringLiteral("reason")).toString()
                                   : QString();
        const QString detail = document.isObject()
                                   ? document.object().value(QStringLiteral("detail")).toString()
                                   : QString();
        m_reason =
            QStringLiteral("The weather service answered with an error (HTTP %1)").arg(status);
        if (!reason.isEmpty() || !detail.isEmpty())
            m_reason += QStringLiteral(": ") + (reason.isEmpty() ? detail : reason);
        return false;
    }
    // A body cut off mid-document fails to parse and is reported here rather than read in part.
    if (error.error != QJsonParseError::NoError || body.trimmed().isEmpty()) {
        m_reason = QStringLiteral("The weather service's answer is not JSON or is cut short");
        return false;
    }
    if (!document.isObject()) {
        m_reason = QStringLiteral("The weather service's answer is not a JSON object");
        return false;
    }
    m_reason.clear();
    m_document = document;
    return true;
}

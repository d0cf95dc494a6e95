#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>

// One GET of a keyless JSON service on the calling thread. The answer counts only when it is a
// whole JSON document with status 2xx; otherwise reason() says why in words for the status bar
// and the dialogs (the service's own "reason" when it gives one).
class LiveFetch
{
public:
    // Names the program and a contact, as the National Weather Service asks.
    static constexpr const char *UserAgent =
        "Tovalo Calendar (https://github.com/tovalo/tovalo, weather@tovalo.invalid)";
    // An answer this large is not a forecast.
    static constexpr qint64 MaxBodySize = 8 * 1024 * 1024;

    // False without a usable answer.
    bool get(const QString &url, const QList<QByteArray> &headers = {});
    // Reads a body already received (tests, the command line): as get after the transfer.
    bool read(const QByteArray &body, long status);

    const QJsonDocument &document() const { return m_document; }
    QString reason() const { return m_reason; }
    // True when the service could not be reached at all (no network, no answer).
    bool unreachable() const { return m_unreachable; }

private:
    QJsonDocument m_document;
    QString m_reason;
    bool m_unreachable = false;
};

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The National Weather Service's active alerts for a US point (a GeoJSON FeatureCollection),
// most severe first, and as the alert feed's RSS document whose first item's title is the alert
// title the pages, tray and balloons show.
class NwsAlerts
{
public:
    static constexpr const char *RequestPath = "/alerts/active";

    struct Alert
    {
        QString event;
        QString headline;
        QString severity;
        QString urgency;
        QString area;
        QString onset;
        QString expires;
        QString description;
        QString instruction;
    };

    // "/alerts/active?point=LAT,LON" (at most four decimals).
    static QString requestPathAndQuery(double latitude, double longitude);
    // The headers the service asks for.
    static QList<QByteArray> RequestHeaders();
    // Extreme, Severe, Moderate, Minor, then the rest.
    static int SeverityRank(const QString &severity);

    // False when the answer is no FeatureCollection.
    bool read(const QJsonObject &answer);
    QString error() const { return m_error; }
    const QList<Alert> &alerts() const { return m_alerts; }
    // The alert feed's document: one item per alert, titled "Event - Area".
    QByteArray rss(const QString &link) const;

private:
    QList<Alert> m_alerts;
    QString m_error;
};

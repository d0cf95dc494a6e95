/*
 * Builds the alerts request for a point, reads the service's GeoJSON answer into a list ordered by
 * severity, and writes that list as the alert feed's RSS document. rss writes whatever list the
 * last read left, and a failed read leaves the list empty.
 */
#include "weather/nwsalerts.h"

#include <algorithm>

#include <QJsonArray>
#include <QXmlStreamWriter>

#include "weather/livelocation.h"

namespace {

QString Text(const QJsonObject &object, const char *name)
{
    // Missing or non-string values become empty strings, and the rest is trimmed, so an empty
    // check is enough to find absent fields.
    return object.value(QLatin1StringView(name)).toString().trimmed();
}

} // namespace

QString NwsAlerts::requestPathAndQuery(double latitude, double longitude)
{
    // The point goes through LiveLocation::Id, so it has the same four-decimal form as the
    // forecast's coordinates; for example, "?point=42.18,-120.35".
    return QLatin1StringView(RequestPath) + QStringLiteral("?point=") +
           LiveLocation::Id(latitude, longitude);
}

QList<QByteArray> NwsAlerts::RequestHeaders()
{
    return {QByteArrayLiteral("Accept: application/geo+json")};
}

int NwsAlerts::SeverityRank(const QString &severity)
{
    static const char *const Order[] = {"extreme", "severe", "moderate", "minor"};
    // toLower makes the match case-insensitive, so "Severe" ranks 1. Any other text, empty
    // included, ranks 4, after all four named levels.
    const QString lower = severity.toLower();
    for (int i = 0; i < 4; ++i) {
        if (lower == QLatin1StringView(Order[i]))
            return i;
    }
    return 4;
}

bool NwsAlerts::read(const QJsonObject &answer)
{
    // Cleared first, so a refused answer leaves no alerts from an earlier read.
    m_alerts.clear();
    const QJsonValue features = answer.value(QStringLiteral("features"));
    if (!features.isArray()) {
        m_error = QStringLiteral("The alerts answer has no list of alerts");
        return false;
    }
    for (const QJsonValue &feature : features.toArray()) {
        const QJsonObject properties =
            feature.toObject().value(QStringLiteral("properties")).toObject();
        Alert alert;
        alert.event = Text(properties, "event");
        // Alerts without an event are dropped, because the event is the start of each item's
        // title.
        if (alert.event.isEmpty())
            continue;
        alert.headline = Text(properties, "headline");
        alert.severity = Text(properties, "severity");
        alert.urgency = Text(properties, "urgency");
        alert.area = Text(properties, "areaDesc");
        alert.onset = Text(properties, "onset");
        alert.expires = Text(properties, "expires");
        alert.description = Text(properties, "description");
        alert.instruction = Text(properties, "instruction");
        m_alerts.append(alert);
    }
    // stable_sort keeps the service's order among alerts of equal rank; for example, two
    // "Moderate" alerts stay in the order they arrived.
    std::stable_sort(m_alerts.begin(), m_alerts.end(), [](const Alert &a, const Alert &b) {
        return SeverityRank(a.severity) < SeverityRank(b.severity);
    });
    m_error.clear();
    return true;
}

QByteArray NwsAlerts::rss(const QString &link) const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("rss"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("channel"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Active alerts"));
    xml.writeTextElement(QStringLiteral("link"), link);
    // Items follow the sorted order, so the first item is the most severe alert.
    for (const Alert &alert : m_alerts) {
        xml.writeStartElement(QStringLiteral("item"));
        QString title = alert.event;
        if (!alert.area.isEmpty())
            title += QStringLiteral(" - ") + alert.area;
        xml.writeTextElement(QStringLiteral("title"), title);
        // Each item links to the same page as the channel.
        xml.writeTextElement(QStringLiteral("link"), link);
        // The headline is preferred, and the full description is used only when there is no
        // headline.
        xml.writeTextElement(QStringLiteral("description"),
                             alert.headline.isEmpty() ? alert.description : alert.headline);
        xml.writeTextElement(QStringLiteral("category"), alert.severity);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // With no alerts the document still has a channel with its title and link, but no item.
    return out;
}

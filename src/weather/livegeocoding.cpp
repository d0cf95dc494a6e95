/*
 * Reads a place search answer into a list of places and writes that list as an "adc_database" city
 * list document. requestPathAndQuery builds the search request, read replaces m_places from the
 * answer, and locationList writes whatever the last read kept. So read must run before
 * locationList, and a failed read leaves the list empty.
 */
#include "weather/livegeocoding.h"

#include <cmath>

#include <QJsonArray>
#include <QStringList>
#include <QXmlStreamWriter>

#include "weather/liveforecastsource.h"
#include "weather/livelocation.h"
#include "weather/weathertext.h"

namespace {

// Missing or non-text values give an empty string.
QString Text(const QJsonObject &object, const char *name)
{
    return object.value(QLatin1StringView(name)).toString().trimmed();
}

// Two decimals (about a kilometre) tell places of one name apart.
QString Degrees(double value, char positive, char negative)
{
    // For example, -33.8688 becomes 3386.88, is rounded to 3387 and then to 33.87, and is followed
    // by a degree sign and 'S'.
    return LiveLocation::Coordinate(std::round(std::abs(value) * 100) / 100) + QChar(0xB0) +
           QLatin1Char(value < 0 ? negative : positive);
}

} // namespace

QString LiveGeocoding::Place::name() const
{
    // The region is left out when it only repeats the city, and the country code is used in
    // preference to the full country name.
    QStringList parts{city};
    if (!region.isEmpty() && region != city)
        parts.append(region);
    if (!countryCode.isEmpty())
        parts.append(countryCode);
    else if (!country.isEmpty())
        parts.append(country);
    return parts.join(QStringLiteral(", "));
}

QString LiveGeocoding::requestPathAndQuery(const QString &text)
{
    return QLatin1StringView(RequestPath) + QStringLiteral("?name=") +
           WeatherText::queryValue(text.trimmed()) +
           QStringLiteral("&count=10&language=en&format=json");
}

bool LiveGeocoding::read(const QJsonObject &answer)
{
    m_places.clear();
    const QJsonValue results = answer.value(QStringLiteral("results"));
    // A missing or null results key means no matches: this is a success with an empty list, not an
    // error.
    if (results.isUndefined() || results.isNull()) {
        m_error.clear();
        return true;
    }
    if (!results.isArray()) {
        m_error = QStringLiteral("The search answer's results are no list");
        return false;
    }
    for (const QJsonValue &value : results.toArray()) {
        // An entry that is not an object reads as an empty one and is skipped below, because it
        // has no name.
        const QJsonObject result = value.toObject();
        const QJsonValue lat = result.value(QStringLiteral("latitude"));
        const QJsonValue lon = result.value(QStringLiteral("longitude"));
        LiveLocation location;
        Place place;
        place.city = Text(result, "name");
        // Entries without numeric coordinates or a name, or whose id fails to parse back, are
        // dropped. The stored id is then taken from the parsed location, not from the raw numbers.
        if (!lat.isDouble() || !lon.isDouble() || place.city.isEmpty() ||
            !LiveLocation::Parse(LiveLocation::Id(lat.toDouble(), lon.toDouble()), location))
            continue;
        place.id = location.id();
        place.region = Text(result, "admin1");
        place.country = Text(result, "country");
        place.countryCode = Text(result, "country_code").toUpper();
        QStringList details{Degrees(location.latitude, 'N', 'S') + u' ' +
                            Degrees(location.longitude, 'E', 'W')};
        const QJsonValue elevation = result.value(QStringLiteral("elevation"));
        if (elevation.isDouble())
            details.append(
                QStringLiteral("%1 m").arg(LiveForecastSource::Whole(elevation.toDouble())));
        const QJsonValue population = result.value(QStringLiteral("population"));
        // A population of zero or less is left out.
        if (population.isDouble() && population.toDouble() > 0)
            details.append(QStringLiteral("pop. ") +
                           LiveForecastSource::Whole(population.toDouble()));
        place.details = details.join(QStringLiteral("; "));
        m_places.append(place);
    }
    m_error.clear();
    return true;
}

QByteArray LiveGeocoding::locationList() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("adc_database"));
    xml.writeStartElement(QStringLiteral("citylist"));
    xml.writeAttribute(QStringLiteral("us"), QStringLiteral("0"));
    // Every place is counted as international; the us and extra counts stay zero.
    xml.writeAttribute(QStringLiteral("intl"), QString::number(m_places.size()));
    xml.writeAttribute(QStringLiteral("extra"), QStringLiteral("0"));
    for (const Place &place : m_places) {
        xml.writeStartElement(QStringLiteral("location"));
        xml.writeAttribute(QStringLiteral("city"), place.city);
        QStringList state;
        if (!place.region.isEmpty() && place.region != place.city)
            state.append(place.region);
        // Unlike name(), this prefers the full country name and falls back to the code, which may
        // be empty too.
        state.append(place.country.isEmpty() ? place.countryCode : place.country);
        xml.writeAttribute(QStringLiteral("state"), state.join(QStringLiteral(", ")));
        xml.writeAttribute(QStringLiteral("location"), place.id);
        xml.writeAttribute(QStringLiteral("name"), place.name());
        xml.writeAttribute(QStringLiteral("details"), place.details);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

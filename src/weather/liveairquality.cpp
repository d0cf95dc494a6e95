/*
 * Builds the air-quality request and turns its "current" block into display texts. read checks
 * every requested field and keeps the whole block only when each is absent, null or a number from
 * 0 to a million. The accessors then look values up by name, with NaN standing for a missing one,
 * and map them to category words. Tree and weed pollen take the largest of their species' counts,
 * so one high species sets the level.
 */
#include "weather/liveairquality.h"

#include <cmath>
#include <limits>

#include <QJsonValue>

#include "weather/liveforecastsource.h"
#include "weather/weathertext.h"

namespace {

// NaN marks a value the answer lacks; callers test it with std::isnan, as any comparison with NaN
// is false.
constexpr double Missing = std::numeric_limits<double>::quiet_NaN();
// One list both names the request's fields and drives read's checks, so a field added here is
// asked for and validated.
const char *const Fields[] = {"us_aqi",       "european_aqi",   "alder_pollen", "birch_pollen",
                              "grass_pollen", "mugwort_pollen", "olive_pollen", "ragweed_pollen"};

} // namespace

QString LiveAirQuality::requestPathAndQuery(const QString &latitude, const QString &longitude)
{
    QString query = QLatin1StringView(RequestPath) + QStringLiteral("?latitude=") +
                    WeatherText::queryValue(latitude) + QStringLiteral("&longitude=") +
                    WeatherText::queryValue(longitude) + QStringLiteral("&current=");
    for (const char *field : Fields) {
        // Comparing with the first entry puts a comma before every field but the first, e.g.
        // "current=us_aqi,european_aqi,...".
        if (field != Fields[0])
            query += u',';
        query += QLatin1StringView(field);
    }
    return query + QStringLiteral("&timezone=auto");
}

bool LiveAirQuality::read(const QJsonObject &answer)
{
    // Cleared first, so a rejected answer leaves no values from an earlier read.
    m_current = {};
    const QJsonValue current = answer.value(QStringLiteral("current"));
    if (!current.isObject()) {
        m_error = QStringLiteral("The air-quality answer has no current values");
        return false;
    }
    const QJsonObject values = current.toObject();
    for (const char *field : Fields) {
        const QJsonValue v = values.value(QLatin1StringView(field));
        // A null or absent field is allowed, as pollen is null where the service has none.
        if (v.isNull() || v.isUndefined())
            continue;
        // Counts and indexes are never negative; a million grains or index points is no reading.
        if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() > 1e6) {
            m_error = QStringLiteral("The air-quality answer holds an impossible %1")
                          .arg(QLatin1StringView(field));
            return false;
        }
    }
    // The whole block is kept, unknown fields included; value reads it only by name.
    m_current = values;
    m_error.clear();
    return true;
}

double LiveAirQuality::value(const char *name) const
{
    const QJsonValue v = m_current.value(QLatin1StringView(name));
    return v.isDouble() ? v.toDouble() : Missing;
}

// NaN values are skipped and the result stays NaN only when every named value is missing. Example:
// alder 12, birch missing, olive 40 gives 40.
double LiveAirQuality::largest(std::initializer_list<const char *> names) const
{
    double result = Missing;
    for (const char *name : names) {
        const double v = value(name);
        if (!std::isnan(v) && (std::isnan(result) || v > result))
            result = v;
    }
    return result;
}

QString LiveAirQuality::airQuality(bool unitedStates) const
{
    const double us = value("us_aqi");
    const double european = value("european_aqi");
    // A US place uses only the US index: when that is missing the text is empty even if a European
    // index exists. Elsewhere the European index wins, with the US index as fall-back.
    if (!unitedStates && !std::isnan(european))
        return EuropeanAqiCategory(european) +
               QStringLiteral(" (European AQI %1)").arg(LiveForecastSource::Whole(european));
    if (!std::isnan(us))
        return UsAqiCategory(us) +
               QStringLiteral(" (US AQI %1)").arg(LiveForecastSource::Whole(us));
    return {};
}

QString LiveAirQuality::treePollen() const
{
    return PollenLevel(largest({"alder_pollen", "birch_pollen", "olive_pollen"}));
}

QString LiveAirQuality::weedPollen() const
{
    return PollenLevel(largest({"mugwort_pollen", "ragweed_pollen"}));
}

QString LiveAirQuality::grassPollen() const
{
    return PollenLevel(value("grass_pollen"));
}

// Each bound starts the next level: 19.9 is Low, 20 Moderate, 500 and above Very High.
QString LiveAirQuality::PollenLevel(double grains)
{
    if (std::isnan(grains))
        return {};
    if (grains < 1)
        return QStringLiteral("None");
    if (grains < 20)
        return QStringLiteral("Low");
    if (grains < 100)
        return QStringLiteral("Moderate");
    if (grains < 500)
        return QStringLiteral("High");
    return QStringLiteral("Very High");
}

// Each upper bound still belongs to its category: 50 is Good, 50.5 Moderate, anything above 300
// Hazardous.
QString LiveAirQuality::UsAqiCategory(double index)
{
    if (index <= 50)
        return QStringLiteral("Good");
    if (index <= 100)
        return QStringLiteral("Moderate");
    if (index <= 150)
        return QStringLiteral("Unhealthy for Sensitive Groups");
    if (index <= 200)
        return QStringLiteral("Unhealthy");
    if (index <= 300)
        return QStringLiteral("Very Unhealthy");
    return QStringLiteral("Hazardous");
}

QString LiveAirQuality::EuropeanAqiCategory(double index)
{
    if (index <= 20)
        return QStringLiteral("Good");
    if (index <= 40)
        return QStringLiteral("Fair");
    if (index <= 60)
        return QStringLiteral("Moderate");
    if (index <= 80)
        return QStringLiteral("Poor");
    if (index <= 100)
        return QStringLiteral("Very Poor");
    return QStringLiteral("Extremely Poor");
}

/*
 * Converts between the stored "LAT,LON" identifier and a location's coordinates, and reads the
 * chosen place from the Weather settings section. Parse checks the text, Coordinate and Id format
 * it back, and FromSettings combines Parse with the stored name and country, taking the country
 * from the end of the name when none is stored.
 */
#include "weather/livelocation.h"

#include <cmath>

#include <QStringList>

#include "app/appsettings.h"

bool LiveLocation::Parse(const QString &id, LiveLocation &location)
{
    // Exactly one comma is accepted: an empty id gives one part and "1,2,3" gives three, and both
    // fail.
    const QStringList parts = id.split(u',');
    if (parts.size() != 2)
        return false;
    bool latOk = false;
    bool lonOk = false;
    const double latitude = parts.at(0).trimmed().toDouble(&latOk);
    const double longitude = parts.at(1).trimmed().toDouble(&lonOk);
    // The ok flags reject non-numbers such as "abc"; the range checks are inclusive, so 90 and
    // -180 pass while 90.5 fails.
    if (!latOk || !lonOk || !std::isfinite(latitude) || !std::isfinite(longitude) ||
        std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return false;
    location.latitude = latitude;
    location.longitude = longitude;
    return true;
}

QString LiveLocation::Coordinate(double value)
{
    // Rounding first keeps four decimals, so 45.123456 gives "45.1235". Trailing zeros then go, so
    // 12.5 gives "12.5000" and then "12.5", and 3.0 gives "3." and then "3".
    QString text = QString::number(std::round(value * 10000) / 10000, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as -0.00001 formats as "-0.0000" and strips to "-0"; mapping it to "0"
    // gives one identifier for the same point.
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString LiveLocation::Id(double latitude, double longitude)
{
    return Coordinate(latitude) + u',' + Coordinate(longitude);
}

QString LiveLocation::CountryOf(const QString &name)
{
    const qsizetype comma = name.lastIndexOf(u',');
    const QString last = name.mid(comma + 1).trimmed();
    // With no comma lastIndexOf gives -1 and mid(0) is the whole name, so the comma test is what
    // rejects a bare "US".
    if (comma < 0 || last.size() != 2 || !last.at(0).isLetter() || !last.at(1).isLetter())
        return {};
    return last.toUpper();
}

bool LiveLocation::FromSettings(LiveLocation &location)
{
    const AppSettings &settings = AppSettings::instance();
    const QString section = QStringLiteral("Weather");
    if (!Parse(settings.GetString(section, QStringLiteral("LocId")), location))
        return false;
    location.name = settings.GetString(section, QStringLiteral("LocName"));
    location.country = settings.GetString(section, QStringLiteral("LocCountry")).trimmed();
    if (location.country.isEmpty())
        location.country = CountryOf(location.name);
    return true;
}

bool LiveLocation::isUnitedStates() const
{
    return country.compare(u"US", Qt::CaseInsensitive) == 0;
}

/*
 * Builds the forecast request, reads the JSON answer into current conditions, days and hours, and
 * writes them out as two XML documents: a main weather document and a DWML hourly document in the
 * form HourlyData reads. read first fixes the units from the answer's unit blocks, then checks
 * every value against a plausible range through one Reader that keeps the first problem; any
 * problem discards all days and hours. Times arrive without an offset and are placed in a fixed
 * zone of the answer's UTC offset. mainFeed and hourlyFeed only read the stored state after read.
 */
#include "weather/liveforecastsource.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>
#include <QXmlStreamWriter>

#include "weather/hourlydata.h"
#include "weather/liveairquality.h"
#include "weather/livelocation.h"
#include "weather/weathertext.h"
#include "weather/wmocodes.h"

namespace {

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();
// A bound wider than any UTC offset in use, which runs from -12 to +14 hours.
constexpr int MaxOffsetSeconds = 18 * 3600;

// A field read below but missing from these lists arrives absent, which series treats as an empty
// list rather than as an error.
const char *const CurrentFields = "temperature_2m,relative_humidity_2m,apparent_temperature,"
                                  "dew_point_2m,is_day,precipitation,weather_code,cloud_cover,"
                                  "pressure_msl,wind_speed_10m,wind_direction_10m,"
                                  "wind_gusts_10m,visibility,uv_index";
const char *const HourlyFields = "temperature_2m,relative_humidity_2m,apparent_temperature,"
                                 "dew_point_2m,precipitation_probability,weather_code,"
                                 "cloud_cover,pressure_msl,wind_speed_10m,wind_direction_10m,"
                                 "visibility,uv_index";
const char *const DailyFields = "weather_code,temperature_2m_max,temperature_2m_min,sunrise,"
                                "sunset,precipitation_sum,precipitation_probability_max,"
                                "wind_speed_10m_max,wind_direction_10m_dominant,uv_index_max";

// Inclusive bounds for Reader::number; a value outside, or not finite, fails the whole read.
struct Range
{
    double low;
    double high;
};

constexpr Range Percent{0, 100};
constexpr Range Direction{0, 360};
constexpr Range Speed{0, 500};
constexpr Range Pressure{800, 1100};
constexpr Range Amount{0, 2000};
constexpr Range Visibility{0, 1e6};
constexpr Range Uv{0, 30};
// Bounds the two-digit weather codes; CodeOf then truncates the value to an int.
constexpr Range Code{0, 99};
// Degrees Celsius no place on earth has seen, with room to spare.
constexpr Range Celsius{-100, 70};

// Reads values and remembers the first problem; after one, every read gives NaN.
class Reader
{
public:
    // Null or absent gives NaN without an error, so optional values stay optional; after the first
    // failure every call returns NaN and adds no message. Example: humidity 104 against Percent
    // fails with "impossible humidity (104)".
    double number(const QJsonValue &value, const QString &name, Range range)
    {
        if (value.isNull() || value.isUndefined() || !m_error.isEmpty())
            return Missing;
        if (!value.isDouble()) {
            fail(QStringLiteral("The forecast's %1 is not a number").arg(name));
            return Missing;
        }
        const double v = value.toDouble();
        if (!std::isfinite(v) || v < range.low || v > range.high) {
            fail(QStringLiteral("The forecast holds an impossible %1 (%2)").arg(name).arg(v));
            return Missing;
        }
        return v;
    }

    // The block's array of name, or count missing values when the block does not have it.
    QJsonArray series(const QJsonObject &block, const char *name, qsizetype count)
    {
        // An absent series gives an empty array, which At reads as missing at every index. A
        // length that differs from the time list fails, since values would pair with the wrong
        // times.
        const QJsonValue value = block.value(QLatin1StringView(name));
        if (value.isUndefined() || value.isNull())
            return QJsonArray();
        if (!value.isArray()) {
            fail(QStringLiteral("The forecast's %1 is no list").arg(QLatin1StringView(name)));
            return {};
        }
        const QJsonArray array = value.toArray();
        if (array.size() != count) {
            fail(QStringLiteral("The forecast's %1 has %2 values for %3 times")
                     .arg(QLatin1StringView(name))
                     .arg(array.size())
                     .arg(count));
            return {};
        }
        return array;
    }

    // The text carries no offset; the date and clock time are kept and placed in zone, so 14:00
    // with an offset of 7200 seconds means 12:00 UTC.
    QDateTime time(const QJsonValue &value, const QString &name, const QTimeZone &zone)
    {
        const QDateTime t =
            QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-ddTHH:mm"));
        if (!t.isValid()) {
            fail(QStringLiteral("The forecast's %1 is no time").arg(name));
            return {};
        }
        return QDateTime(t.date(), t.time(), zone);
    }

    // Only the first reason is kept, and it is the one shown.
    void fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
    }
    QString error() const { return m_error; }

private:
    QString m_error;
};

// An index past the end of an empty, absent series gives NaN without a failure.
double At(const QJsonArray &array, qsizetype i, Reader &reader, const char *name, Range range)
{
    return i < array.size() ? reader.number(array.at(i), QLatin1StringView(name), range) : Missing;
}

// -1 stands for no code; 61.0 gives 61.
int CodeOf(double value)
{
    return std::isnan(value) ? -1 : int(value);
}

// A missing value becomes an empty element rather than "nan".
QString Fixed(double value, int decimals)
{
    if (std::isnan(value))
        return {};
    return QString::number(value, 'f', decimals);
}

// Up to one decimal below ten, whole numbers above.
QString Short(double value)
{
    if (std::isnan(value))
        return {};
    // Examples: 2.5 gives "2.5", 3.0 gives "3", 12.6 gives "13".
    if (value >= 10)
        return LiveForecastSource::Whole(value);
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

// Two digits, e.g. icon 7 as "07"; a code with no icon gives empty.
QString IconText(int code, bool day)
{
    const int icon = WmoCodes::IconNumber(code, day);
    return icon < 0 ? QString() : QStringLiteral("%1").arg(icon, 2, 10, QLatin1Char('0'));
}

// Each bound starts the next band: 3 is Moderate, 6 High, 8 Very High, 11 Extreme.
QString UvCategory(double index)
{
    if (std::isnan(index))
        return {};
    if (index < 3)
        return QStringLiteral("Low");
    if (index < 6)
        return QStringLiteral("Moderate");
    if (index < 8)
        return QStringLiteral("High");
    if (index < 11)
        return QStringLiteral("Very High");
    return QStringLiteral("Extreme");
}

// A missing direction gives empty instead of a compass point for NaN.
QString Compass(double degrees)
{
    return std::isnan(degrees) ? QString() : HourlyData::compassPoint(degrees);
}

void Element(QXmlStreamWriter &xml, const char *name, const QString &text)
{
    xml.writeTextElement(QLatin1StringView(name), text);
}

} // namespace

// Without metric the service is asked for Fahrenheit, mph and inches; readUnits then takes the
// units from the answer's own unit blocks instead of this flag.
QString LiveForecastSource::requestPathAndQuery(const QString &latitude, const QString &longitude,
                                                bool metric)
{
    QString query = QLatin1StringView(RequestPath) + QStringLiteral("?latitude=") +
                    WeatherText::queryValue(latitude) + QStringLiteral("&longitude=") +
                    WeatherText::queryValue(longitude) + QStringLiteral("&current=") +
                    QLatin1StringView(CurrentFields) + QStringLiteral("&hourly=") +
                    QLatin1StringView(HourlyFields) + QStringLiteral("&daily=") +
                    QLatin1StringView(DailyFields) +
                    QStringLiteral("&timezone=auto&forecast_days=%1").arg(ForecastDays);
    if (!metric)
        query += QStringLiteral(
            "&temperature_unit=fahrenheit&wind_speed_unit=mph&precipitation_unit=inch");
    return query;
}

// Only the temperature unit decides success: it comes from current, else from daily, and must
// contain F or C. Speed and precipitation fall back to the temperature's system when their unit
// text is unknown, e.g. Fahrenheit with no speed unit gives MPH.
bool LiveForecastSource::readUnits(const QJsonObject &answer)
{
    const QJsonObject current = answer.value(QStringLiteral("current_units")).toObject();
    const QJsonObject daily = answer.value(QStringLiteral("daily_units")).toObject();
    const QJsonObject hourly = answer.value(QStringLiteral("hourly_units")).toObject();
    QString temperature = current.value(QStringLiteral("temperature_2m")).toString();
    if (temperature.isEmpty())
        temperature = daily.value(QStringLiteral("temperature_2m_max")).toString();
    if (temperature.contains(u'F'))
        m_fahrenheit = true;
    else if (temperature.contains(u'C'))
        m_fahrenheit = false;
    else
        return false;

    const QString speed = current.value(QStringLiteral("wind_speed_10m")).toString().toLower();
    if (speed == u"km/h")
        m_speedUnit = QStringLiteral("KM/H");
    else if (speed == u"m/s")
        m_speedUnit = QStringLiteral("M/S");
    else if (speed == u"kn")
        m_speedUnit = QStringLiteral("KTS");
    else if (speed.startsWith(u"mp"))
        m_speedUnit = QStringLiteral("MPH");
    else
        m_speedUnit = m_fahrenheit ? QStringLiteral("MPH") : QStringLiteral("KM/H");

    const QString amount = daily.value(QStringLiteral("precipitation_sum")).toString();
    if (amount == u"inch")
        m_precipitationUnit = QStringLiteral("IN");
    else if (amount == u"mm")
        m_precipitationUnit = QStringLiteral("MM");
    else
        m_precipitationUnit = m_fahrenheit ? QStringLiteral("IN") : QStringLiteral("MM");

    // Kept as the answer gives it; visibilityDistance only looks for "ft" in it.
    m_visibilityUnit = current.value(QStringLiteral("visibility")).toString();
    if (m_visibilityUnit.isEmpty())
        m_visibilityUnit = hourly.value(QStringLiteral("visibility")).toString();
    return true;
}

bool LiveForecastSource::read(const QJsonObject &answer)
{
    // Cleared first, so a failed read leaves no stale days or hours.
    m_current = {};
    m_days.clear();
    m_hours.clear();
    if (!readUnits(answer)) {
        m_error = QStringLiteral("The forecast names no temperature unit");
        return false;
    }
    Reader reader;
    // The Celsius bounds in Fahrenheit: -100 °C is -148 °F and 70 °C is 158 °F.
    const Range temperature =
        m_fahrenheit ? Range{Celsius.low * 9 / 5 + 32, Celsius.high * 9 / 5 + 32} : Celsius;
    const QJsonValue offset = answer.value(QStringLiteral("utc_offset_seconds"));
    // An absent offset counts as 0; an out-of-range one fails the reader and also falls back to 0.
    const double seconds =
        reader.number(offset.isUndefined() ? QJsonValue(0) : offset,
                      QStringLiteral("offset from UTC"), {-MaxOffsetSeconds, MaxOffsetSeconds});
    m_utcOffset = std::isnan(seconds) ? 0 : int(seconds);
    // A fixed-offset zone: every time of this answer shares one offset, even across a
    // daylight-saving change inside the forecast.
    const QTimeZone zone = QTimeZone(m_utcOffset);

    const QJsonValue currentValue = answer.value(QStringLiteral("current"));
    if (!currentValue.isObject()) {
        m_error = QStringLiteral("The forecast has no current conditions");
        return false;
    }
    const QJsonObject c = currentValue.toObject();
    const auto field = [&c](const char *name) { return c.value(QLatin1StringView(name)); };
    const auto name = [](const char *n) { return QLatin1StringView(n); };
    // Every field goes through the one reader, so the first bad value is the one named in the
    // error and later values of the read are NaN.
    m_current.time = reader.time(field("time"), QStringLiteral("current time"), zone);
    m_current.temperature =
        reader.number(field("temperature_2m"), name("temperature"), temperature);
    m_current.apparent =
        reader.number(field("apparent_temperature"), name("apparent temperature"), temperature);
    m_current.dewPoint = reader.number(field("dew_point_2m"), name("dew point"), temperature);
    m_current.humidity = reader.number(field("relative_humidity_2m"), name("humidity"), Percent);
    m_current.precipitation = reader.number(field("precipitation"), name("precipitation"), Amount);
    m_current.cloudCover = reader.number(field("cloud_cover"), name("cloud cover"), Percent);
    m_current.pressure = reader.number(field("pressure_msl"), name("pressure"), Pressure);
    m_current.windSpeed = reader.number(field("wind_speed_10m"), name("wind speed"), Speed);
    m_current.windDirection =
        reader.number(field("wind_direction_10m"), name("wind direction"), Direction);
    m_current.windGusts = reader.number(field("wind_gusts_10m"), name("wind gusts"), Speed);
    m_current.visibility = reader.number(field("visibility"), name("visibility"), Visibility);
    m_current.uvIndex = reader.number(field("uv_index"), name("UV index"), Uv);
    m_current.code = CodeOf(reader.number(field("weather_code"), name("weather code"), Code));
    // A missing flag reads as NaN, and NaN != 0 is true, so it counts as day.
    m_current.day = reader.number(field("is_day"), name("day flag"), {0, 1}) != 0;

    const QJsonValue dailyValue = answer.value(QStringLiteral("daily"));
    const QJsonObject daily = dailyValue.toObject();
    const QJsonValue dayTimes = daily.value(QStringLiteral("time"));
    // A missing day list fails the read; the hour loop below then stops at once because the reader
    // already holds an error.
    if (!dayTimes.isArray() || dayTimes.toArray().isEmpty()) {
        reader.fail(QStringLiteral("The forecast has no days"));
    } else {
        const QJsonArray times = dayTimes.toArray();
        const qsizetype n = times.size();
        const QJsonArray codes = reader.series(daily, "weather_code", n);
        const QJsonArray highs = reader.series(daily, "temperature_2m_max", n);
        const QJsonArray lows = reader.series(daily, "temperature_2m_min", n);
        const QJsonArray rises = reader.series(daily, "sunrise", n);
        const QJsonArray sets = reader.series(daily, "sunset", n);
        const QJsonArray amounts = reader.series(daily, "precipitation_sum", n);
        const QJsonArray chances = reader.series(daily, "precipitation_probability_max", n);
        const QJsonArray winds = reader.series(daily, "wind_speed_10m_max", n);
        const QJsonArray directions = reader.series(daily, "wind_direction_10m_dominant", n);
        const QJsonArray uvs = reader.series(daily, "uv_index_max", n);
        // At most ForecastDays days are kept even when more arrive, and the loop stops at the
        // first problem.
        for (qsizetype i = 0; i < n && i < ForecastDays && reader.error().isEmpty(); ++i) {
            Day day;
            // An unreadable date fails the reader; the day is still appended but cleared with the
            // rest when read ends.
            day.date = QDate::fromString(times.at(i).toString(), Qt::ISODate);
            if (!day.date.isValid())
                reader.fail(QStringLiteral("The forecast's day %1 has no date").arg(i + 1));
            day.code = CodeOf(At(codes, i, reader, "day's weather code", Code));
            day.high = At(highs, i, reader, "high temperature", temperature);
            day.low = At(lows, i, reader, "low temperature", temperature);
            day.precipitation = At(amounts, i, reader, "precipitation amount", Amount);
            day.precipitationChance = At(chances, i, reader, "precipitation chance", Percent);
            day.windSpeed = At(winds, i, reader, "day's wind speed", Speed);
            day.windDirection = At(directions, i, reader, "day's wind direction", Direction);
            day.uvIndex = At(uvs, i, reader, "day's UV index", Uv);
            // Polar days and nights have no sunrise or sunset.
            if (i < rises.size() && !rises.at(i).isNull())
                day.sunrise = reader.time(rises.at(i), QStringLiteral("sunrise"), zone).time();
            // A null sunrise or sunset leaves an invalid QTime, which ClockText writes as empty.
            if (i < sets.size() && !sets.at(i).isNull())
                day.sunset = reader.time(sets.at(i), QStringLiteral("sunset"), zone).time();
            m_days.append(day);
        }
    }

    const QJsonObject hourly = answer.value(QStringLiteral("hourly")).toObject();
    // An absent hourly block gives zero hours without an error, provided each hourly series is
    // then absent or empty too.
    const QJsonArray hourTimes = hourly.value(QStringLiteral("time")).toArray();
    const qsizetype n = hourTimes.size();
    const QJsonArray temperatures = reader.series(hourly, "temperature_2m", n);
    const QJsonArray apparents = reader.series(hourly, "apparent_temperature", n);
    const QJsonArray dews = reader.series(hourly, "dew_point_2m", n);
    const QJsonArray humidities = reader.series(hourly, "relative_humidity_2m", n);
    const QJsonArray chances = reader.series(hourly, "precipitation_probability", n);
    const QJsonArray clouds = reader.series(hourly, "cloud_cover", n);
    const QJsonArray winds = reader.series(hourly, "wind_speed_10m", n);
    const QJsonArray directions = reader.series(hourly, "wind_direction_10m", n);
    const QJsonArray pressures = reader.series(hourly, "pressure_msl", n);
    const QJsonArray codes = reader.series(hourly, "weather_code", n);
    // Stops at the first failure; hours already appended are cleared below.
    for (qsizetype i = 0; i < n && reader.error().isEmpty(); ++i) {
        Hour hour;
        hour.time = reader.time(hourTimes.at(i), QStringLiteral("hour"), zone);
        hour.temperature = At(temperatures, i, reader, "hour's temperature", temperature);
        hour.apparent = At(apparents, i, reader, "hour's apparent temperature", temperature);
        hour.dewPoint = At(dews, i, reader, "hour's dew point", temperature);
        hour.humidity = At(humidities, i, reader, "hour's humidity", Percent);
        hour.precipitationChance = At(chances, i, reader, "hour's precipitation chance", Percent);
        hour.cloudCover = At(clouds, i, reader, "hour's cloud cover", Percent);
        hour.windSpeed = At(winds, i, reader, "hour's wind speed", Speed);
        hour.windDirection = At(directions, i, reader, "hour's wind direction", Direction);
        hour.pressure = At(pressures, i, reader, "hour's pressure", Pressure);
        hour.code = CodeOf(At(codes, i, reader, "hour's weather code", Code));
        m_hours.append(hour);
    }

    // Any problem anywhere fails the whole read, and days and hours are emptied so no partial
    // forecast is used.
    m_error = reader.error();
    if (!m_error.isEmpty()) {
        m_days.clear();
        m_hours.clear();
        return false;
    }
    return true;
}

// Miles for Fahrenheit answers, else kilometres; feet are first turned into metres. Example: 16093
// m gives 10.0 miles; 32808 ft gives about 10000 m, 6.2 miles.
double LiveForecastSource::visibilityDistance() const
{
    const double v = m_current.visibility;
    if (std::isnan(v))
        return v;
    const double metres = m_visibilityUnit.contains(QStringLiteral("ft")) ? v * 0.3048 : v;
    return m_fahrenheit ? metres / 1609.344 : metres / 1000;
}

// The loop keeps the last index at or before the current time, so it relies on the hours being in
// time order; 0 when none is earlier.
int LiveForecastSource::currentHourIndex() const
{
    int index = 0;
    for (int i = 0; i < m_hours.size(); ++i) {
        if (m_hours.at(i).time <= m_current.time)
            index = i;
    }
    return index;
}

QString LiveForecastSource::pressureTendency() const
{
    const int now = currentHourIndex();
    // The last three hours; a series that begins about now gives the coming three instead.
    const int from = now >= 3 ? now - 3 : now;
    // Example: now 10 compares hour 7 with hour 10; now 1 compares hours 1 and 4. A change of at
    // least 1 either way is Rising or Falling.
    const int to = from + 3;
    if (to >= m_hours.size())
        return {};
    const double change = m_hours.at(to).pressure - m_hours.at(from).pressure;
    if (std::isnan(change))
        return {};
    if (change >= 1)
        return QStringLiteral("Rising");
    if (change <= -1)
        return QStringLiteral("Falling");
    return QStringLiteral("Steady");
}

// The C locale keeps AM and PM in English; 06:05 gives "6:05 AM", an invalid time gives empty.
QString LiveForecastSource::ClockText(const QTime &time)
{
    return time.isValid() ? QLocale::c().toString(time, QStringLiteral("h:mm AP")) : QString();
}

QString LiveForecastSource::Whole(double value)
{
    // Rounded as a double: an absurd number from a service must not overflow an int. Adding
    // zero turns the -0 of a small negative value into 0.
    if (!std::isfinite(value))
        return {};
    // Examples: -0.4 rounds to -0 and prints "0"; 2.5 rounds away from zero to "3".
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

// Missing values become empty elements, and air may be null, leaving the pollen and air-quality
// texts empty.
QByteArray LiveForecastSource::mainFeed(const LiveLocation &place, const LiveAirQuality *air,
                                        int alertCount, const QString &alertUrl) const
{
    const bool inches = m_precipitationUnit == u"IN";
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("adc_database"));

    xml.writeStartElement(QStringLiteral("units"));
    Element(xml, "temp", temperatureUnit());
    // Distance and pressure follow the temperature unit: Fahrenheit answers get miles and inches,
    // Celsius ones kilometres and millibars, matching visibilityDistance and the pressure element
    // below.
    Element(xml, "dist", m_fahrenheit ? QStringLiteral("MI") : QStringLiteral("KM"));
    Element(xml, "speed", m_speedUnit);
    Element(xml, "pres", m_fahrenheit ? QStringLiteral("IN") : QStringLiteral("MB"));
    Element(xml, "prec", m_precipitationUnit);
    xml.writeEndElement();

    // The place name's first part is the city; the rest stands where the state did.
    QString city = place.name.section(QStringLiteral(", "), 0, 0).trimmed();
    QString state = place.name.section(QStringLiteral(", "), 1).trimmed();
    // Without a city the place's id fills state; with a city but no further parts, the country,
    // else the id. Example: "Springfield, Ohio, United States" gives city Springfield and state
    // "Ohio, United States".
    if (city.isEmpty())
        state = place.id();
    else if (state.isEmpty())
        state = place.country.isEmpty() ? place.id() : place.country;
    xml.writeStartElement(QStringLiteral("local"));
    Element(xml, "city", city);
    Element(xml, "state", state);
    Element(xml, "lat", LiveLocation::Coordinate(place.latitude));
    Element(xml, "lon", LiveLocation::Coordinate(place.longitude));
    // The place's local clock time, since current.time carries the answer's offset.
    Element(xml, "time", m_current.time.time().toString(QStringLiteral("HH:mm")));
    // The offset already holds daylight-saving time.
    Element(xml, "timeZone", QString::number(m_utcOffset / 3600.0));
    // The offset is written in hours, fractions included: 19800 seconds gives 5.5.
    Element(xml, "obsDaylight", QStringLiteral("0"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("currentconditions"));
    xml.writeAttribute(QStringLiteral("daylight"),
                       m_current.day ? QStringLiteral("True") : QStringLiteral("False"));
    Element(xml, "observationtime", ClockText(m_current.time.time()));
    xml.writeStartElement(QStringLiteral("pressure"));
    xml.writeAttribute(QStringLiteral("state"), pressureTendency());
    // Pressure arrives in hectopascals; Fahrenheit answers write inches with two decimals, e.g.
    // 1013 × 0.02953 gives 29.91, others whole hectopascals.
    if (!std::isnan(m_current.pressure))
        xml.writeCharacters(m_fahrenheit ? Fixed(m_current.pressure * 0.0295300, 2)
                                         : Whole(m_current.pressure));
    xml.writeEndElement();
    // Temperatures keep the answer's own unit, which the units block above declares.
    Element(xml, "temperature", Whole(m_current.temperature));
    Element(xml, "realfeel", Whole(m_current.apparent));
    // A missing humidity gives an empty element rather than a lone '%'.
    Element(xml, "humidity",
            std::isnan(m_current.humidity) ? QString() : Whole(m_current.humidity) + u'%');
    Element(xml, "weathertext", WmoCodes::Text(m_current.code));
    // The current icon follows the day flag; forecast days below always use the day icon.
    Element(xml, "weathericon", IconText(m_current.code, m_current.day));
    Element(xml, "windspeed", Whole(m_current.windSpeed));
    Element(xml, "winddirection", Compass(m_current.windDirection));
    Element(xml, "visibility", Short(visibilityDistance()));
    xml.writeStartElement(QStringLiteral("uvindex"));
    xml.writeAttribute(QStringLiteral("index"), Whole(m_current.uvIndex));
    xml.writeCharacters(UvCategory(m_current.uvIndex));
    xml.writeEndElement();
    Element(xml, "dewpoint", Whole(m_current.dewPoint));
    xml.writeEndElement();

    // The sun of the location's today.
    const Day *today = m_days.isEmpty() ? nullptr : &m_days.first();
    // The first day stands in when no day matches the current date; with no days both sun
    // attributes are empty.
    for (const Day &day : m_days) {
        if (day.date == m_current.time.date())
            today = &day;
    }
    xml.writeStartElement(QStringLiteral("planets"));
    xml.writeEmptyElement(QStringLiteral("sun"));
    xml.writeAttribute(QStringLiteral("rise"), today ? ClockText(today->sunrise) : QString());
    xml.writeAttribute(QStringLiteral("set"), today ? ClockText(today->sunset) : QString());
    xml.writeEndElement();

    // The alert URL is written only while at least one alert is counted.
    xml.writeStartElement(QStringLiteral("watchwarnareas"));
    xml.writeAttribute(QStringLiteral("isactive"),
                       alertCount > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("zone"), place.id());
    Element(xml, "url", alertCount > 0 ? alertUrl : QString());
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("airandpollen"));
    Element(xml, "tree", air ? air->treePollen() : QString());
    Element(xml, "weed", air ? air->weedPollen() : QString());
    Element(xml, "grass", air ? air->grassPollen() : QString());
    // No mold value is read, so this element is always empty.
    Element(xml, "mold", QString());
    Element(xml, "airquality", air ? air->airQuality(place.isUnitedStates()) : QString());
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("forecast"));
    const QLocale c = QLocale::c();
    // Days are numbered from 1; the C locale keeps day names in English whatever the user's
    // locale.
    for (int i = 0; i < m_days.size(); ++i) {
        const Day &day = m_days.at(i);
        xml.writeStartElement(QStringLiteral("day"));
        xml.writeAttribute(QStringLiteral("number"), QString::number(i + 1));
        // Month, day and year without leading zeros.
        Element(xml, "obsdate", day.date.toString(QStringLiteral("M/d/yyyy")));
        Element(xml, "daycode", c.dayName(day.date.dayOfWeek()));
        Element(xml, "sunrise", ClockText(day.sunrise));
        Element(xml, "sunset", ClockText(day.sunset));
        xml.writeStartElement(QStringLiteral("daytime"));
        const QString text = WmoCodes::Text(day.code);
        Element(xml, "txtshort", text);
        QString detail = text;
        // The long text adds the chance when known, e.g. "<text>; chance of precipitation 80%", or
        // the chance alone when the code has no text.
        if (!std::isnan(day.precipitationChance))
            detail +=
                (detail.isEmpty() ? QString() : QStringLiteral("; ")) +
                QStringLiteral("chance of precipitation %1%").arg(Whole(day.precipitationChance));
        Element(xml, "txtlong", detail);
        Element(xml, "weathericon", IconText(day.code, true));
        Element(xml, "hightemperature", Whole(day.high));
        Element(xml, "lowtemperature", Whole(day.low));
        // Two decimals for inches, one for millimetres.
        Element(xml, "precipamount", Fixed(day.precipitation, inches ? 2 : 1));
        const bool storm = WmoCodes::IsThunderstorm(day.code);
        // Only a thunderstorm code gives a storm probability, taken from the day's precipitation
        // chance; other codes give 0.
        Element(xml, "tstormprob", storm ? Whole(day.precipitationChance) : QStringLiteral("0"));
        Element(xml, "winddirection", Compass(day.windDirection));
        Element(xml, "windspeed", Whole(day.windSpeed));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("nighttime"));
        // No night values are requested, so the night text stays empty.
        Element(xml, "txtlong", QString());
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Writes up to HourlyHours hours from the current hour on, as DWML with a single time layout;
// values are converted to Fahrenheit and knots whatever units the answer came in.
QByteArray LiveForecastSource::hourlyFeed() const
{
    const int first = currentHourIndex();
    const int last = std::min<int>(m_hours.size(), first + HourlyHours);
    // With no hours both indexes are 0 and the result is empty.
    if (first >= last)
        return {};
    // Example: 20 °C gives 68 °F.
    const auto toFahrenheit = [this](double v) { return m_fahrenheit ? v : v * 9 / 5 + 32; };
    // Example: 18.52 km/h gives 10 knots; KTS and any unknown unit pass unchanged.
    const auto toKnots = [this](double v) {
        if (m_speedUnit == u"KM/H")
            return v / 1.852;
        if (m_speedUnit == u"MPH")
            return v / 1.150779;
        if (m_speedUnit == u"M/S")
            return v * 1.943844;
        return v;
    };
    // The key carries the hour count, e.g. "k-p1h-n24-1" for 24 hours, and every parameter names
    // it.
    const QString layout = QStringLiteral("k-p1h-n%1-1").arg(last - first);

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("dwml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("xsi"));
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeStartElement(QStringLiteral("time-layout"));
    xml.writeAttribute(QStringLiteral("time-coordinate"), QStringLiteral("local"));
    xml.writeAttribute(QStringLiteral("summarization"), QStringLiteral("none"));
    Element(xml, "layout-key", layout);
    // ISO text includes the answer's fixed offset, which readStartTime turns into UTC seconds.
    for (int i = first; i < last; ++i)
        Element(xml, "start-valid-time", m_hours.at(i).time.toString(Qt::ISODate));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("parameters"));
    // Each parameter writes one value per hour from first to last, in the order of the start
    // times.
    const auto parameter = [&](const char *element, const char *type, const char *units,
                               const std::function<double(const Hour &)> &value) {
        xml.writeStartElement(QLatin1StringView(element));
        xml.writeAttribute(QStringLiteral("type"), QLatin1StringView(type));
        xml.writeAttribute(QStringLiteral("units"), QLatin1StringView(units));
        xml.writeAttribute(QStringLiteral("time-layout"), layout);
        for (int i = first; i < last; ++i) {
            const double v = value(m_hours.at(i));
            // A missing value is an empty element marked xsi:nil, so every list stays as long as
            // the layout and values stay aligned with their times.
            if (std::isnan(v)) {
                xml.writeEmptyElement(QStringLiteral("value"));
                xml.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
            } else {
                Element(xml, "value", Whole(v));
            }
        }
        xml.writeEndElement();
    };
    // The three temperature lists share an element name and differ by type, as in the parameter
    // path "temperature//type=hourly".
    parameter("temperature", "hourly", "Fahrenheit",
              [&](const Hour &h) { return toFahrenheit(h.temperature); });
    parameter("temperature", "apparent", "Fahrenheit",
              [&](const Hour &h) { return toFahrenheit(h.apparent); });
    parameter("temperature", "dew point", "Fahrenheit",
              [&](const Hour &h) { return toFahrenheit(h.dewPoint); });
    parameter("probability-of-precipitation", "floating", "percent",
              [](const Hour &h) { return h.precipitationChance; });
    parameter("wind-speed", "sustained", "knots",
              [&](const Hour &h) { return toKnots(h.windSpeed); });
    // Directions need no conversion, since degrees are the same in every unit system.
    parameter("direction", "wind", "degrees true", [](const Hour &h) { return h.windDirection; });
    parameter("cloud-amount", "total", "percent", [](const Hour &h) { return h.cloudCover; });
    parameter("humidity", "relative", "percent", [](const Hour &h) { return h.humidity; });
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

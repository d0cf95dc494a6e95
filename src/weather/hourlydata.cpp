/*
 * Fetches and reads the National Weather Service's NDFD time-series XML for one place, covering
 * the next 24 hours from the current hour, and answers per-hour questions about it. Every way of
 * loading or clearing the document ends in rebuildLayouts. That method turns each "time-layout"
 * into a list of epoch seconds keyed by its layout key and records the place's UTC offsets. lookup
 * ties a parameter to its layout through the parameter's "time-layout" attribute, picks a position
 * by time and reads the value at that position, optionally interpolating. Before the first period,
 * the hour methods fall back to the main feed's current values, and derived icons and condition
 * texts come from cloud cover, precipitation chance and temperature.
 */
#include "weather/hourlydata.h"

#include <algorithm>
#include <cmath>

#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include "app/clock.h"
#include "weather/feedhosts.h"
#include "weather/weatherdata.h"
#include "weather/weathertext.h"

using WeatherText::DegreeSign;

namespace {

const QString Dwml = QStringLiteral("dwml");
const QString Data = QStringLiteral("data");
const QString Parameters = QStringLiteral("parameters");
const QString HourlyTemperature = QStringLiteral("temperature//type=hourly");
const QString PrecipChance = QStringLiteral("probability-of-precipitation");

QStringList ParameterPath(const QString &parameter)
{
    return {Dwml, Data, Parameters, parameter};
}

// "2024-06-01T14%3A00%3A00": a date and an hour with the colons escaped for the query.
QString RequestTime(const QDate &date, int hour)
{
    // Minutes and seconds are always zero, and "%%" writes a literal "%", so each colon appears as
    // "%3A".
    return QString::asprintf("%d-%02d-%02dT%02d%%3A%02d%%3A%02d", date.year(), date.month(),
                             date.day(), hour, 0, 0);
}

} // namespace

HourlyData::HourlyData(const WeatherData *main)
    : FeedDocument(QLatin1StringView(FeedName))
    , m_main(main)
{
    setExpectedRoot(Dwml);
    rebuildLayouts();
}

HourlyData::HourlyData(const WeatherData *main, const QString &cacheFolder)
    : FeedDocument(QLatin1StringView(FeedName), cacheFolder)
    , m_main(main)
{
    setExpectedRoot(Dwml);
    rebuildLayouts();
}

QString HourlyData::requestPathAndQuery(const QString &latitude, const QString &longitude,
                                        const QDateTime &now)
{
    // Example: at 14:37 local time the request runs from 14:00 today to 14:00 tomorrow.
    const QDate today = now.date();
    const int hour = now.time().hour();
    return QLatin1StringView(RequestPath) + QStringLiteral("?whichClient=NDFDgen") +
           QStringLiteral("&lat=") + WeatherText::queryValue(latitude) + QStringLiteral("&lon=") +
           WeatherText::queryValue(longitude) + QStringLiteral("&product=time-series") +
           QStringLiteral("&begin=") + RequestTime(today, hour) + QStringLiteral("&end=") +
           RequestTime(today.addDays(1), hour) +
           QStringLiteral("&temp=temp&appt=appt&dew=dew&pop12=pop12&rh=rh&wdir=wdir&wspd=wspd"
                          "&sky=sky");
}

bool HourlyData::fetchHourly(const QString &latitude, const QString &longitude, bool metric)
{
    // Stored before the fetch so that the unit choice applies to the values the fetch brings.
    m_metric = metric;
    const QString url = FeedHosts::Url(
        FeedHosts::Hourly, requestPathAndQuery(latitude, longitude, Clock::instance().nowLocal()));
    // With no Hourly base address the URL is empty and nothing is fetched. The layouts are rebuilt
    // either way, so they match the document as it now stands.
    const bool fetched = !url.isEmpty() && fetch(url);
    rebuildLayouts();
    return fetched;
}

bool HourlyData::loadText(const QByteArray &text)
{
    const bool loaded = FeedDocument::loadText(text);
    rebuildLayouts();
    return loaded;
}

bool HourlyData::loadFetched(const QByteArray &text, const QString &url)
{
    const bool loaded = FeedDocument::loadFetched(text, url);
    rebuildLayouts();
    return loaded;
}

bool HourlyData::loadCache()
{
    const bool loaded = FeedDocument::loadCache();
    rebuildLayouts();
    return loaded;
}

void HourlyData::reset()
{
    FeedDocument::reset();
    rebuildLayouts();
}

qint64 HourlyData::readStartTime(const QString &text)
{
    int offset = 0;
    // For callers that need only the instant; the offset is discarded.
    return readStartTime(text, offset);
}

qint64 HourlyData::readStartTime(const QString &text, int &offsetSeconds)
{
    // Stays NoOffset unless the text carries a numeric offset.
    offsetSeconds = NoOffset;
    // Seconds and a fraction are accepted but ignored. The offset may be "Z", "+hh:mm" or "+hhmm",
    // with one or two hour digits.
    static const QRegularExpression Pattern(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})T(\d{1,2}):(\d{1,2})(?::\d{1,2}(?:\.\d*)?)?)"
                       R"((Z|([+-])(\d{1,2}):?(\d{2}))?$)"));
    const QRegularExpressionMatch match = Pattern.match(text.trimmed());
    if (!match.hasMatch())
        return InvalidTime;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt());
    // An impossible date or time, such as month 13 or hour 25, gives InvalidTime.
    if (!date.isValid() || !time.isValid())
        return InvalidTime;
    // A time with no zone is taken in the user's zone from Clock.
    if (match.captured(6).isEmpty())
        return QDateTime(date, time, Clock::instance().timeZone()).toSecsSinceEpoch();
    qint64 offsetMinutes = 0;
    if (match.captured(6) != u"Z") {
        offsetMinutes = match.captured(8).toInt() * 60 + match.captured(9).toInt();
        if (match.captured(7) == u"-")
            offsetMinutes = -offsetMinutes;
        // "Z" is UTC alone and says nothing of the place; an offset is the place's own.
        offsetSeconds = int(offsetMinutes * 60);
    }
    // Example: "…T14:00:00-05:00" gives an offset of -300 minutes, so the instant is 19:00 UTC and
    // offsetSeconds is -18000.
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offsetMinutes * 60;
}

void HourlyData::rebuildLayouts()
{
    QMutexLocker locker(&document().lock());
    Layouts built;
    std::map<qint64, int> offsets;
    const QStringList layoutPath{Dwml, Data, QStringLiteral("time-layout")};
    // Layouts are read by index until one has no children.
    for (int n = 0;; ++n) {
        XmlChildList children;
        document().nthChildren(n, children, layoutPath);
        if (children.isEmpty())
            break;
        QString key;
        std::vector<qint64> times;
        for (const auto &[name, text] : children) {
            if (name == u"layout-key")
                key = text.trimmed();
            else if (name == u"start-valid-time") {
                int offset = NoOffset;
                // Unreadable times are kept as InvalidTime so that positions still line up with
                // the parameter values, which lookup reads by the same index.
                times.push_back(readStartTime(text, offset));
                if (offset != NoOffset)
                    offsets[times.back()] = offset;
            }
        }
        // A layout without a key can never be referenced and is dropped; if a key repeats, the
        // last layout wins.
        if (!key.isEmpty())
            built[key] = std::move(times);
    }
    // Both members are replaced whole, so nothing from an earlier document survives.
    m_layouts = std::move(built);
    m_placeOffsets = std::move(offsets);
}

QTime HourlyData::placeTime(const QDateTime &t) const
{
    QMutexLocker locker(&document().lock());
    // Times without an offset were read in the user's zone; so is the hour then.
    if (m_placeOffsets.empty())
        return t.toTimeZone(Clock::instance().timeZone()).time();
    // The offset of the period that holds t (its start at or before t), else the first one.
    auto found = m_placeOffsets.upper_bound(t.toSecsSinceEpoch());
    if (found != m_placeOffsets.begin())
        --found;
    // Shifting the UTC time by the place's offset gives the place's wall-clock time. Example: with
    // offsets at 1000 s and 5000 s and t at 6000 s, upper_bound lands past the end and stepping
    // back picks the 5000 s entry.
    return t.toUTC().addSecs(found->second).time();
}

QMap<QString, QList<QDateTime>> HourlyData::layouts() const
{
    // Invalid entries stay as invalid QDateTime values so that positions still match the values.
    const QTimeZone zone = Clock::instance().timeZone();
    QMutexLocker locker(&document().lock());
    QMap<QString, QList<QDateTime>> result;
    for (const auto &[key, times] : m_layouts) {
        QList<QDateTime> &local = result[key];
        for (const qint64 time : times)
            local.append(time == InvalidTime ? QDateTime()
                                             : QDateTime::fromSecsSinceEpoch(time, zone));
    }
    return result;
}

HourlyData::Lookup HourlyData::lookup(const QString &parameter, const QDateTime &t,
                                      bool interpolate, const QString &fallback) const
{
    if (!t.isValid())
        return {};
    QMutexLocker locker(&document().lock());
    const QStringList path = ParameterPath(parameter);
    // The parameter's "time-layout" attribute names the layout its values follow; an unknown key
    // gives an empty result.
    const auto found = m_layouts.find(document().attribute(QStringLiteral("time-layout"), path));
    if (found == m_layouts.end())
        return {};
    const std::vector<qint64> &times = found->second;
    const auto valid = [](qint64 time) { return time != InvalidTime; };
    const auto first = std::find_if(times.begin(), times.end(), valid);
    if (first == times.end())
        return {};

    const qint64 when = t.toSecsSinceEpoch();
    qsizetype index = -1;
    qint64 gap = 0;
    // Before the first period, the fallback wins when one is given; otherwise the first period's
    // value is used.
    if (when < *first) {
        if (!fallback.isEmpty())
            return {fallback, true};
        index = first - times.begin();
    } else if (interpolate) {
        for (qsizetype i = 0; i < qsizetype(times.size()); ++i) {
            if (valid(times[i]) && times[i] >= when) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return {};
        // The gap counts whole hours only: t 30 minutes before a period start gives a gap of 0,
        // and the value stands as it is.
        gap = (times[index] - when) / 60 / 60;
    } else {
        // Otherwise the last period starting at or before t is picked, which is the one t falls
        // in. It always exists because t is not before the first valid time.
        for (qsizetype i = qsizetype(times.size()) - 1; i >= 0; --i) {
            if (valid(times[i]) && times[i] <= when) {
                index = i;
                break;
            }
        }
    }

    QStringList valuePath = path;
    valuePath.append(QStringLiteral("value"));
    // The value is the index-th "value" child of the parameter.
    QString value = document().nthText(int(index), valuePath).trimmed();
    // A straight line between the previous value and this one, anchored here. A missing value
    // (nil) on either side leaves the value as it stands.
    if (interpolate && index > 0 && gap != 0 && valid(times[index - 1]) && !value.isEmpty() &&
        WeatherText::isNumeric(value)) {
        const QString previous = document().nthText(int(index - 1), valuePath).trimmed();
        const qint64 span = (times[index] - times[index - 1]) / 3600;
        if (!previous.isEmpty() && WeatherText::isNumeric(previous) && span > 0) {
            const int v = WeatherText::leadingInt(value);
            const int p = WeatherText::leadingInt(previous);
            // Example: previous 60 at 12:00, this value 66 at 15:00 and t at 13:00 give span 3 and
            // gap 2, so the step is (60-66)/3*2 = -4 and the result is 62. Only the leading
            // integers are used, and the step is truncated toward zero.
            const double step = double(p - v) / double(span) * double(gap);
            value = QString::number(qint64(v) + qint64(std::trunc(step)));
        }
    }
    return {value, false};
}

QString HourlyData::valueAt(const QString &parameter, const QDateTime &t, bool interpolate,
                            const QString &fallback) const
{
    return lookup(parameter, t, interpolate, fallback).value;
}

QString HourlyData::mainTemperature() const
{
    // Without a main feed there is no fallback, so lookup uses the first period instead.
    return m_main ? m_main->temperature(false, true) : QString();
}

bool HourlyData::mainIsCelsius() const
{
    // True only when the main feed's temperature unit is "C", in either case.
    return m_main && m_main->unit(QStringLiteral("temp")).compare(u"C", Qt::CaseInsensitive) == 0;
}

QString HourlyData::fallbackTemperature(const QString &value) const
{
    if (value.isEmpty() || !WeatherText::isNumeric(value))
        return value;
    QString unit = m_main ? m_main->unit(QStringLiteral("temp")) : QString();
    // With no unit from the main feed, the metric flag chooses it, so a metric "21" becomes "21",
    // the degree sign, a space and "C".
    if (unit.isEmpty())
        unit = m_metric ? QStringLiteral("C") : QStringLiteral("F");
    return value + DegreeSign + u' ' + unit;
}

QString HourlyData::hourTemperature(const QDateTime &t) const
{
    const Lookup found = lookup(HourlyTemperature, t, true, mainTemperature());
    // Fallback values come from the main feed already in its units; only the hourly data's own
    // values go through fahrenheitText with the metric flag.
    return found.fromFallback ? fallbackTemperature(found.value)
                              : fahrenheitText(found.value, m_metric);
}

QString HourlyData::hourFeelsLike(const QDateTime &t) const
{
    const Lookup found =
        lookup(QStringLiteral("temperature//type=apparent"), t, true, mainTemperature());
    return found.fromFallback ? fallbackTemperature(found.value)
                              : fahrenheitText(found.value, m_metric);
}

QString HourlyData::hourDewPoint(const QDateTime &t) const
{
    // The main feed's dew point comes with its degree sign and unit already.
    const Lookup found = lookup(QStringLiteral("temperature//type=dew point"), t, true,
                                m_main ? m_main->dewPoint() : QString());
    return found.fromFallback ? found.value : fahrenheitText(found.value, m_metric);
}

QString HourlyData::hourHumidity(const QDateTime &t) const
{
    return withPercent(valueAt(QStringLiteral("humidity//type=relative"), t, true,
                               m_main ? m_main->humidity() : QString()));
}

QString HourlyData::hourPrecipChance(const QDateTime &t) const
{
    // Precipitation chance is never interpolated and has no fallback. It is the value of the
    // period t falls in, or the first period's value before the data starts.
    return withPercent(valueAt(PrecipChance, t, false, {}));
}

QString HourlyData::hourWind(const QDateTime &t, bool html) const
{
    const bool metric = m_metric;
    const Lookup speedFound =
        lookup(QStringLiteral("wind-speed"), t, true, m_main ? m_main->windSpeed(true) : QString());
    QString speed = speedFound.value;
    if (!speed.isEmpty()) {
        const QString unit = metric ? QStringLiteral("kph") : QStringLiteral("mph");
        if (!speedFound.fromFallback) {
            const int knots = WeatherText::leadingInt(speed);
            // The hourly speed is read as knots and converted with truncation: 10 knots gives 18
            // kph or 11 mph.
            speed = QString::number(qint64(std::trunc(knots * (metric ? 1.852 : 1.15155)))) + unit;
        } else if (WeatherText::isNumeric(speed)) {
            // Already in the requested units.
            speed = QString::number(qint64(std::trunc(speed.toDouble()))) + unit;
        }
    }
    QString direction = valueAt(QStringLiteral("direction//type=wind"), t, false,
                                m_main ? m_main->windDirection() : QString());
    // Degrees become a compass point, and a non-numeric fallback direction is kept as text.
    if (!direction.isEmpty() && WeatherText::isNumeric(direction))
        direction = compassPoint(direction.toDouble());
    return windText(direction, speed, html, &document());
}

QString HourlyData::hourLabel(const QDateTime &t, int &hour) const
{
    // hour stays -1 unless a label is returned.
    hour = -1;
    QMutexLocker locker(&document().lock());
    // The layout used is the one named by the plain "temperature" parameter's attribute.
    const auto found = m_layouts.find(document().attribute(
        QStringLiteral("time-layout"), ParameterPath(QStringLiteral("temperature"))));
    if (found == m_layouts.end() || found->second.empty() || !t.isValid())
        return {};
    // There is no label for an hour with neither a temperature nor a precipitation chance.
    if (hourTemperature(t).isEmpty() && hourPrecipChance(t).isEmpty())
        return {};
    const qint64 when = t.toSecsSinceEpoch();
    const auto &times = found->second;
    // There is no label once t is past the last period start.
    if (std::none_of(times.begin(), times.end(),
                     [when](qint64 time) { return time != InvalidTime && time >= when; }))
        return {};
    const int h = t.toTimeZone(Clock::instance().timeZone()).time().hour();
    hour = h;
    // The label uses a 12-hour clock: hour 0 is "12 AM", 12 is "12 PM" and 13 is "1 PM".
    if (h < 12)
        return QStringLiteral("%1 AM").arg(h == 0 ? 12 : h);
    return QStringLiteral("%1 PM").arg(h == 12 ? 12 : h - 12);
}

int HourlyData::hourIconNumber(const QDateTime &t, const QTime &sunrise, const QTime &sunset) const
{
    const QString sky = valueAt(QStringLiteral("cloud-amount"), t, true, {});
    const QString pop = valueAt(PrecipChance, t, false, {});
    const Lookup temp = lookup(HourlyTemperature, t, true, mainTemperature());
    // Any missing input gives -1, which conditionText turns into an empty text.
    if (sky.isEmpty() || pop.isEmpty() || temp.value.isEmpty())
        return -1;
    int fahrenheit = WeatherText::leadingInt(temp.value);
    // The thresholds are Fahrenheit; a metric main feed's value is changed to match.
    if (temp.fromFallback && mainIsCelsius())
        fahrenheit = int(std::trunc(fahrenheit * 1.8 + 32.0));

    // Missing sun times default to 6:00 and 19:00.
    const QTime rise = sunrise.isValid() ? sunrise : QTime(6, 0);
    const QTime set = sunset.isValid() ? sunset : QTime(19, 0);
    // Sunrise and sunset are the place's: its own clock says whether the sun is up there.
    const QTime now = placeTime(t);
    const int minute = now.hour() * 60 + now.minute();
    // Day runs from sunrise, inclusive, to sunset, exclusive, compared in minutes.
    const bool day =
        rise.hour() * 60 + rise.minute() <= minute && minute < set.hour() * 60 + set.minute();
    return derivedIconNumber(WeatherText::leadingInt(sky), WeatherText::leadingInt(pop), fahrenheit,
                             day);
}

QString HourlyData::hourConditionText(const QDateTime &t, const QTime &sunrise,
                                      const QTime &sunset) const
{
    return conditionText(hourIconNumber(t, sunrise, sunset));
}

QString HourlyData::hourIconText(const QDateTime &t, const QTime &sunrise,
                                 const QTime &sunset) const
{
    const int number = hourIconNumber(t, sunrise, sunset);
    // A negative number is written as it is ("-1"); other numbers get two digits, such as "07".
    return number < 0 ? QString::number(number)
                      : QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString HourlyData::compassPoint(double degrees)
{
    // The compass has sixteen sectors of 22.5 degrees, each centred on its point. North takes both
    // ends of the range and any negative value.
    if (degrees <= 11.25 || degrees >= 348.75)
        return QStringLiteral("N");
    static const struct
    {
        double upTo;
        const char *point;
    } Points[] = {{33.75, "NNE"},  {56.25, "NE"},  {78.75, "ENE"},  {101.25, "E"},
                  {123.75, "ESE"}, {146.25, "SE"}, {168.75, "SSE"}, {191.25, "S"},
                  {213.75, "SSW"}, {236.25, "SW"}, {258.75, "WSW"}, {281.25, "W"},
                  {303.75, "WNW"}, {326.25, "NW"}};
    // Example: 200 degrees passes 191.25 and stops at 213.75, giving "SSW". Anything above 326.25
    // and below 348.75 is "NNW".
    for (const auto &point : Points) {
        if (degrees <= point.upTo)
            return QString::fromLatin1(point.point);
    }
    return QStringLiteral("NNW");
}

QString HourlyData::conditionText(int iconNumber)
{
    // Several numbers share a text, and numbers outside the table give an empty text.
    switch (iconNumber) {
    case 1:
        return QStringLiteral("Sunny");
    case 2:
        return QStringLiteral("Mostly Sunny");
    case 3:
        return QStringLiteral("Partly Sunny");
    case 4:
    case 36:
        return QStringLiteral("Intermittent Clouds");
    case 5:
    case 37:
        return QStringLiteral("Hazy");
    case 6:
    case 38:
        return QStringLiteral("Mostly Cloudy");
    case 7:
        return QStringLiteral("Cloudy");
    case 8:
        return QStringLiteral("Dreary");
    case 9:
    case 10:
    case 27:
    case 28:
        return QStringLiteral("n/a");
    case 11:
        return QStringLiteral("Foggy");
    case 12:
        return QStringLiteral("Poss. Showers");
    case 13:
    case 18:
    case 40:
        return QStringLiteral("Rain");
    case 14:
    case 39:
        return QStringLiteral("Lt Rain");
    case 15:
    case 17:
    case 41:
        return QStringLiteral("T-Storm");
    case 16:
    case 42:
        return QStringLiteral("Heavy T-Storm");
    case 19:
    case 21:
        return QStringLiteral("Lt Snow");
    case 20:
    case 22:
    case 23:
    case 43:
    case 44:
        return QStringLiteral("Snow");
    case 24:
        return QStringLiteral("Ice");
    case 25:
        return QStringLiteral("Sleet");
    case 26:
        return QStringLiteral("Freezing Rain");
    case 29:
        return QStringLiteral("Rain/Snow Mix");
    case 30:
        return QStringLiteral("Hot!");
    case 31:
        return QStringLiteral("Cold!");
    case 32:
        return QStringLiteral("Windy");
    case 33:
        return QStringLiteral("Clear");
    case 34:
        return QStringLiteral("Mostly Clear");
    case 35:
        return QStringLiteral("Partly Cloudy");
    default:
        return {};
    }
}

int HourlyData::derivedIconNumber(int sky, int pop, int temperature, bool day)
{
    // Precipitation chance falls into bands: below 30 or above 100 is 0, and 30-39, 40-59, 60-69
    // and 70-100 are 1 to 4.
    int precipitation = 0;
    if (pop >= 30 && pop <= 39)
        precipitation = 1;
    else if (pop >= 40 && pop <= 59)
        precipitation = 2;
    else if (pop >= 60 && pop <= 69)
        precipitation = 3;
    else if (pop >= 70 && pop <= 100)
        precipitation = 4;

    // Cloud cover falls into five bands, with 0 covering 0-12 and anything outside 0-100.
    int clouds = 0;
    if (sky >= 13 && sky <= 24)
        clouds = 1;
    else if (sky >= 25 && sky <= 62)
        clouds = 2;
    else if (sky >= 63 && sky <= 87)
        clouds = 3;
    else if (sky >= 88 && sky <= 100)
        clouds = 4;

    // Without precipitation, the cloud band alone picks the icon: sky 50 by day is band 2, which
    // gives icon 3.
    if (precipitation == 0) {
        static const int Day[] = {1, 2, 3, 6, 7};
        static const int Night[] = {33, 34, 35, 38, 7};
        return day ? Day[clouds] : Night[clouds];
    }
    // Temperatures from 31 to 35 degrees give icon 29, whatever the chance band.
    if (temperature >= 31 && temperature <= 35)
        return 29;
    // Below 31 the chance band picks from the snow table: chance 45 at night is band 2, which
    // gives icon 19.
    if (temperature < 31) {
        static const int Day[] = {19, 21, 20, 23};
        static const int Night[] = {19, 19, 43, 44};
        return day ? Day[precipitation - 1] : Night[precipitation - 1];
    }
    // Above 35 the chance band picks from the rain table: chance 45 by day gives icon 14.
    static const int Day[] = {12, 14, 13, 18};
    static const int Night[] = {12, 39, 40, 18};
    return day ? Day[precipitation - 1] : Night[precipitation - 1];
}

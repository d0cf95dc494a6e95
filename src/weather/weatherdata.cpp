/*
 * Implements the main feed: it builds the request path, fetches the feed together with the
 * dependent alert feed, and reads display texts out of the loaded document. Accessors query the
 * document at call time through current, local or pollen, which address root/group/name paths.
 * Accessors that combine several reads take the document lock first. The owned SevereFeed follows
 * the main feed: fetchMain fetches or empties it according to the freshly loaded alert flag, and
 * reset clears both.
 */
#include "weather/weatherdata.h"

#include <algorithm>

#include <QDateTime>
#include <QMutexLocker>
#include <QStringList>

#include "app/clock.h"
#include "weather/feedhosts.h"
#include "weather/weathertext.h"

using WeatherText::DegreeSign;

namespace {

const QString Root = QStringLiteral("adc_database");

QString Name(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

WeatherData::WeatherData()
    : FeedDocument(QLatin1StringView(FeedName))
    , m_severe(std::make_unique<SevereFeed>())
{
    setExpectedRoot(Root);
}

WeatherData::WeatherData(const QString &cacheFolder)
    : FeedDocument(QLatin1StringView(FeedName), cacheFolder)
    , m_severe(std::make_unique<SevereFeed>(cacheFolder))
{
    setExpectedRoot(Root);
}

WeatherData::~WeatherData() = default;

QString WeatherData::requestPathAndQuery(const QString &locId, bool metric)
{
    QString path = QLatin1StringView(RequestPath);
    // locId L with metric gives RequestPath, "?location=", L as WeatherText::queryValue writes it,
    // then "&metric=1"; an empty locId with metric gives "?metric=1".
    QChar separator = u'?';
    if (!locId.isEmpty()) {
        path += QStringLiteral("?location=") + WeatherText::queryValue(locId);
        separator = u'&';
    }
    // Without a location the metric flag still has to start the query.
    if (metric)
        path += separator + QStringLiteral("metric=1");
    return path;
}

bool WeatherData::fetchMain(const QString &locId, bool metric)
{
    const QString url = FeedHosts::Url(FeedHosts::Provider, requestPathAndQuery(locId, metric));
    // An empty URL from FeedHosts fails before any request, and a failed fetch returns before the
    // alert feed is touched.
    if (url.isEmpty() || !fetch(url))
        return false;
    // alertActive reads the document just fetched, so the alert feed follows this fetch's flag; a
    // zero flag empties it rather than keeping old alerts.
    if (alertActive() != 0)
        m_severe->fetchAlerts(alertZone());
    else
        m_severe->reset();
    return true;
}

void WeatherData::reset()
{
    FeedDocument::reset();
    m_severe->reset();
}

QString WeatherData::current(const char *name) const
{
    return document().text({Root, QStringLiteral("currentconditions"), Name(name)});
}

QString WeatherData::local(const char *name) const
{
    return document().text({Root, QStringLiteral("local"), Name(name)});
}

QString WeatherData::pollen(const char *name) const
{
    return document().text({Root, QStringLiteral("airandpollen"), Name(name)});
}

QString WeatherData::unit(const QString &unit) const
{
    return WeatherText::unitLabel(document(), unit);
}

QString WeatherData::latitude() const
{
    return local("lat");
}

QString WeatherData::longitude() const
{
    return local("lon");
}

QString WeatherData::placeName() const
{
    // City and state are read under one lock. "Boston" and "MA" give "Boston, MA", an empty city
    // gives the state alone, and an empty state leaves a trailing ", ".
    QMutexLocker locker(&document().lock());
    QString name = local("city");
    if (!name.isEmpty())
        name += QStringLiteral(", ");
    return name + local("state");
}

QString WeatherData::temperature(bool withFeelsLike, bool bare) const
{
    QMutexLocker locker(&document().lock());
    const QString t = current("temperature");
    if (bare)
        return t;
    // With no temperature the feels-like part still appears alone; with neither, the result stays
    // empty and no unit label is added.
    QString result;
    if (!t.isEmpty())
        result = t + DegreeSign + u' ';
    if (withFeelsLike) {
        const QString feels = current("realfeel");
        if (!feels.isEmpty())
            result += u'(' + feels + DegreeSign + QStringLiteral(") ");
    }
    if (!result.isEmpty())
        result += unit(QStringLiteral("temp"));
    return result;
}

QString WeatherData::feelsLike() const
{
    QMutexLocker locker(&document().lock());
    const QString feels = current("realfeel");
    if (feels.isEmpty())
        return feels;
    return feels + DegreeSign + u' ' + unit(QStringLiteral("temp"));
}

QString WeatherData::dewPoint() const
{
    QMutexLocker locker(&document().lock());
    const QString dew = current("dewpoint");
    if (dew.isEmpty())
        return dew;
    return dew + DegreeSign + u' ' + unit(QStringLiteral("temp"));
}

QString WeatherData::humidity() const
{
    return current("humidity");
}

QString WeatherData::conditionText() const
{
    return current("weathertext");
}

QString WeatherData::iconNumber() const
{
    return current("weathericon");
}

QString WeatherData::windDirection() const
{
    return current("winddirection");
}

QString WeatherData::windSpeed(bool bare) const
{
    QMutexLocker locker(&document().lock());
    const QString speed = current("windspeed");
    if (bare || speed.isEmpty())
        return speed;
    // The unit label follows the number with no space, unlike visibility.
    return speed + unit(QStringLiteral("speed"));
}

QString WeatherData::wind() const
{
    QMutexLocker locker(&document().lock());
    QString result = windDirection();
    const QString speed = current("windspeed");
    // The speed is added only when it reads as a number; otherwise the direction stands alone.
    if (!speed.isEmpty() && WeatherText::isNumeric(speed))
        result += u' ' + speed + unit(QStringLiteral("speed"));
    return result;
}

QString WeatherData::pressure() const
{
    QMutexLocker locker(&document().lock());
    const QString value = current("pressure");
    if (value.isEmpty())
        return {};
    // The tendency is the "state" attribute of the same pressure element and is put in parentheses
    // even when empty.
    const QString tendency =
        document().attribute(QStringLiteral("state"), {Root, QStringLiteral("currentconditions"),
                                                       QStringLiteral("pressure")});
    return value + unit(QStringLiteral("pres")) + QStringLiteral(" (") + tendency + u')';
}

QString WeatherData::visibility() const
{
    QMutexLocker locker(&document().lock());
    const QString value = current("visibility");
    if (value.isEmpty() || !WeatherText::isNumeric(value))
        return value;
    return value + u' ' + unit(QStringLiteral("dist"));
}

QString WeatherData::uvIndex() const
{
    QMutexLocker locker(&document().lock());
    const QString index =
        document().attribute(QStringLiteral("index"), {Root, QStringLiteral("currentconditions"),
                                                       QStringLiteral("uvindex")});
    // Without an index attribute nothing is shown, even if the element has text.
    if (index.isEmpty())
        return {};
    return index + QStringLiteral(" (") + current("uvindex") + u')';
}

QString WeatherData::sunrise() const
{
    return document().attribute(QStringLiteral("rise"),
                                {Root, QStringLiteral("planets"), QStringLiteral("sun")});
}

QString WeatherData::sunset() const
{
    return document().attribute(QStringLiteral("set"),
                                {Root, QStringLiteral("planets"), QStringLiteral("sun")});
}

QTime WeatherData::sunriseTime() const
{
    return WeatherText::readTimeOfDay(sunrise(), QTime(6, 0));
}

QTime WeatherData::sunsetTime() const
{
    return WeatherText::readTimeOfDay(sunset(), QTime(19, 0));
}

QString WeatherData::observationTime() const
{
    QMutexLocker locker(&document().lock());
    const QString clockText = local("time");
    if (clockText.isEmpty())
        return {};

    // The location's offset from UTC in minutes; a provider may send half hours ("5.5").
    const double zoneHours = std::clamp(local("timeZone").toDouble(), -24.0, 24.0);
    // Daylight saving adds an hour: timeZone "-5" with obsDaylight "1" gives -300 + 60 = -240
    // minutes.
    const qint64 locationOffset =
        qRound(zoneHours * 60.0) + (WeatherText::leadingInt(local("obsDaylight")) != 0 ? 60 : 0);

    const Clock &clock = Clock::instance();
    const QTimeZone userZone = clock.timeZone();
    const qint64 fetched = fetchTime();
    // The fetch time, or the clock's current time before any fetch, plus one minute, so an
    // observation up to a minute past the fetch still counts as not after it.
    const qint64 reference = (fetched != 0 ? fetched : clock.secondsSinceEpoch()) + 60;
    QDate date = QDateTime::fromSecsSinceEpoch(reference, userZone).date();

    QString timeText;
    const qsizetype colon = clockText.indexOf(u':');
    // Hours and minutes come from the text around the first colon. No colon, or numbers out of
    // range, leave the time invalid.
    const QTime atLocation = colon >= 0 ? QTime(WeatherText::leadingInt(clockText.left(colon)),
                                                WeatherText::leadingInt(clockText.mid(colon + 1)))
                                        : QTime();
    if (atLocation.isValid()) {
        // The location's clock read this time at the latest such moment not after the fetch;
        // its calendar day there follows from its offset. The user sees that instant in the
        // user's own zone, with the offset that zone had then.
        const qint64 locationNow = reference + locationOffset * 60;
        const QDate locationDate = QDateTime::fromSecsSinceEpoch(locationNow, Qt::UTC).date();
        // Example: reference 00:30 UTC on day 2 with offset -240 puts the location at 20:30 on day
        // 1. A clock of "20:15" gives 00:15 UTC on day 2 and is kept; "21:00" gives 01:00 UTC on
        // day 2, which is after the reference, so a day is taken off.
        qint64 observed =
            QDateTime(locationDate, atLocation, Qt::UTC).toSecsSinceEpoch() - locationOffset * 60;
        if (observed > reference)
            observed -= 24 * 3600;
        const QDateTime shown = QDateTime::fromSecsSinceEpoch(observed, userZone);
        date = shown.date();
        // Date and time both come from the user-zone instant, so the date may differ from the
        // location's.
        timeText = formatTimeOfDay(shown.time().hour(), shown.time().minute());
    } else {
        // Fallback: the provider's own observation time text, after the fetch date in the user's
        // zone.
        timeText = current("observationtime");
    }
    return date.toString(QStringLiteral("MM/dd/yy ")) + timeText;
}

int WeatherData::alertActive() const
{
    // Leading integer of the "isactive" attribute; fetchMain and both alert accessors treat 0 as
    // no alert.
    return WeatherText::leadingInt(
        document().attribute(QStringLiteral("isactive"), {Root, QStringLiteral("watchwarnareas")}));
}

QString WeatherData::alertTitle() const
{
    QMutexLocker locker(&document().lock());
    if (alertActive() == 0)
        return {};
    const QString severe = m_severe->title();
    // A title beginning "there are no active", in any letter case, counts as no alert; an empty
    // title with the flag set gives the generic text.
    if (severe.toLower().startsWith(QStringLiteral("there are no active")))
        return {};
    return severe.isEmpty() ? QStringLiteral("Severe Weather Warning") : severe;
}

QString WeatherData::alertUrl() const
{
    QMutexLocker locker(&document().lock());
    if (alertActive() == 0)
        return {};
    QString url = document().text({Root, QStringLiteral("watchwarnareas"), QStringLiteral("url")});
    // Unlike the plain accessors, "&amp;" becomes "&" here; no other entity is decoded.
    url.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return url;
}

QString WeatherData::alertZone() const
{
    // fetchMain passes this to the alert feed.
    return document().attribute(QStringLiteral("zone"), {Root, QStringLiteral("watchwarnareas")});
}

QString WeatherData::treePollen() const
{
    // Pollen and air texts are returned as sent, empty when the element is missing.
    return pollen("tree");
}

QString WeatherData::weedPollen() const
{
    return pollen("weed");
}

QString WeatherData::grassPollen() const
{
    return pollen("grass");
}

QString WeatherData::moldLevel() const
{
    return pollen("mold");
}

QString WeatherData::airQuality() const
{
    return pollen("airquality");
}

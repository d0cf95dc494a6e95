/*
 * Reads the day-by-day forecast out of an "adc_database" XML document and picks each day by its
 * date rather than its position. Each public accessor first locks the document and maps today's
 * offset to the day's "number" attribute through dayNumber, which parses each day's "obsdate" with
 * readDate. It then reads that day's fields through dayValue, either directly under the day or
 * under its "daytime" or "nighttime" part. When the day cannot be found, the result is empty.
 */
#include "weather/forecastdata.h"

#include <QMutexLocker>

#include "app/clock.h"
#include "weather/weathertext.h"

using WeatherText::DegreeSign;

namespace {

const QString Root = QStringLiteral("adc_database");
const QString Daytime = QStringLiteral("daytime");

} // namespace

ForecastData::ForecastData()
    : FeedDocument(QLatin1StringView(FeedName))
{
    setExpectedRoot(Root);
}

ForecastData::ForecastData(const QString &cacheFolder)
    : FeedDocument(QLatin1StringView(FeedName), cacheFolder)
{
    setExpectedRoot(Root);
}

void ForecastData::reset()
{
    // The cache is written straight after the base reset rather than left for a later save.
    FeedDocument::reset();
    saveCache();
}

QString ForecastData::dayValue(int number, const QString &part, const QString &name) const
{
    QStringList path{Root, QStringLiteral("forecast"),
                     QStringLiteral("day//number=%1").arg(number)};
    // An empty part reads the field directly under the day element.
    if (!part.isEmpty())
        path.append(part);
    path.append(name);
    return document().text(path);
}

QDate ForecastData::readDate(const QString &text)
{
    QString spaced = text;
    // Slashes become spaces so that "6/1/24" reads as three numbers; fewer than two separators
    // means there is no date.
    spaced.replace(u'/', u' ');
    if (spaced.count(u' ') <= 1)
        return {};
    // Three integers as a scanner reads them: blanks skipped, an optional sign, digits.
    int numbers[3] = {0, 0, 0};
    qsizetype i = 0;
    for (int &number : numbers) {
        while (i < spaced.size() && spaced.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        if (i < spaced.size() && (spaced.at(i) == u'-' || spaced.at(i) == u'+'))
            ++i;
        const qsizetype digits = i;
        while (i < spaced.size() && spaced.at(i) >= u'0' && spaced.at(i) <= u'9')
            ++i;
        // Each number needs at least one digit and at most six, which keeps toInt inside the int
        // range.
        if (i == digits || i - digits > 6)
            return {};
        number = spaced.mid(start, i - start).toInt();
    }
    // Example: "6/1/24" gives 6, 1 and 24, and 24 is below 2000 so it becomes 2024. Month and day
    // are not range-checked here; QDate is invalid for impossible ones.
    int year = numbers[2];
    if (year < 2000)
        year += 2000;
    return QDate(year, numbers[0], numbers[1]);
}

int ForecastData::dayNumber(int offset) const
{
    const QDate target = Clock::instance().nowLocal().date().addDays(offset);
    // Callers already hold this lock and it is taken again here, so it must allow one thread to
    // lock it more than once.
    QMutexLocker locker(&document().lock());
    for (int n = 1; n <= MaxDays; ++n) {
        const QString text = dayValue(n, {}, QStringLiteral("obsdate"));
        // Days are numbered from 1 without gaps, and the first day with no obsdate ends the
        // search.
        if (text.isEmpty())
            return -1;
        const QDate date = readDate(text);
        if (!date.isValid())
            continue;
        // When the first day is already later than the target, the target lies before the forecast
        // begins and no later day can match.
        if (n == 1 && target < date)
            return -1;
        // Example: with day 1 dated today and day 2 dated tomorrow, offset 1 targets tomorrow and
        // returns 2.
        if (date == target)
            return n;
    }
    return -1;
}

QString ForecastData::dayTitle(int offset, bool html) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    const QString code = dayValue(n, {}, QStringLiteral("daycode"));
    const QString date = dayValue(n, {}, QStringLiteral("obsdate"));
    // Code and date are escaped separately and joined by the program's own line break.
    if (html)
        return WeatherText::htmlText(code) + QStringLiteral("<br>") + WeatherText::htmlText(date);
    return code + u' ' + date;
}

QString ForecastData::dayIcon(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    // Every "/" is removed from the icon value.
    return dayValue(n, Daytime, QStringLiteral("weathericon")).remove(u'/');
}

QString ForecastData::dayText(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    return n < 0 ? QString() : dayValue(n, Daytime, QStringLiteral("txtshort"));
}

QString ForecastData::dayDetail(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    const QString day = dayValue(n, Daytime, QStringLiteral("txtlong"));
    const QString night = dayValue(n, QStringLiteral("nighttime"), QStringLiteral("txtlong"));
    QString detail;
    if (!day.isEmpty())
        detail = QStringLiteral("<b>Day: </b>") + WeatherText::proseHtml(day);
    if (!night.isEmpty()) {
        if (!detail.isEmpty())
            detail += QStringLiteral("<br>");
        detail += QStringLiteral("<b>Night: </b>") + WeatherText::proseHtml(night);
    }
    return detail;
}

QString ForecastData::dayPrecipitation(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    const QString amount = dayValue(n, Daytime, QStringLiteral("precipamount"));
    // A unit without an amount would read as a value.
    if (amount.isEmpty() || !WeatherText::isNumeric(amount))
        return amount;
    // Only a numeric amount gets the "prec" unit label appended.
    return amount + WeatherText::unitLabel(document(), QStringLiteral("prec"));
}

QString ForecastData::dayStormChance(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    return n < 0 ? QString() : withPercent(dayValue(n, Daytime, QStringLiteral("tstormprob")));
}

QString ForecastData::dayWind(int offset, bool html) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    // Wind is taken from the daytime part only.
    return windText(dayValue(n, Daytime, QStringLiteral("winddirection")),
                    dayValue(n, Daytime, QStringLiteral("windspeed")), html, &document());
}

QString ForecastData::daySun(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    // Sunrise and sunset sit directly under the day; if either is missing, the " / " separator is
    // still there.
    return dayValue(n, {}, QStringLiteral("sunrise")) + QStringLiteral(" / ") +
           dayValue(n, {}, QStringLiteral("sunset"));
}

QStringList ForecastData::dayHighLowParts(int offset) const
{
    QMutexLocker locker(&document().lock());
    const int n = dayNumber(offset);
    if (n < 0)
        return {};
    const auto read = [&](const char *name) {
        const QString value = dayValue(n, Daytime, QLatin1StringView(name));
        // Case is ignored, so "N/A" also becomes "-".
        return value.toLower() == u"n/a" ? QStringLiteral("-") : value;
    };
    const QString high = read("hightemperature");
    const QString low = read("lowtemperature");
    const auto known = [](const QString &value) { return !value.isEmpty() && value != u"-"; };
    // Example: high "75" and low "n/a" give "75", "/", "-", the degree sign and the unit label.
    // When both are unknown, the list is empty.
    if (!known(high) && !known(low))
        return {};
    return {high, QStringLiteral("/"), low, QString(DegreeSign),
            WeatherText::unitLabel(document(), QStringLiteral("temp"))};
}

QString ForecastData::dayHighLow(int offset, bool html) const
{
    QMutexLocker locker(&document().lock());
    const QStringList parts = dayHighLowParts(offset);
    if (parts.isEmpty())
        return {};
    if (!html)
        return parts.join(QString());
    // The html form uses only the high and low parts, each given its units by
    // withTemperatureUnits, instead of the joined text.
    return WeatherText::htmlText(withTemperatureUnits(parts.at(0), document())) +
           QStringLiteral("<br>") +
           WeatherText::htmlText(withTemperatureUnits(parts.at(2), document()));
}

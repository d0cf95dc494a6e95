/*
 * Converts between QDateTime and fourteen-digit UTC stamps, taking the current time and the local
 * zone from the program's Clock.
 */
#include "timestamp.h"

#include "app/clock.h"

QString TimeStamp::Now()
{
    return FromUtc(Clock::instance().nowUtc());
}

QString TimeStamp::FromUtc(const QDateTime &utc)
{
    const QDateTime t = utc.toUTC();
    const QDate d = t.date();
    const QTime h = t.time();
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(), h.hour(),
                             h.minute(), h.second());
}

QDateTime TimeStamp::ToLocal(const QString &stamp)
{
    if (stamp.size() != 14)
        return {};
    // Checking every character rejects a sign or a space that toInt() would accept.
    for (const QChar c : stamp) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    const auto number = [&stamp](int from, int length) { return stamp.mid(from, length).toInt(); };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    // A day or time that does not exist, such as 31 in a 30-day month or hour 24, gives an invalid
    // result.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC).toTimeZone(Clock::instance().timeZone());
}

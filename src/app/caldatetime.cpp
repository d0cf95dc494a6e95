/*
 * Date-time arithmetic that turns the fields into one count of wall-clock seconds from midnight of
 * 1 January, year 1, does the sum there and splits the count back into fields. Every Add method
 * goes through ToSeconds and FromSeconds, which is what normalises out-of-range fields. The
 * local-time constructors read the time zone from the program clock.
 */
#include "app/caldatetime.h"

#include "app/clock.h"

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
const CalDate kFirstDay{1, 1, 1};

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

bool CalDateTime::IsValid() const
{
    return Date().IsValid() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

qint64 CalDateTime::ToSeconds() const
{
    const qint64 days = CalDate::DaysBetween(Date(), kFirstDay);
    return days * SecondsPerDay + hour * kSecondsPerHour + minute * kSecondsPerMinute;
}

CalDateTime CalDateTime::FromSeconds(qint64 seconds)
{
    const qint64 days = FloorDiv(seconds, SecondsPerDay);
    // rest is always 0 to 86399: seconds -1 give days -1 and rest 86399, 23:59 of the day before;
    // seconds within the minute are dropped by the divisions.
    const qint64 rest = seconds - days * SecondsPerDay;
    return At(kFirstDay.AddDays(days), static_cast<int>(rest / kSecondsPerHour),
              static_cast<int>((rest % kSecondsPerHour) / kSecondsPerMinute));
}

qint64 CalDateTime::SecondsBetween(const CalDateTime &a, const CalDateTime &b)
{
    return a.ToSeconds() - b.ToSeconds();
}

CalDateTime CalDateTime::AddSeconds(qint64 seconds) const
{
    return FromSeconds(ToSeconds() + seconds);
}

CalDateTime CalDateTime::AddMinutes(qint64 minutes) const
{
    return AddSeconds(minutes * kSecondsPerMinute);
}

CalDateTime CalDateTime::AddDays(qint64 days) const
{
    return AddSeconds(days * SecondsPerDay);
}

CalDateTime CalDateTime::AddMonths(qint64 months) const
{
    // Month 13 of a year is January of the next; the day then counts on from the month's first.
    const qint64 index = static_cast<qint64>(year) * 12 + (month - 1) + months;
    CalDateTime moved = *this;
    moved.year = static_cast<int>(FloorDiv(index, 12));
    moved.month = static_cast<int>(index - FloorDiv(index, 12) * 12) + 1;
    // The round trip through seconds rolls a day past the new month's end onward.
    return FromSeconds(moved.ToSeconds());
}

CalDateTime CalDateTime::AddYears(qint64 years) const
{
    return AddMonths(years * 12);
}

CalDateTime CalDateTime::Now()
{
    return FromQDateTime(Clock::instance().nowLocal());
}

CalDateTime CalDateTime::FromQDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return CalDateTime();
    const QDate date = value.date();
    const QTime time = value.time();
    return CalDateTime{date.year(), date.month(), date.day(), time.hour(), time.minute()};
}

CalDateTime CalDateTime::FromEpochSeconds(qint64 seconds)
{
    return FromQDateTime(
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toTimeZone(Clock::instance().timeZone()));
}

CalDateTime CalDateTime::At(const CalDate &date, int hour, int minute)
{
    // Fields are taken as given, not normalised.
    return CalDateTime{date.year, date.month, date.day, hour, minute};
}

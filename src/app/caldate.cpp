/*
 * Gregorian date arithmetic built on one linear day count: SerialDay turns any year, month and
 * day, even out of range, into days since 1 January of year 1, and FromSerialDay turns a count
 * back into a real date. Quick paths in DaysInMonth, DayOfWeek, NextDay and AddDays answer
 * in-range cases directly and fall back on the day count otherwise. FloorDiv and FloorMod round
 * toward minus infinity so negative months and years still work.
 */
#include "app/caldate.h"

#include <algorithm>
#include <limits>

#include "app/clock.h"

namespace {

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    // C++ division truncates toward zero; one less when there is a remainder and the signs differ,
    // so FloorDiv(-1, 12) is -1 and FloorMod(-1, 12) is 11.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 FloorMod(qint64 a, qint64 b)
{
    return a - FloorDiv(a, b) * b;
}

bool IsLeap64(qint64 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Moves a month into 1..12 by whole years.
void NormaliseMonth(qint64 &month, qint64 &year)
{
    // Month 0 of 2024: year += FloorDiv(-1, 12) gives 2023, and month becomes 11 + 1 = 12.
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
}

constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr qint64 kDaysPer400Years = 146097;

// Day number with 1 January of year 1 as 0; linear in the day.
qint64 SerialDay(qint64 year, qint64 month, qint64 day)
{
    NormaliseMonth(month, year);
    const qint64 before = year - 1;
    // Days in all earlier years, 365 each plus leap days by the four, hundred and four-hundred
    // rules. For 1 March of year 4: before is 3, so 1095, plus 59 + 1 for the months of a leap
    // year, plus 0 gives 1155.
    const qint64 yearStart =
        365 * before + FloorDiv(before, 4) - FloorDiv(before, 100) + FloorDiv(before, 400);
    const qint64 monthStart = kDaysBefore[month - 1] + ((month > 2 && IsLeap64(year)) ? 1 : 0);
    return yearStart + monthStart + day - 1;
}

int ClampToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

CalDate FromSerialDay(qint64 serial)
{
    const qint64 era = FloorDiv(serial, kDaysPer400Years);
    qint64 rest = serial - era * kDaysPer400Years;
    // Within 400 years: three centuries of 36524 days and a last one of 36525.
    const qint64 centuries = std::min<qint64>(rest / 36524, 3);
    rest -= centuries * 36524;
    // Within a century: groups of four years of 1461 days (the last group may be a day short).
    const qint64 groups = std::min<qint64>(rest / 1461, 24);
    rest -= groups * 1461;
    // Capped at 3 because the fourth year of a group may be leap: rest 1460 is its 366th day, 31
    // December. Serial 1155 gives years 3, rest 60, year 4.
    const qint64 years = std::min<qint64>(rest / 365, 3);
    rest -= years * 365;
    const qint64 year = era * 400 + centuries * 100 + groups * 4 + years + 1;

    const bool leap = IsLeap64(year);
    int month = 12;
    // Walks back to the month whose start is at most rest; for rest 60 in a leap year March starts
    // at 60, so month 3, day 1.
    while (month > 1 && rest < kDaysBefore[month - 1] + ((month > 2 && leap) ? 1 : 0))
        --month;
    const qint64 day = rest - kDaysBefore[month - 1] - ((month > 2 && leap) ? 1 : 0) + 1;
    return CalDate{static_cast<int>(day), month, ClampToInt(year)};
}

// The digits of text[from, from + count), read up to the first non-digit.
int ReadDigits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Stops at the first non-digit: "20x5" read as four digits gives 20.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

bool IsLeapYear(int year)
{
    return IsLeap64(year);
}

int DaysInMonth(int month, int year)
{
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month >= 1 && month <= 12)
        return (month == 2 && IsLeap64(year)) ? 29 : kLengths[month - 1];
    qint64 m = month;
    qint64 y = year;
    NormaliseMonth(m, y);
    return (m == 2 && IsLeap64(y)) ? 29 : kLengths[m - 1];
}

int DayOfWeek(int month, int day, int year)
{
    // Sakamoto-style congruence with March as the first month of the counting year.
    const qint64 a = (14 - static_cast<qint64>(month)) / 12;
    const qint64 y = static_cast<qint64>(year) - a;
    const qint64 m = month + 12 * a - 2;
    const qint64 sum = day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12;
    if (month >= 1 && month <= 12 && y >= 0)
        return static_cast<int>(FloorMod(sum, 7));
    // Outside the formula's range (garbage months, years before 1) fall back to day numbers,
    // which agree with it where both apply.
    return static_cast<int>(FloorMod(SerialDay(year, month, day) + 1, 7));
}

int NthWeekdayOfMonth(int n, int weekday, int month, int year)
{
    const int first = DayOfWeek(month, 1, year);
    // If the 1st is a Wednesday (3), the second Monday (1) is 1 + FloorMod(-2, 7) + 7 = 13.
    return 1 + static_cast<int>(FloorMod(weekday - first, 7)) + 7 * (n - 1);
}

int LastWeekdayOfMonth(int weekday, int month, int year)
{
    const int last = DaysInMonth(month, year);
    // A 31-day month whose last day is a Tuesday (2), last Friday (5): 31 - FloorMod(-3, 7) = 27.
    return last - static_cast<int>(FloorMod(DayOfWeek(month, last, year) - weekday, 7));
}

int WeekOfMonth(int day)
{
    // Days 1 to 7 give 1, 8 to 14 give 2, 29 to 31 give 5.
    return (day + 6) / 7;
}

void NextMonth(int &month, int &year)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void PrevMonth(int &month, int &year)
{
    if (--month < 1) {
        month = 12;
        --year;
    }
}

bool CalDate::IsValid() const
{
    return month >= 1 && month <= 12 && year >= 1 && year <= MaxYear && day >= 1 &&
           day <= DaysInMonth(month, year);
}

int CalDate::DaysBetween(const CalDate &a, const CalDate &b)
{
    return ClampToInt(SerialDay(a.year, a.month, a.day) - SerialDay(b.year, b.month, b.day));
}

CalDate CalDate::NextDay() const
{
    if (IsValid()) {
        if (day < DaysInMonth(month, year))
            return CalDate{day + 1, month, year};
        if (month < 12)
            return CalDate{1, month + 1, year};
    }
    // 31 December and invalid values go through the day count.
    return AddDays(1);
}

CalDate CalDate::PrevDay() const
{
    if (IsValid() && day > 1)
        return CalDate{day - 1, month, year};
    return AddDays(-1);
}

CalDate CalDate::AddDays(qint64 n) const
{
    if (!IsSet())
        return *this;
    // Steps that stay inside a real month need no day numbers.
    if (IsValid() && n >= 1 - day && n <= DaysInMonth(month, year) - day)
        return CalDate{static_cast<int>(day + n), month, year};
    return FromSerialDay(SerialDay(year, month, day) + n);
}

bool CalDate::FromDateKey(const QString &text)
{
    if (text.size() < 8)
        return false;
    // No field is checked; the result is true whenever eight characters are there, and IsValid
    // tells whether the date is real.
    year = ReadDigits(text, 0, 4);
    month = ReadDigits(text, 4, 2);
    day = ReadDigits(text, 6, 2);
    return true;
}

QString CalDate::ToDateKey() const
{
    if (!IsSet())
        return QString();
    return QString::asprintf("%04d%02d%02d", year, month, day);
}

QDate CalDate::ToQDate() const
{
    return IsValid() ? QDate(year, month, day) : QDate();
}

CalDate CalDate::FromQDate(const QDate &date)
{
    if (!date.isValid())
        return CalDate();
    return CalDate{date.day(), date.month(), date.year()};
}

CalDate CalDate::Today()
{
    return FromQDate(Clock::instance().nowLocal().date());
}

QString CalDate::WeekdayName(int weekday)
{
    static const char *const kNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
    if (weekday < 0 || weekday > 6)
        return QString();
    return QString::fromLatin1(kNames[weekday]);
}

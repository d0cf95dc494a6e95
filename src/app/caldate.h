#pragma once

#include <QDate>
#include <QString>
#include <compare>

// Calendar arithmetic on the Gregorian calendar. Months are 1-based, weekdays run from
// 0 (Sunday) to 6 (Saturday).
bool IsLeapYear(int year);
// A month outside 1 to 12 is first moved into range by whole years (13 is January of the next).
int DaysInMonth(int month, int year);
// Linear in the day, so a day beyond the month's end still gets the weekday it would have.
int DayOfWeek(int month, int day, int year);
// No range check: the fifth weekday of a month that has four gives a day beyond its end.
int NthWeekdayOfMonth(int n, int weekday, int month, int year);
int LastWeekdayOfMonth(int weekday, int month, int year);
// The ordinal (1 to 5) of a day's weekday within its month.
int WeekOfMonth(int day);
void NextMonth(int &month, int &year);
void PrevMonth(int &month, int &year);

// A calendar day; -1 in every field when empty.
struct CalDate
{
    int day = -1;
    int month = -1;
    int year = -1;

    // The last year a DateKey can hold; the searches never look beyond it.
    static constexpr int MaxYear = 9999;

    bool IsSet() const { return day > 0 || month > 0 || year > 0; }
    // A real day: month 1 to 12, day within the month, year 1 to MaxYear.
    bool IsValid() const;

    // a - b in days. Works on any set value, counting a day beyond its month's end onwards.
    static int DaysBetween(const CalDate &a, const CalDate &b);
    CalDate NextDay() const;
    CalDate PrevDay() const;
    // The empty value stays empty.
    CalDate AddDays(qint64 n) const;
    int Weekday() const { return DayOfWeek(month, day, year); }

    // Reads YYYYMMDD; a text shorter than eight characters leaves the value as it was.
    bool FromDateKey(const QString &text);
    // "%04d%02d%02d", or empty for the empty value.
    QString ToDateKey() const;

    QDate ToQDate() const;
    static CalDate FromQDate(const QDate &date);
    // The local date of the program clock.
    static CalDate Today();
    // "Sunday" ... "Saturday"; empty outside 0 to 6.
    static QString WeekdayName(int weekday);

    bool operator==(const CalDate &) const = default;
    std::strong_ordering operator<=>(const CalDate &other) const
    {
        if (auto c = year <=> other.year; c != 0)
            return c;
        if (auto c = month <=> other.month; c != 0)
            return c;
        return day <=> other.day;
    }
};

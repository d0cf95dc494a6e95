#pragma once

#include <compare>

#include <QDateTime>
#include <QtGlobal>

#include "app/caldate.h"

// A local date and time to the minute; all fields zero means none.
//
// Arithmetic runs on one count of local wall-clock seconds: every day has 86400 of them and no
// zone or daylight-saving shift applies, so 02:30 on the night the clocks go forward is as good
// an instant as any other. Fields beyond their range count onwards (31 February is 3 March,
// 24:00 is midnight of the next day); every result of the arithmetic is a real date and time,
// for which the field order below is the order of the instants.
struct CalDateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    static constexpr qint64 SecondsPerDay = 86400;

    bool IsNone() const { return year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0; }
    CalDate Date() const { return CalDate{day, month, year}; }
    // A day that exists and a time of day within 00:00 to 23:59.
    bool IsValid() const;

    // Seconds on the wall-clock scale (0 is midnight starting 1 January of year 1).
    qint64 ToSeconds() const;
    // The minute that holds the given second of the scale.
    static CalDateTime FromSeconds(qint64 seconds);
    // a - b in seconds.
    static qint64 SecondsBetween(const CalDateTime &a, const CalDateTime &b);

    // Results are normalised; a part of a minute is dropped toward the earlier minute.
    CalDateTime AddSeconds(qint64 seconds) const;
    CalDateTime AddMinutes(qint64 minutes) const;
    CalDateTime AddDays(qint64 days) const;
    // The day is kept and rolls on when the new month is shorter (31 January plus one month is
    // 3 March, or 2 March in a leap year).
    CalDateTime AddMonths(qint64 months) const;
    // 29 February plus one year is 1 March.
    CalDateTime AddYears(qint64 years) const;

    // The local date and time of the program clock, seconds dropped.
    static CalDateTime Now();
    // The wall-clock fields of a date and time as it stands in its own zone, seconds dropped.
    static CalDateTime FromQDateTime(const QDateTime &value);
    // The local minute (in the program clock's zone) of a count of UTC seconds since 1970.
    static CalDateTime FromEpochSeconds(qint64 seconds);
    // A day at a time of day.
    static CalDateTime At(const CalDate &date, int hour, int minute);

    bool operator==(const CalDateTime &) const = default;
    auto operator<=>(const CalDateTime &) const = default; // field order is year ... minute
};

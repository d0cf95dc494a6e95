#pragma once

#include <compare>

#include "app/caldate.h"

// A local date and time to the minute; all fields zero means none. The arithmetic that the
// reminder schedule needs belongs with the schedule.
struct CalDateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    bool IsNone() const { return year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0; }
    CalDate Date() const { return CalDate{day, month, year}; }

    bool operator==(const CalDateTime &) const = default;
    auto operator<=>(const CalDateTime &) const = default; // field order is year ... minute
};

#pragma once

#include <QString>

#include "app/caldatetime.h"

// The program's own date and time formats. Month and weekday names are English whatever the
// system's language; only the long date ("%#x") and the clock style come from the locale.
class DateTimeText
{
public:
    // How the user's clock writes a time of day.
    struct ClockStyle
    {
        bool twelveHour = false;
        bool leadingZero = true;

        // Reads a Qt time format: an AM/PM field makes a 12-hour clock, a doubled hour field a
        // leading zero. "h:mm AP" is 12-hour without leading zero, "HH:mm" 24-hour with one.
        static ClockStyle FromTimeFormat(const QString &format);
        // The style of QLocale::system()'s short time format.
        static ClockStyle System();

        bool operator==(const ClockStyle &) const = default;
    };

    // Replaces %A, %d, %B, %b, %Y, %H, %M and %#x with parts of the value; every other
    // character stays. One pass over the format, so a replaced text is never read as a code.
    static QString FormatDateTime(const CalDateTime &value, const QString &format);

    // "9:05 AM", "09:05", "21:05:30"; a negative second leaves the seconds out.
    static QString TimeOfDayText(int hour, int minute, int second,
                                 const ClockStyle &style = ClockStyle::System());

    // English names; empty outside 1 to 12 (months) or 0 to 6 (weekdays, 0 Sunday).
    static QString MonthName(int month);          // "January"
    static QString ShortMonthName(int month);     // "Jan"
    static QString ShortWeekdayName(int weekday); // "Sun"
};

/*
 * Tests DateTimeText, which expands format codes into dates and times, writes times of day in a
 * chosen clock style, reads that style from a locale time format, and looks up weekday and month
 * names. Most tests run a table of inputs through one function and compare the exact strings. The
 * tests depend on the test environment using the C locale, which fixes the long date form and the
 * default clock style.
 */
#include <gtest/gtest.h>

#include "events/datetimetext.h"

namespace {

using Style = DateTimeText::ClockStyle;

// A ClockStyle holds two flags. The first chooses the 12-hour clock with AM/PM; the second pads
// the hour with a leading zero. The cases below show which flag does what.
constexpr Style kTwelve{true, false};
constexpr Style kTwelveZero{true, true};
constexpr Style kTwentyFour{false, false};
constexpr Style kTwentyFourZero{false, true};

struct FormatCase
{
    const char *format;
    const char *expected;
};

} // namespace

TEST(DateTimeText, FormatDateTimeReplacesEveryCode)
{
    const CalDateTime saturday{2009, 3, 7, 9, 5};
    // "%d" gives a two-digit day, and every occurrence in the format is replaced, as "%d/%d"
    // shows.
    const FormatCase cases[] = {
        {"%A", "Saturday"},
        {"%d", "07"},
        {"%B", "March"},
        {"%b", "Mar"},
        {"%Y", "2009"},
        {"%H", "09"},
        {"%M", "05"},
        // The test environment runs in the C locale, whose long date this is.
        {"%#x", "Saturday, 7 March 2009"},
        {"%b %d %Y, ", "Mar 07 2009, "},
        {"Monthly (%d)", "Monthly (07)"},
        {"%A, %B %d %Y %H:%M", "Saturday, March 07 2009 09:05"},
        {"%d/%d", "07/07"},
        // Anything that is not one of the codes stays, a lone "%" at the end too.
        {"100% %q %#y %", "100% %q %#y %"},
        {"", ""},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(DateTimeText::FormatDateTime(saturday, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected))
            << c.format;
    }
}

TEST(DateTimeText, FormatDateTimeWritesTheYearAsItIsAndEveryMonthsNames)
{
    // The year is written with as many digits as it has: 987 stays "987", with no padding to four.
    EXPECT_EQ(DateTimeText::FormatDateTime(CalDateTime{987, 12, 25, 23, 59}, QStringLiteral("%Y")),
              QStringLiteral("987"));
    const char *const full[] = {"January",   "February", "March",    "April",
                                "May",       "June",     "July",     "August",
                                "September", "October",  "November", "December"};
    const char *const abbreviated[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        const CalDateTime value{2010, month, 1, 0, 0};
        EXPECT_EQ(DateTimeText::FormatDateTime(value, QStringLiteral("%B|%b")),
                  QString::fromLatin1(full[month - 1]) + QLatin1Char('|') +
                      QString::fromLatin1(abbreviated[month - 1]));
    }
    // 1 to 7 February 2010 run from Monday to Sunday.
    const char *const weekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
    // 1 February 2010 was a Monday, so day n of that week maps to weekdays[n - 1].
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(
            DateTimeText::FormatDateTime(CalDateTime{2010, 2, day, 0, 0}, QStringLiteral("%A")),
            QString::fromLatin1(weekdays[day - 1]));
    }
}

TEST(DateTimeText, FormatDateTimeOfNoTimeGivesNoNames)
{
    // A default CalDateTime has no names at all, yet "%d" still writes "00". For 30 February, the
    // names that depend on a real day are empty, while the month's short name and the raw day
    // number are still written.
    EXPECT_EQ(DateTimeText::FormatDateTime(CalDateTime{}, QStringLiteral("[%A|%B|%b|%#x|%d]")),
              QStringLiteral("[||||00]"));
    // A day that does not exist has no weekday and no long date.
    EXPECT_EQ(DateTimeText::FormatDateTime(CalDateTime{2009, 2, 30, 0, 0},
                                           QStringLiteral("[%A|%#x|%b %d]")),
              QStringLiteral("[||Feb 30]"));
}

TEST(DateTimeText, TimeOfDayTextInEachClockStyle)
{
    struct Case
    {
        int hour, minute, second;
        const char *twelve, *twelveZero, *twentyFour, *twentyFourZero;
    };
    // Hour 0 reads as 12 AM and hour 12 as 12 PM. Only the 12-hour style with zero pads the hour,
    // as in "01:07:03 PM". Any negative second, -1 or -5, leaves the seconds out. The 24-hour
    // style without zero writes "0:05".
    const Case cases[] = {
        {0, 5, -1, "12:05 AM", "12:05 AM", "0:05", "00:05"},
        {0, 0, 0, "12:00:00 AM", "12:00:00 AM", "0:00:00", "00:00:00"},
        {9, 0, -1, "9:00 AM", "09:00 AM", "9:00", "09:00"},
        {11, 59, 59, "11:59:59 AM", "11:59:59 AM", "11:59:59", "11:59:59"},
        {12, 0, -1, "12:00 PM", "12:00 PM", "12:00", "12:00"},
        {13, 7, 3, "1:07:03 PM", "01:07:03 PM", "13:07:03", "13:07:03"},
        {23, 45, -1, "11:45 PM", "11:45 PM", "23:45", "23:45"},
        {21, 30, -5, "9:30 PM", "09:30 PM", "21:30", "21:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        EXPECT_EQ(DateTimeText::TimeOfDayText(c.hour, c.minute, c.second, kTwelve),
                  QString::fromLatin1(c.twelve));
        EXPECT_EQ(DateTimeText::TimeOfDayText(c.hour, c.minute, c.second, kTwelveZero),
                  QString::fromLatin1(c.twelveZero));
        EXPECT_EQ(DateTimeText::TimeOfDayText(c.hour, c.minute, c.second, kTwentyFour),
                  QString::fromLatin1(c.twentyFour));
        EXPECT_EQ(DateTimeText::TimeOfDayText(c.hour, c.minute, c.second, kTwentyFourZero),
                  QString::fromLatin1(c.twentyFourZero));
    }
}

TEST(DateTimeText, ClockStyleIsReadFromTheLocalesTimeFormat)
{
    struct Case
    {
        const char *format;
        Style expected;
    };
    // "AP" or "ap" anywhere in the format means a 12-hour clock. A doubled "hh" or "HH" means a
    // leading zero. Quoted text is skipped, so the quoted 'a' in the last case does not count as
    // an AM/PM field.
    const Case cases[] = {
        {"h:mm AP", kTwelve},          // United States
        {"hh:mm ap", kTwelveZero},     //
        {"AP h:mm", kTwelve},          // Korea: the AM/PM field comes first
        {"HH:mm", kTwentyFourZero},    // Germany, Britain
        {"H.mm", kTwentyFour},         // Finland
        {"HH:mm:ss", kTwentyFourZero}, // the C locale
        {"HH 'h' mm", kTwentyFourZero},
        {"H'h'mm 'a'", kTwentyFour}, // quoted letters are text, not fields
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Style::FromTimeFormat(QString::fromLatin1(c.format)), c.expected) << c.format;
    }
}

TEST(DateTimeText, TheDefaultClockStyleIsTheSystemLocales)
{
    // The test environment runs in the C locale: a 24-hour clock with leading zero.
    EXPECT_EQ(Style::System(), kTwentyFourZero);
    // The default style produces the same padded 24-hour form as kTwentyFourZero.
    EXPECT_EQ(DateTimeText::TimeOfDayText(9, 5, -1), QStringLiteral("09:05"));
}

TEST(DateTimeText, ShortNamesOutsideTheirRangeAreEmpty)
{
    // Weekday indices run from 0 for Sunday to 6 for Saturday, and months from 1. Anything outside
    // those ranges returns an empty string instead of failing.
    EXPECT_EQ(DateTimeText::ShortWeekdayName(0), QStringLiteral("Sun"));
    EXPECT_EQ(DateTimeText::ShortWeekdayName(6), QStringLiteral("Sat"));
    EXPECT_TRUE(DateTimeText::ShortWeekdayName(7).isEmpty());
    EXPECT_TRUE(DateTimeText::ShortWeekdayName(-1).isEmpty());
    EXPECT_TRUE(DateTimeText::MonthName(0).isEmpty());
    EXPECT_TRUE(DateTimeText::ShortMonthName(13).isEmpty());
}

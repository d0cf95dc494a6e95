/*
 * Tests the calendar helpers and the CalDate value: leap years, month lengths with month numbers
 * outside 1 to 12 carried into other years, weekdays numbered from 0 for Sunday to 6 for Saturday,
 * the nth and last weekday of a month, and day arithmetic. Broad checks compare with QDate over
 * every day of six centuries and over random pairs, and Today() is read through the fixed clock
 * and its time zone.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/caldate.h"
#include "fixedclock.h"

// A year divisible by 4 is a leap year, except a century year, which is one only when it is
// divisible by 400.
TEST(CalendarArithmetic, LeapYearsFollowTheCenturyRule)
{
    struct Case
    {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {1996, true},  {2000, true}, {2004, true}, {2023, false},
                 {2024, true},  {2100, false}, {2400, true}, {1600, true}, {1700, false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

// Months are counted on from January of the given year, 12 steps to a year, so the month length is
// decided by the year the month lands in.
TEST(CalendarArithmetic, DaysInMonthWrapsMonthsIntoNeighbouringYears)
{
    struct Case
    {
        int month, year, days;
    } cases[] = {
        {1, 2009, 31},   {2, 2009, 28}, {2, 2008, 29},  {2, 1900, 28},
        {2, 2000, 29},   {4, 2009, 30}, {12, 2009, 31}, {13, 2009, 31}, // January 2010
        {0, 2009, 31},                                                  // December 2008
        {14, 2011, 29},                                                 // February 2012
        {-10, 2009, 29},                                                // February 2008
    };
    for (const Case &c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

// QDate numbers Sunday 7, so % 7 maps it onto the 0 that DayOfWeek uses; the other days already
// agree.
TEST(CalendarArithmetic, DayOfWeekAgreesWithQDateFrom1800To2400)
{
    for (QDate d(1800, 1, 1); d <= QDate(2400, 12, 31); d = d.addDays(1))
        ASSERT_EQ(DayOfWeek(d.month(), d.day(), d.year()), d.dayOfWeek() % 7)
            << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(DayOfWeek(1, 1, 2000), 6);  // Saturday
    EXPECT_EQ(DayOfWeek(3, 23, 2008), 0); // Easter Sunday
    // Linear in the day: the 32nd of January is the 1st of February's weekday.
    EXPECT_EQ(DayOfWeek(1, 32, 2009), DayOfWeek(2, 1, 2009));
}

// The result is not clipped to the month: the fifth Monday is counted on from the first and comes
// out as day 30 even in a 28-day month.
TEST(CalendarArithmetic, NthAndLastWeekdayOfMonth)
{
    struct Case
    {
        int n, weekday, month, year, day; // n 0 = last
    } cases[] = {
        {3, 1, 1, 2008, 21}, {3, 1, 1, 2009, 19}, {0, 1, 5, 2008, 26}, {4, 4, 11, 2009, 26},
        {2, 0, 3, 2009, 8},  {1, 0, 3, 2009, 1},  {0, 0, 3, 2009, 29}, {0, 6, 2, 2008, 23},
        {0, 5, 2, 2008, 29}, {5, 1, 3, 2009, 30}, {5, 1, 2, 2009, 30}, // no fifth Monday: beyond
                                                                       // the 28 days of the month
    };
    // An n of 0 selects the last-weekday function, any other n the nth.
    for (const Case &c : cases) {
        const int day = c.n == 0 ? LastWeekdayOfMonth(c.weekday, c.month, c.year)
                                 : NthWeekdayOfMonth(c.n, c.weekday, c.month, c.year);
        EXPECT_EQ(day, c.day) << c.n << " " << c.weekday << " " << c.month << "/" << c.year;
    }
}

// The table is (day - 1) / 7 + 1: days 1 to 7 are week 1, and days 29 to 31 are week 5.
TEST(CalendarArithmetic, WeekOfMonthAndMonthSteps)
{
    const int expected[] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3,
                            3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5};
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(WeekOfMonth(day), expected[day - 1]) << day;

    // NextMonth and PrevMonth change month and year in place and carry over the year boundary in
    // both directions.
    int month = 12, year = 1999;
    NextMonth(month, year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2000);
    PrevMonth(month, year);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 1999);
    PrevMonth(month, year);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(year, 1999);
}

// The constructor takes day, month and year in that order, but the comparison goes by year first,
// then month, then day.
TEST(CalDate, OrdersByYearThenMonthThenDay)
{
    EXPECT_LT((CalDate{31, 12, 2008}), (CalDate{1, 1, 2009}));
    EXPECT_LT((CalDate{30, 1, 2009}), (CalDate{1, 2, 2009}));
    EXPECT_LT((CalDate{1, 2, 2009}), (CalDate{2, 2, 2009}));
    EXPECT_EQ((CalDate{2, 2, 2009}), (CalDate{2, 2, 2009}));
    EXPECT_GE((CalDate{2, 2, 2009}), (CalDate{2, 2, 2009}));
}

// In these cases IsSet is false only for all-zero fields, while IsValid also needs a day that
// exists in its month and a year from 1 to 9999.
TEST(CalDate, ValidityAndEmptiness)
{
    struct Case
    {
        CalDate date;
        bool set, valid;
    } cases[] = {
        {CalDate(), false, false},    {{29, 2, 2008}, true, true},  {{29, 2, 1900}, true, false},
        {{29, 2, 2000}, true, true},  {{31, 4, 2009}, true, false}, {{0, 4, 2009}, true, false},
        {{1, 13, 2009}, true, false}, {{1, 0, 2009}, true, false},  {{0, 0, 0}, false, false},
        {{31, 12, 9999}, true, true}, {{1, 1, 10000}, true, false}, {{1, 1, 0}, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.date.IsSet(), c.set) << c.date.ToDateKey().toStdString();
        EXPECT_EQ(c.date.IsValid(), c.valid) << c.date.ToDateKey().toStdString();
    }
}

// The fixed seed repeats the same 20000 pairs on every run, spread over 400 years from the base
// with steps of up to 4000 days either way.
TEST(CalDate, DayArithmeticAgreesWithQDate)
{
    std::mt19937 random(20090401);
    std::uniform_int_distribution<int> dayNumber(0, 400 * 366);
    std::uniform_int_distribution<int> step(-4000, 4000);
    const QDate base(1800, 1, 1);
    for (int i = 0; i < 20000; ++i) {
        const QDate a = base.addDays(dayNumber(random));
        const QDate b = base.addDays(dayNumber(random));
        const int n = step(random);
        const CalDate ca = CalDate::FromQDate(a);
        const CalDate cb = CalDate::FromQDate(b);
        // DaysBetween(a, b) is a minus b, which QDate writes as b.daysTo(a).
        ASSERT_EQ(CalDate::DaysBetween(ca, cb), b.daysTo(a));
        ASSERT_EQ(ca.AddDays(n).ToQDate(), a.addDays(n)) << a.toString().toStdString() << n;
        ASSERT_EQ(ca < cb, a < b);
    }
}

TEST(CalDate, StepsOverMonthYearAndLeapDays)
{
    EXPECT_EQ((CalDate{28, 2, 2008}.NextDay()), (CalDate{29, 2, 2008}));
    EXPECT_EQ((CalDate{28, 2, 1900}.NextDay()), (CalDate{1, 3, 1900}));
    EXPECT_EQ((CalDate{28, 2, 2000}.NextDay()), (CalDate{29, 2, 2000}));
    EXPECT_EQ((CalDate{31, 12, 2099}.NextDay()), (CalDate{1, 1, 2100}));
    EXPECT_EQ((CalDate{1, 3, 2100}.PrevDay()), (CalDate{28, 2, 2100}));
    EXPECT_EQ((CalDate{1, 1, 2001}.PrevDay()), (CalDate{31, 12, 2000}));
    EXPECT_EQ((CalDate{1, 1, 2000}.AddDays(366)), (CalDate{1, 1, 2001}));
    EXPECT_EQ((CalDate{1, 1, 1900}.AddDays(365)), (CalDate{1, 1, 1901}));
    // The first date minus the second: a leap February lies between, so the result is 29.
    EXPECT_EQ(CalDate::DaysBetween(CalDate{1, 3, 2000}, CalDate{1, 2, 2000}), 29);
    EXPECT_EQ(CalDate::DaysBetween(CalDate{1, 2, 2000}, CalDate{1, 3, 2000}), -29);
    // A day beyond its month's end counts onwards, which the fifth-weekday rules rely on.
    EXPECT_EQ((CalDate{30, 2, 2009}.AddDays(0)), (CalDate{2, 3, 2009}));
    // An unset date stays unset under arithmetic instead of becoming a real day.
    EXPECT_FALSE(CalDate().AddDays(5).IsSet());
}

// The key is a four-digit year, then month and day, each padded with zeros, as the short year 812
// shows.
TEST(CalDate, DateKeyTextBothWays)
{
    CalDate d;
    EXPECT_TRUE(d.FromDateKey(QStringLiteral("20090415")));
    EXPECT_EQ(d, (CalDate{15, 4, 2009}));
    EXPECT_EQ(d.ToDateKey(), QStringLiteral("20090415"));
    EXPECT_EQ((CalDate{5, 1, 812}.ToDateKey()), QStringLiteral("08120105"));

    // Too short: unchanged, failure.
    EXPECT_FALSE(d.FromDateKey(QStringLiteral("2009041")));
    EXPECT_EQ(d, (CalDate{15, 4, 2009}));
    // Each field reads up to its first non-digit.
    EXPECT_TRUE(d.FromDateKey(QStringLiteral("2009x4y5")));
    // The length check passed, so the call succeeds: the year reads 2009, and the x and y stop the
    // month and day fields before their digits, which leaves both 0.
    EXPECT_EQ(d, (CalDate{0, 0, 2009}));
    // An unset date gives an empty key rather than a string of zeros.
    EXPECT_TRUE(CalDate().ToDateKey().isEmpty());
}

TEST(CalDate, QDateConversionAndNames)
{
    EXPECT_EQ(CalDate::FromQDate(QDate(2008, 2, 29)), (CalDate{29, 2, 2008}));
    EXPECT_FALSE(CalDate::FromQDate(QDate()).IsSet());
    // Unlike AddDays, ToQDate does not carry an overflowing day, so a day past the month's end
    // gives an invalid QDate.
    EXPECT_FALSE((CalDate{30, 2, 2008}.ToQDate().isValid()));
    EXPECT_EQ(CalDate::WeekdayName(0), QStringLiteral("Sunday"));
    EXPECT_EQ(CalDate::WeekdayName(3), QStringLiteral("Wednesday"));
    EXPECT_EQ(CalDate::WeekdayName(6), QStringLiteral("Saturday"));
    // A weekday index outside 0 to 6 gives an empty name.
    EXPECT_TRUE(CalDate::WeekdayName(7).isEmpty());
    EXPECT_EQ((CalDate{15, 4, 2009}.Weekday()), 3);
}

// At this UTC instant the clock's starting zone is already a day ahead; a change of zone alone
// moves Today() back to the previous day.
TEST(CalDate, TodayIsTheLocalDateOfTheClock)
{
    // 23:30 UTC on 31 December is already New Year's Day in Berlin.
    FixedClock clock(QDateTime(QDate(2008, 12, 31), QTime(23, 30), Qt::UTC));
    EXPECT_EQ(CalDate::Today(), (CalDate{1, 1, 2009}));
    clock.setZone(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_EQ(CalDate::Today(), (CalDate{31, 12, 2008}));
}

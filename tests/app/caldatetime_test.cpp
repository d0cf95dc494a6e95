/*
 * Tests CalDateTime, a wall-clock value with minute resolution. Adding minutes, seconds, days,
 * months or years carries any overflow into the next field. Differences count seconds on a plain
 * calendar scale that ignores zones and daylight saving, and Now and FromEpochSeconds give the
 * fixed clock's local time.
 */
#include <gtest/gtest.h>

#include "app/caldatetime.h"
#include "fixedclock.h"

namespace {

// Arguments go year, month, day, hour, minute, the order of CalDateTime's braces.
CalDateTime At(int year, int month, int day, int hour, int minute)
{
    return CalDateTime{year, month, day, hour, minute};
}

} // namespace

TEST(CalDateTime, AddingRollsOverMonthsAndYears)
{
    struct Case
    {
        const char *name;
        CalDateTime result;
        CalDateTime expected;
    };
    const CalDateTime endOfJanuary = At(2009, 1, 31, 23, 59);
    for (const Case &c : {
             // AddMonths keeps the day number and lets it overflow, so day 31 in a 28-day month
             // runs three days on into the next month, and AddYears treats a leap day the same
             // way; seconds are truncated towards the earlier minute, negative ones included.
             Case{"a minute into the next month", endOfJanuary.AddMinutes(1), At(2009, 2, 1, 0, 0)},
             Case{"seconds below a minute go to the earlier minute", endOfJanuary.AddSeconds(59),
                  endOfJanuary},
             Case{"back over midnight", At(2009, 3, 1, 0, 0).AddSeconds(-1),
                  At(2009, 2, 28, 23, 59)},
             Case{"days into a leap February", At(2008, 2, 28, 8, 0).AddDays(1),
                  At(2008, 2, 29, 8, 0)},
             Case{"days over the year end", At(2009, 12, 31, 8, 0).AddDays(2),
                  At(2010, 1, 2, 8, 0)},
             Case{"month 13 is January", At(2009, 12, 15, 10, 0).AddMonths(1),
                  At(2010, 1, 15, 10, 0)},
             Case{"a short month rolls the day on", endOfJanuary.AddMonths(1),
                  At(2009, 3, 3, 23, 59)},
             Case{"in a leap year one day less", At(2008, 1, 31, 0, 0).AddMonths(1),
                  At(2008, 3, 2, 0, 0)},
             Case{"months backwards", At(2009, 1, 15, 0, 0).AddMonths(-13), At(2007, 12, 15, 0, 0)},
             Case{"29 February plus a year", At(2008, 2, 29, 9, 0).AddYears(1),
                  At(2009, 3, 1, 9, 0)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
        EXPECT_TRUE(c.result.IsValid());
    }
}

// The wall clock is one scale: the night the clocks go forward still has 24 hours of it.
TEST(CalDateTime, DifferencesIgnoreZoneAndDaylightSaving)
{
    // SecondsBetween is the first argument minus the second.
    EXPECT_EQ(CalDateTime::SecondsBetween(At(2009, 3, 30, 0, 0), At(2009, 3, 29, 0, 0)), 86400);
    EXPECT_EQ(CalDateTime::SecondsBetween(At(2009, 3, 1, 0, 0), At(2009, 2, 28, 23, 59)), 60);
    EXPECT_EQ(CalDateTime::SecondsBetween(At(2008, 1, 1, 0, 0), At(2009, 1, 1, 0, 0)),
              -366 * 86400); // 2008 has 366 days
    // Fields past their range count onwards.
    EXPECT_EQ(At(2009, 2, 31, 0, 0).ToSeconds(), At(2009, 3, 3, 0, 0).ToSeconds());
    EXPECT_EQ(At(2009, 3, 3, 24, 0).ToSeconds(), At(2009, 3, 4, 0, 0).ToSeconds());
    // A default-constructed value counts as earlier than the first day of year 1.
    EXPECT_LT(CalDateTime().ToSeconds(), At(1, 1, 1, 0, 0).ToSeconds());
}

TEST(CalDateTime, NowAndEpochSecondsAreLocalMinutesOfTheClock)
{
    // 01:30 UTC on 29 March 2009 is 03:30 summer time in Berlin.
    FixedClock clock(QDateTime(QDate(2009, 3, 29), QTime(1, 30, 59), Qt::UTC));
    // The seconds of the clock are dropped: 59 seconds past the minute still gives that minute.
    EXPECT_EQ(CalDateTime::Now(), At(2009, 3, 29, 3, 30));
    // One hour back in epoch time crosses the clock change and lands two local hours earlier.
    EXPECT_EQ(CalDateTime::FromEpochSeconds(clock.secondsSinceEpoch() - 3600),
              At(2009, 3, 29, 1, 30));
    clock.setZone(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_EQ(CalDateTime::Now(), At(2009, 3, 28, 21, 30));
}

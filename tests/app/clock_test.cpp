/*
 * Pins a FixedClock to set local instants and checks its wait until a chosen second past the
 * minute, and its local time before and after a zone change.
 */
#include <gtest/gtest.h>

#include "fixedclock.h"

TEST(Clock, WaitToSecondPastMinuteCountsFromTheClock)
{
    struct Case
    {
        int second, msec, target;
        qint64 expected;
    } cases[] = {
        {0, 0, 1, 1000},                      // on the minute: one second to go
        {0, 500, 1, 500},   {1, 0, 1, 60000}, // exactly on the target: the next minute's
        {59, 999, 1, 1001}, {30, 0, 2, 32000},
    };
    for (const Case &c : cases) {
        FixedClock clock(FixedClock::local(2026, 3, 1, 10, 15, c.second).addMSecs(c.msec));
        // From 59.999 to second 1 the wait is 1 ms to the minute plus 1000, giving 1001. From
        // 30.000 to second 2 it wraps to the next minute: 30000 + 2000.
        EXPECT_EQ(clock.msecsToSecondPastMinute(c.target), c.expected)
            << c.second << "." << c.msec << " to " << c.target;
    }
}

TEST(Clock, LocalTimeFollowsTheZone)
{
    FixedClock clock(QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(clock.nowLocal().time(), QTime(14, 0)); // Berlin summer time
    clock.setZone(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_EQ(clock.nowLocal().time(), QTime(8, 0));
}

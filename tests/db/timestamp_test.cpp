/*
 * Tests TimeStamp's fourteen-digit UTC stamps and how they read back as local time, with
 * FixedClock supplying both the current time and the local zone.
 */
#include <gtest/gtest.h>

#include "db/timestamp.h"
#include "fixedclock.h"

namespace {

TEST(TimeStampTest, NowIsTheClocksUtcTimeInFourteenDigits)
{
    FixedClock clock(QDateTime(QDate(2009, 3, 5), QTime(23, 4, 5), Qt::UTC));
    // The digits are year, month, day, hour, minute and second, each zero-padded, so 23:04:05 ends
    // the stamp with 230405.
    EXPECT_EQ(TimeStamp::Now(), QStringLiteral("20090305230405"));
}

TEST(TimeStampTest, StampReadsBackAsLocalTime)
{
    FixedClock clock(QDateTime(QDate(2009, 7, 1), QTime(0, 0), Qt::UTC));
    // Berlin is two hours ahead in summer: the UTC evening is the next local morning.
    const QDateTime local = TimeStamp::ToLocal(QStringLiteral("20090630230405"));
    ASSERT_TRUE(local.isValid());
    EXPECT_EQ(local.date(), QDate(2009, 7, 1));
    EXPECT_EQ(local.time(), QTime(1, 4, 5));
    EXPECT_EQ(local.timeZone(), clock.timeZone());
}

TEST(TimeStampTest, MalformedStampsAreRejected)
{
    FixedClock clock(QDateTime(QDate(2009, 7, 1), QTime(0, 0), Qt::UTC));
    // A wrong length, a non-digit, month 13, hour 25 and a leading space each give an invalid
    // time.
    for (const char *stamp : {"", "2009063023040", "200906302304050", "2009063023040x",
                              "20091330230405", "20090630250405", " 2009063023040"})
        EXPECT_FALSE(TimeStamp::ToLocal(QLatin1String(stamp)).isValid()) << stamp;
}

} // namespace

/*
 * Tests the singleton log: each entry takes the fixed clock's local time when it is added and
 * renders as the bracketed time, two blanks, the source, a tab and the message, while Text() joins
 * the lines with CRLF.
 */
#include <gtest/gtest.h>

#include "app/applog.h"
#include "fixedclock.h"

TEST(AppLog, LineShowsLocalTimeSourceAndMessage)
{
    FixedClock clock(FixedClock::local(2026, 1, 15, 9, 5, 7));
    AppLog &log = AppLog::instance();
    log.Clear();
    log.Add(QStringLiteral("DbBase::Open()"), QStringLiteral("unable to open"));
    // Moving the clock one hour between the two adds shows that each line keeps the time of its
    // own Add.
    clock.advanceSecs(3600);
    log.Add(QStringLiteral("Project::New()"), QStringLiteral("second"));

    ASSERT_EQ(log.Count(), 2);
    EXPECT_EQ(log.Line(0), "[09:05:07]  DbBase::Open()\tunable to open");
    EXPECT_EQ(log.Line(1), "[10:05:07]  Project::New()\tsecond");
    // An index outside 0 to Count()-1 gives an empty string rather than failing.
    EXPECT_EQ(log.Line(2), QString());
    EXPECT_EQ(log.Line(-1), QString());
    EXPECT_EQ(log.Text(), log.Line(0) + "\r\n" + log.Line(1));

    log.Clear();
    EXPECT_EQ(log.Count(), 0);
}

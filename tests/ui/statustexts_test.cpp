/*
 * Checks the status bar texts: the age of the weather, the observation time and the message naming
 * the next reminder. The last test uses the schedule fixture, which opens a schedule, adds a
 * one-time reminder and moves its clock.
 */
#include <gtest/gtest.h>

#include "../events/scheduletesting.h"
#include "ui/statustexts.h"

namespace {

TEST(StatusTexts, WeatherAgeInHoursAndMinutesBelowADayThenInHours)
{
    struct Case
    {
        int minutes;
        const char *text;
    };
    // A negative age shows nothing; from 1440 minutes on, the minutes are dropped.
    for (const Case &c : {Case{-1, ""}, Case{0, "0h 0m"}, Case{75, "1h 15m"}, Case{1439, "23h 59m"},
                          Case{1440, "24h"}, Case{1500, "25h"}}) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(StatusTexts::AgeText(c.minutes), QString::fromLatin1(c.text));
    }
}

TEST(StatusTexts, ObservationTimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(StatusTexts::ObservedText(QStringLiteral("03/05/09 9:45 AM")),
              u"Weather: 03/05/09 9:45 AM");
    EXPECT_EQ(StatusTexts::ObservedText(QStringLiteral("  ")), QString());
}

using StatusMessage = ScheduleTest;

TEST_F(StatusMessage, NextReminderWithinADayElseReady)
{
    // With an empty schedule there is no reminder to name.
    OpenWith();
    EXPECT_EQ(StatusTexts::MessageText({}, m_schedule), u"Ready");

    ReminderRecord call = OnceAt(2009, 3, 6, 11, 30, "call the bank");
    ASSERT_TRUE(m_schedule.Add(call));
    SetNow(2009, 3, 5, 10, 30);
    EXPECT_EQ(StatusTexts::MessageText({}, m_schedule), u"Ready"); // 25 hours away
    SetNow(2009, 3, 6, 10, 0);
    // At 10:00 the 11:30 reminder is 1h 30m away, within the day the message looks ahead.
    EXPECT_EQ(StatusTexts::MessageText({}, m_schedule), u"Next Reminder (1h 30m): call the bank");
    // A message passed in is shown in place of the reminder.
    EXPECT_EQ(StatusTexts::MessageText(QStringLiteral("Updating Weather..."), m_schedule),
              u"Updating Weather...");
}

} // namespace

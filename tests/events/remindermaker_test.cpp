/*
 * Tests the helpers that build new reminders from the current time: a snooze of an alerted
 * reminder, offsets to a time of day, the moment and day name those offsets reach, and a quick
 * reminder. A FixedClock object sets the time these helpers read, and clock.set moves that time
 * within a test.
 */
#include <gtest/gtest.h>

#include "events/remindermaker.h"
#include "events/reminderrules.h"
#include "fixedclock.h"

namespace {

TEST(ReminderMaker, SnoozeAt100740ForFiveMinutesFallsDueAt1012)
{
    FixedClock clock(FixedClock::local(2009, 3, 5, 10, 7, 40));
    ReminderRecord alerted;
    alerted.id = 8;
    alerted.recur = ReminderRules::Weekly;
    alerted.weekdays = 0x10;
    alerted.flags = ReminderRules::DisplayOnCalendar;
    alerted.priority = 2;
    alerted.soundFile = QStringLiteral("/sounds/bell.wav");
    alerted.program = QStringLiteral("/usr/bin/meet");
    alerted.eventId = 3;
    alerted.nDays = 2;
    alerted.dateEnd = QStringLiteral("20091231");

    // 10:07:40 plus 5 minutes is 10:12:40. The seconds are dropped, so the copy falls due at
    // 10:12.
    const ReminderRecord snoozed =
        ReminderMaker::Snooze(alerted, QStringLiteral("Stand-up, edited"), 5);
    // The snooze is a new one-time reminder: id -1 and enabled. It carries the text passed in and
    // keeps the sound file of the alerted reminder.
    EXPECT_EQ(snoozed.id, -1);
    EXPECT_EQ(snoozed.enabled, 1);
    EXPECT_EQ(snoozed.recur, ReminderRules::Once);
    EXPECT_EQ((QList<int>{snoozed.year, snoozed.month, snoozed.day, snoozed.hour, snoozed.minute}),
              (QList<int>{2009, 3, 5, 10, 12}));
    EXPECT_EQ(snoozed.text, QStringLiteral("Stand-up, edited"));
    EXPECT_EQ(snoozed.soundFile, QStringLiteral("/sounds/bell.wav"));
    // Nothing else of the alerted reminder goes along.
    EXPECT_EQ(snoozed.flags, 0);
    EXPECT_EQ(snoozed.priority, 0);
    EXPECT_TRUE(snoozed.program.isEmpty());
    EXPECT_EQ(snoozed.eventId, -1);
    EXPECT_EQ(snoozed.weekdays, 0);
    EXPECT_EQ(snoozed.nDays, 0);
    EXPECT_TRUE(snoozed.dateEnd.isEmpty());

    // A day's snooze crosses midnight and the month.
    clock.set(FixedClock::local(2009, 3, 31, 23, 59, 59));
    // 1440 minutes is one day, so 23:59:59 on 31 March gives 23:59 on 1 April.
    const ReminderRecord late = ReminderMaker::Snooze(alerted, QStringLiteral("x"), 1440);
    EXPECT_EQ((QList<int>{late.year, late.month, late.day, late.hour, late.minute}),
              (QList<int>{2009, 4, 1, 23, 59}));
}

TEST(ReminderMaker, OffsetsAndTheDayTheyReach)
{
    FixedClock clock(FixedClock::local(2009, 12, 31, 22, 30, 59));
    // The clock reads 22:30:59, and the seconds are ignored. 23:00 is 30 minutes ahead, 22:30 is
    // zero rather than a day, and 22:29 wraps round to 23 h 59 min.
    EXPECT_EQ(ReminderMaker::OffsetTo(QTime(23, 0)), (ReminderMaker::Offset{0, 30}));
    EXPECT_EQ(ReminderMaker::OffsetTo(QTime(22, 30)), (ReminderMaker::Offset{0, 0}));
    EXPECT_EQ(ReminderMaker::OffsetTo(QTime(22, 29)), (ReminderMaker::Offset{23, 59}));
    EXPECT_EQ(ReminderMaker::OffsetTo(QTime(0, 0)), (ReminderMaker::Offset{1, 30}));

    // 22:30 on 31 December 2009 plus 1 h 30 is midnight of the new year, which DayText calls
    // Tomorrow. A minute less is still Today, and 48 hours ahead is given as a date.
    EXPECT_EQ(ReminderMaker::Moment(1, 30), (CalDateTime{2010, 1, 1, 0, 0}));
    EXPECT_EQ(ReminderMaker::DayText(ReminderMaker::Moment(1, 29)), QStringLiteral("Today"));
    EXPECT_EQ(ReminderMaker::DayText(ReminderMaker::Moment(1, 30)), QStringLiteral("Tomorrow"));
    EXPECT_EQ(ReminderMaker::DayText(ReminderMaker::Moment(48, 0)),
              QStringLiteral("January 2, 2010"));
}

TEST(ReminderMaker, AQuickReminderIsShownOnTheCalendar)
{
    const ReminderRecord quick = ReminderMaker::QuickReminder(
        QStringLiteral("Tea"), QStringLiteral("/sounds/a.wav"), CalDateTime{2009, 3, 7, 8, 5});
    EXPECT_EQ(quick.id, -1);
    EXPECT_EQ(quick.enabled, 1);
    EXPECT_EQ(quick.recur, ReminderRules::Once);
    // Unlike a snooze, a quick reminder carries the flag that shows it on the calendar.
    EXPECT_EQ(quick.flags, ReminderRules::DisplayOnCalendar);
    EXPECT_EQ(quick.eventId, -1);
    EXPECT_EQ((QList<int>{quick.year, quick.month, quick.day, quick.hour, quick.minute}),
              (QList<int>{2009, 3, 7, 8, 5}));
    EXPECT_EQ(quick.text, QStringLiteral("Tea"));
    EXPECT_EQ(quick.soundFile, QStringLiteral("/sounds/a.wav"));
}

} // namespace

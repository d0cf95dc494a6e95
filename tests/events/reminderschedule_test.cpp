/*
 * Tests ReminderSchedule against a real Reminders table. Each test opens the database through the
 * ScheduleTest fixture, either empty or seeded with INSERT statements from Row, moves the clock
 * with SetNow, and then reads the results back. Pending is the alert queue, All holds the records
 * in memory, Expired holds the past one-time rows that Reload removed, and Stored holds the rows
 * as the database has them. Most tests run in one order: open, then Add or Reload, then step the
 * clock and call NextDue or CheckMissed, because the queue is computed for the time of its last
 * rebuild. When no SetNow has run, Add writes a lastTime of 5 March 2009, 10:00:30, and the tests
 * count from that time.
 */
#include <gtest/gtest.h>

#include "events/reminderrules.h"
#include "scheduletesting.h"

namespace {

using R = ReminderRules;

// Has no seconds field, so comparisons against nextTime are at minute precision, while SetNow
// below also takes seconds.
CalDateTime At(int year, int month, int day, int hour, int minute)
{
    return CalDateTime{year, month, day, hour, minute};
}

// A row of the Reminders table: kind, _date, _time, text, last alert, enabled, linked event.
QString Row(int recur, const char *date, const char *time, const char *text, qint64 lastTime,
            int enabled = 1, int eventId = -1)
{
    // The multi-argument arg call fills %3, %4 and %5 together, so the placeholders follow the
    // parameter order. The date text reads month, day, year: "03052009" is 5 March 2009, the day
    // the tests call "this minute". For weekly rows the same column carries the weekday mask
    // instead, as "64" for Saturdays.
    return QStringLiteral("INSERT INTO Reminders (_enabled, _recur, _date, _time, _priority, "
                          "_text, _soundfile, _flags, _exe, _dateEnd, _ndays, _lastTime, "
                          "_idEvent) VALUES (%1, %2, '%3', '%4', 0, '%5', '', 0, '', '', 0, %6, "
                          "%7);\n")
        .arg(enabled)
        .arg(recur)
        .arg(QLatin1String(date), QLatin1String(time), QString::fromUtf8(text))
        .arg(lastTime)
        .arg(eventId);
}

// Builds an event with a single date rule. As the tests below use it, the code "03110000" falls on
// 11 March and "03100000" on 10 March.
EventRecord YearlyEvent(int id, const char *code)
{
    EventRecord e;
    e.id = id;
    EventDateRecord rule;
    rule.eventId = id;
    rule.code = QString::fromLatin1(code);
    e.dates.append(rule);
    return e;
}

} // namespace

// At 10:01:01 the 10:02 reminder stays queued. At 10:02:01 it is handed out once with its minute
// as nextTime and leaves the queue, so a second call in the same minute finds nothing.
TEST_F(ScheduleTest, NextDueHandsOutAReminderOnlyInItsOwnMinute)
{
    OpenWith();
    ReminderRecord tea = Reminder(R::Daily, 10, 2, "tea");
    ASSERT_TRUE(m_schedule.Add(tea));
    ReminderRecord out;

    SetNow(2009, 3, 5, 10, 1, 1);
    EXPECT_FALSE(m_schedule.NextDue(out));
    EXPECT_EQ(m_schedule.Pending().size(), 1);

    SetNow(2009, 3, 5, 10, 2, 1);
    ASSERT_TRUE(m_schedule.NextDue(out));
    EXPECT_EQ(out.text, QStringLiteral("tea"));
    EXPECT_EQ(out.nextTime, At(2009, 3, 5, 10, 2));
    EXPECT_FALSE(m_schedule.NextDue(out));
    EXPECT_TRUE(m_schedule.Pending().isEmpty());
}

// NextDue reports false but still fills out with the dropped reminder ("tea", due at 10:02). The
// on-time "early" one (10:03) stays queued for the next call.
TEST_F(ScheduleTest, AReminderFoundAMinuteLateIsDroppedWithoutAnAlert)
{
    OpenWith();
    ReminderRecord tea = Reminder(R::Daily, 10, 2, "tea");
    ASSERT_TRUE(m_schedule.Add(tea));
    ReminderRecord early = Reminder(R::Daily, 10, 3, "early");
    ASSERT_TRUE(m_schedule.Add(early));

    // The check did not run at 10:02: at 10:03 the late one is taken out and ends the pass.
    SetNow(2009, 3, 5, 10, 3, 1);
    ReminderRecord out;
    EXPECT_FALSE(m_schedule.NextDue(out));
    EXPECT_EQ(out.text, QStringLiteral("tea"));
    ASSERT_EQ(m_schedule.Pending().size(), 1);
    EXPECT_EQ(m_schedule.Pending().first().text, QStringLiteral("early"));
    // Its last alert is unchanged, so the missed check finds it later.
    EXPECT_EQ(m_schedule.All().at(tea.id).lastTime, Epoch(2009, 3, 5, 10, 0, 30));
}

// The queue sorts by due time. The two 10:05 reminders keep the order in which they were added, so
// b (daily) comes before a (once).
TEST_F(ScheduleTest, TwoRemindersOfOneMinuteComeOutInOnePassInQueueOrder)
{
    OpenWith();
    ReminderRecord b = Reminder(R::Daily, 10, 5, "b");
    ReminderRecord a = OnceAt(2009, 3, 5, 10, 5, "a");
    ReminderRecord c = Reminder(R::Daily, 10, 6, "c");
    ReminderRecord d = Reminder(R::Daily, 10, 4, "d");
    for (ReminderRecord *r : {&b, &a, &c, &d})
        ASSERT_TRUE(m_schedule.Add(*r));
    EXPECT_EQ(Texts(m_schedule.Pending()), (QStringList{"d", "b", "a", "c"}));

    SetNow(2009, 3, 5, 10, 5, 1);
    QStringList pass;
    ReminderRecord out;
    // d (10:04) is late and ends the first pass; the second gives both of 10:05.
    EXPECT_FALSE(m_schedule.NextDue(out));
    while (m_schedule.NextDue(out))
        pass.append(out.text);
    EXPECT_EQ(pass, (QStringList{"b", "a"}));
}

// This test shows that a rebuild inside the minute of an alert pushes the alerted daily reminder
// to the next day (6 March). Any reminder due within that same minute is left out of the queue.
TEST_F(ScheduleTest, AddingInTheAlertedMinuteDoesNotQueueTheAlertedOneAgain)
{
    OpenWith();
    ReminderRecord daily = Reminder(R::Daily, 10, 5, "daily");
    ASSERT_TRUE(m_schedule.Add(daily));
    SetNow(2009, 3, 5, 10, 5, 1);
    ReminderRecord out;
    ASSERT_TRUE(m_schedule.NextDue(out));

    SetNow(2009, 3, 5, 10, 5, 40);
    ReminderRecord later = OnceAt(2009, 3, 5, 10, 30, "later");
    ASSERT_TRUE(m_schedule.Add(later));
    // A snooze of no minutes lies in this minute too and is not queued.
    ReminderRecord snoozed = OnceAt(2009, 3, 5, 10, 5, "snoozed");
    ASSERT_TRUE(m_schedule.Add(snoozed));

    // "later" (10:30 today) comes before "daily" (10:05 tomorrow) because the queue orders by the
    // stepped time, not by the time of day.
    ASSERT_EQ(Texts(m_schedule.Pending()), (QStringList{"later", "daily"}));
    EXPECT_EQ(m_schedule.Pending().at(1).nextTime, At(2009, 3, 6, 10, 5));
    EXPECT_FALSE(m_schedule.NextDue(out));

    // The list of the reminders view is not stepped: it shows this minute's times.
    QList<ReminderRecord> all;
    m_schedule.ListAll(all);
    // ListAll keeps today's 10:05 for "daily" and sorts it with "snoozed" by adding order, ahead
    // of "later".
    EXPECT_EQ(Texts(all), (QStringList{"daily", "snoozed", "later"}));
    EXPECT_EQ(m_schedule.LastRebuild(), At(2009, 3, 5, 10, 5));
}

// The rebuild interval is strictly more than twelve hours. From the rebuild at 10:00, 22:00 does
// not trigger one and 22:01 does. A clock moved back before the last rebuild also triggers a
// rebuild.
TEST_F(ScheduleTest, TheQueueIsRebuiltAfterTwelveHoursOrWhenTheClockWentBack)
{
    OpenWith();
    ReminderRecord tea = Reminder(R::Daily, 10, 2, "tea");
    ASSERT_TRUE(m_schedule.Add(tea));
    SetNow(2009, 3, 5, 10, 2, 1);
    ReminderRecord out;
    ASSERT_TRUE(m_schedule.NextDue(out));

    SetNow(2009, 3, 5, 22, 0, 1); // exactly twelve hours after the last rebuild, made by Add
    EXPECT_FALSE(m_schedule.NextDue(out));
    // "tea" was handed out at 10:02 and no rebuild has run since, so the queue is still empty.
    EXPECT_TRUE(m_schedule.Pending().isEmpty());
    SetNow(2009, 3, 5, 22, 1, 1);
    EXPECT_FALSE(m_schedule.NextDue(out));
    ASSERT_EQ(m_schedule.Pending().size(), 1);
    EXPECT_EQ(m_schedule.Pending().first().nextTime, At(2009, 3, 6, 10, 2));

    // The user sets the clock back two days: the queue is computed for the new time.
    SetNow(2009, 3, 3, 10, 2, 1);
    // Moving the clock back to 3 March rebuilds the queue for that day, and its 10:02 falls in the
    // current minute.
    ASSERT_TRUE(m_schedule.NextDue(out));
    EXPECT_EQ(out.nextTime, At(2009, 3, 3, 10, 2));
}

// With the clock at its start time (5 March, 10:00:30), Reload removes one-time rows dated before
// the current minute from memory and from the table, and lists them in Expired. Rows get ids 1 to
// 4 in insert order, so ids 1 and 2 are the two past rows.
TEST_F(ScheduleTest, ReloadDeletesPastOneTimeRemindersAndCheckMissedOffersThem)
{
    OpenWith(Row(R::Once, "03042009", "0900", "missed once", Epoch(2009, 3, 3, 12, 0)) +
             Row(R::Once, "03042009", "0800", "alerted once", Epoch(2009, 3, 4, 8, 0, 5)) +
             Row(R::Once, "03062009", "0900", "future once", Epoch(2009, 3, 3, 12, 0)) +
             Row(R::Once, "03052009", "1000", "this minute", Epoch(2009, 3, 3, 12, 0)));
    m_schedule.Reload();

    EXPECT_EQ(Texts(m_schedule.Expired()), (QStringList{"missed once", "alerted once"}));
    ASSERT_EQ(m_schedule.All().size(), 2u);
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored().count(1), 0u);
    EXPECT_EQ(Stored().count(2), 0u);
    EXPECT_EQ(Texts(m_schedule.Pending()), (QStringList{"this minute", "future once"}));
    QList<ReminderRecord> all;
    m_schedule.ListAll(all);
    EXPECT_EQ(Texts(all), (QStringList{"this minute", "future once"}));

    // Only the one whose time lies after its last alert was missed; the one due in this
    // minute is the minute check's.
    QList<ReminderRecord> missed;
    // "missed once" was due on 4 March at 09:00, after its last alert on 3 March, so it counts as
    // missed. "alerted once" had its last alert at 08:00:05, at or after its 08:00 due time, so it
    // does not. CheckMissed consumes Expired, so the second call returns nothing.
    m_schedule.CheckMissed(missed);
    EXPECT_EQ(Texts(missed), QStringList{"missed once"});
    EXPECT_TRUE(m_schedule.Expired().isEmpty());
    missed.clear();
    m_schedule.CheckMissed(missed);
    EXPECT_TRUE(missed.isEmpty());
}

// MarkFired writes the alert time into the table. A new instance reading the table then sees both
// rows as alerted in the current minute.
TEST_F(ScheduleTest, AProgramRestartedInTheAlertedMinuteDoesNotAlertAgain)
{
    OpenWith(Row(R::Daily, "00000000", "1005", "daily", Epoch(2009, 3, 4, 10, 5, 1)) +
             Row(R::Once, "03052009", "1005", "once", Epoch(2009, 3, 3, 12, 0)));
    SetNow(2009, 3, 5, 10, 4, 30);
    m_schedule.Reload();
    SetNow(2009, 3, 5, 10, 5, 1);
    ReminderRecord out;
    QStringList alerted;
    while (m_schedule.NextDue(out)) {
        ASSERT_TRUE(m_schedule.MarkFired(out, Epoch(2009, 3, 5, 10, 5, 1)));
        alerted.append(out.text);
    }
    ASSERT_EQ(alerted, (QStringList{"daily", "once"}));

    // The next run knows only what the database holds.
    SetNow(2009, 3, 5, 10, 5, 40);
    // The constructor takes a getter for the event list, and the fixture's m_events serves as that
    // list.
    ReminderSchedule restarted([this]() -> const QList<EventRecord> & { return m_events; });
    restarted.Reload();
    // Started at 10:05:40, the restarted instance queues the daily reminder for 6 March. The
    // one-time reminder was alerted within its own minute, so it is neither queued nor reported as
    // missed.
    EXPECT_FALSE(restarted.NextDue(out));
    ASSERT_EQ(Texts(restarted.Pending()), QStringList{"daily"});
    EXPECT_EQ(restarted.Pending().first().nextTime, At(2009, 3, 6, 10, 5));
    QList<ReminderRecord> missed;
    restarted.CheckMissed(missed);
    EXPECT_TRUE(missed.isEmpty());
}

// If the database is closed, Reload keeps the records and queue it already holds instead of
// clearing them.
TEST_F(ScheduleTest, ReloadLeavesTheScheduleAloneWhileTheDatabaseIsClosed)
{
    OpenWith(Row(R::Daily, "00000000", "0900", "daily", Epoch(2009, 3, 3, 12, 0)));
    m_schedule.Reload();
    ASSERT_EQ(m_schedule.All().size(), 1u);
    DbBase::Close();
    m_schedule.Reload();
    EXPECT_EQ(m_schedule.All().size(), 1u);
    EXPECT_EQ(m_schedule.Pending().size(), 1);
}

// The last alert was Monday 10:00:05. By Wednesday 12:00 the daily reminder has missed Tuesday and
// Wednesday 10:00. It is listed once, with the earliest missed time (Tuesday). The disabled row is
// skipped, and the Saturday-only row has no Saturday in that span.
TEST_F(ScheduleTest, CheckMissedListsADailyReminderOnceAfterTwoDays)
{
    const qint64 monday = Epoch(2009, 3, 9, 10, 0, 5);
    OpenWith(Row(R::Daily, "00000000", "1000", "daily", monday) +
             Row(R::Daily, "00000000", "1000", "disabled", monday, 0) +
             Row(R::Weekly, "64", "1000", "saturdays", monday));
    SetNow(2009, 3, 11, 12, 0, 0); // Wednesday
    m_schedule.Reload();

    QList<ReminderRecord> missed;
    m_schedule.CheckMissed(missed);
    ASSERT_EQ(Texts(missed), QStringList{"daily"});
    EXPECT_EQ(missed.first().nextTime, At(2009, 3, 10, 10, 0));
    const qint64 now = Epoch(2009, 3, 11, 12, 0, 0);
    // CheckMissed sets lastTime to the current time in the returned copy, in memory and in the
    // table. Because of that, the second call below finds nothing.
    EXPECT_EQ(missed.first().lastTime, now);
    EXPECT_EQ(m_schedule.All().at(missed.first().id).lastTime, now);
    EXPECT_EQ(Stored().at(missed.first().id).lastTime, now);

    missed.clear();
    m_schedule.CheckMissed(missed);
    EXPECT_TRUE(missed.isEmpty());
}

// Event reminders that fell due while the computer was off are offered like any other.
TEST_F(ScheduleTest, CheckMissedFindsEventRemindersOfEarlierDays)
{
    // The events fall on 11, 10 and 12 March.
    m_events = {YearlyEvent(1, "03110000"), YearlyEvent(2, "03100000"), YearlyEvent(3, "03120000")};
    // "alerted" has its lastTime at its own due minute (10 March, 10:00), which counts as already
    // alerted. "tomorrow" (12 March) is not yet due.
    OpenWith(Row(R::EventLinked, "00000000", "1000", "today", Epoch(2009, 3, 10, 9, 0), 1, 1) +
             Row(R::EventLinked, "00000000", "1000", "yesterday", Epoch(2009, 3, 9, 9, 0), 1, 2) +
             Row(R::EventLinked, "00000000", "1000", "tomorrow", Epoch(2009, 3, 9, 9, 0), 1, 3) +
             Row(R::EventLinked, "00000000", "1000", "alerted", Epoch(2009, 3, 10, 10, 0), 1, 2));
    SetNow(2009, 3, 11, 12, 0, 0);
    m_schedule.Reload();
    QList<ReminderRecord> missed;
    m_schedule.CheckMissed(missed);
    // The result is not sorted by time: "today" (11 March) comes before "yesterday" (10 March).
    ASSERT_EQ(Texts(missed), (QStringList{"today", "yesterday"}));
    EXPECT_EQ(missed.at(0).nextTime, At(2009, 3, 11, 10, 0));
    EXPECT_EQ(missed.at(1).nextTime, At(2009, 3, 10, 10, 0));

    missed.clear();
    m_schedule.CheckMissed(missed);
    EXPECT_TRUE(missed.isEmpty());
}

// RemindersOn returns ids sorted by time of day, and ties keep the order of adding. The second
// argument also brings in disabled reminders, which is how gym appears. A day before the current
// one (4 March) gives false and no ids. ReminderLinesOn lists only enabled reminders with flags 1,
// so pills (flags 0) and gym (disabled) are left out.
TEST_F(ScheduleTest, RemindersOnADayComeInTimeOrder)
{
    OpenWith();
    struct Entry
    {
        int hour, minute, flags;
        const char *text;
    };
    QList<int> ids;
    for (const Entry &e : {Entry{10, 5, 1, "coffee"}, Entry{9, 30, 1, "standup"},
                           Entry{9, 30, 0, "pills"}, Entry{9, 30, 1, "gym"}}) {
        ReminderRecord r = Reminder(R::Daily, e.hour, e.minute, e.text);
        r.flags = e.flags;
        ASSERT_TRUE(m_schedule.Add(r));
        ids.append(r.id);
    }
    ASSERT_TRUE(m_schedule.SetEnabled(ids[3], 0));
    // CalDate takes day, month and year, in that order.
    const CalDate friday{6, 3, 2009};

    QList<int> shown;
    EXPECT_TRUE(m_schedule.RemindersOn(friday, false, shown));
    EXPECT_EQ(shown, (QList<int>{ids[1], ids[2], ids[0]}));
    shown.clear();
    EXPECT_TRUE(m_schedule.RemindersOn(friday, true, shown));
    EXPECT_EQ(shown, (QList<int>{ids[1], ids[2], ids[3], ids[0]}));
    shown.clear();
    EXPECT_FALSE(m_schedule.RemindersOn(CalDate{4, 3, 2009}, true, shown));
    EXPECT_TRUE(shown.isEmpty());

    QStringList lines;
    EXPECT_TRUE(m_schedule.ReminderLinesOn(friday, lines));
    EXPECT_EQ(lines, (QStringList{"09:30 - standup", "10:05 - coffee"}));
}

// The days' answers are kept between questions: every change shows in the next one.
TEST_F(ScheduleTest, TheDaysRemindersFollowEveryChange)
{
    OpenWith();
    // Each call starts from an empty list, so every answer is read afresh from the schedule.
    const auto lines = [this](const CalDate &day) {
        QStringList out;
        m_schedule.ReminderLinesOn(day, out);
        return out;
    };
    const CalDate friday{6, 3, 2009};
    ReminderRecord walk = Reminder(R::Daily, 9, 30, "walk");
    walk.flags = R::DisplayOnCalendar;
    ASSERT_TRUE(m_schedule.Add(walk));
    EXPECT_EQ(lines(friday), QStringList{"09:30 - walk"});
    EXPECT_EQ(lines(CalDate{1, 4, 2009}), QStringList{"09:30 - walk"});

    walk.text = QStringLiteral("run");
    ASSERT_TRUE(m_schedule.Update(walk));
    EXPECT_EQ(lines(friday), QStringList{"09:30 - run"});
    ASSERT_TRUE(m_schedule.SetEnabled(walk.id, 0));
    EXPECT_EQ(lines(friday), QStringList{});
    // A disabled reminder drops out of the lines but still counts for HasRemindersOn when its
    // second argument asks for disabled ones.
    EXPECT_TRUE(m_schedule.HasRemindersOn(friday, true, false));
    ASSERT_TRUE(m_schedule.SetEnabled(walk.id, 1));
    EXPECT_EQ(lines(friday), QStringList{"09:30 - run"});

    // An event-linked reminder follows its event's day, also when the events change.
    m_events = {YearlyEvent(1, "03100000")};
    ReminderRecord gift = Reminder(R::EventLinked, 8, 0, "gift");
    gift.eventId = 1;
    // nDays of 1 puts the alert one day before the event: 9 March for an event on 10 March.
    gift.nDays = 1;
    gift.flags = R::DisplayOnCalendar;
    ASSERT_TRUE(m_schedule.Add(gift));
    EXPECT_EQ(lines(CalDate{9, 3, 2009}), (QStringList{"08:00 - gift", "09:30 - run"}));
    // No schedule call follows this edit of the event list, yet the next answer already follows
    // the event's new date (20 March, so the alert moves to 19 March).
    m_events[0].dates[0].code = QStringLiteral("03200000");
    EXPECT_EQ(lines(CalDate{9, 3, 2009}), QStringList{"09:30 - run"});
    EXPECT_EQ(lines(CalDate{19, 3, 2009}), (QStringList{"08:00 - gift", "09:30 - run"}));

    // A day that has become the past shows nothing.
    SetNow(2009, 3, 7, 0, 0, 5);
    EXPECT_EQ(lines(friday), QStringList{});
    EXPECT_EQ(lines(CalDate{7, 3, 2009}), QStringList{"09:30 - run"});

    ASSERT_TRUE(m_schedule.Delete(walk.id));
    EXPECT_EQ(lines(CalDate{7, 3, 2009}), QStringList{});
    QList<int> ids;
    EXPECT_FALSE(m_schedule.RemindersOn(CalDate{7, 3, 2009}, true, ids));
}

// HasRemindersOn takes two switches. The second argument counts disabled reminders. The third
// counts reminders without the calendar flag. Each switch opens only its own case: the unflagged
// reminder on the 7th needs the third, and the disabled flagged one on the 8th needs the second.
TEST_F(ScheduleTest, HasRemindersOnLooksAtTheCalendarFlagUnlessHiddenOnesCount)
{
    OpenWith();
    ReminderRecord hidden = OnceAt(2009, 3, 7, 9, 0, "hidden");
    ASSERT_TRUE(m_schedule.Add(hidden));
    ReminderRecord shownOff = OnceAt(2009, 3, 8, 9, 0, "shown but off");
    shownOff.flags = R::DisplayOnCalendar;
    ASSERT_TRUE(m_schedule.Add(shownOff));
    ASSERT_TRUE(m_schedule.SetEnabled(shownOff.id, 0));

    EXPECT_FALSE(m_schedule.HasRemindersOn(CalDate{7, 3, 2009}, false, false));
    EXPECT_TRUE(m_schedule.HasRemindersOn(CalDate{7, 3, 2009}, false, true));
    EXPECT_FALSE(m_schedule.HasRemindersOn(CalDate{8, 3, 2009}, false, false));
    EXPECT_TRUE(m_schedule.HasRemindersOn(CalDate{8, 3, 2009}, true, false));
    QStringList lines;
    EXPECT_FALSE(m_schedule.ReminderLinesOn(CalDate{8, 3, 2009}, lines));
}

// NextReminder returns the text of a reminder due within the next 24 hours and writes the time
// left into its first argument. When nothing is due it returns an empty string and clears the
// argument.
TEST_F(ScheduleTest, NextReminderGivesTheTimeLeftWithinADay)
{
    OpenWith();
    QString left = QStringLiteral("stale");
    EXPECT_EQ(m_schedule.NextReminder(left, false), QString());
    EXPECT_TRUE(left.isEmpty());

    ReminderRecord dentist = OnceAt(2009, 3, 6, 11, 30, "dentist");
    ASSERT_TRUE(m_schedule.Add(dentist));
    struct Case
    {
        int day, hour, minute, second;
        bool compact;
        const char *text;
        const char *timeLeft;
    };
    // Seconds are ignored. At 10:00:45, the 11:30 alert gives "1h 30m", not 1h 29m. In compact
    // form, 10 hours or more print as whole hours with "+", so 11h prints as "11h+". Below 10
    // hours it falls back to hours and minutes, giving "9h 0m". From 11:31 the day before, the gap
    // is 23h 59m. At exactly 24 hours or more, nothing is reported.
    for (const Case &c : {
             Case{6, 10, 0, 45, false, "dentist", "1h 30m"},
             Case{6, 0, 30, 0, true, "dentist", "11h+"},
             Case{6, 0, 30, 0, false, "dentist", "11h 0m"},
             Case{6, 1, 30, 0, true, "dentist", "10h+"},
             Case{6, 2, 30, 0, true, "dentist", "9h 0m"},
             Case{5, 11, 31, 0, false, "dentist", "23h 59m"},
             Case{5, 11, 30, 0, false, "", ""}, // a whole day ahead
             Case{5, 10, 30, 0, false, "", ""}, // 25 hours ahead
         }) {
        SCOPED_TRACE(QStringLiteral("%1 %2:%3").arg(c.day).arg(c.hour).arg(c.minute).toStdString());
        SetNow(2009, 3, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(m_schedule.NextReminder(left, c.compact), QString::fromLatin1(c.text));
        EXPECT_EQ(left, QString::fromLatin1(c.timeLeft));
    }
}

TEST_F(ScheduleTest, ChangesGoToTheDatabaseAndTheQueue)
{
    OpenWith();
    ReminderRecord r = Reminder(R::Daily, 11, 0, "water");
    // Add ignores the incoming id and enabled values. It sets the new row's id and enabled flag on
    // r itself, and stamps lastTime with the current time.
    r.id = 0;      // a fresh record: Add still makes a new row
    r.enabled = 0; // and always an enabled one
    r.eventId = -1;
    ASSERT_TRUE(m_schedule.Add(r));
    EXPECT_GT(r.id, 0);
    EXPECT_EQ(r.enabled, 1);
    ASSERT_EQ(Stored().count(r.id), 1u);
    EXPECT_EQ(Stored().at(r.id).lastTime, Epoch(2009, 3, 5, 10, 0, 30));
    ReminderRecord got;
    ASSERT_TRUE(m_schedule.Get(r.id, got));
    EXPECT_EQ(got.text, QStringLiteral("water"));
    // Get returns false for an id that no record has.
    EXPECT_FALSE(m_schedule.Get(r.id + 1, got));

    r.text = QStringLiteral("more water");
    ASSERT_TRUE(m_schedule.Update(r));
    EXPECT_EQ(Stored().at(r.id).text, QStringLiteral("more water"));
    EXPECT_EQ(Texts(m_schedule.Pending()), QStringList{"more water"});

    EXPECT_TRUE(m_schedule.SetEnabled(r.id, 0));
    EXPECT_EQ(Stored().at(r.id).enabled, 0);
    EXPECT_TRUE(m_schedule.Pending().isEmpty());
    // SetEnabled returns false for an id that no record has, and changes nothing.
    EXPECT_FALSE(m_schedule.SetEnabled(r.id + 1, 1));
    EXPECT_TRUE(m_schedule.SetEnabled(r.id, 1));
    EXPECT_EQ(m_schedule.Pending().size(), 1);

    // MarkFired stores the given epoch value as it is, in the caller's record, in memory and in
    // the table.
    EXPECT_TRUE(m_schedule.MarkFired(r, 1234));
    EXPECT_EQ(r.lastTime, 1234);
    EXPECT_EQ(m_schedule.All().at(r.id).lastTime, 1234);
    EXPECT_EQ(Stored().at(r.id).lastTime, 1234);

    EXPECT_FALSE(m_schedule.Delete(r.id + 1));
    EXPECT_TRUE(m_schedule.Delete(r.id));
    EXPECT_TRUE(m_schedule.All().empty());
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(m_schedule.Pending().isEmpty());
}

// This test shows that each write checks the database result before touching memory. A refused Add
// leaves lost.id at -1, and a refused Update, SetEnabled or Delete leaves All and Pending as they
// were.
TEST_F(ScheduleTest, AWriteTheDatabaseRefusesChangesNothing)
{
    OpenWith();
    ReminderRecord kept = Reminder(R::Daily, 11, 0, "kept");
    ASSERT_TRUE(m_schedule.Add(kept));
    // Someone else removed the table under us.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TABLE Reminders")));

    ReminderRecord lost = Reminder(R::Daily, 12, 0, "lost");
    EXPECT_FALSE(m_schedule.Add(lost));
    EXPECT_EQ(lost.id, -1);
    kept.text = QStringLiteral("changed");
    EXPECT_FALSE(m_schedule.Update(kept));
    EXPECT_FALSE(m_schedule.SetEnabled(kept.id, 0));
    EXPECT_FALSE(m_schedule.Delete(kept.id));
    ASSERT_EQ(m_schedule.All().size(), 1u);
    EXPECT_EQ(m_schedule.All().begin()->second.text, QStringLiteral("kept"));
    EXPECT_EQ(m_schedule.All().begin()->second.enabled, 1);
    EXPECT_EQ(Texts(m_schedule.Pending()), QStringList{"kept"});

    DbBase::Close();
    // A closed database also refuses Add.
    EXPECT_FALSE(m_schedule.Add(lost));
}

TEST_F(ScheduleTest, ForEventListsOneEventsRemindersOrAll)
{
    // The fourth Row argument, 1, is the lastTime, followed by the enabled flag and the event id.
    // c is disabled.
    OpenWith(Row(R::EventLinked, "00000000", "0900", "a", 1, 1, 7) +
             Row(R::Daily, "00000000", "0900", "b", 1) +
             Row(R::EventLinked, "00000000", "0800", "c", 1, 0, 7) +
             Row(R::EventLinked, "00000000", "0800", "d", 1, 1, 8));
    m_schedule.Reload();
    QList<ReminderRecord> list;
    // ForEvent includes disabled reminders. An id of -1 returns every reminder, in row order.
    EXPECT_TRUE(m_schedule.ForEvent(7, list));
    EXPECT_EQ(Texts(list), (QStringList{"a", "c"}));
    list.clear();
    EXPECT_TRUE(m_schedule.ForEvent(-1, list));
    EXPECT_EQ(Texts(list), (QStringList{"a", "b", "c", "d"}));
    // Reminders of an event that has no occurrence wait at the end of the queue.
    EXPECT_EQ(Texts(m_schedule.Pending()), (QStringList{"b", "a", "d"}));
    EXPECT_TRUE(m_schedule.Pending().last().nextTime.IsNone());
}

// The start-up defers the program's reload until the schedule is first used, by when the events
// the reminders' times depend on are read; the rows themselves are read meanwhile on a worker,
// or by the reload when the worker cannot read the file.
TEST_F(ScheduleTest, AReloadForTheFirstUseHappensOnTheFirstUse)
{
    // "missed once" is dated 4 March, before the start time, so the first reload moves it to
    // Expired and deletes its row.
    const QString rows = Row(R::Once, "03062009", "0900", "future once", Epoch(2009, 3, 3, 12, 0)) +
                         Row(R::Once, "03042009", "0900", "missed once", Epoch(2009, 3, 3, 12, 0));
    OpenWith(rows);
    const QString path = DbBase::OpenPath();
    // These are three ways to start: a deferred reload, background loading from the open database
    // file, and background loading from a path that cannot be read. Each must give the same state
    // on first use.
    const std::function<void(ReminderSchedule &)> starts[] = {
        [](ReminderSchedule &program) { program.ReloadOnFirstUse(); },
        [path](ReminderSchedule &program) { program.LoadInBackground(path); },
        [](ReminderSchedule &program) { program.LoadInBackground(QStringLiteral("/nowhere")); },
    };
    for (const auto &start : starts) {
        auto program = std::make_unique<ReminderSchedule>();
        start(*program);
        // instance() then returns this object, and setInstanceForTests(nullptr) below clears it
        // again.
        ReminderSchedule::setInstanceForTests(std::move(program));
        ReminderSchedule &schedule = ReminderSchedule::instance();
        EXPECT_EQ(Texts(schedule.Pending()), QStringList{"future once"});
        EXPECT_EQ(Texts(schedule.Expired()), QStringList{"missed once"});
        // Once: a second use does not read the rows again.
        ASSERT_TRUE(schedule.Delete(schedule.Pending().at(0).id));
        // All is empty only if the deleted future row was the last record, which shows the rows
        // were not read a second time.
        EXPECT_TRUE(ReminderSchedule::instance().All().empty());
        ReminderSchedule::setInstanceForTests(nullptr);
        // The next start finds the rows as the first found them.
        ASSERT_TRUE(DbBase::Connection().executeScript(rows));
    }
}

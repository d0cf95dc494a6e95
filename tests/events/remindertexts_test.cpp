/*
 * Tests ReminderTexts, which turns a ReminderRecord into its display strings: RecurrenceText names
 * the recurrence, ReminderTimeText writes the next alert relative to today, and EventReminderText
 * gives an event-linked reminder's offset and time. The helpers build bare records with the recur
 * codes used here (0 once, 1 daily, 2 weekly, 3 monthly, 4 yearly, 5 every n days, 100
 * event-linked). Tests of today and tomorrow pin the clock with FixedClock. Each text is checked
 * in both clock styles.
 */
#include <gtest/gtest.h>

#include "events/remindertexts.h"
#include "fixedclock.h"

namespace {

using Style = DateTimeText::ClockStyle;

// kTwelve gives output such as "9:00 AM". kTwentyFourZero gives "09:00".
constexpr Style kTwelve{true, false};
constexpr Style kTwentyFourZero{false, true};

// hour and minute are copied from next, so a default (empty) next also gives 0:00.
ReminderRecord Reminder(int recur, CalDateTime next = CalDateTime{})
{
    ReminderRecord r;
    r.id = 1;
    r.enabled = 1;
    r.recur = recur;
    r.nextTime = next;
    r.hour = static_cast<quint8>(next.hour);
    r.minute = static_cast<quint8>(next.minute);
    return r;
}

// In the weekday mask, bit 1 is Sunday, 2 Monday and so on up to 64 Saturday, as the expected
// texts show.
ReminderRecord Weekly(int mask, CalDateTime next = CalDateTime{})
{
    ReminderRecord r = Reminder(2, next);
    r.weekdays = static_cast<quint8>(mask);
    return r;
}

// A positive nDays reads "before" the event and a negative one "after".
ReminderRecord Linked(int eventId, int nDays, int hour = 9, int minute = 0)
{
    ReminderRecord r = Reminder(100);
    r.eventId = eventId;
    r.nDays = nDays;
    r.hour = static_cast<quint8>(hour);
    r.minute = static_cast<quint8>(minute);
    return r;
}

// Supplies events 4 and 9. Any other event id is absent from the list.
QList<EventRecord> Events()
{
    EventRecord anniversary;
    anniversary.id = 4;
    anniversary.name = QStringLiteral("Anniversary");
    EventRecord birthday;
    birthday.id = 9;
    birthday.name = QStringLiteral("Ann's Birthday");
    return {anniversary, birthday};
}

QString Latin1(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// A single weekday is written out in full; several use short forms in week order from Sunday,
// whatever order the bits were combined in. Counts are not made singular ("Every 1 days"). A set
// eventId gives the event text even with recur 0. An eventId not found gives "unknown". recur 100
// without an event id, like the unknown recur 6, gives an empty string.
TEST(ReminderTexts, RecurrenceTextForEveryKind)
{
    // Monday 2 March 2009.
    const CalDateTime monday{2009, 3, 2, 9, 0};
    ReminderRecord monthly = Reminder(3, CalDateTime{2009, 3, 7, 9, 0});
    monthly.day = 7;
    ReminderRecord yearly = Reminder(4, CalDateTime{2009, 7, 4, 9, 0});
    yearly.month = 7;
    yearly.day = 4;
    ReminderRecord everyThree = Reminder(5, monday);
    everyThree.nDays = 3;
    ReminderRecord everyOne = Reminder(5, monday);
    everyOne.nDays = 1;
    // 100 marks the kind in the editor, but only an event id makes a reminder event-linked.
    ReminderRecord notLinked = Reminder(100, monday);
    ReminderRecord linkedOnce = Linked(4, 2);
    linkedOnce.recur = 0;

    const struct
    {
        ReminderRecord reminder;
        const char *text;
    } cases[] = {
        {Reminder(0, monday), "Once"},
        {Reminder(1, monday), "Daily"},
        {Weekly(2, monday), "Weekly (Monday)"},
        {Weekly(1 << 6, CalDateTime{2009, 3, 7, 9, 0}), "Weekly (Saturday)"},
        {Weekly(2 | 8 | 32, monday), "Weekly (MWF)"},
        {Weekly(4 | 16, CalDateTime{2009, 3, 3, 9, 0}), "Weekly (TuTh)"},
        {Weekly(1 | 64, CalDateTime{2009, 3, 7, 9, 0}), "Weekly (SuSa)"},
        {Weekly(127, monday), "Weekly (SuMTuWThFSa)"},
        {monthly, "Monthly (07)"},
        {yearly, "Yearly (Jul 04)"},
        {everyThree, "Every 3 days"},
        {everyOne, "Every 1 days"},
        {Linked(4, 0), "Day of Anniversary"},
        {Linked(4, 1), "1 day before Anniversary"},
        {Linked(4, -1), "1 day after Anniversary"},
        {Linked(9, 7), "7 days before Ann's Birthday"},
        {Linked(4, -3), "3 days after Anniversary"},
        {linkedOnce, "2 days before Anniversary"},
        {Linked(5, 3), "unknown"},
        {notLinked, ""},
        {Reminder(6, monday), ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReminderTexts::RecurrenceText(c.reminder, Events()), Latin1(c.text))
            << "recur " << c.reminder.recur << " weekdays " << int(c.reminder.weekdays);
    }
}

// Without a next time, the weekday, day and month come from the reminder's own weekdays, day and
// month fields.
TEST(ReminderTexts, RecurrenceTextWithoutANextTimeReadsTheReminderItself)
{
    // A reminder past its end date has no next time; it still names its day, not "00".
    ReminderRecord weekly = Weekly(2);
    ReminderRecord monthly = Reminder(3);
    monthly.day = 15;
    ReminderRecord yearly = Reminder(4);
    yearly.month = 12;
    yearly.day = 25;
    EXPECT_EQ(ReminderTexts::RecurrenceText(weekly, {}), QStringLiteral("Weekly (Monday)"));
    EXPECT_EQ(ReminderTexts::RecurrenceText(monthly, {}), QStringLiteral("Monthly (15)"));
    EXPECT_EQ(ReminderTexts::RecurrenceText(yearly, {}), QStringLiteral("Yearly (Dec 25)"));
}

// Today and tomorrow use words. Other dates of the current year use a short ("Feb 26") or long
// ("February 26,") date. Any later year adds the year, and past days of this year get a plain
// date. In twelve-hour style, midnight is written 12:00 AM.
TEST(ReminderTexts, ReminderTimeTextByDistanceFormAndClockStyle)
{
    // Monday 23 February 2009, 10:00 in Berlin.
    FixedClock clock(FixedClock::local(2009, 2, 23, 10, 0));
    const struct
    {
        CalDateTime next;
        const char *shortTwelve, *longTwelve, *shortTwentyFour, *longTwentyFour;
    } cases[] = {
        {{2009, 2, 23, 9, 0}, "today 9:00 AM", "today 9:00 AM", "today 09:00", "today 09:00"},
        {{2009, 2, 23, 23, 59}, "today 11:59 PM", "today 11:59 PM", "today 23:59", "today 23:59"},
        {{2009, 2, 24, 0, 0},
         "tomorrow 12:00 AM",
         "tomorrow 12:00 AM",
         "tomorrow 00:00",
         "tomorrow 00:00"},
        {{2009, 2, 24, 21, 30},
         "tomorrow 9:30 PM",
         "tomorrow 9:30 PM",
         "tomorrow 21:30",
         "tomorrow 21:30"},
        {{2009, 2, 26, 9, 0},
         "Feb 26 9:00 AM",
         "February 26, 9:00 AM",
         "Feb 26 09:00",
         "February 26, 09:00"},
        {{2009, 3, 7, 9, 0},
         "Mar 07 9:00 AM",
         "March 07, 9:00 AM",
         "Mar 07 09:00",
         "March 07, 09:00"},
        {{2009, 12, 31, 23, 59},
         "Dec 31 11:59 PM",
         "December 31, 11:59 PM",
         "Dec 31 23:59",
         "December 31, 23:59"},
        // From 1 January of next year on, the year is written.
        {{2010, 1, 1, 0, 0},
         "Jan 01 2010 12:00 AM",
         "January 01 2010, 12:00 AM",
         "Jan 01 2010 00:00",
         "January 01 2010, 00:00"},
        {{2010, 3, 7, 9, 0},
         "Mar 07 2010 9:00 AM",
         "March 07 2010, 9:00 AM",
         "Mar 07 2010 09:00",
         "March 07 2010, 09:00"},
        {{2012, 2, 29, 12, 0},
         "Feb 29 2012 12:00 PM",
         "February 29 2012, 12:00 PM",
         "Feb 29 2012 12:00",
         "February 29 2012, 12:00"},
        // A missed alert of an earlier day of this year (the Missed Reminders dialog).
        {{2009, 2, 22, 9, 0},
         "Feb 22 9:00 AM",
         "February 22, 9:00 AM",
         "Feb 22 09:00",
         "February 22, 09:00"},
    };
    for (const auto &c : cases) {
        const ReminderRecord r = Reminder(1, c.next);
        SCOPED_TRACE(testing::Message() << c.next.year << "-" << c.next.month << "-" << c.next.day);
        EXPECT_EQ(ReminderTexts::ReminderTimeText(r, true, kTwelve), Latin1(c.shortTwelve));
        EXPECT_EQ(ReminderTexts::ReminderTimeText(r, false, kTwelve), Latin1(c.longTwelve));
        EXPECT_EQ(ReminderTexts::ReminderTimeText(r, true, kTwentyFourZero),
                  Latin1(c.shortTwentyFour));
        EXPECT_EQ(ReminderTexts::ReminderTimeText(r, false, kTwentyFourZero),
                  Latin1(c.longTwentyFour));
    }
}

// A reminder without a next time, or one whose next time falls after the yyyyMMdd end date, reads
// "(Expired)". The end day counts whole, so 23:59 on 25 February still shows for an end date of
// 20090225.
TEST(ReminderTexts, ReminderTimeTextExpiresWithoutANextTimeOrPastTheEndDate)
{
    FixedClock clock(FixedClock::local(2009, 2, 23, 10, 0));
    EXPECT_EQ(ReminderTexts::ReminderTimeText(Reminder(0), true, kTwelve),
              QStringLiteral("(Expired)"));
    EXPECT_EQ(ReminderTexts::ReminderTimeText(Reminder(0), false, kTwelve),
              QStringLiteral("(Expired)"));

    ReminderRecord daily = Reminder(1, CalDateTime{2009, 2, 26, 9, 0});
    daily.dateEnd = QStringLiteral("20090225");
    EXPECT_EQ(ReminderTexts::ReminderTimeText(daily, true, kTwelve), QStringLiteral("(Expired)"));
    // On the end day itself, at any time of it, the reminder still falls due.
    daily.nextTime = CalDateTime{2009, 2, 25, 23, 59};
    EXPECT_EQ(ReminderTexts::ReminderTimeText(daily, true, kTwelve),
              QStringLiteral("Feb 25 11:59 PM"));
    // An end date that is no DateKey limits nothing.
    daily.nextTime = CalDateTime{2009, 2, 26, 9, 0};
    daily.dateEnd = QStringLiteral("2009");
    EXPECT_EQ(ReminderTexts::ReminderTimeText(daily, true, kTwelve),
              QStringLiteral("Feb 26 9:00 AM"));
}

// Today is the local date of the fixed clock, not the UTC date, so 9:00 on 24 February reads
// "today".
TEST(ReminderTexts, ReminderTimeTextTakesTodayFromTheLocalClock)
{
    // 23:30 UTC on 23 February is already 24 February in Berlin.
    FixedClock clock(QDateTime(QDate(2009, 2, 23), QTime(23, 30), QTimeZone::utc()));
    const ReminderRecord r = Reminder(1, CalDateTime{2009, 2, 24, 9, 0});
    EXPECT_EQ(ReminderTexts::ReminderTimeText(r, true, kTwelve), QStringLiteral("today 9:00 AM"));
    // And on 31 December a time on 1 January is tomorrow, not a date of next year.
    clock.set(FixedClock::local(2009, 12, 31, 22, 0));
    const ReminderRecord newYear = Reminder(1, CalDateTime{2010, 1, 1, 0, 5});
    EXPECT_EQ(ReminderTexts::ReminderTimeText(newYear, false, kTwelve),
              QStringLiteral("tomorrow 12:05 AM"));
}

// The event name is not used here: only nDays and the time are written, and nDays of 0 reads "Same
// day as event".
TEST(ReminderTexts, EventReminderTextInBothClockStyles)
{
    const struct
    {
        int nDays, hour, minute;
        const char *twelve, *twentyFour;
    } cases[] = {
        {0, 9, 0, "Same day as event at 9:00 AM", "Same day as event at 09:00"},
        {1, 0, 5, "1 day before event at 12:05 AM", "1 day before event at 00:05"},
        {-1, 12, 30, "1 day after event at 12:30 PM", "1 day after event at 12:30"},
        {7, 18, 45, "7 days before event at 6:45 PM", "7 days before event at 18:45"},
        {-3, 23, 59, "3 days after event at 11:59 PM", "3 days after event at 23:59"},
        {-30, 8, 0, "30 days after event at 8:00 AM", "30 days after event at 08:00"},
    };
    for (const auto &c : cases) {
        const ReminderRecord r = Linked(4, c.nDays, c.hour, c.minute);
        EXPECT_EQ(ReminderTexts::EventReminderText(r, kTwelve), Latin1(c.twelve));
        EXPECT_EQ(ReminderTexts::EventReminderText(r, kTwentyFourZero), Latin1(c.twentyFour));
    }
}

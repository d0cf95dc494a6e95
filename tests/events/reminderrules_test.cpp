/*
 * Tests ReminderRules. ComputeNextTime writes into a reminder's nextTime the first alert moment at
 * or after a given time, and OccursOn says whether a reminder falls on a calendar day. Small
 * builders make reminders of each kind and yearly events. RunCases feeds a table of cases to
 * ComputeNextTime, with an optional event list for event-linked reminders. Where the code reads
 * today, a FixedClock sets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/reminderrules.h"
#include "fixedclock.h"

namespace {

CalDateTime At(int year, int month, int day, int hour, int minute)
{
    return CalDateTime{year, month, day, hour, minute};
}

// The expected nextTime of a reminder that never falls due again.
const CalDateTime None{};

// Builds an enabled reminder with id 1. The date fields matter only to the kinds that read them;
// the daily and yearly cases show those kinds ignore a stored date.
ReminderRecord Make(int recur, int hour, int minute, int year = 0, int month = 0, int day = 0)
{
    ReminderRecord r;
    r.id = 1;
    r.enabled = 1;
    r.recur = recur;
    r.year = static_cast<quint16>(year);
    r.month = static_cast<quint8>(month);
    r.day = static_cast<quint8>(day);
    r.hour = static_cast<quint8>(hour);
    r.minute = static_cast<quint8>(minute);
    return r;
}

// The case names read mask 2 as Monday only and mask 34 as Monday plus Friday. A mask of 0 has no
// weekday and gives no next time.
ReminderRecord Weekly(int mask, int hour, int minute)
{
    ReminderRecord r = Make(ReminderRules::Weekly, hour, minute);
    r.weekdays = static_cast<quint8>(mask);
    return r;
}

ReminderRecord EveryN(int n, int year, int month, int day, int hour, int minute)
{
    ReminderRecord r = Make(ReminderRules::EveryNDays, hour, minute, year, month, day);
    r.nDays = n;
    return r;
}

// dateEnd is text. An eight-digit key such as 20090310 ends the reminder after that day; text that
// is no such key sets no end.
ReminderRecord Ending(ReminderRecord r, const char *dateEnd)
{
    r.dateEnd = QString::fromLatin1(dateEnd);
    return r;
}

// nDays is the number of days before the event. A negative value puts the alert after it.
ReminderRecord Linked(int eventId, int daysBefore, int hour, int minute)
{
    ReminderRecord r = Make(ReminderRules::EventLinked, hour, minute);
    r.eventId = eventId;
    r.nDays = daysBefore;
    return r;
}

// Each event gets a single date rule with the given code. The expectations below place events 7
// and 8 on 14 February each year.
EventRecord YearlyEvent(int id, const char *code, int enabled = 1)
{
    EventRecord e;
    e.id = id;
    e.enabled = enabled;
    EventDateRecord rule;
    rule.eventId = id;
    rule.code = QString::fromLatin1(code);
    e.dates.append(rule);
    return e;
}

struct NextCase
{
    const char *name;
    ReminderRecord reminder;
    CalDateTime from;
    CalDateTime expected;
};

void RunCases(const std::vector<NextCase> &cases, const QList<EventRecord> &events = {})
{
    for (const NextCase &c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRecord r = c.reminder;
        r.nextTime = At(1999, 1, 1, 0, 0); // stale values must not survive
        // Seeding nextTime with a 1999 value shows that ComputeNextTime overwrites it in every
        // case, writing None when there is no next time.
        ReminderRules::ComputeNextTime(r, c.from, events);
        EXPECT_EQ(r.nextTime, c.expected);
    }
}

} // namespace

TEST(ReminderRules, NextTimeOfEveryKind)
{
    using R = ReminderRules;
    // From is inclusive, so a reminder at its own minute returns that minute. A one-time reminder
    // keeps its date even once passed. From Saturday 7 March 2009 the Monday-and-Friday reminder
    // next falls on Monday 9 March. Every 3 days from 1 March runs 1, 4, 7 and so on to 28 and 31,
    // so from noon on 29 March the next is 31 March. Every 0 days has only its first day. An hour
    // of 24, or an unknown kind, gives None.
    RunCases({
        {"daily, time passed", Make(R::Daily, 8, 30), At(2009, 1, 31, 9, 0), At(2009, 2, 1, 8, 30)},
        {"daily, at its minute", Make(R::Daily, 8, 30), At(2009, 1, 31, 8, 30),
         At(2009, 1, 31, 8, 30)},
        {"daily, over the year end", Make(R::Daily, 8, 30), At(2009, 12, 31, 23, 59),
         At(2010, 1, 1, 8, 30)},
        {"daily ignores a stored date", Make(R::Daily, 9, 0, 2009, 3, 7), At(2010, 6, 10, 12, 0),
         At(2010, 6, 11, 9, 0)},
        {"yearly ignores a stored year", Make(R::Yearly, 10, 0, 2005, 3, 1), At(2009, 3, 2, 0, 0),
         At(2010, 3, 1, 10, 0)},
        {"weekly Mon+Fri from Saturday", Weekly(34, 10, 0), At(2009, 3, 7, 12, 0),
         At(2009, 3, 9, 10, 0)},
        {"weekly Mon+Fri from Monday before its time", Weekly(34, 10, 0), At(2009, 3, 9, 8, 0),
         At(2009, 3, 9, 10, 0)},
        {"weekly Mon+Fri from Friday after its time", Weekly(34, 10, 0), At(2009, 3, 13, 11, 0),
         At(2009, 3, 16, 10, 0)},
        {"weekly Monday only, from Monday after its time", Weekly(2, 10, 0), At(2009, 3, 9, 10, 1),
         At(2009, 3, 16, 10, 0)},
        {"weekly without a weekday", Weekly(0, 10, 0), At(2009, 3, 9, 8, 0), None},
        {"monthly 15th into the next year", Make(R::Monthly, 10, 0, 0, 0, 15),
         At(2009, 12, 20, 9, 0), At(2010, 1, 15, 10, 0)},
        {"monthly 30th before its time", Make(R::Monthly, 10, 0, 0, 0, 30), At(2009, 12, 30, 9, 0),
         At(2009, 12, 30, 10, 0)},
        {"once, passed, keeps its time", Make(R::Once, 9, 5, 2009, 3, 7), At(2009, 3, 8, 0, 0),
         At(2009, 3, 7, 9, 5)},
        {"once, ahead", Make(R::Once, 9, 5, 2009, 3, 7), At(2009, 3, 5, 10, 0),
         At(2009, 3, 7, 9, 5)},
        {"once on a day that does not exist", Make(R::Once, 9, 5, 2009, 2, 30),
         At(2009, 2, 1, 0, 0), None},
        {"yearly 1 March, passed", Make(R::Yearly, 10, 0, 0, 3, 1), At(2009, 3, 2, 0, 0),
         At(2010, 3, 1, 10, 0)},
        {"every 3 days, at the first time", EveryN(3, 2009, 3, 1, 9, 0), At(2009, 3, 1, 9, 0),
         At(2009, 3, 1, 9, 0)},
        {"every 3 days, a minute after", EveryN(3, 2009, 3, 1, 9, 0), At(2009, 3, 1, 9, 1),
         At(2009, 3, 4, 9, 0)},
        {"every 3 days, first day ahead", EveryN(3, 2009, 3, 1, 9, 0), At(2009, 2, 25, 12, 0),
         At(2009, 3, 1, 9, 0)},
        // 29 March 2009 is the night the clocks go forward: the wall clock keeps 09:00.
        {"every 3 days, over the clock change", EveryN(3, 2009, 3, 1, 9, 0), At(2009, 3, 29, 12, 0),
         At(2009, 3, 31, 9, 0)},
        {"every 0 days, first day ahead", EveryN(0, 2009, 3, 1, 9, 0), At(2009, 2, 25, 12, 0),
         At(2009, 3, 1, 9, 0)},
        {"every 0 days, first day passed", EveryN(0, 2009, 3, 1, 9, 0), At(2009, 3, 2, 12, 0),
         None},
        {"a time of day that does not exist", Make(R::Daily, 24, 0), At(2009, 3, 2, 12, 0), None},
        {"an unknown kind", Make(7, 9, 0), At(2009, 3, 2, 12, 0), None},
    });
}

// The days a month or year lacks are skipped, never turned into another day.
TEST(ReminderRules, MonthEndsAndLeapDaysWaitForTheirDay)
{
    using R = ReminderRules;
    // The 31st, seen from 1 April, skips April's 30 days and lands on 31 May. A yearly 29 February
    // seen from 2097 passes 2100, which is no leap year, and lands in 2104. Days that no month
    // has, such as the 32nd or 30 February, give None.
    RunCases({
        {"31st from April", Make(R::Monthly, 10, 0, 0, 0, 31), At(2009, 4, 1, 0, 0),
         At(2009, 5, 31, 10, 0)},
        {"31st after its time in January skips February", Make(R::Monthly, 10, 0, 0, 0, 31),
         At(2009, 1, 31, 11, 0), At(2009, 3, 31, 10, 0)},
        {"29th in a common February", Make(R::Monthly, 10, 0, 0, 0, 29), At(2009, 2, 1, 0, 0),
         At(2009, 3, 29, 10, 0)},
        {"29th in a leap February", Make(R::Monthly, 10, 0, 0, 0, 29), At(2008, 2, 1, 0, 0),
         At(2008, 2, 29, 10, 0)},
        {"30th from 31 January", Make(R::Monthly, 10, 0, 0, 0, 30), At(2009, 1, 31, 0, 0),
         At(2009, 3, 30, 10, 0)},
        {"a day no month has", Make(R::Monthly, 10, 0, 0, 0, 32), At(2009, 1, 1, 0, 0), None},
        {"yearly 29 February after the leap day", Make(R::Yearly, 10, 0, 0, 2, 29),
         At(2008, 3, 1, 0, 0), At(2012, 2, 29, 10, 0)},
        {"yearly 29 February over 2100, no leap year", Make(R::Yearly, 10, 0, 0, 2, 29),
         At(2097, 1, 1, 0, 0), At(2104, 2, 29, 10, 0)},
        {"yearly 30 February", Make(R::Yearly, 10, 0, 0, 2, 30), At(2008, 1, 1, 0, 0), None},
    });
}

TEST(ReminderRules, EndDateEndsRecurringReminders)
{
    using R = ReminderRules;
    // The end day counts up to the reminder's time: 9:00 on 10 March still counts, 9:01 does not.
    // The monthly 31st has no day in April, and 31 May lies past the end date of 30 April, so it
    // gives None.
    RunCases({
        {"after the end", Ending(Make(R::Daily, 9, 0), "20090310"), At(2009, 3, 11, 0, 0), None},
        {"on the end day before its time", Ending(Make(R::Daily, 9, 0), "20090310"),
         At(2009, 3, 10, 8, 0), At(2009, 3, 10, 9, 0)},
        {"on the end day after its time", Ending(Make(R::Daily, 9, 0), "20090310"),
         At(2009, 3, 10, 9, 1), None},
        {"monthly whose next day lies past the end",
         Ending(Make(R::Monthly, 9, 0, 0, 0, 31), "20090430"), At(2009, 4, 1, 0, 0), None},
        {"a text that is no date key is no end", Ending(Make(R::Daily, 9, 0), "2009"),
         At(2009, 3, 11, 0, 0), At(2009, 3, 11, 9, 0)},
    });
}

TEST(ReminderRules, EventLinkedFollowsTheEventFromItsStart)
{
    // Today is 13 February 2009 at 10:00 for both tables below, even where from lies earlier. In
    // the last case, the occurrence on 14 February lies before from but still counts, because its
    // alert on 17 February comes after 15 February.
    FixedClock clock(FixedClock::local(2009, 2, 13, 10, 0));
    const QList<EventRecord> events = {
        YearlyEvent(7, "02140000"), YearlyEvent(8, "02140000", 0),
        YearlyEvent(9, "00000000"), // every day
    };
    // Two days before event 7 would be 12 February 2009, already past at 10:00 on the 13th, so
    // next year's 12 February is taken. Three days after gives 17 February. End dates do not apply
    // to event-linked reminders, and a disabled or unknown event gives None. With an event every
    // day, even 400 days before lands on 14 February, the first day whose 9:00 is still ahead.
    RunCases(
        {
            {"2 days before, this year's candidate passed", Linked(7, 2, 9, 0),
             At(2009, 2, 13, 10, 0), At(2010, 2, 12, 9, 0)},
            {"3 days after", Linked(7, -3, 9, 0), At(2009, 2, 13, 10, 0), At(2009, 2, 17, 9, 0)},
            {"the same day", Linked(7, 0, 9, 0), At(2009, 2, 13, 10, 0), At(2009, 2, 14, 9, 0)},
            {"end date does not apply", Ending(Linked(7, 0, 9, 0), "20090101"),
             At(2009, 2, 13, 10, 0), At(2009, 2, 14, 9, 0)},
            {"disabled event", Linked(8, 0, 9, 0), At(2009, 2, 13, 10, 0), None},
            {"unknown event", Linked(42, 0, 9, 0), At(2009, 2, 13, 10, 0), None},
            {"far ahead of a daily event", Linked(9, 400, 9, 0), At(2009, 2, 13, 10, 0),
             At(2009, 2, 14, 9, 0)},
        },
        events);

    // The search starts at `from`, also when that lies before today: the missed check looks
    // for an alert of a day the computer was off.
    RunCases(
        {
            {"the same day, a year back", Linked(7, 0, 9, 0), At(2008, 2, 1, 0, 0),
             At(2008, 2, 14, 9, 0)},
            {"2 days before, last week", Linked(7, 2, 9, 0), At(2009, 2, 6, 0, 0),
             At(2009, 2, 12, 9, 0)},
            {"3 days after an occurrence before `from`", Linked(7, -3, 9, 0), At(2009, 2, 15, 0, 0),
             At(2009, 2, 17, 9, 0)},
        },
        events);
}

TEST(ReminderRules, OccursOnTheDaysOfItsKind)
{
    FixedClock clock(FixedClock::local(2009, 3, 5, 12, 0)); // a Thursday
    const QList<EventRecord> events = {YearlyEvent(7, "02140000")};
    using R = ReminderRules;
    // CalDate takes day, month, year, the reverse of the order CalDateTime uses.
    struct Case
    {
        const char *name;
        ReminderRecord reminder;
        CalDate day;
        bool includeDisabled;
        bool expected;
    };
    // A disabled reminder counts only when the caller asks to include disabled ones.
    ReminderRecord disabled = Make(R::Daily, 9, 0);
    disabled.enabled = 0;
    // Days before today never count, but today counts even after the reminder's time. Unlike
    // ComputeNextTime, an every-0-days reminder falls on no day, not even its first. An
    // event-linked reminder counts only for the event's next occurrence: 12 February 2010, two
    // days before 14 February, but not the same day of 2011.
    const std::vector<Case> cases = {
        {"before today", Make(R::Daily, 9, 0), CalDate{4, 3, 2009}, false, false},
        {"today, its time passed", Make(R::Daily, 9, 0), CalDate{5, 3, 2009}, false, true},
        {"disabled", disabled, CalDate{6, 3, 2009}, false, false},
        {"disabled, included", disabled, CalDate{6, 3, 2009}, true, true},
        {"after the end", Ending(Make(R::Daily, 9, 0), "20090310"), CalDate{11, 3, 2009}, false,
         false},
        {"on the end day", Ending(Make(R::Daily, 9, 0), "20090310"), CalDate{10, 3, 2009}, false,
         true},
        {"once, its day", Make(R::Once, 9, 0, 2009, 3, 7), CalDate{7, 3, 2009}, false, true},
        {"once, a year later", Make(R::Once, 9, 0, 2009, 3, 7), CalDate{7, 3, 2010}, false, false},
        {"weekly, Friday in Mon+Fri", Weekly(34, 9, 0), CalDate{6, 3, 2009}, false, true},
        {"weekly, Saturday in Mon+Fri", Weekly(34, 9, 0), CalDate{7, 3, 2009}, false, false},
        {"monthly 31st on 31 March", Make(R::Monthly, 9, 0, 0, 0, 31), CalDate{31, 3, 2009}, false,
         true},
        {"monthly 31st not on 30 April", Make(R::Monthly, 9, 0, 0, 0, 31), CalDate{30, 4, 2009},
         false, false},
        {"monthly on a day that does not exist", Make(R::Monthly, 9, 0, 0, 0, 31),
         CalDate{31, 4, 2009}, false, false},
        {"yearly 29 February in a leap year", Make(R::Yearly, 9, 0, 0, 2, 29), CalDate{29, 2, 2012},
         false, true},
        {"yearly 29 February not on 1 March", Make(R::Yearly, 9, 0, 0, 2, 29), CalDate{1, 3, 2010},
         false, false},
        {"every 3 days, a multiple", EveryN(3, 2009, 3, 1, 9, 0), CalDate{7, 3, 2009}, false, true},
        {"every 3 days, between", EveryN(3, 2009, 3, 1, 9, 0), CalDate{8, 3, 2009}, false, false},
        {"every 3 days, before the first day", EveryN(3, 2009, 3, 10, 9, 0), CalDate{7, 3, 2009},
         false, false},
        {"every 0 days", EveryN(0, 2009, 3, 5, 9, 0), CalDate{5, 3, 2009}, false, false},
        {"event-linked, next occurrence", Linked(7, 2, 9, 0), CalDate{12, 2, 2010}, false, true},
        {"event-linked, only the next occurrence counts", Linked(7, 2, 9, 0), CalDate{12, 2, 2011},
         false, false},
        {"an unknown kind", Make(7, 9, 0), CalDate{6, 3, 2009}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReminderRules::OccursOn(c.reminder, c.day, c.includeDisabled, events),
                  c.expected);
    }
}

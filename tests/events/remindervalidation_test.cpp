/*
 * Checks ReminderValidation::Check against a table of reminders, under a clock fixed at 10:07:40
 * on Thursday 5 March 2009. Each row expects one of two results: the message of the first check
 * that fails, or an empty string when the reminder passes. The helpers build records the way the
 * editor does, and each row's name is traced so that a failure points to its case.
 */
#include <gtest/gtest.h>

#include "events/reminderrules.h"
#include "events/remindervalidation.h"
#include "fixedclock.h"

namespace {

using R = ReminderRules;

// Only the recurrence type has to be set for the record to pass. Its default time of 10:08 is one
// minute after the fixed clock, and the helpers below override it where a test needs a past time.
ReminderRecord Make(int recur, const char *text = "Call")
{
    ReminderRecord r;
    r.id = -1;
    r.recur = recur;
    r.text = QString::fromLatin1(text);
    r.hour = 10;
    r.minute = 8;
    return r;
}

ReminderRecord YearlyOn(int day, int month)
{
    ReminderRecord r = Make(R::Yearly);
    r.day = static_cast<quint8>(day);
    r.month = static_cast<quint8>(month);
    return r;
}

ReminderRecord OnceAt(int year, int month, int day, int hour, int minute)
{
    ReminderRecord r = Make(R::Once);
    r.year = static_cast<quint16>(year);
    r.month = static_cast<quint8>(month);
    r.day = static_cast<quint8>(day);
    r.hour = static_cast<quint8>(hour);
    r.minute = static_cast<quint8>(minute);
    return r;
}

TEST(ReminderValidation, GivesTheFirstFailingCheck)
{
    FixedClock clock(FixedClock::local(2009, 3, 5, 10, 7, 40));
    ReminderRecord weeklyWithout = Make(R::Weekly);
    ReminderRecord weeklyOnSunday = Make(R::Weekly);
    // A mask of 1 sets only bit 0, which is the Sunday of the case name.
    weeklyOnSunday.weekdays = 1;
    ReminderRecord everyZero = Make(R::EveryNDays);
    ReminderRecord everyTwo = Make(R::EveryNDays);
    everyTwo.nDays = 2;
    // Both a missing text and a past date apply here. The expected message shows that the text
    // check runs before the date check.
    ReminderRecord pastWithoutText = OnceAt(2009, 3, 4, 9, 0);
    pastWithoutText.text.clear();
    // The date is just as far in the past as above, yet an event-linked reminder must pass because
    // it has no date of its own to be past.
    ReminderRecord linkedInThePast = OnceAt(2009, 3, 4, 9, 0);
    linkedInThePast.recur = R::EventLinked;
    linkedInThePast.eventId = 3;

    // A once reminder counts as past up to and including the clock's own minute, 10:07 at
    // 10:07:40. A day that does not exist, such as 30 February, gets the same past message. The
    // yearly message names the largest day the month can ever have, counting 29 for February.
    const struct
    {
        const char *name;
        ReminderRecord reminder;
        const char *message;
    } cases[] = {
        {"no text comes first", pastWithoutText, "Description is required"},
        {"once in this minute", OnceAt(2009, 3, 5, 10, 7),
         "The specified date/time is in the past"},
        {"once earlier today", OnceAt(2009, 3, 5, 9, 59), "The specified date/time is in the past"},
        {"once on a day that does not exist", OnceAt(2009, 2, 30, 12, 0),
         "The specified date/time is in the past"},
        {"once in the next minute", OnceAt(2009, 3, 5, 10, 8), ""},
        {"weekly without a weekday", weeklyWithout, "At least one weekday must be checked"},
        {"weekly on Sunday", weeklyOnSunday, ""},
        {"every 0 days", everyZero, "Every X days must be greater than 0"},
        {"every 2 days", everyTwo, ""},
        {"daily in this minute", Make(R::Daily), ""},
        {"yearly on 30 February", YearlyOn(30, 2),
         "February never has a day 30; choose a day from 1 to 29."},
        {"yearly on 31 April", YearlyOn(31, 4),
         "April never has a day 31; choose a day from 1 to 30."},
        {"yearly on 29 February, due in leap years", YearlyOn(29, 2), ""},
        {"yearly on 31 December", YearlyOn(31, 12), ""},
        {"event-linked: no date to be past", linkedInThePast, ""},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ReminderValidation::Check(test.reminder), QString::fromLatin1(test.message));
    }
}

} // namespace

#pragma once

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "events/eventdatecode.h"

// The questions asked of date rules and events. All pure; nothing here touches the database.
//
// The searches of NextOccurrence step through at most SearchSteps years or months. That bound
// never hides a day that exists: the calendar repeats every 400 years, so a yearly rule stepping
// N years meets its pattern again within 400 steps, and the longest wait of a monthly rule is
// 40 years (a fifth weekday of February) = 480 months. Rules that cannot occur at all (30
// February, day 31 in short months only, a 29 February whose every count never meets a leap
// year) end there. Weekly rules look at no more than fourteen days, Easter rules at two years.
class EventRules
{
public:
    static constexpr int SearchSteps = 500;

    static Frequency FrequencyOf(const EventDateRecord &rule);
    // Easter Sunday of a year as a day of that year.
    static CalDate EasterSunday(int year);
    static int EasterOffset(const EventDateRecord &rule);

    // False for a day that does not exist.
    static bool RuleOccursOn(const EventDateRecord &rule, const CalDate &day);
    // The same for a rule already read, for callers that ask about many days.
    static bool CodeOccursOn(const EventDateCode &code, const CalDate &day);
    // False only when the rule has no day in the month, so that a caller can skip it there.
    static bool MayOccurInMonth(const EventDateCode &code, int month, int year);
    // The days of the month on which CodeOccursOn holds: bit d - 1 for day d.
    static quint32 DaysInMonthOf(const EventDateCode &code, int month, int year);
    static bool EventOccursOn(const EventRecord &event, const CalDate &day, bool includeDisabled);

    // The earliest day on or after from on which the rule (or any rule of the event) occurs.
    // Does not look at enabled. False, with next left empty, when there is none or from is
    // not a real day.
    static bool NextRuleOccurrence(const EventDateRecord &rule, const CalDate &from, CalDate &next);
    static bool NextOccurrence(const EventRecord &event, const CalDate &from, CalDate &next);

    // Years since the start year of an event with a single yearly rule, or -1.
    static int AnniversaryYears(const EventRecord &event, const CalDate &day);
};

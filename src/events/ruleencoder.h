#pragma once

#include <QString>
#include <array>

#include "app/caldate.h"
#include "db/eventdaterecord.h"
#include "events/eventdatecode.h"

// Turns the choices of the event editor and the event wizard into a date rule. Both call
// this, so a rule means the same whichever of them wrote it.
class RuleEncoder
{
public:
    struct Choices
    {
        Frequency frequency = Frequency::Once;
        bool byWeekday = false; // monthly and yearly rules: "the First Monday" rather than a day
        CalDate onceDate;
        int everyN = 1;                      // "Occurs every", for daily, weekly and yearly rules
        int ordinalIndex = 0;                // "First" ... "Fifth", "Last"
        int weekdayIndex = 0;                // "Monday" ... "Saturday", "Sunday"
        int dayIndex = 0;                    // "1" ... "31", "Last"
        int monthIndex = 0;                  // "January" ... "December"
        std::array<bool, 7> weekdayChecks{}; // Monday ... Sunday
        std::array<bool, 12> monthChecks{};  // January ... December
        bool easterBefore = false;           // "Before" rather than "After"
        QString easterDays;                  // the day count as typed
        CalDate startDate;                   // empty when the picker has no date
        CalDate endDate;
        QString startYear; // as typed
        QString endYear;
    };

    // Sets kind, code, extra, startDate and endDate of the rule; leaves its ids alone.
    // False, with the rule unchanged, when a once rule has no real day.
    static bool Encode(const Choices &choices, EventDateRecord &rule);
    // The choices a rule was encoded from, for showing it in the controls. Fields its frequency
    // does not use keep their values, so controls seeded from a day keep that day elsewhere.
    static void Decode(const EventDateRecord &rule, Choices &choices);

    // List positions to code values. A position outside its list is taken as the nearest end,
    // so that a code never gets more digits than its field holds.
    static int OrdinalFromIndex(int index); // 1 to 5, 0 for "Last"
    static int WeekdayFromIndex(int index); // 1 to 6, 0 for "Sunday"
    static int DayFromIndex(int index);     // 1 to 31, 99 for "Last"
    static int MonthFromIndex(int index);   // 1 to 12
    static int WeekdayMask(const std::array<bool, 7> &mondayFirst);
    static int MonthMask(const std::array<bool, 12> &months);
    // Code values back to list positions.
    static int IndexOfOrdinal(int ordinal);
    static int IndexOfWeekday(int weekday);
    static int IndexOfDay(int day);

    // Easter day counts are cut to the four digits the code holds.
    static constexpr int MaxEasterDays = 9999;
};

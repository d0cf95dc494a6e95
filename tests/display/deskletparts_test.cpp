/*
 * Checks the rules that decide which of the desklet's three parts are shown: calendar, weather and
 * to-do list. Normalised turns any requested set into a usable one. AutoHidden hides or restores
 * parts by whether the day has a note or to-do items and whether the desklet is active. Toggled
 * applies a user command. Results are compared through a three-letter name, so a failure prints
 * which parts differ.
 */
#include <gtest/gtest.h>

#include "display/deskletparts.h"

namespace {

// C, W and T mark a shown calendar, weather and list, and "-" marks a hidden one, so {true, false,
// true} gives "C-T".
std::string Name(const DeskletParts &parts)
{
    return std::string(parts.calendar ? "C" : "-") + (parts.weather ? "W" : "-") +
           (parts.todo ? "T" : "-");
}

TEST(DeskletParts, EveryCombinationIsNormalisedToOneThatShowsSomethingSensible)
{
    struct Case
    {
        // Every set that includes the calendar is kept as asked.
        DeskletParts asked;
        DeskletParts shown;
    } cases[] = {
        {{true, true, true}, {true, true, true}},
        {{true, true, false}, {true, true, false}},
        {{true, false, true}, {true, false, true}},
        {{true, false, false}, {true, false, false}},
        // Without the calendar the list would hang under the weather alone.
        {{false, true, true}, {false, true, false}},
        {{false, true, false}, {false, true, false}},
        // Nothing left to show: everything comes back.
        {{false, false, true}, {true, true, true}},
        {{false, false, false}, {true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Name(c.asked));
        EXPECT_EQ(Name(c.asked.Normalised()), Name(c.shown));
    }
}

TEST(DeskletParts, AutoHideShowsWhatHasContentAndSparesTheActiveDesklet)
{
    // When the desklet is inactive, or when the change is forced, content decides the parts.
    // Nothing to show leaves the weather alone, a note adds the calendar, and to-do items add the
    // calendar and the list. The weather is always turned back on. While active and not forced,
    // the current parts are kept and the parts with content are added.
    struct Case
    {
        const char *label;
        DeskletParts current;
        bool hasNote, hasTodo, forced, active;
        DeskletParts expected;
    } cases[] = {
        {"nothing to show, deactivated",
         {true, true, true},
         false,
         false,
         true,
         false,
         {false, true, false}},
        {"nothing to show, not active, a new day",
         {true, true, true},
         false,
         false,
         false,
         false,
         {false, true, false}},
        {"nothing to show while the user works in it",
         {true, true, true},
         false,
         false,
         false,
         true,
         {true, true, true}},
        {"forced while active still hides",
         {true, true, true},
         false,
         false,
         true,
         true,
         {false, true, false}},
        {"a note shows the calendar only",
         {false, true, false},
         true,
         false,
         true,
         false,
         {true, true, false}},
        {"to-do items show the calendar and the list",
         {false, true, false},
         false,
         true,
         false,
         false,
         {true, true, true}},
        {"the weather always comes back",
         {true, false, true},
         true,
         true,
         true,
         false,
         {true, true, true}},
        {"active keeps a shown list and adds what has content",
         {false, true, true},
         true,
         false,
         false,
         true,
         {true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Name(c.current.AutoHidden(c.hasNote, c.hasTodo, c.forced, c.active)),
                  Name(c.expected));
    }
}

TEST(DeskletParts, TheListCommandBringsTheCalendarWithIt)
{
    using Toggle = DeskletParts::Toggle;
    struct Case
    {
        DeskletParts current;
        Toggle toggle;
        DeskletParts expected;
    } cases[] = {
        {{true, true, true}, Toggle::Calendar, {false, true, true}},
        {{true, true, true}, Toggle::Weather, {true, false, true}},
        {{true, true, true}, Toggle::Todo, {true, true, false}},
        {{false, true, false}, Toggle::Todo, {true, true, true}},
        {{true, true, false}, Toggle::Todo, {true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Name(c.current) + " toggle " + std::to_string(int(c.toggle)));
        EXPECT_EQ(Name(c.current.Toggled(c.toggle)), Name(c.expected));
    }
}

} // namespace

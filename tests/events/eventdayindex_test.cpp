/*
 * Checks that an EventDayIndex built once from a fixed set of events answers each day exactly as
 * EventQueries' walk over all of them does, and that an EventList's answers follow every edit made
 * through the reference Events() returns. Event() builds each record and Events() supplies
 * eighteen of them. Names() reduces results to names so that a mismatch prints readable lists. The
 * first test compares the answer string, the found events and the theme day by day. The second
 * test disables, moves, prepends, removes, replaces and copies events, and asks again after each
 * step.
 */
#include <gtest/gtest.h>

#include "events/eventdayindex.h"
#include "events/eventlist.h"
#include "events/eventqueries.h"
#include "ruletestdata.h"

namespace {

// Name and theme are read as Latin-1, and enabled defaults to 1 and theme to empty, so most rows
// of Events() need only an id, a name and rules.
EventRecord Event(int id, const char *name, QList<EventDateRecord> rules, int enabled = 1,
                  const char *theme = "")
{
    EventRecord e;
    e.id = id;
    e.name = QString::fromLatin1(name);
    e.enabled = enabled;
    e.theme = QString::fromLatin1(theme);
    // The rules arrive by value, so they are moved rather than copied into the record.
    e.dates = std::move(rules);
    return e;
}

// One event of each kind of rule, several sharing days, some disabled, some with themes.
QList<EventRecord> Events()
{
    // Ids run 1 to 18 without repeats; events 12 and 17 are passed enabled 0, and events 2, 8, 11
    // and 12 carry themes.
    return {
        Event(1, "Independence Day", {Rule("07040000", 0)}),
        Event(2, "Thanksgiving", {Rule("44110000", 1)}, 1, "Autumn.kzt"),
        Event(3, "Memorial Day", {Rule("01050000", 1)}),
        Event(4, "Rent", {Rule("00010000", 0, "4095")}),
        Event(5, "Payday", {Rule("00990000", 0, "2730")}),
        Event(6, "Bins", {Rule("34", 2, "3", "20070101")}),
        Event(7, "Water the plants", {Rule("00000000", 0, "7", "20080101")}),
        Event(8, "Ash Wednesday", {Rule("00010046", 3)}, 1, "Lent.kzt"),
        Event(9, "Pentecost", {Rule("00000049", 3)}),
        Event(10, "Dentist", {Rule("04152009", 0)}),
        Event(11, "Course", {Rule("2", 2, "", "20090301", "20090320")}, 1, "Course.kzt"),
        Event(12, "Old club night", {Rule("3", 2)}, 0, "Club.kzt"),
        Event(13, "Leap day", {Rule("02290000", 0)}),
        Event(14, "Twice a year", {Rule("03100000", 0), Rule("09100000", 0)}),
        Event(15, "Every second year", {Rule("03100000", 0, "2", "2001")}),
        Event(16, "Fifth Friday", {Rule("55000000", 1, "4095")}),
        Event(17, "Every day", {Rule("00000000", 0)}, 0),
        Event(18, "From 2009", {Rule("12250000", 0, "", "2009", "2009")}),
    };
}

// Keeps list order, so a comparison of two results also checks that both found the events in the
// same sequence.
QStringList Names(const QList<EventRecord> &events)
{
    QStringList names;
    for (const EventRecord &e : events)
        names.append(e.name);
    return names;
}

// Day by day across two year ends and a leap day, the index answers as the plain walk does.
TEST(EventDayIndex, AnswersAsTheWalkOverEveryEvent)
{
    const QList<EventRecord> events = Events();
    const EventDayIndex index(events);
    // The range runs from 1 November 2007 to 31 March 2010, which includes 29 February 2008.
    for (CalDate day{1, 11, 2007}; day <= CalDate{31, 3, 2010}; day = day.NextDay()) {
        // Each day is asked twice, once leaving disabled events out and once taking them in.
        for (const bool disabled : {false, true}) {
            QList<EventRecord> walked;
            QList<EventRecord> indexed;
            // The walk's string is the reference; the walk also fills walked with the events it
            // found.
            const QString first = EventQueries::EventsOn(events, day, disabled, &walked);
            // Streaming the date key makes a failing assertion name the day it failed on.
            ASSERT_EQ(index.EventsOn(day, disabled, &indexed), first)
                << day.ToDateKey().toStdString();
            ASSERT_EQ(Names(indexed), Names(walked)) << day.ToDateKey().toStdString();
            // Passing nullptr for the found list must not change the string the index returns.
            ASSERT_EQ(index.EventsOn(day, disabled, nullptr), first);
        }
        // ThemeFor takes no flag for disabled events, so it is compared once per day.
        ASSERT_EQ(index.ThemeFor(day), EventQueries::ThemeFor(events, day))
            << day.ToDateKey().toStdString();
    }
    // 30 February 2009 is no real day; even with the disabled everyday event taken in, the index
    // answers with an empty string.
    EXPECT_EQ(index.EventsOn(CalDate{30, 2, 2009}, true, nullptr), QString());
}

// Every way of changing the list through Events() shows in the next answer.
TEST(EventDayIndex, TheListsAnswersFollowEveryChange)
{
    EventList list;
    // The whole list is replaced through the accessor, not through a loader.
    list.Events() = Events();
    const CalDate july4{4, 7, 2009};
    // With disabled events left out, only the one name comes back.
    EXPECT_EQ(list.EventsOn(july4, false), QStringLiteral("Independence Day"));

    // The edit goes through the returned reference alone; no other call tells the list that
    // something changed.
    list.Events()[0].enabled = 0;
    EXPECT_EQ(list.EventsOn(july4, false), QString());
    // Taking disabled events in brings the event back.
    EXPECT_EQ(list.EventsOn(july4, true), QStringLiteral("Independence Day"));

    // Moved off the day, the first of the day is the disabled everyday event.
    list.Events()[0].dates[0].code = QStringLiteral("07050000");
    EXPECT_EQ(list.EventsOn(july4, true), QStringLiteral("Every day"));

    // Picnic goes to the front with a theme of its own, and Independence Day no longer falls on
    // the day.
    list.Events().prepend(Event(20, "Picnic", {Rule("07040000", 0)}, 1, "Summer.kzt"));
    EXPECT_EQ(list.EventsOn(july4, false), QStringLiteral("Picnic"));
    EXPECT_EQ(list.ThemeFor(july4), QStringLiteral("Summer.kzt"));

    // Dropping Picnic leaves no enabled event on the day, so both answers become empty.
    list.Events().removeFirst();
    EXPECT_EQ(list.EventsOn(july4, false), QString());
    EXPECT_EQ(list.ThemeFor(july4), QString());

    // Assigning a new one-element list replaces everything that was there before.
    list.Events() = {Event(21, "Fireworks", {Rule("07040000", 0)})};
    EXPECT_EQ(list.EventsOn(july4, false), QStringLiteral("Fireworks"));

    // A copy answers for itself; changing one leaves the other's answers alone.
    EventList copy = list;
    // Only the copy is cleared; the original's next answer must still find Fireworks.
    copy.Events().clear();
    EXPECT_EQ(copy.EventsOn(july4, false), QString());
    EXPECT_EQ(list.EventsOn(july4, false), QStringLiteral("Fireworks"));
}

} // namespace

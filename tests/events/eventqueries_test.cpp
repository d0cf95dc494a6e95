/*
 * Tests the EventQueries lookups over a fixed six-event list in which each event has one date
 * rule. EventsOn returns the first matching name, optionally appends every match to a list, and
 * can include disabled events. ThemeFor, FindEvent and NextOccurrenceOf are checked against the
 * same list.
 */
#include <gtest/gtest.h>

#include "events/eventqueries.h"

namespace {

// Builds an event whose single date rule carries the same id. The event is enabled by default and
// has no theme unless one is given.
EventRecord Event(int id, const char *name, const char *code, int kind, int enabled = 1,
                  const char *theme = "")
{
    EventRecord e;
    e.id = id;
    e.enabled = enabled;
    e.name = QString::fromLatin1(name);
    e.theme = QString::fromLatin1(theme);
    EventDateRecord r;
    r.eventId = id;
    r.code = QString::fromLatin1(code);
    r.kind = static_cast<quint8>(kind);
    e.dates.append(r);
    return e;
}

// Christmas, a disabled one on the same day, Easter, and a themed vacation on 25 December.
QList<EventRecord> SampleList()
{
    return {
        Event(1, "New Year's Day", "01010000", 0),
        Event(2, "Office Party", "12250000", 0, 0, "Party.kzt"),
        Event(3, "Christmas Day", "12250000", 0),
        Event(4, "Easter", "00000000", 3, 1, "Spring.kzt"),
        Event(5, "Snow Days", "12250000", 0, 1, "Winter.kzt"),
        Event(6, "Old Holiday", "07040000", 0, 0),
    };
}

} // namespace

TEST(EventQueries, EventsOnListsTheDaysEventsInOrder)
{
    const QList<EventRecord> events = SampleList();
    QList<EventRecord> found;
    // With disabled events left out, events 3 and 5 match in list order, so the returned name is
    // that of event 3.
    EXPECT_EQ(EventQueries::EventsOn(events, CalDate{25, 12, 2009}, false, &found),
              QStringLiteral("Christmas Day"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].id, 3);
    EXPECT_EQ(found[1].id, 5);

    found.clear();
    // Including disabled events puts the Office Party (id 2) ahead of events 3 and 5, making it
    // the returned name.
    EXPECT_EQ(EventQueries::EventsOn(events, CalDate{25, 12, 2009}, true, &found),
              QStringLiteral("Office Party"));
    EXPECT_EQ(found.size(), 3);

    // Appends to what the list already holds; without a list only the first name.
    EXPECT_EQ(EventQueries::EventsOn(events, CalDate{1, 1, 2010}, false, &found),
              QStringLiteral("New Year's Day"));
    // The list held 3 entries, and 1 January adds New Year's Day for a total of 4.
    EXPECT_EQ(found.size(), 4);
    EXPECT_EQ(EventQueries::EventsOn(events, CalDate{4, 4, 2010}, false), QStringLiteral("Easter"));
    EXPECT_TRUE(EventQueries::EventsOn(events, CalDate{4, 7, 2010}, false).isEmpty());
    EXPECT_TRUE(EventQueries::EventsOn({}, CalDate{4, 7, 2010}, true).isEmpty());
}

TEST(EventQueries, ThemeOfTheFirstEnabledThemedEvent)
{
    const QList<EventRecord> events = SampleList();
    // The disabled Office Party and the unthemed Christmas Day are skipped, so Snow Days supplies
    // the theme.
    EXPECT_EQ(EventQueries::ThemeFor(events, CalDate{25, 12, 2009}), QStringLiteral("Winter.kzt"));
    EXPECT_EQ(EventQueries::ThemeFor(events, CalDate{4, 4, 2010}), QStringLiteral("Spring.kzt"));
    EXPECT_TRUE(EventQueries::ThemeFor(events, CalDate{1, 1, 2010}).isEmpty());
}

TEST(EventQueries, FindAndNextOccurrenceById)
{
    const QList<EventRecord> events = SampleList();
    EventRecord event;
    ASSERT_TRUE(EventQueries::FindEvent(events, 4, event));
    EXPECT_EQ(event.name, QStringLiteral("Easter"));
    EXPECT_FALSE(EventQueries::FindEvent(events, 99, event));

    CalDate next;
    ASSERT_TRUE(EventQueries::NextOccurrenceOf(events, 4, CalDate{1, 1, 2008}, next));
    // The kind 3 rule with a zero offset lands on Easter Sunday 2008, which fell on 23 March.
    EXPECT_EQ(next, (CalDate{23, 3, 2008}));
    EXPECT_FALSE(EventQueries::NextOccurrenceOf(events, 99, CalDate{1, 1, 2008}, next));
    // A disabled event drives no reminder, though its rule still has a next day.
    EXPECT_FALSE(EventQueries::NextOccurrenceOf(events, 2, CalDate{1, 1, 2008}, next));
    // A failed search leaves the output date unset.
    EXPECT_FALSE(next.IsSet());
}

/*
 * Checks the built-in holiday list in three ways. The first test checks its size, its order and
 * the shape of each line. The second checks that icon names are looked up by event name without
 * regard to case, and how SetIcons applies that lookup to a list. The last seeds the starting
 * events and checks that each named rule, asked from 1 January, gives a known date in 2025, 2026
 * and 2027. CalDate values are written day, month, year.
 */
#include <gtest/gtest.h>

#include "events/eventrules.h"
#include "events/eventseeder.h"
#include "events/holidaycatalogue.h"

namespace {

TEST(HolidayCatalogue, HoldsFortyFourRulesInItsOrder)
{
    // Each line holds one rule, is enabled, and leaves category, icon and theme empty. Names
    // repeat: 16 of the 44 lines share the name Tax Deadline.
    const QList<EventRecord> lines = HolidayCatalogue::Events();
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines.first().name, QStringLiteral("New Year's Day"));
    EXPECT_EQ(lines.last().name, QStringLiteral("Halloween"));
    int taxLines = 0;
    for (const EventRecord &event : lines) {
        EXPECT_EQ(event.dates.size(), 1);
        EXPECT_EQ(event.enabled, 1);
        EXPECT_TRUE(event.category.isEmpty() && event.icon.isEmpty() && event.theme.isEmpty());
        // The comparison gives a bool, which adds 0 or 1 to the count.
        taxLines += event.name == QStringLiteral("Tax Deadline");
    }
    EXPECT_EQ(taxLines, 16);
}

TEST(HolidayCatalogue, IconsGoByNameWithoutRegardToCase)
{
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("Easter")), QStringLiteral("Bunny_01"));
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("valentine's day")),
              QStringLiteral("Heart_01"));
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("DST ENDS")), QStringLiteral("Clock_03"));
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("Columbus Day")),
              QStringLiteral("Cornucopia"));
    // A name that only begins with a known name gets an empty icon, so the match is on the whole
    // name and not on a prefix.
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("Columbus Day (traditional)")), QString());
    EXPECT_EQ(HolidayCatalogue::IconFor(QStringLiteral("My Day")), QString());

    QList<EventRecord> events(2);
    events[0].name = QStringLiteral("halloween");
    events[0].icon = QStringLiteral("Pumpkin");
    events[1].name = QStringLiteral("My Day");
    events[1].icon = QStringLiteral("Star_01");
    // SetIcons overwrites an icon already set when the name is known, so "Pumpkin" becomes
    // "Bat_01". It leaves the icon of an unknown name as it was.
    HolidayCatalogue::SetIcons(events);
    EXPECT_EQ(events[0].icon, QStringLiteral("Bat_01"));
    EXPECT_EQ(events[1].icon, QStringLiteral("Star_01"));
}

// One named rule with its expected day in each of three years, in the same order as the year
// comment.
struct KnownDates
{
    const char *name;
    CalDate dates[3]; // 2025, 2026, 2027
};

// From published calendars of the three years.
const KnownDates CatalogueDates[] = {
    {"New Year's Day", {{1, 1, 2025}, {1, 1, 2026}, {1, 1, 2027}}},
    {"Martin Luther King Day", {{20, 1, 2025}, {19, 1, 2026}, {18, 1, 2027}}},
    {"Presidents' Day", {{17, 2, 2025}, {16, 2, 2026}, {15, 2, 2027}}},
    {"Armed Forces Day", {{17, 5, 2025}, {16, 5, 2026}, {15, 5, 2027}}},
    {"Memorial Day", {{26, 5, 2025}, {25, 5, 2026}, {31, 5, 2027}}},
    {"Labor Day", {{1, 9, 2025}, {7, 9, 2026}, {6, 9, 2027}}},
    {"Columbus Day", {{13, 10, 2025}, {12, 10, 2026}, {11, 10, 2027}}},
    {"Thanksgiving Day", {{27, 11, 2025}, {26, 11, 2026}, {25, 11, 2027}}},
    {"Easter", {{20, 4, 2025}, {5, 4, 2026}, {28, 3, 2027}}},
    {"DST begins", {{9, 3, 2025}, {8, 3, 2026}, {14, 3, 2027}}},
    {"DST ends", {{2, 11, 2025}, {1, 11, 2026}, {7, 11, 2027}}},
    {"Mother's Day", {{11, 5, 2025}, {10, 5, 2026}, {9, 5, 2027}}},
    {"Father's Day", {{15, 6, 2025}, {21, 6, 2026}, {20, 6, 2027}}},
    {"Parents' Day", {{27, 7, 2025}, {26, 7, 2026}, {25, 7, 2027}}},
    {"Halloween", {{31, 10, 2025}, {31, 10, 2026}, {31, 10, 2027}}},
};

TEST(HolidayCatalogue, RulesGiveThePublishedDates)
{
    // The seeded events are searched by name, so where a name repeats only its first event would
    // be checked.
    const QList<EventRecord> events = EventSeeder::StartingEvents(QString());
    for (const KnownDates &known : CatalogueDates) {
        const auto event = std::find_if(events.begin(), events.end(), [&](const EventRecord &e) {
            return e.name == QString::fromUtf8(known.name);
        });
        ASSERT_NE(event, events.end()) << known.name;
        for (const CalDate &date : known.dates) {
            CalDate next;
            // The search starts on 1 January of the expected year. New Year's Day must then give 1
            // January itself, so the start day counts as a possible occurrence. Easter 2026 must
            // give 5 April.
            ASSERT_TRUE(EventRules::NextOccurrence(*event, CalDate{1, 1, date.year}, next))
                << known.name;
            EXPECT_EQ(next, date) << known.name << " " << date.year;
        }
    }
}

} // namespace

/*
 * Supplies the compiled-in starting catalogue of holidays and observances as events-file text,
 * parses it into event records through EventFile::ParseText, and gives starting events their icons
 * by name. Text() is the single source the parsed list is built from. The icon table is separate
 * from the text: SetIcons looks each event's name up in it through IconFor, so a catalogue name
 * that has no table entry keeps whatever icon it already had. Both sides use the same name
 * strings, and EventList::SameName does the matching.
 */
#include "holidaycatalogue.h"

#include <array>
#include <utility>

#include "events/eventfile.h"
#include "events/eventlist.h"

namespace {

// The names are the program's own texts; "Tax Deadline" stands once for each year it lists.
const char CatalogueText[] = "01010000 0|New Year's Day\n"
                             "31010000 1|Martin Luther King Day\n"
                             "31020000 1|Presidents' Day\n"
                             "36050000 1|Armed Forces Day\n"
                             "01050000 1|Memorial Day\n"
                             "06140000 0|Flag Day\n"
                             "07040000 0|Independence Day\n"
                             "11090000 1|Labor Day\n"
                             "21100000 1|Columbus Day\n"
                             "11110000 0|Veteran's Day\n"
                             "44110000 1|Thanksgiving Day\n"
                             "12250000 0|Christmas Day\n"
                             "\n"
                             "00000000 3|Easter\n"
                             "\n"
                             "20030000 1|DST begins\n"
                             "10110000 1|DST ends\n"
                             "\n"
                             "04152005 0|Tax Deadline\n"
                             "04172006 0|Tax Deadline\n"
                             "04162007 0|Tax Deadline\n"
                             "04152008 0|Tax Deadline\n"
                             "04152009 0|Tax Deadline\n"
                             "04152010 0|Tax Deadline\n"
                             "04152011 0|Tax Deadline\n"
                             "04162012 0|Tax Deadline\n"
                             "04152013 0|Tax Deadline\n"
                             "04152014 0|Tax Deadline\n"
                             "04152015 0|Tax Deadline\n"
                             "04152016 0|Tax Deadline\n"
                             "04172017 0|Tax Deadline\n"
                             "04162018 0|Tax Deadline\n"
                             "04152019 0|Tax Deadline\n"
                             "04152020 0|Tax Deadline\n"
                             "\n"
                             "02020000 0|Groundhog Day\n"
                             "02120000 0|Lincoln's Birthday\n"
                             "02140000 0|Valentine's Day\n"
                             "02220000 0|Washington's Birthday\n"
                             "03170000 0|St. Patrick's Day\n"
                             "04010000 0|April Fool's Day\n"
                             "04220000 0|Earth Day\n"
                             "20050000 1|Mother's Day\n"
                             "30060000 1|Father's Day\n"
                             "40070000 1|Parents' Day\n"
                             "10120000 0|Columbus Day (traditional)\n"
                             "10240000 0|United Nation's Day\n"
                             "10310000 0|Halloween\n";

// Fifteen name and icon pairs, looked up in this order; the first name that SameName accepts wins.
// One icon may serve several names, as "DST begins" and "DST ends" share one. Changing a name in
// the catalogue text without changing it here leaves that event without its icon.
constexpr std::array<std::pair<const char *, const char *>, 15> IconsByName = {{
    {"Christmas Day", "Christmas_tree"},
    {"Columbus Day", "Cornucopia"},
    {"DST begins", "Clock_03"},
    {"DST ends", "Clock_03"},
    {"Earth Day", "Earth_02"},
    {"Easter", "Bunny_01"},
    {"Father's Day", "NeckTie_01"},
    {"Flag Day", "FlagUS_01"},
    {"Halloween", "Bat_01"},
    {"Independence Day", "FlagUS_02"},
    {"Mother's Day", "Flower_16"},
    {"New Year's Day", "Champagne"},
    {"St. Patrick's Day", "Clover_02"},
    {"Thanksgiving Day", "Turkey"},
    {"Valentine's Day", "Heart_01"},
}};

} // namespace

QString HolidayCatalogue::Text()
{
    // The catalogue is plain ASCII, and reading it as UTF-8 keeps it unchanged.
    return QString::fromUtf8(CatalogueText);
}

QList<EventRecord> HolidayCatalogue::Events()
{
    QList<EventRecord> events;
    // Parses a fresh copy on each call, so callers may change the returned records freely. Each
    // catalogue line gives its own record, and lines with the same name are not merged here.
    EventFile::ParseText(Text(), events, false);
    return events;
}

QString HolidayCatalogue::IconFor(const QString &name)
{
    // Linear scan; with fifteen entries a map would gain nothing.
    for (const auto &[eventName, icon] : IconsByName) {
        // Each table name is converted on every comparison. The cost is small at this size, but it
        // grows with the table.
        if (EventList::SameName(name, QString::fromUtf8(eventName)))
            return QString::fromUtf8(icon);
    }
    // An empty string is the "no icon" answer that SetIcons tests for.
    return {};
}

void HolidayCatalogue::SetIcons(QList<EventRecord> &events)
{
    // Changes the records in place, so events that were parsed earlier keep their other fields.
    for (EventRecord &event : events) {
        const QString icon = IconFor(event.name);
        // Without this check, names with no entry would have their icon cleared to empty instead
        // of kept.
        if (!icon.isEmpty())
            event.icon = icon;
    }
}

/*
 * Tests EventPresets on small preset files written to a temporary folder: merging equal names,
 * which events each mode offers, listing presets, and applying a choice to an EventWorkingCopy. It
 * then checks the shipped data: each preset line parses on its own, each holiday falls on its
 * known dates for 2025 to 2027, each named icon has a suitable picture, and IconList.txt names
 * each picture once. LoadPreset reads a preset against a list of existing events and marks as
 * enabled the events that the given mode offers. Apply then adds those events to the working copy
 * or removes them from it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "events/eventfile.h"
#include "events/eventpresets.h"
#include "events/eventrules.h"
#include "events/eventseeder.h"
#include "events/eventworkingcopy.h"

namespace {

// The shipped data, as in the repository.
const QString DataFolder = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");
// The presets sit in the Events folder beside the Images folder used by the icon tests.
const QString ShippedPresets = DataFolder + QStringLiteral("/Events");

// Keeps list order, so comparisons check the sequence as well as the names.
QStringList Names(const QList<EventRecord> &events)
{
    QStringList names;
    for (const EventRecord &event : events)
        names.append(event.name);
    return names;
}

// A record with only a name, since the existing events are compared with preset events by name.
EventRecord Existing(const char *name)
{
    EventRecord event;
    event.name = QString::fromUtf8(name);
    return event;
}

class EventPresetsTest : public ::testing::Test
{
protected:
    // Returns the full path; it uses EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString Write(const char *name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(EventPresetsTest, EqualNamesMergeIntoTheFirst)
{
    // The third line's name differs from the first only in case.
    const QString path = Write("Family.evt", "05050000 0|Family Heart_01 \"\" Mom's Birthday\r\n"
                                             "06060000 0|Family \"\" \"\" Dad's Birthday\r\n"
                                             "05120000 0|Other Star_01 x.kzt MOM'S BIRTHDAY\r\n");
    // With no existing events, Import offers everything in the file.
    const QList<EventRecord> events =
        EventPresets::LoadPreset(path, {}, EventPresets::Mode::Import);
    // Names are merged without regard to case, so three lines give two events.
    ASSERT_EQ(Names(events), QStringList({"Mom's Birthday", "Dad's Birthday"}));
    // The merged event keeps both rules, the first line's rule first.
    ASSERT_EQ(events[0].dates.size(), 2);
    EXPECT_EQ(events[0].dates[1].code, QStringLiteral("05120000"));
    EXPECT_EQ(events[0].icon, QStringLiteral("Heart_01")); // the first line's
    // Dad's Birthday keeps its single rule.
    EXPECT_EQ(events[1].dates.size(), 1);
}

TEST_F(EventPresetsTest, TheModeDecidesWhichEventsAreOffered)
{
    // The fields "a b c" fill category, icon and theme, so the rest of each line is the name.
    const QString path = Write("p.evt", "01010000 0|a b c New Year's Day\n"
                                        "07040000 0|a b c Independence Day\n"
                                        "06190000 0|a b c Juneteenth\n");
    // The existing list spells New Year's Day in lower case, and My Day is in no preset.
    const QList<EventRecord> mine = {Existing("new year's day"), Existing("Juneteenth"),
                                     Existing("My Day")};
    // Only the enabled events are the ones the mode offers.
    const auto offered = [&](EventPresets::Mode mode) {
        QStringList names;
        for (const EventRecord &event : EventPresets::LoadPreset(path, mine, mode)) {
            if (event.enabled)
                names.append(event.name);
        }
        return names;
    };
    // Import offers only the names the user does not have yet.
    EXPECT_EQ(offered(EventPresets::Mode::Import), QStringList({"Independence Day"}));
    // Delete offers the names the user has, spelled as in the preset.
    EXPECT_EQ(offered(EventPresets::Mode::Delete), QStringList({"New Year's Day", "Juneteenth"}));
    // A missing file gives no events.
    EXPECT_TRUE(EventPresets::LoadPreset(dir.filePath(QStringLiteral("none.evt")), mine,
                                         EventPresets::Mode::Delete)
                    .isEmpty());
}

TEST_F(EventPresetsTest, PresetNamesAreTheFileTitles)
{
    // Only .evt files count; the text file and the folder named folder.evt are left out.
    Write("Zeta.evt", "");
    Write("alpha beta.evt", "");
    Write("notes.txt", "");
    QDir(dir.path()).mkdir(QStringLiteral("folder.evt"));
    // The names are the file names without the extension, with Zeta ahead of alpha beta, so
    // capitals sort before lower-case letters.
    EXPECT_EQ(EventPresets::PresetNames(dir.path()), QStringList({"Zeta", "alpha beta"}));
    EXPECT_EQ(EventPresets::PathOf(QStringLiteral("Zeta"), dir.path()),
              dir.filePath(QStringLiteral("Zeta.evt")));
    // A missing folder gives no names.
    EXPECT_TRUE(EventPresets::PresetNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(EventPresetsTest, ApplyAddsNewEventsOrRemovesTheFirstOfEachName)
{
    // The stored Juneteenth has id 7, so removing it must queue that id for deletion.
    EventRecord stored = Existing("Juneteenth");
    stored.id = 7;
    stored.dates = {EventDateRecord{3, 7, QStringLiteral("06190000"), {}, 0, {}, {}}};
    EventWorkingCopy copy({stored, Existing("My Day")});

    // The preset's juneteenth matches the stored event only when case is ignored.
    const QString path = Write("p.evt", "07040000 0|Holidays FlagUS_02 \"\" Independence Day\n"
                                        "06190000 0|Holidays \"\" \"\" juneteenth\n");
    QList<EventRecord> chosen =
        EventPresets::LoadPreset(path, copy.events().Events(), EventPresets::Mode::Import);
    // Only the offered events are applied.
    chosen.removeIf([](const EventRecord &event) { return !event.enabled; });
    // Import appends the new event after the two existing ones.
    EventPresets::Apply(chosen, EventPresets::Mode::Import, copy);
    ASSERT_EQ(copy.events().Count(), 3);
    const EventRecord &added = copy.events().At(2);
    EXPECT_EQ(added.name, QStringLiteral("Independence Day"));
    // The added event is not stored, is marked changed, and its rule has no id either.
    EXPECT_EQ(added.id, -1);
    EXPECT_EQ(added.changed, 1);
    EXPECT_EQ(added.icon, QStringLiteral("FlagUS_02"));
    EXPECT_EQ(added.dates[0].id, -1);

    // Against the updated copy, Delete offers both Independence Day and Juneteenth, which leaves
    // only My Day.
    chosen = EventPresets::LoadPreset(path, copy.events().Events(), EventPresets::Mode::Delete);
    EventPresets::Apply(chosen, EventPresets::Mode::Delete, copy);
    EXPECT_EQ(Names(copy.events().Events()), QStringList({"My Day"}));
    // Only 7 is queued, because the added Independence Day was never stored.
    EXPECT_EQ(copy.deletedEventIds(), std::set<int>{7});
}

// Every line of a shipped preset that is not a comment must be a rule: a mistyped code would
// otherwise be skipped without a word.
TEST(ShippedPresets, EveryLineIsARule)
{
    // Four presets are shipped.
    const QStringList names = EventPresets::PresetNames(ShippedPresets);
    EXPECT_EQ(names,
              QStringList({"Christian Feasts", "Germany", "United Kingdom", "United States"}));
    for (const QString &name : names) {
        QFile file(EventPresets::PathOf(name, ShippedPresets));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int rules = 0;
        // Splitting on runs of line breaks and skipping empty parts mirrors how EventFile ends
        // lines.
        for (const QString &line :
             QString::fromUtf8(file.readAll())
                 .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            QList<EventRecord> one;
            // Each line must parse on its own in the extended form; the line is printed when it
            // does not.
            EXPECT_TRUE(EventFile::ParseEventLine(line, one, true)) << line.toStdString();
            ++rules;
        }
        QList<EventRecord> all;
        // Reading the whole file must keep every line that was counted.
        ASSERT_TRUE(EventFile::ReadEventFile(file.fileName(), all, true));
        EXPECT_EQ(all.size(), rules) << name.toStdString();
        for (const EventRecord &event : all)
            EXPECT_FALSE(event.category.isEmpty()) << event.name.toStdString();
    }
}

// One row per holiday with its dates in 2025, 2026 and 2027, in that order.
struct PresetDates
{
    const char *preset;
    const char *name;
    CalDate dates[3]; // 2025, 2026, 2027
};

// From published calendars of the three years; the holidays themselves, not the weekdays
// given off in their place.
const PresetDates KnownDates[] = {
    {"United States", "New Year's Day", {{1, 1, 2025}, {1, 1, 2026}, {1, 1, 2027}}},
    {"United States", "Martin Luther King Day", {{20, 1, 2025}, {19, 1, 2026}, {18, 1, 2027}}},
    {"United States", "Presidents' Day", {{17, 2, 2025}, {16, 2, 2026}, {15, 2, 2027}}},
    {"United States", "Memorial Day", {{26, 5, 2025}, {25, 5, 2026}, {31, 5, 2027}}},
    {"United States", "Juneteenth", {{19, 6, 2025}, {19, 6, 2026}, {19, 6, 2027}}},
    {"United States", "Independence Day", {{4, 7, 2025}, {4, 7, 2026}, {4, 7, 2027}}},
    {"United States", "Labor Day", {{1, 9, 2025}, {7, 9, 2026}, {6, 9, 2027}}},
    {"United States", "Columbus Day", {{13, 10, 2025}, {12, 10, 2026}, {11, 10, 2027}}},
    {"United States", "Veteran's Day", {{11, 11, 2025}, {11, 11, 2026}, {11, 11, 2027}}},
    {"United States", "Thanksgiving Day", {{27, 11, 2025}, {26, 11, 2026}, {25, 11, 2027}}},
    {"United States", "Christmas Day", {{25, 12, 2025}, {25, 12, 2026}, {25, 12, 2027}}},
    {"United Kingdom", "New Year's Day", {{1, 1, 2025}, {1, 1, 2026}, {1, 1, 2027}}},
    {"United Kingdom", "Good Friday", {{18, 4, 2025}, {3, 4, 2026}, {26, 3, 2027}}},
    {"United Kingdom", "Easter Monday", {{21, 4, 2025}, {6, 4, 2026}, {29, 3, 2027}}},
    {"United Kingdom", "Early May Bank Holiday", {{5, 5, 2025}, {4, 5, 2026}, {3, 5, 2027}}},
    {"United Kingdom", "Spring Bank Holiday", {{26, 5, 2025}, {25, 5, 2026}, {31, 5, 2027}}},
    {"United Kingdom", "Summer Bank Holiday", {{25, 8, 2025}, {31, 8, 2026}, {30, 8, 2027}}},
    {"United Kingdom", "Christmas Day", {{25, 12, 2025}, {25, 12, 2026}, {25, 12, 2027}}},
    {"United Kingdom", "Boxing Day", {{26, 12, 2025}, {26, 12, 2026}, {26, 12, 2027}}},
    {"Germany", "New Year's Day", {{1, 1, 2025}, {1, 1, 2026}, {1, 1, 2027}}},
    {"Germany", "Good Friday", {{18, 4, 2025}, {3, 4, 2026}, {26, 3, 2027}}},
    {"Germany", "Easter Monday", {{21, 4, 2025}, {6, 4, 2026}, {29, 3, 2027}}},
    {"Germany", "Labour Day", {{1, 5, 2025}, {1, 5, 2026}, {1, 5, 2027}}},
    {"Germany", "Ascension Day", {{29, 5, 2025}, {14, 5, 2026}, {6, 5, 2027}}},
    {"Germany", "Whit Monday", {{9, 6, 2025}, {25, 5, 2026}, {17, 5, 2027}}},
    {"Germany", "German Unity Day", {{3, 10, 2025}, {3, 10, 2026}, {3, 10, 2027}}},
    {"Germany", "Christmas Day", {{25, 12, 2025}, {25, 12, 2026}, {25, 12, 2027}}},
    {"Germany", "Second Day of Christmas", {{26, 12, 2025}, {26, 12, 2026}, {26, 12, 2027}}},
    {"Christian Feasts", "Epiphany", {{6, 1, 2025}, {6, 1, 2026}, {6, 1, 2027}}},
    {"Christian Feasts", "Ash Wednesday", {{5, 3, 2025}, {18, 2, 2026}, {10, 2, 2027}}},
    {"Christian Feasts", "Palm Sunday", {{13, 4, 2025}, {29, 3, 2026}, {21, 3, 2027}}},
    {"Christian Feasts", "Maundy Thursday", {{17, 4, 2025}, {2, 4, 2026}, {25, 3, 2027}}},
    {"Christian Feasts", "Good Friday", {{18, 4, 2025}, {3, 4, 2026}, {26, 3, 2027}}},
    {"Christian Feasts", "Holy Saturday", {{19, 4, 2025}, {4, 4, 2026}, {27, 3, 2027}}},
    {"Christian Feasts", "Easter", {{20, 4, 2025}, {5, 4, 2026}, {28, 3, 2027}}},
    {"Christian Feasts", "Easter Monday", {{21, 4, 2025}, {6, 4, 2026}, {29, 3, 2027}}},
    {"Christian Feasts", "Ascension Day", {{29, 5, 2025}, {14, 5, 2026}, {6, 5, 2027}}},
    {"Christian Feasts", "Pentecost", {{8, 6, 2025}, {24, 5, 2026}, {16, 5, 2027}}},
    {"Christian Feasts", "Whit Monday", {{9, 6, 2025}, {25, 5, 2026}, {17, 5, 2027}}},
    {"Christian Feasts", "Trinity Sunday", {{15, 6, 2025}, {31, 5, 2026}, {23, 5, 2027}}},
    {"Christian Feasts", "Corpus Christi", {{19, 6, 2025}, {4, 6, 2026}, {27, 5, 2027}}},
    {"Christian Feasts", "Assumption of Mary", {{15, 8, 2025}, {15, 8, 2026}, {15, 8, 2027}}},
    {"Christian Feasts", "All Saints' Day", {{1, 11, 2025}, {1, 11, 2026}, {1, 11, 2027}}},
    {"Christian Feasts", "All Souls' Day", {{2, 11, 2025}, {2, 11, 2026}, {2, 11, 2027}}},
    {"Christian Feasts", "Christmas Eve", {{24, 12, 2025}, {24, 12, 2026}, {24, 12, 2027}}},
    {"Christian Feasts", "Christmas Day", {{25, 12, 2025}, {25, 12, 2026}, {25, 12, 2027}}},
    {"Christian Feasts", "St. Stephen's Day", {{26, 12, 2025}, {26, 12, 2026}, {26, 12, 2027}}},
};

TEST(ShippedPresets, HolidaysFallOnThePublishedDates)
{
    QHash<QString, int> checked;
    for (const PresetDates &known : KnownDates) {
        const QString preset = QString::fromUtf8(known.preset);
        // Each row loads its preset afresh and looks up the event by its exact name.
        const QList<EventRecord> events = EventPresets::LoadPreset(
            EventPresets::PathOf(preset, ShippedPresets), {}, EventPresets::Mode::Import);
        const auto event = std::find_if(events.begin(), events.end(), [&](const EventRecord &e) {
            return e.name == QString::fromUtf8(known.name);
        });
        ASSERT_NE(event, events.end()) << known.preset << ": " << known.name;
        for (const CalDate &date : known.dates) {
            CalDate next;
            // Searching from 1 January of each year must land on that year's date.
            ASSERT_TRUE(EventRules::NextOccurrence(*event, CalDate{1, 1, date.year}, next));
            EXPECT_EQ(next, date) << known.preset << ": " << known.name << " " << date.year;
            // The day before the date must not be an occurrence as well.
            EXPECT_FALSE(EventRules::EventOccursOn(*event, date.PrevDay(), true));
        }
        // Rows are counted per preset for the check that follows.
        ++checked[preset];
    }
    // Every event of every preset has its dates in the table.
    for (const QString &preset : EventPresets::PresetNames(ShippedPresets)) {
        const QList<EventRecord> events = EventPresets::LoadPreset(
            EventPresets::PathOf(preset, ShippedPresets), {}, EventPresets::Mode::Import);
        EXPECT_EQ(checked.value(preset), events.size()) << preset.toStdString();
    }
}

// The pictures of every icon the catalogue and the presets name, at the size the calendar
// draws them, and "Generic", which stands in for a missing one.
TEST(ShippedPresets, EveryNamedIconHasItsPicture)
{
    QSet<QString> icons = {QStringLiteral("Generic")};
    // The starting events' icons are gathered along with those of the presets.
    for (const EventRecord &event : EventSeeder::StartingEvents(QString()))
        icons.insert(event.icon);
    for (const QString &preset : EventPresets::PresetNames(ShippedPresets)) {
        for (const EventRecord &event : EventPresets::LoadPreset(
                 EventPresets::PathOf(preset, ShippedPresets), {}, EventPresets::Mode::Import))
            icons.insert(event.icon);
    }
    // Events without an icon add an empty name, which is removed.
    icons.remove(QString());
    // A lower bound keeps an empty gathering from passing the checks below without testing
    // anything.
    EXPECT_GE(icons.size(), 20);
    for (const QString &icon : icons) {
        QImageReader reader(DataFolder + QStringLiteral("/Images/Events/") + icon +
                            QStringLiteral(".png"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull())
            << icon.toStdString() << ": " << reader.errorString().toStdString();
        // Each picture must be 16 by 16 pixels, have an alpha channel and a fully transparent
        // top-left pixel.
        EXPECT_EQ(image.size(), QSize(16, 16)) << icon.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << icon.toStdString();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << icon.toStdString();
    }
}

// The list the event editors offer: headings and icon names, every shipped picture in it once,
// and every name in it a picture.
TEST(ShippedPresets, IconListNamesEveryPictureOnce)
{
    QFile file(DataFolder + QStringLiteral("/Images/Events/IconList.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList names;
    int headings = 0;
    // Lines are split on line feeds and trimmed, so a trailing carriage return disappears.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString entry = QString::fromUtf8(line).trimmed();
        if (entry.isEmpty())
            continue;
        // Lines starting with "---" are headings and are only counted.
        if (entry.startsWith(QStringLiteral("---"))) {
            ++headings;
            continue;
        }
        // A name listed twice is reported.
        EXPECT_FALSE(names.contains(entry)) << entry.toStdString();
        names << entry;
    }
    EXPECT_GE(headings, 2);
    QStringList pictures;
    // The file names of the PNG pictures without their extension are the names to match.
    for (const QFileInfo &picture : QDir(DataFolder + QStringLiteral("/Images/Events"))
                                        .entryInfoList({QStringLiteral("*.png")}))
        pictures << picture.completeBaseName();
    // Both lists are sorted so that equality means the same set of names, whatever the order of
    // the list file.
    std::sort(names.begin(), names.end());
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(names, pictures);
}

} // namespace

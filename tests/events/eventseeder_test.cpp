/*
 * Tests the seeding of the Events table. StartingEvents builds the starting list from the built-in
 * catalogue and an optional earlier events file, Install hooks seeding into the creation of the
 * Events table, SeedEvents writes the list, and MergeIntoLast folds events of equal names
 * together. The fixture points the program folder and the per-user root at a temporary folder, so
 * each test decides which earlier file exists. Names and Named read lists back by name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/datafolder.h"
#include "events/eventlist.h"
#include "events/eventseeder.h"
#include "eventsdatabase.h"
#include "fixedclock.h"

namespace {

// The fixed clock time for seeded rows; it appears below as the stamp 20090305102030.
const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

// The catalogue's names, in the order StartingEvents returns them when no earlier file exists.
const QStringList StartingNames = {"New Year's Day",
                                   "Martin Luther King Day",
                                   "Presidents' Day",
                                   "Armed Forces Day",
                                   "Memorial Day",
                                   "Flag Day",
                                   "Independence Day",
                                   "Labor Day",
                                   "Columbus Day",
                                   "Veteran's Day",
                                   "Thanksgiving Day",
                                   "Christmas Day",
                                   "Easter",
                                   "DST begins",
                                   "DST ends",
                                   "Tax Deadline",
                                   "Groundhog Day",
                                   "Lincoln's Birthday",
                                   "Valentine's Day",
                                   "Washington's Birthday",
                                   "St. Patrick's Day",
                                   "April Fool's Day",
                                   "Earth Day",
                                   "Mother's Day",
                                   "Father's Day",
                                   "Parents' Day",
                                   "Columbus Day (traditional)",
                                   "United Nation's Day",
                                   "Halloween"};

QStringList Names(const QList<EventRecord> &events)
{
    QStringList names;
    for (const EventRecord &event : events)
        names.append(event.name);
    return names;
}

// Returns a pointer into `events`, valid only while that list lives, or nullptr when no name
// matches exactly, case included.
const EventRecord *Named(const QList<EventRecord> &events, const char *name)
{
    for (const EventRecord &event : events) {
        if (event.name == QString::fromUtf8(name))
            return &event;
    }
    return nullptr;
}

// The program folder and the per-user root point at temporary folders.
class EventSeederTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        programFolder = root.filePath(QStringLiteral("program"));
        userRoot = root.filePath(QStringLiteral("user"));
        QDir().mkpath(programFolder);
        // The "Tovalo Calendar" folder is made up front because UserFile lies inside it and Write
        // does not create folders.
        QDir().mkpath(userRoot + QStringLiteral("/Tovalo Calendar"));
        DataFolder::setProgramFolderForTests(programFolder);
        DataFolder::setPerUserRootForTests(userRoot);
    }
    // Every override is reset so that later tests see the real folders and no seed hook.
    void TearDown() override
    {
        DbEvents::SetSeedHook({});
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
    }

    // A failed ASSERT only returns from this helper, so a file that cannot be opened ends Write
    // while the test goes on.
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString UserFile() const
    {
        return userRoot + QStringLiteral("/Tovalo Calendar/events-old.dat");
    }

    QTemporaryDir root;
    QString programFolder;
    QString userRoot;
};

TEST_F(EventSeederTest, WithoutAnEarlierFileTheWholeCatalogueMakesTwentyNineEvents)
{
    // UserFile does not exist here, so every catalogue event is used.
    const QList<EventRecord> events = EventSeeder::StartingEvents(UserFile());
    EXPECT_EQ(Names(events), StartingNames);

    const EventRecord *tax = Named(events, "Tax Deadline");
    ASSERT_NE(tax, nullptr);
    QStringList codes;
    for (const EventDateRecord &rule : tax->dates)
        codes.append(rule.code);
    // Tax Deadline carries 16 rules, in this fixed order.
    EXPECT_EQ(codes,
              QStringList({"04152020", "04152019", "04162018", "04172017", "04152016", "04152015",
                           "04152014", "04152013", "04162012", "04152011", "04152010", "04152009",
                           "04152008", "04162007", "04172006", "04152005"}));
    EXPECT_EQ(Named(events, "Easter")->icon, QStringLiteral("Bunny_01"));
    EXPECT_EQ(Named(events, "Valentine's Day")->icon, QStringLiteral("Heart_01"));
    EXPECT_EQ(Named(events, "Columbus Day")->icon, QStringLiteral("Cornucopia"));
    // Catalogue events without an icon get an empty string, not a default.
    EXPECT_EQ(Named(events, "Columbus Day (traditional)")->icon, QString());
    EXPECT_EQ(Named(events, "Groundhog Day")->icon, QString());
}

TEST_F(EventSeederTest, ANewEventsTableIsSeededInsideItsCreation)
{
    FixedClock clock(Now);
    EventSeeder::Install();
    // Passing true keeps the hook that Install set, so the table is seeded while CreateTable runs.
    EventsDatabase database(true);

    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 29);
    // 44 rules for 29 events, 16 of them Tax Deadline's.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("EventDates")), 44);
    // Stored names carry no single quote: Valentine's Day is found with ~`~ in place of the
    // apostrophe, and the LIKE pattern matching any quote finds nothing.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events"),
                                    QStringLiteral("_name = 'Valentine~`~s Day'")),
              1);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events"), QStringLiteral("_name LIKE '%''%'")),
              0);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events"),
                                    QStringLiteral("_created = '20090305102030' AND "
                                                   "_modified = '20090305102030' AND "
                                                   "_enabled = 1")),
              29);
    // A depth of 0 shows that seeding inside CreateTable left no transaction open.
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);

    EventList list;
    list.Load();
    EXPECT_EQ(Names(list.Events()), StartingNames);
    // IndexOfName matches without regard to case, as the lower-case lookup shows.
    const int tax = list.IndexOfName(QStringLiteral("tax deadline"));
    ASSERT_GE(tax, 0);
    EXPECT_EQ(list.At(tax).dates.size(), 16);
    EXPECT_EQ(list.At(tax).dates.first().code, QStringLiteral("04152020"));
    EXPECT_EQ(list.At(list.IndexOfName(QStringLiteral("Easter"))).icon, QStringLiteral("Bunny_01"));
}

TEST_F(EventSeederTest, AnEarlierFileChoosesTheCatalogueEventsAndAddsItsOwn)
{
    // Names compare without regard to case; the catalogue keeps its own name and rule.
    Write(UserFile(), "new year's day 0|x\r\n" // not a line: the code is no code
                      "01020000 0|new year's day\r\n"
                      "05050000 0|My Day\r\n"
                      "00000007 3|Easter\r\n"
                      "06060000 0|My Day\r\n");
    EventSeeder::Install();
    EventsDatabase database(true);

    const QList<EventRecord> events = EventsDatabase::Stored();
    // The catalogue events named in the file come first, in catalogue order, then the file's own.
    // The first line is dropped, the second only selects New Year's Day, and Easter keeps the
    // catalogue's rule although the file gives another.
    ASSERT_EQ(Names(events), QStringList({"New Year's Day", "Easter", "My Day"}));
    ASSERT_EQ(events[0].dates.size(), 1);
    EXPECT_EQ(events[0].dates[0].code, QStringLiteral("01010000"));
    // New Year's Day keeps its catalogue rule and its icon, not the file's 01020000.
    EXPECT_EQ(events[0].icon, QStringLiteral("Champagne"));
    ASSERT_EQ(events[1].dates.size(), 1);
    EXPECT_EQ(events[1].dates[0].code, QStringLiteral("00000000"));
    // Both lines of the file's own event, the nearer first.
    ASSERT_EQ(events[2].dates.size(), 2);
    EXPECT_EQ(events[2].dates[0].code, QStringLiteral("06060000"));
    EXPECT_EQ(events[2].dates[1].code, QStringLiteral("05050000"));
    // Events found only in the file get no icon.
    EXPECT_EQ(events[2].icon, QString());
}

TEST_F(EventSeederTest, TheTwoLineExampleSeedsTwoEvents)
{
    // EarlierEventsFile names UserFile here because the program folder holds no file.
    Write(UserFile(), "01010000 0|New Year's Day\r\n05050000 0|My Day\r\n");
    const QList<EventRecord> events = EventSeeder::StartingEvents(EventSeeder::EarlierEventsFile());
    ASSERT_EQ(Names(events), QStringList({"New Year's Day", "My Day"}));
}

TEST_F(EventSeederTest, APortableInstallationReadsTheProgramFoldersFile)
{
    // With nothing in the program folder, the per-user file is the one named.
    EXPECT_EQ(EventSeeder::EarlierEventsFile(), UserFile());
    Write(UserFile(), "05050000 0|From the user folder\r\n");
    Write(programFolder + QStringLiteral("/events.dat"), "06060000 0|From the program folder\n");
    Write(programFolder + QStringLiteral("/local.dat"), {});
    // Once the program folder holds events.dat and local.dat, its events.dat is chosen over the
    // per-user file. Lines ending in a bare newline are read as well.
    EXPECT_EQ(EventSeeder::EarlierEventsFile(), programFolder + QStringLiteral("/events.dat"));
    EXPECT_EQ(Names(EventSeeder::StartingEvents(EventSeeder::EarlierEventsFile())),
              QStringList({"From the program folder"}));
}

TEST_F(EventSeederTest, AnEmptyEarlierFileSeedsNothing)
{
    // The file was read and names none of the catalogue's events.
    Write(UserFile(), "\r\n");
    // An empty list here, unlike the whole catalogue when the file is missing.
    EXPECT_TRUE(EventSeeder::StartingEvents(UserFile()).isEmpty());
}

TEST_F(EventSeederTest, NothingIsWrittenWhileTheConnectionIsClosed)
{
    // Unseeded, so both tables start empty.
    EventsDatabase database;
    DbBase::Close();
    // With the connection closed, SeedEvents reports failure instead of writing.
    EXPECT_FALSE(EventSeeder::SeedEvents());
    ASSERT_TRUE(DbBase::Open(database.file()));
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 0);
}

TEST_F(EventSeederTest, AFailedSeedingWritesNoneOfTheEvents)
{
    EventsDatabase database;
    // The trigger refuses any rule whose _data is 10310000. The events inserted in the same
    // seeding are undone with it, leaving both tables empty.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EventDates "
                       "WHEN NEW._data = '10310000' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(EventSeeder::SeedEvents());
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 0);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("EventDates")), 0);
}

TEST(EventSeeder, MergingKeepsTheLastHolderOfEachName)
{
    // "A" is at 0 and 4 and "a" is at 2. The last holder, at 4, keeps its place after B and C and
    // takes the other holders' rules after its own, latest first: 5, then 3, then 1. B and C are
    // untouched.
    QList<EventRecord> events = {MakeEvent(QStringLiteral("A"), {MakeRule("1")}),
                                 MakeEvent(QStringLiteral("B"), {MakeRule("2")}),
                                 MakeEvent(QStringLiteral("a"), {MakeRule("3")}),
                                 MakeEvent(QStringLiteral("C"), {MakeRule("4")}),
                                 MakeEvent(QStringLiteral("A"), {MakeRule("5")})};
    EventSeeder::MergeIntoLast(events);
    ASSERT_EQ(Names(events), QStringList({"B", "C", "A"}));
    QStringList codes;
    for (const EventDateRecord &rule : events[2].dates)
        codes.append(rule.code);
    EXPECT_EQ(codes, QStringList({"5", "3", "1"}));
}

} // namespace

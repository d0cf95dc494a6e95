/*
 * Tests EventList against the stored events: Load and its id order, case-blind name lookup, day
 * queries in list order, the program-wide instance, loading in the background, and the start-up
 * snapshot. EventListTest saves four events in a fixed order and records the ids that Save gives
 * them. It also destroys the program list after each test, so the next instance() starts empty.
 * EventListSnapshotTest first points CacheFiles at a temporary folder, so snapshots kept in one
 * test never reach another. Its Started() repeats a program start: destroy, load in the
 * background, and return the instance.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/cachefiles.h"
#include "db/dbbase.h"
#include "events/eventlist.h"
#include "eventsdatabase.h"

namespace {

class EventListTest : public ::testing::Test
{
protected:
    // Stored in this order; ids rise with it.
    void SetUp() override
    {
        // The loop takes each event by value so that it can be changed before it is saved; the
        // last event repeats the first name in lower case for the lookup tests.
        for (EventRecord event :
             {MakeEvent(QStringLiteral("New Year's Day"), {MakeRule("01010000")}),
              MakeEvent(QStringLiteral("Zoo Day"), {MakeRule("01010000")}),
              MakeEvent(QStringLiteral("Easter"), {MakeRule("00000000", 3)}),
              MakeEvent(QStringLiteral("new year's day"), {MakeRule("01020000")})}) {
            // Zoo Day is both themed and disabled, so the tests can show that a disabled event
            // contributes neither a name nor a theme unless asked.
            if (event.name == QStringLiteral("Zoo Day")) {
                event.theme = QStringLiteral("Zoo.kzt");
                event.enabled = 0;
            }
            if (event.name == QStringLiteral("Easter"))
                event.theme = QStringLiteral("Spring.kzt");
            // Save fills in the event's id, which is kept in storing order.
            ASSERT_TRUE(DbEvents().Save(event));
            ids.append(event.id);
        }
    }
    // Without Destroy the program list would carry its events into the next test.
    void TearDown() override { EventList::Destroy(); }

    EventsDatabase database;
    QList<int> ids;
};

TEST_F(EventListTest, LoadReplacesTheListWithTheStoredEventsInIdOrder)
{
    EventList list;
    // The stale entry must vanish, which shows that Load replaces the list rather than adding to
    // it.
    list.Events().append(MakeEvent(QStringLiteral("stale")));
    list.Load();
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.At(i).id, ids[i]) << i;
    // Rows changed later move nowhere: the order is the ids', not the last write's.
    EventRecord first = list.At(0);
    first.name = QStringLiteral("Renamed");
    ASSERT_TRUE(DbEvents().Save(first));
    list.Load();
    EXPECT_EQ(list.At(0).name, QStringLiteral("Renamed"));
    EXPECT_EQ(list.Count(), 4);
}

TEST_F(EventListTest, IndexOfNameIgnoresCaseAndFindsTheFirst)
{
    EventList list;
    list.Load();
    // Both spellings match two entries, 0 and 3; the first one, 0, is returned.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("new year's day")), 0);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("NEW YEAR'S DAY")), 0);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("easter")), 2);
    // A trailing blank is not ignored, and an empty name matches nothing.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Easter ")), -1);
    EXPECT_EQ(list.IndexOfName(QString()), -1);
    // Case is ignored for letters beyond ASCII too.
    EXPECT_TRUE(EventList::SameName(QStringLiteral("Ärger Day"), QStringLiteral("äRGER dAY")));
    EXPECT_FALSE(EventList::SameName(QStringLiteral("Easter"), QStringLiteral("Easter ")));
}

TEST_F(EventListTest, QueriesAnswerInListOrder)
{
    EventList &list = EventList::instance();
    list.Load();
    QList<EventRecord> found;
    // Zoo Day is disabled: it shows only when asked for.
    EXPECT_EQ(list.EventsOn(CalDate{1, 1, 2010}, false, &found), QStringLiteral("New Year's Day"));
    // Zoo Day also falls on 1 January, but being disabled it is not among the found events.
    EXPECT_EQ(found.size(), 1);
    // Even with disabled events taken in, the answer names New Year's Day, which comes before Zoo
    // Day in list order.
    EXPECT_EQ(list.EventsOn(CalDate{1, 1, 2010}, true), QStringLiteral("New Year's Day"));
    // The disabled Zoo Day's theme does not show on its day.
    EXPECT_EQ(list.ThemeFor(CalDate{1, 1, 2010}), QString());
    EXPECT_EQ(list.ThemeFor(CalDate{4, 4, 2010}), QStringLiteral("Spring.kzt"));
    EventRecord easter;
    // FindEvent looks the event up by id and fills the out parameter.
    ASSERT_TRUE(list.FindEvent(ids[2], easter));
    EXPECT_EQ(easter.name, QStringLiteral("Easter"));
    CalDate next;
    // Searching from 1 January 2025 gives Easter Sunday 2025, 20 April.
    ASSERT_TRUE(list.NextOccurrenceOf(ids[2], CalDate{1, 1, 2025}, next));
    EXPECT_EQ(next, (CalDate{20, 4, 2025}));
    // Zoo Day has the same rule as New Year's Day, so the false answer here comes from its being
    // disabled.
    EXPECT_FALSE(list.NextOccurrenceOf(ids[1], CalDate{1, 1, 2025}, next));
}

// The start-up reads the events on a worker with a connection of its own. The program's list
// then answers as after Load(); a file the worker cannot read leaves the load to the shared
// connection.
TEST_F(EventListTest, ABackgroundLoadGivesTheProgramListTheStoredEvents)
{
    // The real file and one that cannot be opened must end in the same list.
    for (const QString &path : {DbBase::OpenPath(), QStringLiteral("/nonexistent/datacomp.kzd")}) {
        // Destroying first and then adding a stale entry shows that the load replaces whatever the
        // instance held.
        EventList::Destroy();
        EventList::instance().Events().append(MakeEvent(QStringLiteral("stale")));
        // The list is read right after the call, so the load is finished by the time the call
        // returns.
        EventList::instance().LoadInBackground(path);
        const EventList &list = EventList::instance();
        ASSERT_EQ(list.Count(), 4) << path.toStdString();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list.At(i).id, ids[i]) << i;
        EXPECT_EQ(list.ThemeFor(CalDate{4, 4, 2010}), QStringLiteral("Spring.kzt"));
        EXPECT_EQ(list.EventsOn(CalDate{1, 1, 2010}, false), QStringLiteral("New Year's Day"));
    }
}

TEST_F(EventListTest, TheProgramListLivesUntilDestroyed)
{
    EventList::instance().Load();
    // Every call returns the same object.
    EXPECT_EQ(&EventList::instance(), &EventList::instance());
    EXPECT_EQ(EventList::instance().Count(), 4);
    EventList::Destroy();
    // After Destroy, instance() hands back a fresh, empty list.
    EXPECT_EQ(EventList::instance().Count(), 0);
}

} // namespace

namespace {

class EventListSnapshotTest : public EventListTest
{
protected:
    void SetUp() override
    {
        // The root is set before the base SetUp stores the events.
        CacheFiles::SetRoot(m_dir.path());
        EventListTest::SetUp();
    }
    void TearDown() override
    {
        EventListTest::TearDown();
        // The base TearDown runs first; the root is then cleared.
        CacheFiles::SetRoot({});
    }
    // A start's load, as the program's list does it.
    static const EventList &Started()
    {
        // Destroying first makes each call a new start rather than a reuse of the previous list.
        EventList::Destroy();
        EventList::instance().LoadInBackground(DbBase::OpenPath());
        return EventList::instance();
    }

    QTemporaryDir m_dir;
};

// A start after one that kept its snapshot takes the snapshot until the file changes; the end
// of a program that changed the file keeps a current one.
TEST_F(EventListSnapshotTest, AStartTakesTheSnapshotOfTheFileAsItIs)
{
    // The first start finds no snapshot.
    EXPECT_FALSE(Started().LoadedFromSnapshot());
    // KeepSnapshot writes the snapshot that the next start can take.
    EventList::instance().KeepSnapshot();
    const EventList &taken = Started();
    EXPECT_TRUE(taken.LoadedFromSnapshot());
    // What the snapshot gives must equal the stored events.
    EXPECT_EQ(taken.Events(), EventsDatabase::Stored());
    EXPECT_EQ(taken.ThemeFor(CalDate{4, 4, 2010}), QStringLiteral("Spring.kzt"));

    // A change saved to the file after the snapshot makes the next start read the file instead.
    EventRecord easter = taken.At(2);
    easter.name = QStringLiteral("Easter Sunday");
    ASSERT_TRUE(DbEvents().Save(easter));
    const EventList &changed = Started();
    EXPECT_FALSE(changed.LoadedFromSnapshot());
    EXPECT_EQ(changed.At(2).name, QStringLiteral("Easter Sunday"));

    // RefreshSnapshot brings the snapshot up to date with the changed file, so the following start
    // takes it again.
    EventList::instance().RefreshSnapshot();
    const EventList &refreshed = Started();
    EXPECT_TRUE(refreshed.LoadedFromSnapshot());
    EXPECT_EQ(refreshed.Events(), EventsDatabase::Stored());
}

} // namespace

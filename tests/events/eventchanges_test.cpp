/*
 * Tests EventChanges::Reload, which reloads the event list and the reminder schedule from the
 * database, applies the theme when today's events change, and posts a DataChanged notification on
 * every reload. A hook installed in SetUp counts theme applications in place of a real theme. The
 * posted notifications are delivered by hand so that QSignalSpy can count them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/notifications.h"
#include "events/eventchanges.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"
#include "eventsdatabase.h"
#include "fixedclock.h"

namespace {

class EventChangesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The singletons are destroyed before the test as well as after, so lists left by another
        // test cannot satisfy the counts.
        EventList::Destroy();
        ReminderSchedule::Destroy();
        EventChanges::SetThemeHook([this] { ++themeApplied; });
    }
    void TearDown() override
    {
        EventChanges::SetThemeHook({});
        EventList::Destroy();
        ReminderSchedule::Destroy();
    }

    static void Store(const char *name, const char *code, const char *theme)
    {
        // Saves one event with a single date rule and a theme file name straight into the test
        // database.
        EventRecord event = MakeEvent(QString::fromLatin1(name), {MakeRule(code)});
        event.theme = QString::fromLatin1(theme);
        ASSERT_TRUE(DbEvents().Save(event));
    }

    FixedClock clock{FixedClock::local(2009, 3, 5, 10, 0)};
    EventsDatabase database;
    int themeApplied = 0;
};

TEST_F(EventChangesTest, ReloadsTheListsAndAppliesTheThemeOnlyWhenTodaysChanged)
{
    QSignalSpy posted(&Notifications::instance(), &Notifications::notified);
    Store("Spring fair", "03052009", "Spring.kzt");
    ReminderRecord reminder;
    reminder.id = -1;
    reminder.enabled = 1;
    reminder.recur = 100;
    reminder.eventId = EventsDatabase::Stored().first().id;
    reminder.text = QStringLiteral("Buy tickets");
    ASSERT_TRUE(DbReminders().Save(reminder));

    EventChanges::Reload();
    EXPECT_EQ(EventList::instance().Count(), 1);
    QList<ReminderRecord> reminders;
    ReminderSchedule::instance().ForEvent(reminder.eventId, reminders);
    EXPECT_EQ(reminders.size(), 1);
    EXPECT_EQ(themeApplied, 1);
    // Notifications are posted, not sent, so they only reach the spy once the posted events are
    // delivered here.
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    ASSERT_EQ(posted.count(), 1);
    EXPECT_EQ(posted.first().first().toInt(), int(Notify::DataChanged));

    // A themed event on another day leaves today's theme alone.
    Store("Autumn fair", "10052009", "Autumn.kzt");
    EventChanges::Reload();
    EXPECT_EQ(EventList::instance().Count(), 2);
    EXPECT_EQ(themeApplied, 1);
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    EXPECT_EQ(posted.count(), 2);
}

} // namespace

/*
 * Tests EventWorkingCopy, an in-memory copy of all events that the editor changes through Put,
 * Remove and RemoveDates and writes back with SaveChanges. The copy keeps events sorted by name
 * without case, flags each changed event, remembers the ids of stored events and rules it removes,
 * and carries reminders edited with an event. The fixture stores three events, b, A and c, with
 * the clock fixed at Now. The last test forks a writer and kills it mid-save to show that saving
 * an event is all or nothing.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

#include "events/eventreminderwrites.h"
#include "events/eventworkingcopy.h"
#include "eventsdatabase.h"
#include "fixedclock.h"

namespace {

const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);

// A reminder not yet stored (id -1); the default eventId of -1 links it to no event.
ReminderRecord Reminder(const char *text, int eventId = -1)
{
    ReminderRecord reminder;
    reminder.id = -1;
    reminder.enabled = 1;
    reminder.recur = 6;
    reminder.text = QString::fromLatin1(text);
    reminder.eventId = eventId;
    return reminder;
}

class EventWorkingCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored in id order b, A, c; the copy sorts them A, b, c.
        for (const char *name : {"b", "A", "c"}) {
            // Save fills in the ids of the event and its rules, which `stored` keeps for later
            // checks: stored[0] is b, stored[1] is A and stored[2] is c.
            EventRecord event =
                MakeEvent(QString::fromLatin1(name), {MakeRule("01010000"), MakeRule("02020000")});
            ASSERT_TRUE(DbEvents().Save(event));
            stored.append(event);
        }
    }

    static QStringList Names(const EventWorkingCopy &copy)
    {
        QStringList names;
        for (const EventRecord &event : copy.events().Events())
            names.append(event.name);
        return names;
    }

    static QList<ReminderRecord> RemindersOf(int eventId)
    {
        QList<ReminderRecord> list;
        DbReminders().LoadForEvent(eventId, list);
        return list;
    }

    // The clock is declared before the database and runs before SetUp, so the stored events are
    // stamped at Now, 20090305102030.
    FixedClock clock{Now};
    EventsDatabase database;
    QList<EventRecord> stored;
};

TEST_F(EventWorkingCopyTest, TheCopyHoldsEveryEventSortedByNameWithoutCase)
{
    EventWorkingCopy copy;
    EXPECT_EQ(Names(copy), QStringList({"A", "b", "c"}));
    EXPECT_FALSE(copy.changed());
    // lastNewId stays -1 until a save stores a new event.
    EXPECT_EQ(copy.lastNewId(), -1);

    // Equal names keep their order.
    EventWorkingCopy given({MakeEvent(QStringLiteral("x")), MakeEvent(QStringLiteral("Same")),
                            MakeEvent(QStringLiteral("same")), MakeEvent(QStringLiteral("SAME"))});
    // "Same", "same" and "SAME" tie when case is ignored, and they keep their given order.
    EXPECT_EQ(Names(given), QStringList({"Same", "same", "SAME", "x"}));
}

TEST_F(EventWorkingCopyTest, PutReplacesOnlyAChangedEvent)
{
    EventWorkingCopy copy;
    EventRecord same = copy.events().At(1);
    // Put returns the index the event ends at. An identical record leaves the event's flag at 0
    // even though the copy counts as changed.
    EXPECT_EQ(copy.Put(1, same), 1);
    EXPECT_TRUE(copy.changed()); // every Put marks the copy
    EXPECT_EQ(copy.events().At(1).changed, 0);

    EventRecord renamed = copy.events().At(1);
    renamed.name = QStringLiteral("b2");
    EXPECT_EQ(copy.Put(1, renamed), 1);
    EXPECT_EQ(copy.events().At(1).name, QStringLiteral("b2"));
    EXPECT_EQ(copy.events().At(1).changed, 1);

    EventRecord rule = copy.events().At(2);
    rule.dates[0].extra = QStringLiteral("2");
    // Changing only a rule's extra also flags the event.
    copy.Put(2, rule);
    EXPECT_EQ(copy.events().At(2).changed, 1);
}

TEST_F(EventWorkingCopyTest, PutTakesRemindersOnlyWhenFlaggedAndKeepsEarlierOnes)
{
    EventWorkingCopy copy;
    EventRecord event = copy.events().At(0);
    event.reminders = {Reminder("not flagged")};
    // Without remindersChanged, the reminders in the record are ignored.
    copy.Put(0, event);
    EXPECT_TRUE(copy.events().At(0).reminders.isEmpty());
    EXPECT_EQ(copy.events().At(0).changed, 0);

    event.remindersChanged = 1;
    copy.Put(0, event);
    ASSERT_EQ(copy.events().At(0).reminders.size(), 1);
    EXPECT_EQ(copy.events().At(0).remindersChanged, 1);
    EXPECT_EQ(copy.events().At(0).changed, 0); // the event itself is as stored

    // A later change of the name, from a record without the reminders, keeps them.
    EventRecord renamed = stored[1];
    renamed.name = QStringLiteral("A2");
    copy.Put(0, renamed);
    EXPECT_EQ(copy.events().At(0).name, QStringLiteral("A2"));
    ASSERT_EQ(copy.events().At(0).reminders.size(), 1);
    EXPECT_EQ(copy.events().At(0).remindersChanged, 1);
}

TEST_F(EventWorkingCopyTest, PutWithoutAValidIndexAppends)
{
    EventWorkingCopy copy;
    for (const int index : {-1, -5, 99}) {
        // -1, -5 and 99 all lie outside the valid indexes, so each new event goes at the end,
        // unsaved with id -1 and flagged; three stored plus three added make 6.
        const int at = copy.Put(index, MakeEvent(QStringLiteral("new %1").arg(index)));
        EXPECT_EQ(at, copy.events().Count() - 1);
        EXPECT_EQ(copy.events().At(at).changed, 1);
        EXPECT_EQ(copy.events().At(at).id, -1);
    }
    EXPECT_EQ(copy.events().Count(), 6);
}

TEST_F(EventWorkingCopyTest, RemoveKeepsTheIdsOfStoredEventsOnly)
{
    EventWorkingCopy copy;
    // The unsaved event lands at index 3, after A, b and c.
    copy.Put(-1, MakeEvent(QStringLiteral("unsaved")));
    // Out-of-range and repeated indexes are ignored; the others go highest first.
    copy.Remove({0, 3, 2, 0, 7, -1});
    EXPECT_EQ(Names(copy), QStringList({"b"}));
    // Only A and c, removed from indexes 0 and 2, leave ids to delete; the unsaved event at 3 had
    // none.
    EXPECT_EQ(copy.deletedEventIds(), (std::set<int>{stored[1].id, stored[2].id}));
    EXPECT_TRUE(copy.changed());
}

TEST_F(EventWorkingCopyTest, RemoveDatesKeepsTheIdsOfStoredRulesOnly)
{
    EventWorkingCopy copy;
    EventRecord event = copy.events().At(0);
    // The appended rule sits at index 2 and has no id yet.
    event.dates.append(MakeRule("03030000"));
    copy.Put(0, event);
    copy.RemoveDates(0, {2, 0, 5});
    ASSERT_EQ(copy.events().At(0).dates.size(), 1);
    EXPECT_EQ(copy.events().At(0).dates[0].code, QStringLiteral("02020000"));
    // The new rule at index 2 goes without leaving an id, A's stored first rule at index 0 is
    // recorded, and 5 is out of range, leaving 02020000.
    EXPECT_EQ(copy.deletedDateIds(), (std::set<int>{stored[1].dates[0].id}));
    copy.RemoveDates(9, {0}); // no such event
    EXPECT_EQ(copy.deletedDateIds().size(), 1u);
}

TEST_F(EventWorkingCopyTest, SaveChangesWritesEverythingThatChanged)
{
    const int a = stored[1].id;
    const int b = stored[0].id;
    const int c = stored[2].id;
    ReminderRecord ofC = Reminder("of c", c);
    ReminderRecord ofA = Reminder("of a", a);
    ReminderRecord alone = Reminder("linked to nothing");
    // Stored reminders with ids: one of c, one of A, and one of no event.
    for (ReminderRecord *reminder : {&ofC, &ofA, &alone})
        ASSERT_TRUE(DbReminders().Save(*reminder));

    EventWorkingCopy copy; // A, b, c
    // Sixty seconds later, events written from now on are stamped 20090305102130.
    clock.advanceSecs(60);
    // A: renamed, one rule removed, its reminder deleted and a new one added.
    EventRecord changedA = copy.events().At(0);
    changedA.name = QStringLiteral("A'");
    changedA.reminders = {ofA, Reminder("new of a"), Reminder("dropped before saving")};
    // "of a" is stored and marked deleted, so it is deleted; "dropped before saving" is new and
    // marked deleted, so it is never written.
    changedA.reminders[0].editState = EventReminderWrites::DeletedState;
    changedA.reminders[2].editState = EventReminderWrites::DeletedState;
    changedA.remindersChanged = 1;
    copy.Put(0, changedA);
    copy.RemoveDates(0, {1});
    // A new event with a reminder; c removed with its reminder; b untouched.
    EventRecord added = MakeEvent(QStringLiteral("Added"), {MakeRule("12250000")});
    added.reminders = {Reminder("of added")};
    added.remindersChanged = 1;
    // Appended after c at index 3; removing c at index 2 moves it to index 2, hence addedIndex - 1
    // below.
    const int addedIndex = copy.Put(-1, added);
    copy.Remove({2});

    ASSERT_TRUE(copy.SaveChanges());
    EXPECT_FALSE(copy.changed());
    EXPECT_TRUE(copy.deletedEventIds().empty());
    EXPECT_TRUE(copy.deletedDateIds().empty());
    const EventRecord &saved = copy.events().At(addedIndex - 1);
    EXPECT_EQ(saved.name, QStringLiteral("Added"));
    EXPECT_GT(saved.id, c);
    EXPECT_EQ(copy.lastNewId(), saved.id);
    for (const EventRecord &event : copy.events().Events()) {
        EXPECT_EQ(event.changed, 0);
        EXPECT_EQ(event.remindersChanged, 0);
    }

    const QList<EventRecord> now = EventsDatabase::Stored();
    ASSERT_EQ(now.size(), 3);
    // Stored returns the events in id order here: b, A, then the added event.
    EXPECT_EQ(now[0].id, b);
    EXPECT_EQ(now[0], stored[0]);
    EXPECT_EQ(now[1].id, a);
    EXPECT_EQ(now[1].name, QStringLiteral("A'"));
    ASSERT_EQ(now[1].dates.size(), 1);
    EXPECT_EQ(now[1].dates[0].code, QStringLiteral("01010000"));
    EXPECT_EQ(now[2].id, saved.id);
    EXPECT_EQ(now[2].name, saved.name);
    EXPECT_EQ(now[2].dates, saved.dates); // the rules' ids were read back
    // Removing c took its rules with it.
    EXPECT_EQ(
        EventsDatabase::Count(QStringLiteral("EventDates"), QStringLiteral("_eventid = %1").arg(c)),
        0);
    // Only the changed events were stamped.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events"),
                                    QStringLiteral("_modified = '20090305102130'")),
              2);

    ASSERT_EQ(RemindersOf(a).size(), 1);
    EXPECT_EQ(RemindersOf(a)[0].text, QStringLiteral("new of a"));
    ASSERT_EQ(RemindersOf(saved.id).size(), 1);
    EXPECT_EQ(RemindersOf(saved.id)[0].text, QStringLiteral("of added"));
    // c's reminder went with c, while the reminder of no event stays; three remain in all.
    EXPECT_TRUE(RemindersOf(c).isEmpty());
    ASSERT_EQ(RemindersOf(-1).size(), 1);
    EXPECT_EQ(RemindersOf(-1)[0].text, QStringLiteral("linked to nothing"));
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Reminders")), 3);
    // The copy holds the reminders as stored, the deleted ones gone.
    EXPECT_EQ(copy.events().At(0).reminders.size(), 1);
    EXPECT_GT(copy.events().At(0).reminders[0].id, 0);
}

TEST_F(EventWorkingCopyTest, RemovingANewEventDeletesNoReminders)
{
    ReminderRecord alone = Reminder("linked to nothing");
    ASSERT_TRUE(DbReminders().Save(alone));
    EventWorkingCopy copy;
    const int index = copy.Put(-1, MakeEvent(QStringLiteral("never stored")));
    // The unsaved event has id -1, the same value the lone reminder holds as its eventId, yet
    // removing the event deletes nothing.
    copy.Remove({index});
    ASSERT_TRUE(copy.SaveChanges());
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Reminders")), 1);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 3);
}

TEST_F(EventWorkingCopyTest, SavingAgainWritesNoDuplicates)
{
    EventWorkingCopy copy;
    EventRecord added =
        MakeEvent(QStringLiteral("Added"), {MakeRule("01010000"), MakeRule("2", 2)});
    added.reminders = {Reminder("r")};
    added.remindersChanged = 1;
    const int index = copy.Put(-1, added);
    ASSERT_TRUE(copy.SaveChanges());
    const int id = copy.lastNewId();

    EventRecord again = copy.events().At(index);
    again.dates[1].code = QStringLiteral("4");
    again.remindersChanged = 1;
    copy.Put(index, again);
    ASSERT_TRUE(copy.SaveChanges());
    // The second save updates the stored event; with nothing new, lastNewId falls back to -1.
    EXPECT_EQ(copy.lastNewId(), -1); // nothing new this time
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 4);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("EventDates"),
                                    QStringLiteral("_eventid = %1").arg(id)),
              2);
    // The reminder, now holding an id, is not added again.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Reminders")), 1);
}

TEST_F(EventWorkingCopyTest, WhatFailedStaysForTheNextSave)
{
    // The trigger refuses the added event's only rule, so saving that event fails.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EventDates "
                       "WHEN NEW._data = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EventWorkingCopy copy;
    EventRecord added = MakeEvent(QStringLiteral("Added"), {MakeRule("refused")});
    added.reminders = {Reminder("r")};
    added.remindersChanged = 1;
    const int index = copy.Put(-1, added);
    EventRecord renamed = copy.events().At(0);
    renamed.name = QStringLiteral("A2");
    copy.Put(0, renamed);

    // SaveChanges fails, yet the rename of A is written and its flag cleared; the added event
    // stays flagged and unsaved for the next try.
    EXPECT_FALSE(copy.SaveChanges());
    EXPECT_TRUE(copy.changed());
    EXPECT_EQ(copy.events().At(index).changed, 1);
    EXPECT_EQ(copy.events().At(index).id, -1);
    EXPECT_EQ(copy.lastNewId(), -1);
    EXPECT_EQ(copy.events().At(0).changed, 0); // this one was written
    // The reminders of the unsaved event were not stored as reminders of no event.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Reminders")), 0);

    ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TRIGGER refuse")));
    // With the trigger gone, the same copy saves what was left, storing the event and its
    // reminder.
    ASSERT_TRUE(copy.SaveChanges());
    const int id = copy.events().At(index).id;
    EXPECT_EQ(copy.lastNewId(), id);
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 4);
    EXPECT_EQ(RemindersOf(id).size(), 1);
}

TEST_F(EventWorkingCopyTest, AnUnchangedCopyWritesNothing)
{
    EventWorkingCopy copy;
    clock.advanceSecs(60);
    ASSERT_TRUE(copy.SaveChanges());
    // Advancing the clock changes nothing without edits, so all three events keep the Now stamp.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events"),
                                    QStringLiteral("_modified = '20090305102030'")),
              3);
}

} // namespace

namespace {

// Version `v` of event "A": its rules and its reminders all name the version.
void PutVersion(int v)
{
    // Each round reads a fresh copy from the database, so it starts from what the previous round
    // saved.
    EventWorkingCopy copy;
    const int index = 0; // "A" sorts first
    EventRecord event = copy.events().At(index);
    QList<int> all;
    for (int i = 0; i < event.dates.size(); ++i)
        all.append(i);
    // Removing every rule records their ids for deletion; the event is read again because
    // RemoveDates changed the copy.
    copy.RemoveDates(index, all);
    event = copy.events().At(index);
    // The stored reminders are loaded and all marked deleted, so the save replaces them.
    DbReminders().LoadForEvent(event.id, event.reminders);
    for (ReminderRecord &old : event.reminders)
        old.editState = EventReminderWrites::DeletedState;
    event.dates.clear();
    for (int i = 0; i < 12; ++i) {
        // The version number goes into each rule's extra and each reminder's text, so a mixed
        // state shows more than one value.
        event.dates.append(MakeRule("01010000", 0, QByteArray::number(v).constData()));
        event.reminders.append(Reminder(QByteArray::number(v).constData()));
    }
    event.remindersChanged = 1;
    copy.Put(index, event);
    // Exit code 3 tells the parent that a save failed on its own; _exit ends the forked child
    // without running atexit handlers or static destructors.
    if (!copy.SaveChanges())
        _exit(3);
}

} // namespace

// Saving is all or nothing: a process killed while the editor's changes are written leaves the
// event as it was before or as it was saved, never with some of its rules or reminders changed.
TEST_F(EventWorkingCopyTest, AKillWhileSavingLeavesTheEventWhole)
{
    const int a = stored[1].id;
    const QString file = database.file();
    // The parent's connection is closed before forking, so the child opens its own and the parent
    // reopens after each kill.
    DbBase::Close();
    // Kill delays in milliseconds, spread so that the kill lands at different points of a save.
    for (const int delayMs : {0, 1, 2, 3, 5, 8, 13, 21, 34}) {
        SCOPED_TRACE(delayMs);
        const QString started = file + QStringLiteral(".started");
        QFile::remove(started);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit code 2 tells the parent that the child could not open the file.
            if (!DbBase::Open(file))
                _exit(2);
            // The marker tells the parent that the child has opened the database and is about to
            // write.
            DbTestFolder::WriteFile(started, {});
            // This loop never ends by itself; only the kill stops the child.
            for (int v = 1;; ++v)
                PutVersion(v);
        }
        QElapsedTimer waited;
        waited.start();
        // Waits up to 20 seconds for the marker, checking every 200 microseconds.
        while (!QFileInfo::exists(started) && waited.elapsed() < 20'000)
            QThread::usleep(200);
        QThread::msleep(delayMs);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit code of 2 or 3 would mean the child stopped before the kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);

        ASSERT_TRUE(DbBase::Open(file));
        QSet<QString> versions;
        for (const EventRecord &event : EventsDatabase::Stored()) {
            if (event.id == a) {
                for (const EventDateRecord &rule : event.dates)
                    versions.insert(rule.extra);
                // 2 rules with an empty extra is the state SetUp stored; 12 rules is one whole
                // saved version.
                EXPECT_TRUE(event.dates.size() == 12 || event.dates.size() == 2)
                    << event.dates.size();
            }
        }
        const QList<ReminderRecord> reminders = RemindersOf(a);
        for (const ReminderRecord &reminder : reminders)
            versions.insert(reminder.text);
        EXPECT_TRUE(reminders.size() == 12 || reminders.isEmpty()) << reminders.size();
        // Before any save, the rules' empty extra is the only value; after one, the version number
        // is. A mix of versions, or of old and new rules, gives more than one.
        EXPECT_LE(versions.size(), 1) << QStringList(versions.values()).join(u' ').toStdString();
        DbBase::Close();
    }
    // Reopened so that the fixture's database ends open, as it began.
    ASSERT_TRUE(DbBase::Open(file));
}

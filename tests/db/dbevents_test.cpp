/*
 * Checks DbEvents, which writes each EventRecord into the Events table and its EventDateRecord
 * rules into EventDates on the connection DbBase holds. Each test copies the template database,
 * opens it through DbBase, then makes the store and creates its table, which is why the store is
 * built only after the open. A FixedClock pinned at Now makes the _created and _modified stamps
 * predictable. Triggers created inside some tests make the engine refuse a single row, so a save
 * or a deletion fails part way and its rollback can be checked. Other tests close the connection
 * or drop tables to see what the store does without them.
 */
#include <gtest/gtest.h>

#include "db/dbevents.h"
#include "db/sqltransaction.h"
#include "dbtestfolder.h"
#include "fixedclock.h"
#include "ruletestdata.h"

namespace {

const QDateTime Now(QDate(2009, 3, 5), QTime(10, 20, 30), Qt::UTC);
// Now written as year, month, day, hours, minutes, seconds; the stamp columns must hold exactly
// this text.
const QString NowStamp = QStringLiteral("20090305102030");

// Builds an unsaved event; without rules given, it gets one default rule.
EventRecord Event(const QString &name, QList<EventDateRecord> rules = {Rule("01010000", 0)})
{
    EventRecord event;
    event.name = name;
    event.dates = std::move(rules);
    return event;
}

class DbEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DbEvents::SetSeedHook({});
        file = folder.path(QStringLiteral("e.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        store = std::make_unique<DbEvents>();
        ASSERT_TRUE(events().CreateTable());
    }

    static int Count(const QString &table)
    {
        SqlStatement rows =
            DbBase::Connection().query(QStringLiteral("SELECT count(*) AS n FROM ") + table);
        // -1 when the count query yields no row.
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    QList<EventRecord> LoadAll()
    {
        QList<EventRecord> list;
        events().LoadAll(list);
        return list;
    }

    // Time stands still at Now unless a test moves it with advanceSecs.
    FixedClock clock{Now};
    DbTestFolder folder;
    QString file;
    std::unique_ptr<DbEvents> store; // made once the connection is open
    DbEvents &events() { return *store; }
};

TEST_F(DbEventsTest, NewEventWithRulesIsStoredInTheDesignedForms)
{
    EventRecord event = Event(QStringLiteral("Valentine's Day"),
                              {Rule("02140000", 0, "2", "1980"), Rule("62", 2, "", "20090101")});
    event.category = QStringLiteral("Tom's 'best'");
    event.icon = QStringLiteral("Heart_01");
    event.theme = QStringLiteral("Themes/Love.kzt");
    ASSERT_TRUE(events().Save(event));
    // Save writes the new ids back into the record: the event's id, and each rule's own distinct
    // id together with its event id.
    ASSERT_GT(event.id, 0);
    for (const EventDateRecord &rule : event.dates) {
        EXPECT_GT(rule.id, 0);
        EXPECT_EQ(rule.eventId, event.id);
    }
    EXPECT_NE(event.dates[0].id, event.dates[1].id);

    SqlStatement row =
        DbBase::Connection().query(QStringLiteral("SELECT *, typeof(_enabled) AS te FROM Events"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.integer("_id"), event.id);
    // typeof shows the value is stored as an integer, not as text.
    EXPECT_EQ(row.text("te"), QStringLiteral("integer"));
    EXPECT_EQ(row.integer("_enabled"), 1);
    // Apostrophes are stored as ~`~ in name and category alike.
    EXPECT_EQ(row.text("_name"), QStringLiteral("Valentine~`~s Day"));
    EXPECT_EQ(row.text("_category"), QStringLiteral("Tom~`~s ~`~best~`~"));
    EXPECT_EQ(row.text("_icon"), QStringLiteral("Heart_01"));
    EXPECT_EQ(row.text("_theme"), QStringLiteral("Themes/Love.kzt"));
    // A new row gets the same stamp as both created and modified.
    EXPECT_EQ(row.text("_created"), NowStamp);
    EXPECT_EQ(row.text("_modified"), NowStamp);
    EXPECT_FALSE(row.next());

    SqlStatement rules = DbBase::Connection().query(QStringLiteral(
        "SELECT *, typeof(_eventid) AS tid, typeof(_type) AS tt, typeof(_data) AS td "
        "FROM EventDates ORDER BY _id"));
    ASSERT_TRUE(rules.next());
    EXPECT_EQ(rules.integer("_eventid"), event.id);
    EXPECT_EQ(rules.text("tid"), QStringLiteral("integer"));
    EXPECT_EQ(rules.text("tt"), QStringLiteral("integer"));
    EXPECT_EQ(rules.text("td"), QStringLiteral("text"));
    EXPECT_EQ(rules.text("_data"), QStringLiteral("02140000"));
    EXPECT_EQ(rules.text("_extra"), QStringLiteral("2"));
    EXPECT_EQ(rules.integer("_type"), 0);
    EXPECT_EQ(rules.text("_startDate"), QStringLiteral("1980"));
    // A rule with no end date reads back as an empty text.
    EXPECT_EQ(rules.text("_endDate"), QString());
    ASSERT_TRUE(rules.next());
    EXPECT_EQ(rules.integer("_eventid"), event.id);
    EXPECT_EQ(rules.text("_data"), QStringLiteral("62"));
    EXPECT_EQ(rules.integer("_type"), 2);
    EXPECT_EQ(rules.text("_startDate"), QStringLiteral("20090101"));
    EXPECT_FALSE(rules.next());

    // Read back after reopening: the very record, apostrophes restored.
    DbBase::Close();
    ASSERT_TRUE(DbBase::Open(file));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    // After reopening, the loaded record must equal the saved one in every field, ids included.
    EXPECT_EQ(loaded[0], event);
    EXPECT_EQ(loaded[0].name, QStringLiteral("Valentine's Day"));
    EXPECT_EQ(loaded[0].category, QStringLiteral("Tom's 'best'"));
}

TEST_F(DbEventsTest, TextsOfEveryKindReadBackUnchanged)
{
    // Non-BMP characters, text that looks like SQL or already holds the escape, leading and
    // trailing blanks, and a null string.
    const QString names[] = {
        QStringLiteral("Grüße — 日本語 🎂"),
        QStringLiteral("\"quotes\", '' doubled; -- not SQL ~`~ already escaped?"),
        QStringLiteral("  blanks kept  "),
        QString(),
    };
    for (const QString &name : names) {
        EventRecord event = Event(name);
        event.enabled = 0;
        ASSERT_TRUE(events().Save(event));
    }
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 4);
    EXPECT_EQ(loaded[0].name, names[0]);
    // A stored triple reads as an apostrophe: that is the escape.
    EXPECT_EQ(loaded[1].name,
              QStringLiteral("\"quotes\", '' doubled; -- not SQL ' already escaped?"));
    EXPECT_EQ(loaded[2].name, names[2]);
    // The null name reads back empty, and the disabled flag of 0 is kept.
    EXPECT_EQ(loaded[3].name, QString());
    EXPECT_EQ(loaded[3].enabled, 0);
}

TEST_F(DbEventsTest, TextsAreCutToTheColumnWidthAtAWholeCharacter)
{
    const QString longName = QString(300, QLatin1Char('n'));
    // 254 letters and an apostrophe: the escaped apostrophe does not fit and is left out whole.
    const QString apostropheAtEnd = QString(254, QLatin1Char('a')) + QLatin1Char('\'');
    // A character outside the basic plane is never split.
    const QString emojiAtEnd = QString(254, QLatin1Char('e')) + QStringLiteral("🎂");
    EventRecord a = Event(longName);
    a.icon = longName;
    EventRecord b = Event(apostropheAtEnd);
    EventRecord c = Event(emojiAtEnd);
    ASSERT_TRUE(events().Save(a));
    ASSERT_TRUE(events().Save(b));
    ASSERT_TRUE(events().Save(c));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0].name, longName.left(255));
    EXPECT_EQ(loaded[0].icon, longName.left(255));
    // The escaped apostrophe takes three characters: 254 + 3 = 257 exceeds 255, so it is dropped
    // whole and 254 letters remain.
    EXPECT_EQ(loaded[1].name, apostropheAtEnd.left(254));
    // The emoji takes two UTF-16 units: 254 + 2 = 256 exceeds 255, so both units are dropped
    // rather than half of the pair being kept.
    EXPECT_EQ(loaded[2].name, emojiAtEnd.left(254));
}

TEST_F(DbEventsTest, UpdateKeepsCreatedMovesModifiedAndWritesEveryRule)
{
    EventRecord event = Event(QStringLiteral("Birthday"), {Rule("05050000", 0)});
    ASSERT_TRUE(events().Save(event));
    const int id = event.id;
    const int firstRule = event.dates[0].id;

    // 10:20:30 plus 90 seconds gives the 10:22:00 stamp checked below.
    clock.advanceSecs(90);
    event.name = QStringLiteral("Mom's Birthday");
    event.enabled = 0;
    event.dates[0].code = QStringLiteral("05060000");
    event.dates.append(Rule("00000000", 3));
    ASSERT_TRUE(events().Save(event));
    EXPECT_EQ(event.id, id);
    // The existing rule keeps its id and is updated; the added rule is inserted with a larger id.
    EXPECT_EQ(event.dates[0].id, firstRule);
    EXPECT_GT(event.dates[1].id, firstRule);

    SqlStatement row = DbBase::Connection().query(QStringLiteral("SELECT * FROM Events"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("_created"), NowStamp);
    EXPECT_EQ(row.text("_modified"), QStringLiteral("20090305102200"));
    EXPECT_EQ(Count(QStringLiteral("Events")), 1);
    // The update rewrote rows without adding any beyond the one new rule.
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 2);
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0], event);
}

TEST_F(DbEventsTest, SavingTheSameRecordTwiceAddsNoRows)
{
    EventRecord event = Event(QStringLiteral("Twice"), {Rule("01010000", 0), Rule("2", 2)});
    ASSERT_TRUE(events().Save(event));
    // The second save goes by the id the first one set, so it updates rather than inserts.
    ASSERT_TRUE(events().Save(event));
    EXPECT_EQ(Count(QStringLiteral("Events")), 1);
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 2);
}

TEST_F(DbEventsTest, UpdatingARowThatIsGoneFailsAndWritesNothing)
{
    EventRecord gone = Event(QStringLiteral("Gone"));
    gone.id = 77;
    // No row has id 77, so the update fails; the id stays and the rule keeps -1, the id of an
    // unsaved rule.
    EXPECT_FALSE(events().Save(gone));
    EXPECT_EQ(gone.id, 77);
    EXPECT_EQ(gone.dates[0].id, -1);
    EXPECT_EQ(Count(QStringLiteral("Events")), 0);
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 0);

    EventRecord event = Event(QStringLiteral("Here"));
    ASSERT_TRUE(events().Save(event));
    event.dates[0].id = 4242; // a rule deleted meanwhile
    event.name = QStringLiteral("Renamed");
    // The missing rule fails the save, and the rename made in the same save is undone with it.
    EXPECT_FALSE(events().Save(event));
    EXPECT_EQ(LoadAll().at(0).name, QStringLiteral("Here"));
}

// The engine refuses rules whose code is "refused", so that a save fails half-way.
void RefuseSomeRules()
{
    // Aborts any insert into EventDates whose _data is refused, failing only the save that carries
    // such a rule.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EventDates "
                       "WHEN NEW._data = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
}

TEST_F(DbEventsTest, AFailedRuleRollsTheWholeSaveBack)
{
    RefuseSomeRules();
    EventRecord event = Event(QStringLiteral("New"), {Rule("01010000", 0), Rule("refused", 0)});
    const EventRecord before = event;
    EXPECT_FALSE(events().Save(event));
    // A failed save leaves the record exactly as it was given: no ids are assigned to it or to its
    // rules.
    EXPECT_EQ(event, before);
    EXPECT_EQ(Count(QStringLiteral("Events")), 0);
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 0);
    // Depth 0 shows the failed save left no transaction of its own open.
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);

    // An update that fails leaves the stored event as it was, stamps included.
    EventRecord stored = Event(QStringLiteral("Stored"));
    ASSERT_TRUE(events().Save(stored));
    clock.advanceSecs(60);
    stored.name = QStringLiteral("Changed");
    stored.dates.append(Rule("refused", 0));
    EXPECT_FALSE(events().Save(stored));
    SqlStatement row = DbBase::Connection().query(QStringLiteral("SELECT * FROM Events"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("_name"), QStringLiteral("Stored"));
    // The clock moved 60 seconds, yet _modified still holds NowStamp, so the stamp was rolled back
    // with the name.
    EXPECT_EQ(row.text("_modified"), NowStamp);
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 1);

    // Inside a transaction the caller holds, only the failed save is undone.
    SqlTransaction outer(DbBase::Connection());
    EventRecord kept = Event(QStringLiteral("Kept"));
    ASSERT_TRUE(events().Save(kept));
    EventRecord failed = Event(QStringLiteral("Failed"), {Rule("refused", 0)});
    EXPECT_FALSE(events().Save(failed));
    // The caller's transaction can still commit after the inner failure: Kept is stored and Failed
    // is not.
    ASSERT_TRUE(outer.commit());
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].name, QStringLiteral("Kept"));
}

TEST_F(DbEventsTest, LoadAllAppendsEventsAndRulesInIdOrder)
{
    EventRecord a = Event(QStringLiteral("A"), {Rule("01010000", 0)});
    EventRecord b = Event(QStringLiteral("B"), {Rule("02020000", 0)});
    ASSERT_TRUE(events().Save(a));
    ASSERT_TRUE(events().Save(b));
    a.dates.append(Rule("03030000", 0)); // its id comes after B's rule
    ASSERT_TRUE(events().Save(a));
    // A rule of no event is not read.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("INSERT INTO EventDates (_eventid, _data, _type) VALUES (999, 'x', 0)")));

    QList<EventRecord> list = {Event(QStringLiteral("already there"))};
    // LoadAll appends after the entry already in the list instead of clearing it.
    events().LoadAll(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("already there"));
    // Events come in id order, and each carries its own rules in id order even when a rule's id
    // lies after another event's rule.
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(list[2], b);
    ASSERT_EQ(list[1].dates.size(), 2);
    EXPECT_EQ(list[1].dates[1].code, QStringLiteral("03030000"));
    for (const EventRecord &event : list.mid(1)) {
        // Freshly loaded records have no reminders and both change markers at 0.
        EXPECT_TRUE(event.reminders.isEmpty());
        EXPECT_EQ(event.changed, 0);
        EXPECT_EQ(event.remindersChanged, 0);
    }
}

TEST_F(DbEventsTest, RowsWrittenByAnEarlierVersionRead)
{
    // Rows as plain SQL, with NULL in the optional columns, to check that loading copes with them.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("INSERT INTO Events (_id, _enabled, _name, _category, _icon, _theme) "
                       "VALUES (5, 1, 'New Year~`~s Day', NULL, 'Champagne', NULL)")));
    ASSERT_TRUE(DbBase::Execute(QStringLiteral(
        "INSERT INTO EventDates (_eventid, _data, _extra, _type, _startDate, _endDate) "
        "VALUES (5, '01010000', NULL, 0, NULL, NULL)")));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].id, 5);
    // The stored ~`~ reads back as an apostrophe, and the NULL columns read as empty texts.
    EXPECT_EQ(loaded[0].name, QStringLiteral("New Year's Day"));
    EXPECT_TRUE(loaded[0].category.isEmpty());
    ASSERT_EQ(loaded[0].dates.size(), 1);
    EXPECT_EQ(loaded[0].dates[0].eventId, 5);
    EXPECT_TRUE(loaded[0].dates[0].extra.isEmpty());
}

TEST_F(DbEventsTest, DeleteEventsTakesTheirRulesAndNothingElse)
{
    EventRecord a = Event(QStringLiteral("A"), {Rule("01010000", 0), Rule("02020000", 0)});
    EventRecord b = Event(QStringLiteral("B"), {Rule("03030000", 0)});
    EventRecord c = Event(QStringLiteral("C"), {Rule("04040000", 0)});
    for (EventRecord *event : {&a, &b, &c})
        ASSERT_TRUE(events().Save(*event));
    // The id 12345 matches no event; it is ignored and the call still succeeds.
    ASSERT_TRUE(events().DeleteEvents({a.id, c.id, 12345}));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0], b);
    // Only B's rule is left: deleting A and C took all three of their rules.
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 1);
}

TEST_F(DbEventsTest, DeleteDatesTakesOnlyThoseRules)
{
    EventRecord a =
        Event(QStringLiteral("A"), {Rule("01010000", 0), Rule("02020000", 0), Rule("03030000", 0)});
    ASSERT_TRUE(events().Save(a));
    ASSERT_TRUE(events().DeleteDates({a.dates[0].id, a.dates[2].id}));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    ASSERT_EQ(loaded[0].dates.size(), 1);
    // The middle rule remains, unchanged in every field.
    EXPECT_EQ(loaded[0].dates[0], a.dates[1]);
}

TEST_F(DbEventsTest, EmptySetsDeleteNothingAndSucceed)
{
    EventRecord a = Event(QStringLiteral("A"));
    ASSERT_TRUE(events().Save(a));
    EXPECT_TRUE(events().DeleteDates({}));
    EXPECT_TRUE(events().DeleteEvents({}));
    EXPECT_EQ(Count(QStringLiteral("Events")), 1);
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 1);
}

TEST_F(DbEventsTest, ThousandsOfIdsAreDeletedInOneGo)
{
    std::set<int> ids;
    {
        SqlTransaction batch(DbBase::Connection());
        for (int i = 0; i < 2500; ++i) {
            EventRecord event = Event(QString::number(i));
            ASSERT_TRUE(events().Save(event));
            if (i != 1234)
                ids.insert(event.id);
        }
        ASSERT_TRUE(batch.commit());
    }
    // 2499 ids in one call must all go, leaving only event 1234 and its rule.
    ASSERT_TRUE(events().DeleteEvents(ids));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].name, QStringLiteral("1234"));
    EXPECT_EQ(Count(QStringLiteral("EventDates")), 1);
}

TEST_F(DbEventsTest, AFailedDeletionIsRolledBack)
{
    EventRecord a = Event(QStringLiteral("A"), {Rule("01010000", 0), Rule("02020000", 0)});
    ASSERT_TRUE(events().Save(a));
    // Aborts the deletion of the rule with code 02020000, so any deletion that reaches it fails.
    ASSERT_TRUE(DbBase::Execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON EventDates "
                       "WHEN OLD._data = '02020000' BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    // Deleting the event fails because its rules go with it; DeleteDates fails too, though the
    // first rule alone could be deleted.
    EXPECT_FALSE(events().DeleteEvents({a.id}));
    EXPECT_FALSE(events().DeleteDates({a.dates[0].id, a.dates[1].id}));
    const QList<EventRecord> loaded = LoadAll();
    ASSERT_EQ(loaded.size(), 1);
    // Both rules and the event are still there, so each failed deletion was rolled back whole.
    EXPECT_EQ(loaded[0], a);
    EXPECT_EQ(DbBase::Connection().transactionDepth(), 0);
}

TEST_F(DbEventsTest, NothingHappensWhileTheConnectionIsClosed)
{
    EventRecord a = Event(QStringLiteral("A"));
    ASSERT_TRUE(events().Save(a));
    DbBase::Close();
    QList<EventRecord> list;
    // With the connection closed, LoadAll adds nothing, Save fails leaving the id at -1, and both
    // deletions fail.
    events().LoadAll(list);
    EXPECT_TRUE(list.isEmpty());
    EventRecord b = Event(QStringLiteral("B"));
    EXPECT_FALSE(events().Save(b));
    EXPECT_EQ(b.id, -1);
    EXPECT_FALSE(events().DeleteEvents({a.id}));
    EXPECT_FALSE(events().DeleteDates({a.dates[0].id}));
    ASSERT_TRUE(DbBase::Open(file));
    // After reopening, event A is still there; nothing done while closed reached the file.
    EXPECT_EQ(Count(QStringLiteral("Events")), 1);
}

TEST_F(DbEventsTest, ATableThatCannotBeReadLoadsNothing)
{
    EventRecord a = Event(QStringLiteral("A"));
    ASSERT_TRUE(events().Save(a));
    events().DropTable(QStringLiteral("EventDates"));
    QList<EventRecord> list;
    events().LoadAll(list);
    // With EventDates dropped, events still load, without their rules.
    ASSERT_EQ(list.size(), 1); // the event stays, without rules
    EXPECT_TRUE(list[0].dates.isEmpty());
    // With no tables left, LoadAll yields nothing and Save fails.
    events().DropAll();
    list.clear();
    events().LoadAll(list);
    EXPECT_TRUE(list.isEmpty());
    EventRecord b = Event(QStringLiteral("B"));
    EXPECT_FALSE(events().Save(b));
}

} // namespace

/*
 * Tests the EventEditing helpers: choosing a free name for a new event, building a one-rule event
 * for a day, wording the delete question, removing rules from an event held in an
 * EventWorkingCopy, and storing theme paths relative to the program's Themes folder. ListOf builds
 * an EventList from names alone, which is all NewEventName looks at. The rule-removal test saves
 * an event with two rules while an EventsDatabase is held for the test. It then opens a working
 * copy, removes rules one at a time, saves the changes and rereads the stored events.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/datafolder.h"
#include "events/eventdatecode.h"
#include "events/eventediting.h"
#include "events/eventlist.h"
#include "events/eventworkingcopy.h"
#include "eventsdatabase.h"

namespace {

// The events come from MakeEvent in the order the names are given.
EventList ListOf(const QStringList &names)
{
    EventList list;
    for (const QString &name : names)
        list.Events().append(MakeEvent(name));
    return list;
}

} // namespace

TEST(EventEditing, ANewEventTakesTheFirstFreeName)
{
    // An empty list gives the bare base name.
    EXPECT_EQ(EventEditing::NewEventName(ListOf({})), QStringLiteral("New Event"));
    // The taken name is compared without regard to case, so "new event" already blocks "New Event"
    // and the next free name is "New Event 2".
    EXPECT_EQ(EventEditing::NewEventName(ListOf({QStringLiteral("new event")})),
              QStringLiteral("New Event 2"));
    // The first gap is filled: the bare name, 2 and 4 are taken, so the answer is 3 and not 5.
    EXPECT_EQ(EventEditing::NewEventName(
                  ListOf({QStringLiteral("New Event"), QStringLiteral("New Event 2"),
                          QStringLiteral("New Event 4")})),
              QStringLiteral("New Event 3"));

    // For the day {7, 3, 2009} the single rule gets the code 03072009 and the kind KindDateCode,
    // and the id -1 marks the event as not yet stored.
    const EventRecord event = EventEditing::NewEvent(QStringLiteral("New Event"), {7, 3, 2009});
    EXPECT_EQ(event.id, -1);
    EXPECT_EQ(event.enabled, 1);
    EXPECT_TRUE(event.icon.isEmpty());
    EXPECT_TRUE(event.theme.isEmpty());
    ASSERT_EQ(event.dates.size(), 1);
    EXPECT_EQ(event.dates.first().code, QStringLiteral("03072009"));
    EXPECT_EQ(event.dates.first().kind, KindDateCode);
}

TEST(EventEditing, TheDeleteQuestionListsFifteenNames)
{
    QStringList names;
    // Twenty names, five more than the question lists.
    for (int i = 1; i <= 20; ++i)
        names.append(QStringLiteral("Event %1").arg(i));
    const QString text = EventEditing::DeleteQuestion(names);
    const QStringList lines = text.split(u'\n');
    // One heading line, one blank line, the first fifteen names and a closing "..." make 18 lines.
    ASSERT_EQ(lines.size(), 2 + 15 + 1);
    EXPECT_EQ(lines.first(),
              QStringLiteral("Are you sure you want to delete the following event(s)?"));
    EXPECT_TRUE(lines.at(1).isEmpty());
    EXPECT_EQ(lines.at(2), QStringLiteral("Event 1"));
    EXPECT_EQ(lines.at(16), QStringLiteral("Event 15"));
    EXPECT_EQ(lines.last(), QStringLiteral("..."));

    // With exactly fifteen names there is nothing left out, so no "..." line is added and the last
    // line is the fifteenth name.
    EXPECT_EQ(EventEditing::DeleteQuestion(names.mid(0, 15)).split(u'\n').last(),
              QStringLiteral("Event 15"));
}

TEST(EventEditing, RemovingTheLastRuleLeavesOnceOnToday)
{
    EventsDatabase database;
    // The event is stored with two rules, so the first removal still leaves one behind.
    EventRecord stored =
        MakeEvent(QStringLiteral("Dentist"), {MakeRule("04152009"), MakeRule("00000000", 0, "1")});
    ASSERT_TRUE(DbEvents().Save(stored));
    EventWorkingCopy copy;
    // The rules are copied before any removal so that their ids and contents can be compared
    // afterwards.
    const QList<EventDateRecord> rules = copy.events().At(0).dates;

    // Removing rule 0 leaves the second rule unchanged, id included.
    EventEditing::RemoveRules(copy, 0, {0}, {5, 3, 2009});
    ASSERT_EQ(copy.events().At(0).dates.size(), 1);
    EXPECT_EQ(copy.events().At(0).dates.first(), rules.at(1));

    // Removing the only remaining rule does not leave the event empty: a new rule takes its place,
    // with the code 03052009 for the given day {5, 3, 2009} and the id -1 because it is not stored
    // yet.
    EventEditing::RemoveRules(copy, 0, {0}, {5, 3, 2009});
    ASSERT_EQ(copy.events().At(0).dates.size(), 1);
    EXPECT_EQ(copy.events().At(0).dates.first().code, QStringLiteral("03052009"));
    EXPECT_EQ(copy.events().At(0).dates.first().id, -1);
    // Both stored rule ids are queued for deletion, including the one that the new rule replaced.
    EXPECT_EQ(copy.deletedDateIds(), (std::set<int>{rules.at(0).id, rules.at(1).id}));

    // After SaveChanges the reread store holds the one event with only the new rule.
    ASSERT_TRUE(copy.SaveChanges());
    const QList<EventRecord> after = EventsDatabase::Stored();
    ASSERT_EQ(after.size(), 1);
    ASSERT_EQ(after.first().dates.size(), 1);
    EXPECT_EQ(after.first().dates.first().code, QStringLiteral("03052009"));
}

TEST(EventEditing, ThemesInsideTheThemesFolderAreStoredRelative)
{
    // The Themes folder sits directly under the program folder.
    const QString themes = EventEditing::ThemesFolder();
    EXPECT_EQ(themes, QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Themes")));
    // A path inside the folder is stored relative to it, and its subfolder is kept.
    EXPECT_EQ(EventEditing::StoredThemeName(themes + QStringLiteral("/Winter/Snow.kzt")),
              QStringLiteral("Winter/Snow.kzt"));
    // The folder prefix is matched without regard to case, so an upper-cased folder path is still
    // recognised.
    EXPECT_EQ(EventEditing::StoredThemeName(themes.toUpper() + QStringLiteral("/Snow.kzt")),
              QStringLiteral("Snow.kzt"));
    // A path outside the folder is stored unchanged.
    EXPECT_EQ(EventEditing::StoredThemeName(QStringLiteral("/home/me/Snow.kzt")),
              QStringLiteral("/home/me/Snow.kzt"));
    // A sibling folder that merely starts with the same letters is not inside.
    EXPECT_EQ(EventEditing::StoredThemeName(themes + QStringLiteral("Old/Snow.kzt")),
              themes + QStringLiteral("Old/Snow.kzt"));
}

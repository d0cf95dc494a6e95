/*
 * Checks the list of reminders tied to one event, a dialog that only edits the event's in-memory
 * reminders and writes nothing to the database. The fixture builds an event whose reminder list
 * includes one record already marked deleted. The tests check that this record is hidden from the
 * list but kept in what reminders() returns. Across the tests, editState 1 marks a new reminder, 2
 * a changed one and 3 a deleted one. The static EditEventReminders entry point either opens the
 * list or, for an event with no reminders, goes straight to the editor.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "events/widgets/dlgeventreminders.h"
#include "events/widgets/dlgremindereditor.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

using R = ReminderRules;

class DlgEventRemindersTest : public ReminderDialogTest
{
protected:
    // "Anniversary" with two reminders as the event editor holds them, and one deleted earlier
    // in the same editing session.
    EventRecord Anniversary()
    {
        // Event id 4, which Linked below copies into every reminder's eventId.
        EventRecord event = AddEvent(4, "Anniversary");
        ReminderRecord flowers = Linked(11, "Buy flowers", 2, 9, 0);
        // A negative day count means after the event: -1 is shown as "1 day after event".
        ReminderRecord table = Linked(12, "Book a table", -1, 18, 30);
        table.enabled = 0;
        ReminderRecord gone = Linked(13, "Old one", 0, 8, 0);
        // Already deleted in this session, so the list must hide it while reminders() still
        // carries it.
        gone.editState = 3;
        // The deleted record sits between the two visible ones, so list row 1 is reminders() index
        // 2.
        event.reminders = {flowers, gone, table};
        return event;
    }

    static ReminderRecord Linked(int id, const char *text, int nDays, int hour, int minute)
    {
        // nDays counts days before the event, so 2 is shown as "2 days before event".
        ReminderRecord r = Reminder(R::EventLinked, hour, minute, text);
        r.id = id;
        r.eventId = 4;
        r.nDays = nDays;
        return r;
    }
};

TEST_F(DlgEventRemindersTest, ListsTheEventsRemindersThatAreNotDeleted)
{
    DlgEventReminders dialog(Anniversary());
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("event-reminders"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event Reminders: Anniversary"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Reminder"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Occurs"));
    // The "[x]" and "[ ]" prefixes are the rows' check boxes and follow each record's enabled
    // field.
    EXPECT_EQ(Rows(list), QStringList({"[x] Buy flowers | 2 days before event at 09:00",
                                       "[ ] Book a table | 1 day after event at 18:30"}));
    // Nothing is selected yet, so there is nothing to edit.
    EXPECT_FALSE(Child<QPushButton>(&dialog, "editButton")->isEnabled());
    EXPECT_FALSE(dialog.changed());
}

TEST_F(DlgEventRemindersTest, TheCheckBoxEnablesAndMarksTheReminderChanged)
{
    DlgEventReminders dialog(Anniversary());
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(dialog.changed());
    // The check boxes write straight into the records: row 0 is result[0], row 1 is result[2], and
    // the deleted record at result[1] is left as it was.
    const QList<ReminderRecord> result = dialog.reminders();
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].enabled, 0);
    EXPECT_EQ(result[0].editState, 2);
    EXPECT_EQ(result[2].enabled, 1);
    EXPECT_EQ(result[2].editState, 2);
    EXPECT_EQ(result[1].editState, 3);
}

TEST_F(DlgEventRemindersTest, DeleteAsksAndMarksTheSelectedReminders)
{
    DlgEventReminders dialog(Anniversary());
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    auto *remove = Child<QPushButton>(&dialog, "deleteButton");
    Select(list, {0, 1});

    // The first prompt is answered Cancel and the second Ok, so the first click must change
    // nothing.
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok});
    remove->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Are you sure you want to delete the selected reminder(s)?"));
    EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Delete Reminders?"));
    EXPECT_EQ(prompt.asked().first().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Question);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_FALSE(dialog.changed());

    remove->click();
    // After the Ok, both selected rows are gone from the list, and the one already deleted stays
    // deleted.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.changed());
    for (const ReminderRecord &r : dialog.reminders())
        EXPECT_EQ(r.editState, 3) << r.text.toStdString();
    // Nothing reaches the database before the event is saved.
    EXPECT_TRUE(Stored().empty());
}

TEST_F(DlgEventRemindersTest, EditAndNewGoThroughTheEditorInEventMode)
{
    DlgEventReminders dialog(Anniversary());
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    Select(list, {1});
    // The editor opens as a modal dialog, and WhenModal runs this handler on it so that the click
    // below returns.
    WhenModal([](QDialog *modal) {
        auto *editor = qobject_cast<DlgReminderEditor *>(modal);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isEventMode());
        Child<QLineEdit>(editor, "descriptionEdit")
            ->setText(QStringLiteral("Book a table for two"));
        editor->accept();
    });
    Child<QPushButton>(&dialog, "editButton")->click();
    // Editing keeps the row's place, its check box and its offset; only the text changes.
    EXPECT_EQ(Rows(list).at(1),
              QStringLiteral("[ ] Book a table for two | 1 day after event at 18:30"));

    WhenModal([](QDialog *modal) {
        Child<QLineEdit>(modal, "descriptionEdit")->setText(QStringLiteral("Write a card"));
        modal->accept();
    });
    Child<QPushButton>(&dialog, "newButton")->click();
    // A new reminder defaults to 11:00, the next full hour after the fixture's clock, at zero days
    // from the event, and ends up as the last row.
    EXPECT_EQ(Rows(list).at(2), QStringLiteral("[x] Write a card | Same day as event at 11:00"));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first(), list->topLevelItem(2));

    const QList<ReminderRecord> result = dialog.reminders();
    ASSERT_EQ(result.size(), 4);
    // The edited stored reminder keeps id 12 and becomes changed; the new one has no id yet but
    // points at event 4.
    EXPECT_EQ(result[2].editState, 2);
    EXPECT_EQ(result[2].id, 12);
    EXPECT_EQ(result[3].editState, 1);
    EXPECT_EQ(result[3].id, -1);
    EXPECT_EQ(result[3].eventId, 4);
}

TEST_F(DlgEventRemindersTest, TheEventEditorsButtonOpensTheListOrANewReminder)
{
    // An event without reminders: the editor opens at once for a new one.
    AddEvent(5, "Birthday");
    // AddEvent's return value is not used here, so the record is read back from the event list.
    EventRecord birthday = EventList::instance().Events().last();
    WhenModal([](QDialog *modal) {
        EXPECT_TRUE(qobject_cast<DlgReminderEditor *>(modal));
        modal->accept();
    });
    // Accepting the editor makes the call return true and hands back the event with one new
    // reminder.
    ASSERT_TRUE(DlgEventReminders::EditEventReminders(birthday));
    EXPECT_EQ(birthday.remindersChanged, 1);
    ASSERT_EQ(birthday.reminders.size(), 1);
    EXPECT_EQ(birthday.reminders.first().editState, 1);

    // A stored event's reminders come from the schedule; Cancel in the list changes nothing.
    EventRecord anniversary = AddEvent(4, "Anniversary");
    // Stored with id -1 so that Store assigns the id, which the last part of the test compares
    // against.
    const int id = Store(Linked(-1, "Buy flowers", 2, 9, 0));
    QStringList shown;
    WhenModal([&](QDialog *modal) {
        EXPECT_TRUE(qobject_cast<DlgEventReminders *>(modal));
        shown = Rows(Child<QTreeWidget>(modal, "reminderList"));
        Child<QTreeWidget>(modal, "reminderList")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        modal->reject();
    });
    // A reject returns false and leaves the event's reminders unchanged, even though a box was
    // unchecked in the list.
    EXPECT_FALSE(DlgEventReminders::EditEventReminders(anniversary));
    EXPECT_EQ(shown, QStringList({"[x] Buy flowers | 2 days before event at 09:00"}));
    EXPECT_EQ(anniversary.remindersChanged, 0);

    // Accept hands the changed list over.
    WhenModal([](QDialog *modal) {
        Child<QTreeWidget>(modal, "reminderList")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        modal->accept();
    });
    ASSERT_TRUE(DlgEventReminders::EditEventReminders(anniversary));
    ASSERT_EQ(anniversary.reminders.size(), 1);
    // The reminder keeps its stored id and is marked changed, since its enabled box was cleared.
    EXPECT_EQ(anniversary.reminders.first().id, id);
    EXPECT_EQ(anniversary.reminders.first().enabled, 0);
    EXPECT_EQ(anniversary.reminders.first().editState, 2);
}

} // namespace

/*
 * Tests the dialog that lists the reminders falling on one day. SetUp stores five reminders
 * through the schedule, and four of them land on Friday 6 March 2009. The tests then open the
 * dialog on that day and check four things: the rows and their order, that ticking a box saves at
 * once, the wording of the delete question, and that New and Edit open the reminder editor and
 * refill the list.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "events/widgets/dlgremindereditor.h"
#include "events/widgets/dlgremindersday.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

using R = ReminderRules;

class DlgRemindersDayTest : public ReminderDialogTest
{
protected:
    void SetUp() override
    {
        // Event 4 is placed on 7 March. The flowers reminder below is linked to it with nDays 1,
        // so it falls on 6 March and reads "1 day before Anniversary".
        AddEvent(4, "Anniversary", "03070000");
        // A one-time reminder at 17:00 on the dialog's day. It sorts last, and it is the only row
        // whose deletion leaves out the recurring line.
        ReminderRecord report = Reminder(R::Once, 17, 0, "Send the report");
        report.year = 2009;
        report.month = 3;
        report.day = 6;
        reportId = Store(report);
        ReminderRecord gym = Reminder(R::Weekly, 9, 30, "Gym");
        gym.weekdays = 0x2a; // Monday, Wednesday, Friday
        gymId = Store(gym);
        pillsId = Store(Reminder(R::Daily, 8, 0, "Pills"));
        // Disabled right after storing. A daily reminder still lists on every day, but its box
        // shows unchecked.
        Schedule().SetEnabled(pillsId, 0);
        ReminderRecord flowers = Reminder(R::EventLinked, 12, 15, "Buy flowers");
        flowers.eventId = 4;
        flowers.nDays = 1;
        Store(flowers);
        ReminderRecord other = Reminder(R::Weekly, 7, 0, "Not on Fridays");
        // The mask keeps it off Friday 6 March. The rows for 10 March show it as "Weekly
        // (Tuesday)".
        other.weekdays = 0x04;
        Store(other);
    }

    // Ids are saved so the tests can look up the stored rows after toggling or deleting. They stay
    // -1 until SetUp stores.
    int reportId = -1;
    int gymId = -1;
    int pillsId = -1;
};

// Rows come out by time of day (08:00, 09:30, 12:15, 17:00), whatever order they were stored in.
// Disabled rows stay listed.
TEST_F(DlgRemindersDayTest, ListsTheDaysRemindersByTimeWithDisabledOnesUnchecked)
{
    // Friday 6 March.
    DlgRemindersDay dialog(CalDate{6, 3, 2009});
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminders-day"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(Child<QDateEdit>(&dialog, "dayPicker")->date(), QDate(2009, 3, 6));
    EXPECT_EQ(Rows(list),
              QStringList({"[ ] Pills | Daily at 08:00", "[x] Gym | Weekly (MWF) at 09:30",
                           "[x] Buy flowers | 1 day before Anniversary at 12:15",
                           "[x] Send the report | Once at 17:00"}));

    // Another day fills the list again.
    Child<QDateEdit>(&dialog, "dayPicker")->setDate(QDate(2009, 3, 10));
    // On Tuesday 10 March the Friday reminders drop out. That removes the once, MWF and
    // event-linked ones, and leaves the Tuesday weekly reminder and the daily Pills.
    EXPECT_EQ(Rows(list), QStringList({"[x] Not on Fridays | Weekly (Tuesday) at 07:00",
                                       "[ ] Pills | Daily at 08:00"}));
}

TEST_F(DlgRemindersDayTest, TheBoxSwitchesTheReminderAtOnce)
{
    // Created before the dialog, so it counts every notification the toggles post.
    PostedNotifications posted;
    DlgRemindersDay dialog(CalDate{6, 3, 2009});
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    // Row 0 is the disabled Pills and row 1 is Gym. Each box change writes enabled to the database
    // straight away and posts its own DataChanged, with no OK needed.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Stored().at(pillsId).enabled, 1);
    EXPECT_EQ(Stored().at(gymId).enabled, 0);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 2);
}

TEST_F(DlgRemindersDayTest, DeleteAsksWithTheCountAndTheLineAboutRecurringReminders)
{
    DlgRemindersDay dialog(CalDate{6, 3, 2009});
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    auto *remove = Child<QPushButton>(&dialog, "deleteButton");
    // Appended whenever any selected row recurs. Once, in row 3, is the only kind that does not.
    // The weekly, daily and event-linked reminders all add it, as the {0, 3} and {2, 3} cases
    // show.
    const QString recurring =
        QStringLiteral("\n\nDeleting recurring reminders will also delete future reminders.");
    const struct
    {
        std::initializer_list<int> rows;
        QString question;
    } cases[] = {
        {{3}, QStringLiteral("Are you sure you want to delete this reminder?")},
        {{1}, QStringLiteral("Are you sure you want to delete this reminder?") + recurring},
        {{0, 3}, QStringLiteral("Are you sure you want to delete these 2 reminders?") + recurring},
        {{2, 3}, QStringLiteral("Are you sure you want to delete these 2 reminders?") + recurring},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.question.toStdString());
        // Each case answers Cancel. After the loop nothing has been deleted: four rows are listed
        // and five are stored, since the Tuesday reminder is stored but not listed.
        ScriptedPrompt prompt({PromptAnswer::Cancel});
        Select(list, test.rows);
        remove->click();
        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(prompt.lastText(), test.question);
        EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Delete Reminders?"));
        EXPECT_EQ(prompt.asked().first().buttons, PromptButtons::OkCancel);
        EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Question);
    }
    EXPECT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(Stored().size(), 5u);

    // OK deletes rows 0 and 3 (Pills and the report). One DataChanged is posted for the whole
    // batch, not one per reminder.
    ScriptedPrompt prompt({PromptAnswer::Ok});
    PostedNotifications posted;
    Select(list, {0, 3});
    remove->click();
    EXPECT_EQ(Rows(list), QStringList({"[x] Gym | Weekly (MWF) at 09:30",
                                       "[x] Buy flowers | 1 day before Anniversary at 12:15"}));
    EXPECT_EQ(Stored().count(pillsId), 0u);
    EXPECT_EQ(Stored().count(reportId), 0u);
    EXPECT_EQ(Stored().size(), 3u);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(DlgRemindersDayTest, NewAndEditOpenTheEditorAndRefillAfterOk)
{
    DlgRemindersDay dialog(CalDate{6, 3, 2009});
    auto *list = Child<QTreeWidget>(&dialog, "reminderList");
    // Runs when the editor opens modally. A new reminder starts on the dialog's day, 6.
    WhenModal([](QDialog *modal) {
        auto *editor = qobject_cast<DlgReminderEditor *>(modal);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->BuildRecord().day, 6);
        editor->accept();
    });
    Child<QPushButton>(&dialog, "newButton")->click();
    // After OK the list is filled again, and the new 11:00 reminder sorts in at index 2, between
    // Gym and Buy flowers.
    EXPECT_EQ(Rows(list).at(2), QStringLiteral("[x] Reminder! | Once at 11:00"));

    // Row 1 is Gym. Edit must open the editor on that reminder's record, and editedId checks this.
    Select(list, {1});
    int editedId = -1;
    WhenModal([&](QDialog *modal) {
        auto *editor = qobject_cast<DlgReminderEditor *>(modal);
        editedId = editor->BuildRecord().id;
        Child<QPushButton>(editor, "okButton")->click();
    });
    Child<QPushButton>(&dialog, "editButton")->click();
    EXPECT_EQ(editedId, gymId);
}

} // namespace

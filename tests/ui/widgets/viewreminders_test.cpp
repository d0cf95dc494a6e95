/*
 * Checks the reminders view against a fixed clock, a test database and a reminder schedule that
 * the fixture builds fresh for each test. SetUp creates one named event and five reminders through
 * the schedule. Each test builds the view with MakeView, which routes the notifications
 * singleton's signal back into the view's OnNotify, so posted DataChanged notices refill it. The
 * tests act through check states, header and cell clicks, buttons, scripted prompts and modal
 * dialogs. They read results from the view's columns, the posted-notification counts, the schedule
 * and the rows stored in the database.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "db/dbreminders.h"
#include "events/eventlist.h"
#include "events/minutecheck.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/itemlist.h"
#include "ui/viewreminders.h"
#include "uitestdatabase.h"

namespace {

// Five reminders on Tuesday 10 March 2009 at noon: one-time, daily, weekly (disabled),
// linked to an event on 20 March, and one-time in April.
class ViewRemindersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table must exist before the schedule's Add calls below store anything; a failed
        // assertion here skips the test body.
        ASSERT_TRUE(DbReminders().CreateTable());
        EventRecord anniversary;
        anniversary.id = 7;
        anniversary.name = QStringLiteral("Anniversary");
        EventDateRecord rule;
        rule.eventId = 7;
        rule.code = QStringLiteral("03200000");
        anniversary.dates.append(rule);
        // Destroy first so no event from an earlier test remains; the Flowers reminder refers to
        // this event by id 7, and its Recur column shows this event's name.
        EventList::Destroy();
        EventList::instance().Events().append(anniversary);
        // A fresh schedule for each test; TearDown sets it back to null, so every Schedule() call
        // must fall between SetUp and TearDown.
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>());

        // The second argument sets the DisplayOnCalendar flag, which the Display column shows as
        // "Yes": only Dentist and Bins out start with it.
        Add(Once(2009, 3, 12, 9, 0, "Dentist"), true);
        Add(Every(ReminderRules::Daily, 7, 30, "Vitamins"), false);
        ReminderRecord bins = Every(ReminderRules::Weekly, 19, 0, "Bins out");
        // Bit 2 of weekdays is the day the view lists as "Weekly (Tuesday)", the clock's own
        // weekday, so the next run reads "today".
        bins.weekdays = 1 << 2;
        const int binsId = Add(bins, true);
        // Add returns the id left in the record after the schedule's Add; SetEnabled with 0 makes
        // Bins out the only unchecked row in the Enable column.
        ASSERT_TRUE(Schedule().SetEnabled(binsId, 0));
        ReminderRecord flowers = Every(ReminderRules::EventLinked, 8, 0, "Flowers");
        flowers.eventId = 7;
        Add(flowers, false);
        Add(Once(2009, 4, 15, 10, 0, "Tax return"), false);
    }
    void TearDown() override
    {
        ReminderSchedule::setInstanceForTests(nullptr);
        EventList::Destroy();
    }

    static ReminderSchedule &Schedule() { return ReminderSchedule::instance(); }

    // Builds an undated reminder with id -1; callers set weekdays or eventId themselves for the
    // kinds that need them.
    static ReminderRecord Every(int recur, int hour, int minute, const char *text)
    {
        ReminderRecord r;
        r.id = -1;
        r.recur = recur;
        r.hour = quint8(hour);
        r.minute = quint8(minute);
        r.text = QString::fromLatin1(text);
        return r;
    }
    // A one-time reminder is an Every record of kind Once plus its calendar date.
    static ReminderRecord Once(int year, int month, int day, int hour, int minute, const char *text)
    {
        ReminderRecord r = Every(ReminderRules::Once, hour, minute, text);
        r.year = quint16(year);
        r.month = quint8(month);
        r.day = quint8(day);
        return r;
    }
    // Takes the record by value, so the caller's copy keeps its own flags; the returned id is read
    // from this copy after the schedule's Add.
    static int Add(ReminderRecord r, bool display)
    {
        // Any flags already set are overwritten, so the display flag is the only one a reminder
        // added here carries.
        r.flags = display ? ReminderRules::DisplayOnCalendar : 0;
        EXPECT_TRUE(Schedule().Add(r));
        return r.id;
    }

    // The lambda does the main window's relaying: each notified signal reaches OnNotify with its
    // code and first parameter. Because the view is the connection's context, the connection ends
    // when the view is destroyed.
    std::unique_ptr<ViewReminders> MakeView()
    {
        auto view = std::make_unique<ViewReminders>();
        // A fixed size gives every column a place on screen, so header and cell clicks land on
        // real sections.
        view->resize(820, 360);
        QObject::connect(
            &Notifications::instance(), &Notifications::notified, view.get(),
            [v = view.get()](int code, qint64 wparam, qint64) { v->OnNotify(code, wparam); });
        return view;
    }

    // Reads one column top to bottom in the tree's current order, that is, after any sort or
    // filter.
    static QStringList Column(const ViewReminders &view, int column)
    {
        QStringList texts;
        for (int row = 0; row < view.list()->topLevelItemCount(); ++row)
            texts.append(view.list()->topLevelItem(row)->text(column));
        return texts;
    }
    static QStringList Descriptions(const ViewReminders &view)
    {
        return Column(view, ViewReminders::DescriptionColumn);
    }
    // Joins with a bare comma, so an empty list gives an empty string, as the case with both
    // filter boxes cleared expects.
    static std::string Order(const ViewReminders &view)
    {
        return Descriptions(view).join(u',').toStdString();
    }
    // Exact match on the description; returns null for a row that is filtered out or deleted.
    static QTreeWidgetItem *Row(const ViewReminders &view, const char *text)
    {
        const auto found = view.list()->findItems(QLatin1String(text), Qt::MatchExactly,
                                                  ViewReminders::DescriptionColumn);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void ClickHeader(const ViewReminders &view, int column)
    {
        QHeaderView *header = view.list()->header();
        // sectionViewportPosition gives the section's left edge in viewport coordinates, so the
        // click lands 10 pixels inside the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, 5));
    }
    static void ClickCell(const ViewReminders &view, const char *text, int column)
    {
        QTreeWidget *list = view.list();
        const QModelIndex index = list->indexFromItem(Row(view, text), column);
        // Clicks the cell's centre: in the Display column the tests expect this to flip the value,
        // and in any other column only to select the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Press, release, double click, release, as the window system sends them. With
    // `deliverBetween` the program's event loop runs between the two clicks, as it does in the
    // program, so a change the first click posted has refilled the list before the second press.
    static void DoubleClickCell(const ViewReminders &view, const char *text, int column,
                                bool deliverBetween = false)
    {
        QTreeWidget *list = view.list();
        // The point is taken once before any click, so both clicks hit the same place even if the
        // list is rebuilt between them.
        const QPoint centre =
            list->visualRect(list->indexFromItem(Row(view, text), column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        if (deliverBetween)
            QCoreApplication::sendPostedEvents(&Notifications::instance());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
    }

    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    // Records each notice the code posts; the tests read how many of a code arrived with Count.
    PostedNotifications posted;
};

// A change that comes while the view is hidden is in the list once the view is shown again,
// also to a reader of the list widget itself.
TEST_F(ViewRemindersTest, AChangeWhileHiddenIsListedWhenShown)
{
    auto view = MakeView();
    view->show();
    view->hide();
    Add(Once(2009, 3, 11, 8, 0, "Haircut"), false);
    // OnNotify is called directly while the view is hidden; the new reminder must still be listed
    // once the view is shown.
    view->OnNotify(int(Notify::DataChanged), 0);
    view->show();
    // Looks the tree up as a child widget rather than through list(), so the check holds for what
    // any reader of the view finds.
    const QTreeWidget *shown = view->findChild<QTreeWidget *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown
                  ->findItems(QStringLiteral("Haircut"), Qt::MatchExactly,
                              ViewReminders::DescriptionColumn)
                  .size(),
              1);
    // Five from SetUp plus Haircut; a count of six also shows that the change made while hidden
    // was not listed twice.
    EXPECT_EQ(shown->topLevelItemCount(), 6);
}

TEST_F(ViewRemindersTest, ListsEveryReminderWithItsColumns)
{
    auto view = MakeView();
    view->show();
    SaveScreenshot(view.get(), QStringLiteral("view-reminders"));
    // The default order matches the next runs: Bins out today at 19:00; Vitamins tomorrow at
    // 07:30, since today's has passed at noon; Dentist on 12 March; Flowers on its event day; Tax
    // return on 15 April.
    EXPECT_EQ(Descriptions(*view),
              QStringList({"Bins out", "Vitamins", "Dentist", "Flowers", "Tax return"}));
    EXPECT_EQ(Column(*view, ViewReminders::DisplayColumn),
              QStringList({"Yes", "No", "Yes", "No", "No"}));
    QTreeWidgetItem *bins = Row(*view, "Bins out");
    EXPECT_EQ(bins->checkState(ViewReminders::EnableColumn), Qt::Unchecked);
    EXPECT_EQ(Row(*view, "Dentist")->checkState(ViewReminders::EnableColumn), Qt::Checked);
    // Bins out is disabled, yet it still shows its next run.
    EXPECT_EQ(bins->text(ViewReminders::NextColumn), QStringLiteral("today 19:00"));
    EXPECT_EQ(bins->text(ViewReminders::RecurColumn), QStringLiteral("Weekly (Tuesday)"));
    EXPECT_EQ(Row(*view, "Vitamins")->text(ViewReminders::TimeColumn), QStringLiteral("07:30"));
    EXPECT_EQ(Row(*view, "Flowers")->text(ViewReminders::RecurColumn),
              QStringLiteral("Day of Anniversary"));
    // Nothing selected: nothing to edit or delete.
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("editButton"))->isEnabled());
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("deleteButton"))->isEnabled());
    // The minute check is the view's, started by the main window.
    ASSERT_NE(view->minuteCheck(), nullptr);
    EXPECT_FALSE(view->minuteCheck()->isActive());
}

TEST_F(ViewRemindersTest, FiltersKeepTheRemindersOfTheirKind)
{
    struct Case
    {
        bool oneTime;
        bool recurring;
        int type;
        const char *listed;
    };
    // Kind index 1 drops the event-linked reminder and index 2 keeps only that one. The check
    // boxes split one-time from recurring, and all three controls apply together.
    const Case cases[] = {
        {true, true, 0, "Bins out,Vitamins,Dentist,Flowers,Tax return"},
        {false, true, 0, "Bins out,Vitamins,Flowers"},
        {true, false, 0, "Dentist,Tax return"},
        {false, false, 0, ""},
        {true, true, 1, "Bins out,Vitamins,Dentist,Tax return"},
        {true, true, 2, "Flowers"},
        {false, true, 1, "Bins out,Vitamins"},
    };
    auto view = MakeView();
    auto *oneTime = view->findChild<QCheckBox *>(QStringLiteral("showOneTimeCheck"));
    auto *recurring = view->findChild<QCheckBox *>(QStringLiteral("showRecurringCheck"));
    auto *type = view->findChild<QComboBox *>(QStringLiteral("reminderTypeCombo"));
    EXPECT_EQ(type->currentText(), QStringLiteral("All Reminders"));
    // Each case sets all three controls and calls no refill, so every change must refilter the
    // list at once.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        oneTime->setChecked(c.oneTime);
        recurring->setChecked(c.recurring);
        type->setCurrentIndex(c.type);
        EXPECT_EQ(Order(*view), c.listed);
    }
    // The context menu's commands flip the check boxes.
    type->setCurrentIndex(0);
    // The last case left one-time hidden and recurring shown, so this flip shows all five. The
    // next flip hides the three recurring reminders.
    view->FlipShowOneTime();
    EXPECT_TRUE(oneTime->isChecked());
    EXPECT_EQ(Descriptions(*view).size(), 5);
    view->FlipShowRecurring();
    EXPECT_FALSE(recurring->isChecked());
    EXPECT_EQ(Order(*view), "Dentist,Tax return");
}

TEST_F(ViewRemindersTest, HeaderClicksSortAndASecondClickReverses)
{
    auto view = MakeView();
    view->show();
    struct Case
    {
        int column;
        const char *order;
    };
    // A first click on a section sorts ascending and a second click descends. Time gives 07:30,
    // 08:00, 09:00, 10:00, 19:00. Enable ascending puts the unchecked Bins out first and keeps the
    // others in the order the Recur sort left.
    const Case cases[] = {
        {ViewReminders::DescriptionColumn, "Bins out,Dentist,Flowers,Tax return,Vitamins"},
        {ViewReminders::DescriptionColumn, "Vitamins,Tax return,Flowers,Dentist,Bins out"},
        {ViewReminders::TimeColumn, "Vitamins,Flowers,Dentist,Tax return,Bins out"},
        // Display does not sort.
        {ViewReminders::DisplayColumn, "Vitamins,Flowers,Dentist,Tax return,Bins out"},
        {ViewReminders::NextColumn, "Bins out,Vitamins,Dentist,Flowers,Tax return"},
        {ViewReminders::RecurColumn, "Dentist,Tax return,Vitamins,Bins out,Flowers"},
        {ViewReminders::EnableColumn, "Bins out,Dentist,Tax return,Vitamins,Flowers"},
        {ViewReminders::EnableColumn, "Dentist,Tax return,Vitamins,Flowers,Bins out"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        ClickHeader(*view, c.column);
        EXPECT_EQ(Order(*view), c.order);
    }
    // The last sort chosen is Enable, descending; after the refill the four enabled rows drop the
    // order the earlier clicks gave them, and the disabled Bins out stays last.
    view->Refill();
    // A refill keeps the sort; equal keys stay in the schedule's order.
    EXPECT_EQ(Order(*view), "Vitamins,Dentist,Flowers,Tax return,Bins out");
}

TEST_F(ViewRemindersTest, CheckBoxesAndTheDisplayColumnChangeTheReminder)
{
    auto view = MakeView();
    view->show();
    // Column 0's user-role data holds the reminder id, used to find the stored record.
    const int vitamins = Row(*view, "Vitamins")->data(0, Qt::UserRole).toInt();
    // Setting the check state in code is handled like a user's click: one DataChanged is posted,
    // and the database row changes at once.
    Row(*view, "Vitamins")->setCheckState(ViewReminders::EnableColumn, Qt::Unchecked);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
    ReminderMap stored;
    DbReminders().LoadAll(stored);
    EXPECT_EQ(stored.at(vitamins).enabled, 0);

    // "Yes" turns to "No", and the calendar stops showing the reminder.
    QStringList lines;
    // Dentist is the only reminder shown on 12 March; once no line remains, ReminderLinesOn
    // returns false.
    ASSERT_TRUE(Schedule().ReminderLinesOn(CalDate{12, 3, 2009}, lines));
    EXPECT_EQ(lines.size(), 1);
    ClickCell(*view, "Dentist", ViewReminders::DisplayColumn);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 2);
    EXPECT_EQ(Row(*view, "Dentist")->text(ViewReminders::DisplayColumn), QStringLiteral("No"));
    lines.clear();
    EXPECT_FALSE(Schedule().ReminderLinesOn(CalDate{12, 3, 2009}, lines));
    // A double click in "Display" flips it once, and edits nothing.
    DoubleClickCell(*view, "Tax return", ViewReminders::DisplayColumn);
    // The count goes from 2 to 3: the press and the double click together change Display once,
    // from No to Yes.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 3);
    EXPECT_EQ(Row(*view, "Tax return")->text(ViewReminders::DisplayColumn), QStringLiteral("Yes"));
    // A click elsewhere in the row only selects it.
    ClickCell(*view, "Tax return", ViewReminders::TimeColumn);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 3);
    EXPECT_TRUE(Row(*view, "Tax return")->isSelected());
    EXPECT_TRUE(view->findChild<QPushButton *>(QStringLiteral("editButton"))->isEnabled());

    // A double click opens the editor on the reminder.
    QString edited;
    // The handler runs when the editor opens modally, so edited is filled before DoubleClickCell
    // returns.
    WhenModal([&edited](QDialog *dialog) {
        edited = dialog->findChild<QLineEdit *>(QStringLiteral("descriptionEdit"))->text();
    });
    DoubleClickCell(*view, "Tax return", ViewReminders::TimeColumn);
    EXPECT_EQ(edited, QStringLiteral("Tax return"));
}

// In the program the first click's change refills the list before the second press arrives;
// the pair still flips "Display" once, and a later single click flips it again.
TEST_F(ViewRemindersTest, ADoubleClickInDisplayFlipsOnceAfterTheListRefills)
{
    auto view = MakeView();
    view->show();
    int changes = 0;
    // Both passes flip the same row, so its text alternates; each pass must add exactly one
    // DataChanged, whether the list was rebuilt between the clicks or only after them.
    for (const bool deliverBetween : {true, false}) {
        SCOPED_TRACE(deliverBetween ? "refilled between the clicks" : "refilled after");
        const QString before = Row(*view, "Dentist")->text(ViewReminders::DisplayColumn);
        DoubleClickCell(*view, "Dentist", ViewReminders::DisplayColumn, deliverBetween);
        EXPECT_EQ(posted.Count(Notify::DataChanged), ++changes);
        EXPECT_NE(Row(*view, "Dentist")->text(ViewReminders::DisplayColumn), before);
    }
    // Dentist started at Yes; two flips bring it back to Yes, and this single click makes it No.
    ClickCell(*view, "Dentist", ViewReminders::DisplayColumn);
    EXPECT_EQ(posted.Count(Notify::DataChanged), ++changes);
    EXPECT_EQ(Row(*view, "Dentist")->text(ViewReminders::DisplayColumn), QStringLiteral("No"));
}

TEST_F(ViewRemindersTest, AddOpensTheEditorForANewReminderAndListsIt)
{
    auto view = MakeView();
    WhenModal([](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgReminderEditor"));
        dialog->findChild<QLineEdit *>(QStringLiteral("descriptionEdit"))
            ->setText(QStringLiteral("Water the plants"));
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    view->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
    // At least one notice is required rather than exactly one; the row check below is what shows
    // the new reminder is listed.
    EXPECT_GE(posted.Count(Notify::DataChanged), 1);
    EXPECT_NE(Row(*view, "Water the plants"), nullptr);
}

TEST_F(ViewRemindersTest, DeleteAsksThenDeletesEverySelectedReminder)
{
    auto view = MakeView();
    // Answers are used in order: the first Delete gets Cancel and the second gets Ok.
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok});
    Row(*view, "Dentist")->setSelected(true);
    Row(*view, "Flowers")->setSelected(true);

    view->Delete();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].text,
              QStringLiteral("Are you sure you want to delete the selected reminder(s)?"));
    EXPECT_EQ(prompt.asked()[0].caption, QStringLiteral("Delete?"));
    EXPECT_EQ(prompt.asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompt.asked()[0].icon, PromptIcon::Question);
    // After Cancel, all five rows remain.
    EXPECT_EQ(Descriptions(*view).size(), 5);

    // The selection survived the first call, so Dentist and Flowers go, leaving three rows in the
    // view and three in the database.
    view->Delete();
    // Posted after the answer either way; the view refills from it.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 2);
    EXPECT_EQ(Order(*view), "Bins out,Vitamins,Tax return");
    ReminderMap stored;
    DbReminders().LoadAll(stored);
    EXPECT_EQ(stored.size(), 3u);
}

} // namespace

/*
 * Tests the main window's desklet: that it is built with the window, and that its show and lock
 * commands work through the window's menu and tray actions. They also check that notes and to-do
 * items pass both ways between the desklet and the views, that the reminder line follows the
 * schedule, and that the options sheet previews colours on the live desklet. Each test builds the
 * window lazily through Frame(), after SetUp has created the reminders table and installed a
 * reminder schedule over the fixture's event list. TearDown destroys the window first, then clears
 * the desklet hooks, the schedule and the theme data.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "db/dbreminders.h"
#include "dialogtesting.h"
#include "display/themedata.h"
#include "display/widgets/desklet.h"
#include "display/widgets/deskletholder.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/dlgoptions.h"
#include "ui/itemlist.h"
#include "ui/mainframe.h"
#include "ui/mainmenus.h"
#include "ui/optionscommand.h"
#include "ui/pageoptionsdesklet.h"
#include "ui/viewtodo.h"
#include "uitestdatabase.h"
#include "weatherfixture.h"

namespace {

// Turns a command enum into the plain int that action, trayAction and RunCommand take.
int Id(CommandId command)
{
    return int(command);
}

// The main window with its desklet over a fresh database and settings, at a fixed time.
class MainFrameDeskletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failing ASSERT here stops the test before any schedule or window is built.
        ASSERT_TRUE(DbReminders().CreateTable());
        // The lambda hands back m_events by reference, so the schedule always sees the list's
        // current contents rather than a copy made at SetUp.
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
    }
    void TearDown() override
    {
        // The window is destroyed before the hooks, schedule and theme data are cleared. Being
        // declared last, m_frame would also go first among the members.
        m_frame.reset();
        OptionsCommand::SetDeskletHooks({});
        ReminderSchedule::setInstanceForTests(nullptr);
        ThemeData::Destroy();
    }

    MainFrame &Frame()
    {
        // The window is built on the first call only, so a test can change settings beforehand and
        // the window is created under them. sendPostedEvents then delivers what construction
        // posted, so the desklet and views are settled before the test looks at them.
        if (!m_frame) {
            m_frame = std::make_unique<MainFrame>();
            QCoreApplication::sendPostedEvents();
        }
        return *m_frame;
    }

    static QString Enabled()
    {
        // The test that hides the desklet expects this to read "0".
        return AppSettings::instance().GetString(QStringLiteral("Desklet"),
                                                 QStringLiteral("Enabled"));
    }

    // 10:00:30 on 1 June 2024. The 11:30 reminder in the reminder-line test is therefore 1 h 29
    // min 30 s away, and the test expects the line to show this as "1h 30m".
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 0, 30)};
    UiTestDatabase m_database;
    WeatherFixture m_weather;
    ScriptedPrompt m_prompt;
    QList<EventRecord> m_events;
    std::unique_ptr<MainFrame> m_frame;
};

TEST_F(MainFrameDeskletTest, TheDeskletComesWithTheWindowAndItsCommandsWork)
{
    TodoItem item;
    item.desc = QStringLiteral("Buy stamps");
    // The item is added before the window exists, so the desklet's to-do list holds exactly one
    // row when it is built.
    ASSERT_TRUE(TodoList::instance().Add(item));
    MainFrame &frame = Frame();
    ASSERT_TRUE(frame.desklet().Exists());
    Desklet &desklet = *frame.desklet().desklet();
    EXPECT_TRUE(desklet.isVisible());
    EXPECT_EQ(desklet.todoList()->topLevelItemCount(), 1);
    // A set size and an exposed window give the screenshot a repeatable picture.
    frame.setGeometry(40, 40, 700, 500);
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    SaveScreenshot(&desklet, QStringLiteral("mainframe-desklet"));

    // The actions' enabled and checked states are refreshed before they are read.
    frame.UpdateCommandStates();
    // The menu action and the tray action for ShowDesklet must agree: both are enabled and checked
    // while the desklet exists.
    for (QAction *action :
         {frame.action(Id(CommandId::ShowDesklet)), frame.trayAction(Id(CommandId::ShowDesklet))}) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->isChecked());
    }
    // The offscreen desktop shows no window's own opacity: no locking.
    QAction *lock = frame.trayAction(Id(CommandId::LockDesklet));
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isEnabled());
    // Running the command while its action is disabled still leaves the desklet unlocked.
    frame.RunCommand(Id(CommandId::LockDesklet));
    EXPECT_FALSE(frame.desklet().IsLocked());

    // ShowDesklet toggles. The first run removes the desklet, writes "0" to Desklet/Enabled and
    // unchecks the tray action. The second run brings the desklet back and checks the menu action
    // again.
    frame.RunCommand(Id(CommandId::ShowDesklet));
    EXPECT_FALSE(frame.desklet().Exists());
    EXPECT_EQ(Enabled(), u"0");
    EXPECT_FALSE(frame.trayAction(Id(CommandId::ShowDesklet))->isChecked());
    frame.RunCommand(Id(CommandId::ShowDesklet));
    EXPECT_TRUE(frame.desklet().Exists());
    EXPECT_TRUE(frame.action(Id(CommandId::ShowDesklet))->isChecked());
}

TEST_F(MainFrameDeskletTest, NoDeskletWhenItIsTurnedOff)
{
    // Set before Frame() is first called, so the window is built with the desklet turned off.
    AppSettings::instance().SetString(QStringLiteral("Desklet"), QStringLiteral("Enabled"),
                                      QStringLiteral("0"));
    EXPECT_FALSE(Frame().desklet().Exists());
}

TEST_F(MainFrameDeskletTest, NotesAndToDoItemsTravelBetweenTheDeskletAndTheViews)
{
    // Turned off before the window is built. With the default, auto-hide drops parts such as the
    // calendar, as the reminder-line test shows.
    AppSettings::instance().SetString(QStringLiteral("Desklet"), QStringLiteral("AutoHide"),
                                      QStringLiteral("0"));
    TodoItem item;
    item.desc = QStringLiteral("Buy stamps");
    ASSERT_TRUE(TodoList::instance().Add(item));
    MainFrame &frame = Frame();
    Desklet &desklet = *frame.desklet().desklet();
    const QDate today(2024, 6, 1);

    // A note typed in the desklet reaches the notes the calendar draws from.
    QPlainTextEdit *note = desklet.noteEditor();
    // The edit is wrapped in focus-in and focus-out events, as real typing would be. The note is
    // expected in both the notes cache and the database once the focus-out has been handled.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(note, &in);
    note->setPlainText(QStringLiteral("Dentist at 10"));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(note, &out);
    QCoreApplication::processEvents();
    EXPECT_EQ(NotesCache::instance().GetNote(2024, 6, 1), QStringLiteral("Dentist at 10"));
    EXPECT_EQ(UiTestDatabase::StoredNote(today), QStringLiteral("Dentist at 10"));

    // A note changed in the main window shows in the desklet (the change posts 1074).
    UiTestDatabase::StoreNote(today, QStringLiteral("Dentist at 11"));
    // Writing straight to the database goes around the desklet, so this DataChanged post is the
    // only thing that can make the editor show "Dentist at 11".
    Notifications::instance().post(Notify::DataChanged);
    QCoreApplication::processEvents();
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Dentist at 11"));

    // A to-do item checked in the desklet is checked in the to-do view.
    desklet.todoList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.todoView()->list()->topLevelItemCount(), 1);
    EXPECT_EQ(frame.todoView()->list()->topLevelItem(0)->checkState(ViewTodo::CompletionColumn),
              Qt::Checked);
    // And one added in the to-do view shows in the desklet.
    TodoItem second;
    second.desc = QStringLiteral("Water the plants");
    ASSERT_TRUE(TodoList::instance().Add(second));
    Notifications::instance().post(Notify::TodoListChanged, second.id);
    QCoreApplication::processEvents();
    EXPECT_EQ(desklet.todoList()->topLevelItemCount(), 2);
}

TEST_F(MainFrameDeskletTest, TheReminderLineFollowsTheRemindersAndShortensWithoutTheCalendar)
{
    MainFrame &frame = Frame();
    Desklet &desklet = *frame.desklet().desklet();
    const QLabel *line = desklet.findChild<QLabel *>(QStringLiteral("reminderLine"));
    ASSERT_NE(line, nullptr);
    // With no reminders in the schedule, the line starts empty.
    EXPECT_TRUE(line->text().isEmpty());

    ReminderRecord call;
    call.id = -1;
    call.enabled = 1;
    // A one-off reminder at 11:30 on the clock's day, 1 June 2024.
    call.recur = 0;
    call.year = 2024;
    call.month = 6;
    call.day = 1;
    call.hour = 11;
    call.minute = 30;
    call.text = QStringLiteral("call the bank");
    ASSERT_TRUE(ReminderSchedule::instance().Add(call));
    // DataChanged makes the desklet read the schedule again.
    Notifications::instance().post(Notify::DataChanged);
    QCoreApplication::processEvents();
    // Auto-hide left only the weather: the short form.
    ASSERT_FALSE(desklet.Parts().calendar);
    EXPECT_EQ(line->text(), QStringLiteral("1h 30m: Reminder"));
    desklet.RunCommand(Desklet::AutoHideCommand);
    EXPECT_EQ(line->text(), QStringLiteral("1h 30m: call the bank"));
}

} // namespace

namespace {

// The Desklet page of the options sheet previews on the real desklet, and Cancel puts it back.
TEST_F(MainFrameDeskletTest, TheOptionsSheetPreviewsOnTheDeskletAndCancelRestoresIt)
{
    AppSettings::instance().SetString(QStringLiteral("Desklet"), QStringLiteral("ColorType"),
                                      QStringLiteral("0"));
    AppSettings::instance().SetString(QStringLiteral("Desklet"), QStringLiteral("rgbBack"),
                                      QStringLiteral("000000"));
    // The fixture's weather carries an alert; its colour would cover the chosen one.
    AppSettings::instance().SetString(QStringLiteral("Severe"), QStringLiteral("Desklet"),
                                      QStringLiteral("0"));
    MainFrame &frame = Frame();
    ASSERT_TRUE(frame.desklet().Exists());
    const Colour before = frame.desklet().desklet()->BackColour();
    const Colour red = MakeColour(255, 0, 0);
    ASSERT_NE(before, red);
    Colour previewed = before;
    // WhenModal runs the lambda on the dialog that the next command opens modally. The colour is
    // read while the sheet is still open, and then the sheet is cancelled.
    WhenModal([&](QDialog *dialog) {
        auto *sheet = qobject_cast<DlgOptions *>(dialog);
        ASSERT_NE(sheet, nullptr);
        sheet->desklet()->themeColourBox()->setChecked(false);
        sheet->desklet()->colourButton()->choose(red);
        previewed = frame.desklet().desklet()->BackColour();
        sheet->reject();
    });
    frame.RunCommand(Id(CommandId::Options));
    EXPECT_EQ(previewed, red);
    // After Cancel the desklet is back to its colour from before the sheet opened.
    EXPECT_EQ(frame.desklet().desklet()->BackColour(), before);

    // The same change made again and accepted this time: the red stays on the desklet.
    WhenModal([&](QDialog *dialog) {
        auto *sheet = qobject_cast<DlgOptions *>(dialog);
        ASSERT_NE(sheet, nullptr);
        sheet->desklet()->themeColourBox()->setChecked(false);
        sheet->desklet()->colourButton()->choose(red);
        sheet->accept();
    });
    frame.RunCommand(Id(CommandId::Options));
    EXPECT_EQ(frame.desklet().desklet()->BackColour(), red);
}

} // namespace

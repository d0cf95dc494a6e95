/*
 * Tests DlgEventEditor3, the event editor, opened on an EventWorkingCopy of everything the
 * EventDialogTest fixture stored. Each test stores events, opens the editor, drives its child
 * widgets found by object name, and then checks the widgets, the prompts the fixture's scripted
 * prompt recorded, and what reached the database. Edits live only in the working copy until Save
 * or a Yes to the save question, so stored rows are compared before and after that point. Answers
 * to prompts are queued before the click that asks, and modal dialogs the editor opens are handled
 * by WhenModal callbacks registered before the click.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QWizard>

#include "eventdialogtest.h"
#include "events/eventediting.h"
#include "events/eventworkingcopy.h"
#include "events/widgets/ctrleventiconlist.h"
#include "events/widgets/ctrlyearedit.h"
#include "events/widgets/dlgeventeditor3.h"
#include "events/widgets/dlgeventpresets.h"
#include "scriptedfilechooser.h"

namespace {

// CalDate fields run day, month, year, as CalDate{5, 3, 2009} matches March 5 elsewhere; the
// editor receives this date, and a new event's once date takes it.
const CalDate March7{7, 3, 2009};

class EventEditorTest : public EventDialogTest
{
protected:
    // The editor on a working copy of everything stored, as the command opens it.
    std::unique_ptr<DlgEventEditor3> Open(int select = 0, bool newEvent = false)
    {
        // A new copy on each Open, so a reopened editor shows only what was stored, not earlier
        // unsaved edits.
        copy = std::make_unique<EventWorkingCopy>();
        // select is the row of the sorted event list to show first; newEvent is passed through as
        // given.
        auto editor = std::make_unique<DlgEventEditor3>(*copy, March7, select, newEvent);
        editor->show();
        return editor;
    }

    // A missing widget fails the test with its name in the message, and null is returned.
    template <typename T> static T *Find(QWidget *editor, const char *name)
    {
        T *widget = editor->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Click(QWidget *editor, const char *name)
    {
        Find<QPushButton>(editor, name)->click();
    }
    static QTreeWidget *Events(QWidget *editor) { return Find<QTreeWidget>(editor, "eventList"); }
    static QTreeWidget *Dates(QWidget *editor) { return Find<QTreeWidget>(editor, "datesList"); }
    // Texts of one column of every top-level row, in list order.
    static QStringList Names(QTreeWidget *list, int column = 0)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(column));
        return names;
    }
    // Selects the whole name first, so the typed keys replace it and the editor's edit handlers
    // run as for a user.
    static void TypeName(QWidget *editor, const QString &name)
    {
        QLineEdit *edit = Find<QLineEdit>(editor, "eventName");
        edit->selectAll();
        QTest::keyClicks(edit, name);
    }
    // Relies on the combo's items standing in the order of the Frequency values.
    static void ChooseFrequency(QWidget *editor, Frequency frequency)
    {
        Find<QComboBox>(editor, "frequency")->setCurrentIndex(int(frequency));
    }

    // Replaced on each Open; tests ask it whether anything was changed.
    std::unique_ptr<EventWorkingCopy> copy;
};

TEST_F(EventEditorTest, ShowsEveryEventSortedWithTheChosenOneAndItsRules)
{
    // Events are stored out of order; the list sorts them by name ignoring case, so "bank holiday"
    // falls between "Anna's birthday" and "Choir".
    Store(QStringLiteral("Rent due"), {MakeRule("00010000", 0, "4095")});
    EventRecord anna = Store(QStringLiteral("Anna's birthday"), {MakeRule("05170000", 0, "1")});
    // Gives the birthday rule a start year, saved back before the editor opens.
    anna.dates.first().startDate = QStringLiteral("1980");
    ASSERT_TRUE(DbEvents().Save(anna));
    Store(QStringLiteral("Choir"), {MakeRule("4", 2, "1"), MakeRule("06062009")});
    EventRecord off = Store(QStringLiteral("bank holiday"), {MakeRule("01050000", 1, "1")});
    // A disabled event shows an unchecked box in the list.
    off.enabled = 0;
    ASSERT_TRUE(DbEvents().Save(off));

    // Row 2 of the sorted list is Choir.
    auto editor = Open(2);
    editor->resize(900, 620);
    SaveSettledScreenshot(editor.get(), QStringLiteral("event-editor"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Event Editor"));
    EXPECT_EQ(Names(Events(editor.get())),
              (QStringList{QStringLiteral("Anna's birthday"), QStringLiteral("bank holiday"),
                           QStringLiteral("Choir"), QStringLiteral("Rent due")}));
    // Row 1 is the disabled bank holiday.
    EXPECT_EQ(Events(editor.get())->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Events(editor.get())->topLevelItem(0)->checkState(0), Qt::Checked);

    // Choir: weekly on Tuesdays, and a second rule; the dates list shows both.
    EXPECT_EQ(Find<QLineEdit>(editor.get(), "eventName")->text(), QStringLiteral("Choir"));
    EXPECT_TRUE(Find<QCheckBox>(editor.get(), "multipleDates")->isChecked());
    EXPECT_TRUE(Dates(editor.get())->isVisible());
    EXPECT_EQ(Names(Dates(editor.get())),
              (QStringList{QStringLiteral("Weekly"), QStringLiteral("Once")}));
    EXPECT_EQ(Names(Dates(editor.get()), 1),
              (QStringList{QStringLiteral("Tue"), QStringLiteral("June 6, 2009")}));
    EXPECT_EQ(Find<QComboBox>(editor.get(), "frequency")->currentText(), QStringLiteral("Weekly"));
    EXPECT_TRUE(Find<QCheckBox>(editor.get(), "weekday1")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(editor.get(), "weekday0")->isChecked());
    // The fixture's today is March 5, 2009, so Tuesday March 10 is 5 days away.
    EXPECT_EQ(Find<QLabel>(editor.get(), "nextText")->text(),
              QStringLiteral("Next: Tuesday, March 10, 2009 (5 days)"));

    // Another rule of the list goes into the controls.
    Dates(editor.get())->setCurrentItem(Dates(editor.get())->topLevelItem(1));
    // Picking a row of the dates list makes that rule the one shown in the controls.
    EXPECT_EQ(editor->shownRule(), 1);
    EXPECT_EQ(Find<QComboBox>(editor.get(), "frequency")->currentText(), QStringLiteral("Once"));
    EXPECT_EQ(Find<QDateEdit>(editor.get(), "onceDate")->date(), QDate(2009, 6, 6));

    // A yearly birthday with its start year; one rule hides the dates list.
    Events(editor.get())->setCurrentItem(Events(editor.get())->topLevelItem(0));
    EXPECT_FALSE(Find<QCheckBox>(editor.get(), "multipleDates")->isChecked());
    EXPECT_FALSE(Dates(editor.get())->isVisible());
    // The yearly control carries day and month in the year 2000; the start year is held in its own
    // field.
    EXPECT_EQ(Find<QDateEdit>(editor.get(), "yearlyDate")->date(), QDate(2000, 5, 17));
    EXPECT_EQ(Find<CtrlYearEdit>(editor.get(), "startYear")->Year(), QStringLiteral("1980"));
    EXPECT_TRUE(Find<CtrlYearEdit>(editor.get(), "startYear")->isVisible());
    // For a yearly rule the start is a year field, so the start-date box is hidden.
    EXPECT_FALSE(Find<QCheckBox>(editor.get(), "startCheck")->isVisible());
    EXPECT_EQ(Find<QLabel>(editor.get(), "everyUnit")->text(), QStringLiteral("year(s)"));

    // Looking changes nothing.
    EXPECT_FALSE(copy->changed());
    Click(editor.get(), "cancelButton");
    // Nothing changed, so Cancel closes without asking.
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(EventEditorTest, KeyboardReachesEveryControlInOrder)
{
    Store(QStringLiteral("Choir"), {MakeRule("4", 2, "1"), MakeRule("06062009")});
    auto editor = Open();
    EXPECT_TRUE(Find<QPushButton>(editor.get(), "saveButton")->isDefault());
    // Each frequency shows a different set of controls, so shortcut clashes are checked for every
    // layout.
    for (int f = 0; f <= int(Frequency::Easter); ++f) {
        ChooseFrequency(editor.get(), Frequency(f));
        // MnemonicClashes from the fixture returns the clashing shortcuts; empty means none.
        EXPECT_TRUE(MnemonicClashes(editor.get()).isEmpty())
            << f << ": " << MnemonicClashes(editor.get()).join(u' ').toStdString();
    }

    // The named controls come in the order they stand, top to bottom and left to right.
    const QStringList expected = {
        QStringLiteral("eventList"),       QStringLiteral("newButton"),
        QStringLiteral("deleteButton"),    QStringLiteral("presetsButton"),
        QStringLiteral("eventName"),       QStringLiteral("iconList"),
        QStringLiteral("theme"),           QStringLiteral("browseTheme"),
        QStringLiteral("frequency"),       QStringLiteral("easterDays"),
        QStringLiteral("easterSide"),      QStringLiteral("multipleDates"),
        QStringLiteral("remindersButton"), QStringLiteral("datesList"),
        QStringLiteral("newDateButton"),   QStringLiteral("deleteDateButton"),
        QStringLiteral("saveButton"),      QStringLiteral("cancelButton")};
    // The loop above ended on Easter, so the Easter controls are visible and belong in the chain.
    QStringList chain;
    QWidget *start = Events(editor.get());
    QWidget *widget = start;
    // Walks the focus chain once round from the event list, keeping only visible, tab-reachable
    // controls named in expected, so unnamed helper widgets are ignored.
    do {
        if (widget->isVisibleTo(editor.get()) && (widget->focusPolicy() & Qt::TabFocus) &&
            expected.contains(widget->objectName()))
            chain.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != start);
    EXPECT_EQ(chain, expected);
}

TEST_F(EventEditorTest, CancelAfterARenameAsksWhetherToSave)
{
    Store(QStringLiteral("Dentist"), {MakeRule("03202009")});
    auto editor = Open();
    TypeName(editor.get(), QStringLiteral("Dentist (Dr Lee)"));
    // The list row follows the name as it is typed.
    EXPECT_EQ(Events(editor.get())->topLevelItem(0)->text(0), QStringLiteral("Dentist (Dr Lee)"));
    EXPECT_TRUE(copy->changed());

    // Cancel stays, No closes without storing.
    prompt.push(PromptAnswer::Cancel);
    Click(editor.get(), "cancelButton");
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest asked = prompt.asked().first();
    EXPECT_EQ(asked.text, QStringLiteral("Do you want to save your changes?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Save Changes?"));
    EXPECT_EQ(asked.buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(asked.icon, PromptIcon::Question);
    EXPECT_TRUE(editor->isVisible());

    prompt.push(PromptAnswer::No);
    // Escape goes through the same save question as the Cancel button.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(EventsDatabase::Stored().first().name, QStringLiteral("Dentist"));
    // Nothing was stored, so no data-changed notice was posted.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 0);

    // Yes saves as "Save" does.
    editor = Open();
    // The fresh copy holds the stored name, so the rename is typed again.
    TypeName(editor.get(), QStringLiteral("Dentist (Dr Lee)"));
    prompt.push(PromptAnswer::Yes);
    // reject asks the save question; Yes saves and the dialog ends accepted.
    editor->reject();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(EventsDatabase::Stored().first().name, QStringLiteral("Dentist (Dr Lee)"));
    // Saving also reloads the program's event list.
    EXPECT_EQ(EventList::instance().At(0).name, QStringLiteral("Dentist (Dr Lee)"));
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(EventEditorTest, DeletingTwentyEventsListsFifteenNames)
{
    // Names are padded to two digits, so the case-insensitive sort matches the numbers.
    for (int i = 1; i <= 22; ++i)
        Store(QStringLiteral("Event %1").arg(i, 2, 10, QLatin1Char('0')));
    auto editor = Open();
    QTreeWidget *list = Events(editor.get());
    // Rows 1 to 20 are selected, which are Event 02 to Event 21: twenty events.
    list->setCurrentItem(list->topLevelItem(1));
    for (int i = 1; i <= 20; ++i)
        list->topLevelItem(i)->setSelected(true);

    prompt.push(PromptAnswer::Cancel);
    Click(editor.get(), "deleteButton");
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest asked = prompt.asked().first();
    EXPECT_EQ(asked.caption, QStringLiteral("Delete Events?"));
    EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
    EXPECT_EQ(asked.icon, PromptIcon::Question);
    QStringList expected = {
        QStringLiteral("Are you sure you want to delete the following event(s)?"), QString()};
    // Of twenty names only the first fifteen, Event 02 to Event 16, are listed, followed by an
    // ellipsis line.
    for (int i = 2; i <= 16; ++i)
        expected.append(QStringLiteral("Event %1").arg(i, 2, 10, QLatin1Char('0')));
    expected.append(QStringLiteral("..."));
    EXPECT_EQ(asked.text.split(u'\n'), expected);
    // Cancel deleted nothing.
    EXPECT_EQ(list->topLevelItemCount(), 22);

    prompt.push(PromptAnswer::Ok);
    Click(editor.get(), "deleteButton");
    // Only the events outside the selection remain.
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("Event 01"), QStringLiteral("Event 22")}));
    // The selection stays at its position.
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("Event 22"));
    EXPECT_EQ(Find<QLineEdit>(editor.get(), "eventName")->text(), QStringLiteral("Event 22"));
    // Deletions stay in the working copy until Save.
    EXPECT_EQ(EventsDatabase::Stored().size(), 22);

    Click(editor.get(), "saveButton");
    EXPECT_EQ(EventsDatabase::Stored().size(), 2);
    EXPECT_EQ(EventList::instance().Count(), 2);
}

TEST_F(EventEditorTest, DeletingTheOnlyRuleLeavesOnceOnToday)
{
    Store(QStringLiteral("Pay day"), {MakeRule("00150000", 0, "4095")});
    auto editor = Open();
    // Checking multiple dates shows the dates list for the single rule.
    Find<QCheckBox>(editor.get(), "multipleDates")->setChecked(true);
    QTreeWidget *dates = Dates(editor.get());
    ASSERT_TRUE(dates->isVisible());
    dates->topLevelItem(0)->setSelected(true);
    // Deleting the only rule leaves a Once rule on today, March 5, 2009, rather than no rule.
    Click(editor.get(), "deleteDateButton");

    ASSERT_EQ(dates->topLevelItemCount(), 1);
    EXPECT_EQ(dates->topLevelItem(0)->text(0), QStringLiteral("Once"));
    EXPECT_EQ(dates->topLevelItem(0)->text(1), QStringLiteral("March 5, 2009"));
    EXPECT_EQ(Find<QComboBox>(editor.get(), "frequency")->currentText(), QStringLiteral("Once"));
    EXPECT_EQ(Find<QLabel>(editor.get(), "nextText")->text(),
              QStringLiteral("Next: Thursday, March 5, 2009 (Today)"));

    Click(editor.get(), "saveButton");
    const QList<EventRecord> stored = EventsDatabase::Stored();
    ASSERT_EQ(stored.first().dates.size(), 1);
    EXPECT_EQ(stored.first().dates.first().code, QStringLiteral("03052009"));
    // The old rule's row is gone; only the new one is stored.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("EventDates")), 1);
}

TEST_F(EventEditorTest, NewDateAddsTheControlsAsARule)
{
    Store(QStringLiteral("Market"), {MakeRule("8", 2, "1")});
    auto editor = Open();
    Find<QCheckBox>(editor.get(), "multipleDates")->setChecked(true);
    // The ordinal at index 5 and the weekday at index 4 give "Last Fri", as checked below.
    ChooseFrequency(editor.get(), Frequency::Monthly);
    Find<QRadioButton>(editor.get(), "monthlyByWeekday")->click();
    Find<QComboBox>(editor.get(), "monthlyOrdinal")->setCurrentIndex(5);
    Find<QComboBox>(editor.get(), "monthlyWeekday")->setCurrentIndex(4);
    // New date adds the controls' rule to the list and selects it.
    Click(editor.get(), "newDateButton");

    QTreeWidget *dates = Dates(editor.get());
    ASSERT_EQ(dates->topLevelItemCount(), 2);
    EXPECT_EQ(dates->currentItem(), dates->topLevelItem(1));
    // The new rule is the one now shown.
    EXPECT_EQ(editor->shownRule(), 1);
    EXPECT_EQ(dates->topLevelItem(1)->text(1), QStringLiteral("Last Fri in every month"));
    // The shown rule was rewritten as the controls changed: the first one is monthly too.
    EXPECT_EQ(dates->topLevelItem(0)->text(0), QStringLiteral("Monthly"));

    Click(editor.get(), "saveButton");
    const QList<EventDateRecord> rules = EventsDatabase::Stored().first().dates;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at(1).code, QStringLiteral("05000000"));
    EXPECT_EQ(rules.at(1).kind, KindWeekdayCode);
    EXPECT_EQ(rules.at(1).extra, QStringLiteral("4095"));
}

TEST_F(EventEditorTest, ARenameKeepsARuleTheControlsCannotShow)
{
    // A weekday code limited to one year: the controls have no year for it.
    Store(QStringLiteral("Fair"), {MakeRule("21042010", 1, "1")});
    auto editor = Open();
    TypeName(editor.get(), QStringLiteral("Spring fair"));
    // The icon changes together with the name in one save.
    Find<CtrlEventIconList>(editor.get(), "iconList")->SetIcon(QStringLiteral("Flower_16"));
    Click(editor.get(), "saveButton");
    const EventRecord stored = EventsDatabase::Stored().first();
    EXPECT_EQ(stored.name, QStringLiteral("Spring fair"));
    EXPECT_EQ(stored.icon, QStringLiteral("Flower_16"));
    // The rule passes through the save unchanged.
    EXPECT_EQ(stored.dates.first().code, QStringLiteral("21042010"));
}

TEST_F(EventEditorTest, CheckAllAndTheEnabledBoxWriteBack)
{
    Store(QStringLiteral("Gym"), {MakeRule("2", 2, "1")});
    Store(QStringLiteral("Swim"), {MakeRule("4", 2, "1")});
    auto editor = Open();
    // All seven weekdays are checked, so the next date becomes today.
    Find<QCheckBox>(editor.get(), "checkAllWeekdays")->click();
    EXPECT_EQ(Find<QLabel>(editor.get(), "nextText")->text(),
              QStringLiteral("Next: Thursday, March 5, 2009 (Today)"));
    // The box of an event that is not shown.
    Events(editor.get())->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Unchecking row 1 did not move the shown event, yet its enabled flag is still saved.
    EXPECT_EQ(editor->shownIndex(), 0);
    Click(editor.get(), "saveButton");

    const QList<EventRecord> stored = EventsDatabase::Stored();
    EXPECT_EQ(stored.at(0).dates.first().code, QStringLiteral("127"));
    EXPECT_EQ(stored.at(0).enabled, 1);
    EXPECT_EQ(stored.at(1).enabled, 0);
    EXPECT_EQ(stored.at(1).dates.first().code, QStringLiteral("4"));
}

TEST_F(EventEditorTest, ACountAboveOneFillsTheMissingStart)
{
    Store(QStringLiteral("Backup"), {MakeRule("00000000", 0, "1")});
    Store(QStringLiteral("Census"), {MakeRule("04010000", 0, "1")});
    Store(QStringLiteral("Rent"), {MakeRule("00010000", 0, "4095")});
    // One Ok for each of the two start-date prompts in the daily part.
    prompt.push(PromptAnswer::Ok);
    prompt.push(PromptAnswer::Ok);
    auto editor = Open();
    QSpinBox *every = Find<QSpinBox>(editor.get(), "every");
    QCheckBox *startCheck = Find<QCheckBox>(editor.get(), "startCheck");
    QDateEdit *startDate = Find<QDateEdit>(editor.get(), "startDate");

    // Daily: the start becomes today, checked.
    startDate->setDate(QDate(2009, 1, 1));
    // With the start unchecked, a count above one is refused.
    startCheck->setChecked(false);
    // The prompt appears, and the editor checks the start and sets it to today, not the January
    // date held before.
    every->setValue(3);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().at(0).text,
              QStringLiteral("A start date is required when 'occurs every' is more than 1"));
    EXPECT_EQ(prompt.asked().at(0).caption, QStringLiteral("Start Date Required"));
    EXPECT_EQ(prompt.asked().at(0).icon, PromptIcon::Warning);
    EXPECT_TRUE(startCheck->isChecked());
    EXPECT_EQ(startDate->date(), QDate(2009, 3, 5));
    // Unchecking the start asks again and checks it again.
    startCheck->setChecked(false);
    // Unchecking again brings a second prompt and the box is checked again.
    EXPECT_EQ(prompt.asked().size(), 2);
    EXPECT_TRUE(startCheck->isChecked());
    // Columns 2 and 3 of the dates list show the count and the start.
    EXPECT_EQ(Names(Dates(editor.get()), 2), QStringList{QStringLiteral("3 Days")});
    EXPECT_EQ(Names(Dates(editor.get()), 3), QStringList{QStringLiteral("Mar 5, 2009")});

    // Yearly: the current year.
    prompt.push(PromptAnswer::Ok);
    Events(editor.get())->setCurrentItem(Events(editor.get())->topLevelItem(1));
    // For the yearly Census event a count of 10 asks for a start year, which becomes the current
    // year.
    every->setValue(10);
    ASSERT_EQ(prompt.asked().size(), 3);
    EXPECT_EQ(prompt.asked().at(2).caption, QStringLiteral("Start Year Required"));
    EXPECT_EQ(prompt.asked().at(2).text,
              QStringLiteral("A start year is required when 'occurs every' is more than 1"));
    EXPECT_EQ(Find<CtrlYearEdit>(editor.get(), "startYear")->Year(), QStringLiteral("2009"));

    // Monthly rules have no count to check.
    Events(editor.get())->setCurrentItem(Events(editor.get())->topLevelItem(2));
    // The count is hidden for a monthly rule; setting it brings no prompt, and the tally stays at
    // 3.
    EXPECT_FALSE(every->isVisible());
    every->setValue(5);
    EXPECT_EQ(prompt.asked().size(), 3);

    Click(editor.get(), "saveButton");
    const QList<EventRecord> stored = EventsDatabase::Stored();
    EXPECT_EQ(stored.at(0).dates.first().extra, QStringLiteral("3"));
    // Full dates are stored year, month, day; a yearly start is the year alone.
    EXPECT_EQ(stored.at(0).dates.first().startDate, QStringLiteral("20090305"));
    EXPECT_EQ(stored.at(1).dates.first().extra, QStringLiteral("10"));
    EXPECT_EQ(stored.at(1).dates.first().startDate, QStringLiteral("2009"));
}

TEST_F(EventEditorTest, StartAndEndDatesKeepTheirOrder)
{
    EventDateRecord rule = MakeRule("00000000", 0, "1");
    rule.startDate = QStringLiteral("20090801");
    rule.endDate = QStringLiteral("20090810");
    Store(QStringLiteral("Holiday"), {rule});
    auto editor = Open();
    QDateEdit *start = Find<QDateEdit>(editor.get(), "startDate");
    QDateEdit *end = Find<QDateEdit>(editor.get(), "endDate");
    QCheckBox *endCheck = Find<QCheckBox>(editor.get(), "endCheck");

    // A start after the end pushes the end along; an end before the start pulls the start back; a
    // later end leaves the start alone.
    start->setDate(QDate(2009, 8, 12));
    EXPECT_EQ(end->date(), QDate(2009, 8, 12));
    end->setDate(QDate(2009, 8, 3));
    EXPECT_EQ(start->date(), QDate(2009, 8, 3));
    end->setDate(QDate(2009, 8, 20));
    EXPECT_EQ(start->date(), QDate(2009, 8, 3));

    // An unchecked end follows the start but stays unchecked.
    endCheck->setChecked(false);
    // The unchecked end still follows the start, so the order holds if it is checked again.
    start->setDate(QDate(2009, 8, 5));
    EXPECT_EQ(end->date(), QDate(2009, 8, 5));
    EXPECT_FALSE(endCheck->isChecked());

    Click(editor.get(), "saveButton");
    const EventDateRecord stored = EventsDatabase::Stored().first().dates.first();
    EXPECT_EQ(stored.startDate, QStringLiteral("20090805"));
    // An unchecked end is stored empty, whatever date it shows.
    EXPECT_TRUE(stored.endDate.isEmpty());
}

TEST_F(EventEditorTest, SaveStoresReloadsAndAppliesTheThemeOfToday)
{
    Store(QStringLiteral("Spring fair"), {MakeRule("03052009")});
    auto editor = Open();
    // Answered with a file in the themes folder; the theme field shows only its file name.
    ScriptedFileChooser chooser({EventEditing::ThemesFolder() + QStringLiteral("/Spring.kzt")});
    Click(editor.get(), "browseTheme");
    ASSERT_EQ(chooser.asked().size(), 1);
    const FileRequest asked = chooser.asked().first();
    EXPECT_EQ(asked.title, QStringLiteral("Open Theme"));
    EXPECT_EQ(asked.start, EventEditing::ThemesFolder());
    const QList<FileFilter> themes = {{QStringLiteral("Themes(*.kzt)"), QStringLiteral("*.kzt")}};
    EXPECT_EQ(asked.filters, themes);
    EXPECT_EQ(Find<QLineEdit>(editor.get(), "theme")->text(), QStringLiteral("Spring.kzt"));
    Click(editor.get(), "saveButton");

    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(EventsDatabase::Stored().first().theme, QStringLiteral("Spring.kzt"));
    // The event falls on today, so its theme is today's theme.
    EXPECT_EQ(EventList::instance().ThemeFor(CalDate{5, 3, 2009}), QStringLiteral("Spring.kzt"));
    // Counted by the fixture; the theme is applied once, on save.
    EXPECT_EQ(themeApplied, 1);
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(EventEditorTest, NewInTheWizardsPlaceMakesANumberedNewEvent)
{
    // An existing "New Event" makes the new one "New Event 2".
    Store(QStringLiteral("New Event"));
    // This setting makes New go through the add-event wizard.
    AppSettings::instance().SetInt(QStringLiteral("WizAddEvent"), QStringLiteral("UseWiz"), 1);
    auto editor = Open();
    // Runs when the wizard opens and finishes it at once.
    WhenModal([](QDialog *wizard) {
        auto *finish = qobject_cast<QWizard *>(wizard)->button(QWizard::FinishButton);
        ASSERT_TRUE(finish->isVisible());
        finish->click();
    });
    Click(editor.get(), "newButton");

    EXPECT_EQ(Names(Events(editor.get())),
              (QStringList{QStringLiteral("New Event"), QStringLiteral("New Event 2")}));
    QLineEdit *name = Find<QLineEdit>(editor.get(), "eventName");
    EXPECT_EQ(name->text(), QStringLiteral("New Event 2"));
    // The whole name is selected so typing replaces it.
    EXPECT_EQ(name->selectedText(), QStringLiteral("New Event 2"));
    // The once date is the date the editor was opened with, March 7.
    EXPECT_EQ(Find<QDateEdit>(editor.get(), "onceDate")->date(), QDate(2009, 3, 7));
    // Nothing is stored before "Save".
    EXPECT_EQ(EventsDatabase::Stored().size(), 1);
}

TEST_F(EventEditorTest, PresetsImportIntoTheSortedList)
{
    Store(QStringLiteral("Zoo day"));
    Store(QStringLiteral("Christmas Day"), {MakeRule("12250000")});
    // Row 1 of the sorted list is Zoo day, the row that must stay selected.
    auto editor = Open(1);
    WhenModal([](QDialog *dialog) {
        auto *presets = qobject_cast<DlgEventPresets *>(dialog);
        ASSERT_NE(presets, nullptr);
        auto *list = presets->findChild<QComboBox *>(QStringLiteral("presetList"));
        list->setCurrentText(QStringLiteral("United States"));
        presets->accept();
    });
    Click(editor.get(), "presetsButton");

    const QStringList names = Names(Events(editor.get()));
    // Christmas Day was stored already, so the preset adds no second one.
    EXPECT_EQ(names.count(QStringLiteral("Christmas Day")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("Independence Day")));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    // Imported presets are sorted in among the stored events, ignoring case.
    EXPECT_EQ(names, sorted);
    // The selection keeps its row.
    EXPECT_EQ(Events(editor.get())->indexOfTopLevelItem(Events(editor.get())->currentItem()), 1);
    EXPECT_TRUE(copy->changed());
}

TEST_F(EventEditorTest, RemindersGoThroughTheReminderDialogs)
{
    // Its id finds the saved reminder later.
    const EventRecord stored = Store(QStringLiteral("Anniversary"));
    auto editor = Open();
    // Without reminders the button opens the reminder editor for a first one.
    WhenModal([](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgReminderEditor"));
        dialog->findChild<QLineEdit *>(QStringLiteral("descriptionEdit"))
            ->setText(QStringLiteral("Buy a gift"));
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    Click(editor.get(), "remindersButton");
    EXPECT_TRUE(copy->changed());
    // The new reminder lives only in the working copy until Save.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Reminders")), 0);

    // With one, the event's reminder list; it shows the edited list, not the stored one.
    WhenModal([](QDialog *dialog) {
        // The title names the event being edited.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Event Reminders: Anniversary"));
        auto *list = dialog->findChild<QTreeWidget *>();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Buy a gift"));
    });
    Click(editor.get(), "remindersButton");

    Click(editor.get(), "saveButton");
    EXPECT_EQ(EventsDatabase::Count(
                  QStringLiteral("Reminders"),
                  QStringLiteral("_idEvent = %1 AND _text = 'Buy a gift'").arg(stored.id)),
              1);
    QList<ReminderRecord> scheduled;
    // Fills scheduled with the event's reminders known to the schedule after the save.
    ReminderSchedule::instance().ForEvent(stored.id, scheduled);
    EXPECT_EQ(scheduled.size(), 1);
}

} // namespace

namespace {

TEST_F(EventEditorTest, AFailedSaveKeepsTheEditorOpenWithTheChanges)
{
    Store(QStringLiteral("Dentist"), {MakeRule("03202009")});
    auto editor = Open();
    TypeName(editor.get(), QStringLiteral("Dentist (Dr Lee)"));
    // With the database closed, the save cannot write.
    DbBase::Close();
    Click(editor.get(), "saveButton");
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Some of the changes could not be saved."));
    // The editor stays open, still changed and showing the typed name, so the user can try again.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(copy->changed());
    EXPECT_EQ(Find<QLineEdit>(editor.get(), "eventName")->text(),
              QStringLiteral("Dentist (Dr Lee)"));
}

} // namespace

/*
 * Checks the reminder editor in its three uses: a new reminder opened for a day, a stored reminder
 * opened by id, and event mode, which hands the reminder back to its caller and does not store it.
 * The Controls struct finds every control by object name, so each test drives the dialog the way a
 * user would. It then reads what OK stored back through the fixture's Stored and Schedule helpers.
 * ScriptedPrompt answers and records the message boxes, and PostedNotifications counts what was
 * broadcast. The fixture's clock stands at 10:07:40 on Thursday 5 March 2009, as the test comments
 * and expected values show.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include "events/remindersettings.h"
#include "events/widgets/ctrlprogrampicker.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "events/widgets/dlgremindereditor.h"
#include "events/widgets/dlgreminderquickset.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

using R = ReminderRules;

class DlgReminderEditorTest : public ReminderDialogTest
{
protected:
    // The editor's controls, found by name.
    struct Controls
    {
        // Every pointer comes from a lookup by object name; the dialog pointer is kept for the
        // weekday and kind lookups, which are made on demand.
        explicit Controls(const QWidget *d)
            : text(Child<QLineEdit>(d, "descriptionEdit"))
            , onceDate(Child<QDateEdit>(d, "onceDate"))
            , day(Child<QSpinBox>(d, "daySpin"))
            , month(Child<QComboBox>(d, "monthCombo"))
            , everyCount(Child<QSpinBox>(d, "everyCountSpin"))
            , everyStart(Child<QDateEdit>(d, "everyStartDate"))
            , until(Child<QCheckBox>(d, "untilCheck"))
            , untilDate(Child<QDateEdit>(d, "untilDate"))
            , time(Child<QTimeEdit>(d, "timeEdit"))
            , onCalendar(Child<QCheckBox>(d, "calendarCheck"))
            , enabled(Child<QCheckBox>(d, "enabledCheck"))
            , sound(Child<CtrlSoundPicker>(d, "soundPicker"))
            , program(Child<CtrlProgramPicker>(d, "programPicker"))
            , repeat(Child<QGroupBox>(d, "repeatGroup"))
            , event(Child<QGroupBox>(d, "eventGroup"))
            , eventName(Child<QLabel>(d, "eventNameLabel"))
            , eventDays(Child<QSpinBox>(d, "eventDaysSpin"))
            , beforeAfter(Child<QComboBox>(d, "beforeAfterCombo"))
            , ok(Child<QPushButton>(d, "okButton"))
            , remove(Child<QPushButton>(d, "deleteButton"))
            , dialog(d)
        {}

        QRadioButton *Kind(const char *name) const { return Child<QRadioButton>(dialog, name); }
        // Monday first, as the dialog shows them.
        QCheckBox *Weekday(int index) const
        {
            // The boxes are named weekday0 to weekday6, Monday first, so index 3 is Thursday and
            // index 6 is Sunday.
            return Child<QCheckBox>(dialog, QStringLiteral("weekday%1").arg(index).toLatin1());
        }
        QList<bool> Weekdays() const
        {
            QList<bool> checked;
            // Always reads all seven boxes, so the lists compared below have seven entries, Monday
            // first.
            for (int i = 0; i < 7; ++i)
                checked.append(Weekday(i)->isChecked());
            return checked;
        }

        QLineEdit *text;
        QDateEdit *onceDate;
        QSpinBox *day;
        QComboBox *month;
        QSpinBox *everyCount;
        QDateEdit *everyStart;
        QCheckBox *until;
        QDateEdit *untilDate;
        QTimeEdit *time;
        QCheckBox *onCalendar;
        QCheckBox *enabled;
        CtrlSoundPicker *sound;
        CtrlProgramPicker *program;
        QGroupBox *repeat;
        QGroupBox *event;
        QLabel *eventName;
        QSpinBox *eventDays;
        QComboBox *beforeAfter;
        QPushButton *ok;
        QPushButton *remove;
        const QWidget *dialog;
    };
};

TEST_F(DlgReminderEditorTest, ANewReminderStartsFromTheDayAndTheNextFullHour)
{
    // Monday 20 April, while the clock stands in March.
    DlgReminderEditor dialog(CalDate{20, 4, 2009});
    Controls c(&dialog);
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminder-editor"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Reminder"));
    EXPECT_EQ(c.text->text(), QStringLiteral("Reminder!"));
    EXPECT_EQ(c.text->maxLength(), 512);
    // 11:00 is the next full hour after the clock's 10:07.
    EXPECT_EQ(c.time->time(), QTime(11, 0));
    EXPECT_TRUE(c.Kind("onceRadio")->isChecked());
    EXPECT_EQ(c.onceDate->date(), QDate(2009, 4, 20));
    EXPECT_EQ(c.everyStart->date(), QDate(2009, 4, 20));
    EXPECT_EQ(c.day->value(), 20);
    // The month list shows March, from the clock, while the day spin shows the 20th from the given
    // date.
    EXPECT_EQ(c.month->currentText(), QStringLiteral("March"));
    // The given day is a Monday, so only the first box is checked.
    EXPECT_EQ(c.Weekdays(), QList<bool>({true, false, false, false, false, false, false}));
    EXPECT_EQ(c.sound->path(), ReminderSettings::DefaultSound());
    EXPECT_TRUE(c.onCalendar->isChecked());
    EXPECT_TRUE(c.enabled->isChecked());
    // Once has no end, and a reminder never stored cannot be deleted.
    EXPECT_FALSE(c.until->isVisible());
    EXPECT_FALSE(c.remove->isVisible());
    EXPECT_FALSE(c.event->isVisible());
    EXPECT_TRUE(c.ok->isDefault());

    // Each kind enables its own controls; every kind but Once has an end date.
    c.Kind("yearlyRadio")->setChecked(true);
    EXPECT_TRUE(c.day->isEnabled());
    EXPECT_TRUE(c.month->isEnabled());
    EXPECT_FALSE(c.onceDate->isEnabled());
    EXPECT_FALSE(c.Weekday(0)->isEnabled());
    EXPECT_TRUE(c.until->isVisible());
    // The end date stays disabled until its check box is ticked.
    EXPECT_FALSE(c.untilDate->isEnabled());
    c.until->setChecked(true);
    EXPECT_TRUE(c.untilDate->isEnabled());
    c.Kind("monthlyRadio")->setChecked(true);
    EXPECT_TRUE(c.day->isEnabled());
    // Monthly uses only the day of the month.
    EXPECT_FALSE(c.month->isEnabled());
}

// The default moment is the next full hour itself: late in the evening that is tomorrow's first,
// and OK keeps it without calling it past.
TEST_F(DlgReminderEditorTest, ANewReminderLateInTheEveningDefaultsToTheNextFullHourOnItsDay)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        CalDate given;
        QDate onceDate;
        QTime time;
        int weekday; // Monday 0
    };
    // The weekday column counts Monday as 0: 5 March 2009 is a Thursday (3), and both 6 March 2009
    // and 1 January 2010 are Fridays (4).
    const Case cases[] = {
        {"before 23:00", FixedClock::local(2009, 3, 5, 22, 59), CalDate{5, 3, 2009},
         QDate(2009, 3, 5), QTime(23, 0), 3},
        {"after 23:00", FixedClock::local(2009, 3, 5, 23, 30), CalDate{5, 3, 2009},
         QDate(2009, 3, 6), QTime(0, 0), 4},
        {"on the year's last evening", FixedClock::local(2009, 12, 31, 23, 1),
         CalDate{31, 12, 2009}, QDate(2010, 1, 1), QTime(0, 0), 4},
        {"another day given", FixedClock::local(2009, 3, 5, 23, 30), CalDate{20, 4, 2009},
         QDate(2009, 4, 20), QTime(0, 0), 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Each case sets its own time on the fixture's clock before the dialog is built, because
        // the dialog reads the time when it starts.
        m_clock.set(test.now);
        ScriptedPrompt prompt;
        DlgReminderEditor dialog(test.given);
        Controls c(&dialog);
        EXPECT_EQ(c.onceDate->date(), test.onceDate);
        EXPECT_EQ(c.everyStart->date(), test.onceDate);
        EXPECT_EQ(c.day->value(), test.onceDate.day());
        EXPECT_EQ(c.time->time(), test.time);
        EXPECT_TRUE(c.Weekday(test.weekday)->isChecked());
        dialog.show();
        // No prompt may appear: a time at the start of the next day counts as the future.
        dialog.accept();
        EXPECT_TRUE(prompt.asked().isEmpty()) << prompt.lastText().toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(DlgReminderEditorTest, RecentSoundsAndProgramsAreOfferedAndOkPutsTheUsedOnesFirst)
{
    // Both lists are filled before the dialog is built, so their first entries show what was there
    // before.
    ReminderSettings::AddSound(QStringLiteral("/sounds/old.wav"));
    ReminderSettings::AddExe(QStringLiteral("/usr/bin/old"));
    DlgReminderEditor dialog(CalDate{6, 3, 2009});
    Controls c(&dialog);
    EXPECT_EQ(c.sound->comboBox()->itemText(0), QStringLiteral("/sounds/old.wav"));
    EXPECT_EQ(c.program->comboBox()->itemText(0), QStringLiteral("/usr/bin/old"));

    c.sound->setPath(QStringLiteral("/sounds/new.wav"));
    c.program->setProgram(QStringLiteral("/usr/bin/new --now"));
    dialog.accept();
    // After OK the sound and program in use come first and the older entries follow.
    EXPECT_EQ(ReminderSettings::Sounds(),
              QStringList({QStringLiteral("/sounds/new.wav"), QStringLiteral("/sounds/old.wav")}));
    EXPECT_EQ(ReminderSettings::Exes(),
              QStringList({QStringLiteral("/usr/bin/new --now"), QStringLiteral("/usr/bin/old")}));
}

// What the editor refuses, in the order it checks; the first failing check speaks.
TEST_F(DlgReminderEditorTest, OkChecksTheEntriesInOrderAndStaysOpenWithTheFirstMessage)
{
    struct Case
    {
        const char *name;
        std::function<void(Controls &)> set;
        const char *message; // nullptr: accepted
    };
    // The clock is at 10:07 on 5 March, so 09:00 is already past; the first case has two faults
    // and only the description message may appear.
    const Case cases[] = {
        {"empty description before a past time",
         [](Controls &c) {
             c.text->clear();
             c.time->setTime(QTime(9, 0));
         },
         "Description is required"},
        {"once in the current minute", [](Controls &c) { c.time->setTime(QTime(10, 7)); },
         "The specified date/time is in the past"},
        {"once yesterday", [](Controls &c) { c.onceDate->setDate(QDate(2009, 3, 4)); },
         "The specified date/time is in the past"},
        {"once in the next minute", [](Controls &c) { c.time->setTime(QTime(10, 8)); }, nullptr},
        {"weekly without a weekday",
         [](Controls &c) {
             c.Kind("weeklyRadio")->setChecked(true);
             // The default weekday for 5 March is Thursday, index 3, and it is the only one
             // checked, so clearing it leaves none.
             c.Weekday(3)->setChecked(false);
         },
         "At least one weekday must be checked"},
        {"yearly on 31 April",
         [](Controls &c) {
             c.Kind("yearlyRadio")->setChecked(true);
             c.day->setValue(31);
             // The month list is zero-based, so index 3 is April.
             c.month->setCurrentIndex(3);
         },
         "April never has a day 31; choose a day from 1 to 30."},
        {"yearly on 29 February",
         [](Controls &c) {
             c.Kind("yearlyRadio")->setChecked(true);
             c.day->setValue(29);
             // 29 February is accepted because the day occurs in leap years.
             c.month->setCurrentIndex(1);
         },
         nullptr},
        {"daily in the current minute",
         [](Controls &c) {
             // The past check applies only to a one-time reminder; a daily one may start in the
             // current minute.
             c.Kind("dailyRadio")->setChecked(true);
             c.time->setTime(QTime(10, 7));
         },
         nullptr},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A single Ok answer is enough, since each case raises at most one message.
        ScriptedPrompt prompt({PromptAnswer::Ok});
        DlgReminderEditor dialog(CalDate{5, 3, 2009});
        Controls c(&dialog);
        test.set(c);
        dialog.show();
        dialog.accept();
        if (test.message) {
            ASSERT_EQ(prompt.asked().size(), 1);
            EXPECT_EQ(prompt.lastText(), QString::fromLatin1(test.message));
            EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Error"));
            EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
            EXPECT_TRUE(dialog.isVisible());
            // A refused OK leaves the dialog open and its result still Rejected.
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        } else {
            EXPECT_TRUE(prompt.asked().isEmpty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

// The record OK stores for each kind: only the date parts the kind uses, the end date for the
// recurring ones.
TEST_F(DlgReminderEditorTest, OkStoresANewReminderWithTheFieldsItsKindUses)
{
    struct Case
    {
        const char *name;
        std::function<void(Controls &)> set;
        int recur;
        int year, month, day, weekdays, nDays;
        const char *dateEnd;
    };
    // Each case keeps only the date parts its kind uses; the others stay 0, and nDays is 1 for
    // every kind except every-N-days.
    const Case cases[] = {
        {"once", [](Controls &c) { c.onceDate->setDate(QDate(2009, 3, 9)); }, R::Once, 2009, 3, 9,
         0, 1, ""},
        {"daily until",
         [](Controls &c) {
             c.Kind("dailyRadio")->setChecked(true);
             c.until->setChecked(true);
             c.untilDate->setDate(QDate(2009, 12, 31));
         },
         R::Daily, 0, 0, 0, 0, 1, "20091231"},
        {"weekly on Monday, Saturday and Sunday",
         [](Controls &c) {
             c.Kind("weeklyRadio")->setChecked(true);
             c.Weekday(0)->setChecked(true);
             // Thursday, the default box for 5 March, has to be cleared to leave only the three
             // chosen days.
             c.Weekday(3)->setChecked(false);
             c.Weekday(5)->setChecked(true);
             c.Weekday(6)->setChecked(true);
         },
         R::Weekly, 0, 0, 0, 0x43, 1, ""},
        {"monthly",
         [](Controls &c) {
             c.Kind("monthlyRadio")->setChecked(true);
             c.day->setValue(31);
             c.month->setCurrentIndex(6);
         },
         R::Monthly, 0, 0, 31, 0, 1, ""},
        {"yearly",
         [](Controls &c) {
             c.Kind("yearlyRadio")->setChecked(true);
             c.day->setValue(4);
             c.month->setCurrentIndex(6);
         },
         R::Yearly, 0, 7, 4, 0, 1, ""},
        {"every 3 days",
         [](Controls &c) {
             c.Kind("everyRadio")->setChecked(true);
             c.everyCount->setValue(3);
             c.everyStart->setDate(QDate(2009, 3, 1));
         },
         R::EveryNDays, 2009, 3, 1, 0, 3, ""},
        {"an end date left unchecked",
         [](Controls &c) {
             c.Kind("dailyRadio")->setChecked(true);
             c.untilDate->setDate(QDate(2009, 12, 31));
         },
         R::Daily, 0, 0, 0, 0, 1, ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedPrompt prompt;
        PostedNotifications posted;
        DlgReminderEditor dialog(CalDate{5, 3, 2009});
        Controls c(&dialog);
        c.text->setText(QStringLiteral("Water the plants"));
        c.time->setTime(QTime(18, 30));
        test.set(c);
        dialog.accept();
        ASSERT_TRUE(prompt.asked().isEmpty()) << prompt.lastText().toStdString();
        // OK stores the reminder and the dialog's record then carries the new id, which must be
        // positive.
        const int id = dialog.reminder().id;
        ASSERT_GT(id, 0);
        const ReminderRecord stored = Stored().at(id);
        EXPECT_EQ(stored.recur, test.recur);
        EXPECT_EQ(stored.year, test.year);
        EXPECT_EQ(stored.month, test.month);
        EXPECT_EQ(stored.day, test.day);
        EXPECT_EQ(stored.weekdays, test.weekdays);
        EXPECT_EQ(stored.nDays, test.nDays);
        EXPECT_EQ(stored.dateEnd, QString::fromLatin1(test.dateEnd));
        EXPECT_EQ(stored.hour, 18);
        EXPECT_EQ(stored.minute, 30);
        EXPECT_EQ(stored.text, QStringLiteral("Water the plants"));
        EXPECT_EQ(stored.eventId, -1);
        EXPECT_EQ(stored.flags, R::DisplayOnCalendar);
        EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
        // The schedule knows it too.
        ReminderRecord known;
        EXPECT_TRUE(Schedule().Get(id, known));
        // Removed from the schedule before the next case, which builds a new reminder of its own.
        Schedule().Delete(id);
    }
}

TEST_F(DlgReminderEditorTest, ANewReminderIsStoredEnabledAndAStoredOneKeepsTheBox)
{
    DlgReminderEditor fresh(CalDate{6, 3, 2009});
    Controls(&fresh).enabled->setChecked(false);
    Controls(&fresh).onCalendar->setChecked(false);
    fresh.accept();
    const int id = fresh.reminder().id;
    // A new reminder is always stored enabled whatever its box says, while clearing the calendar
    // box leaves the flags at 0.
    EXPECT_EQ(Stored().at(id).enabled, 1);
    EXPECT_EQ(Stored().at(id).flags, 0);

    DlgReminderEditor stored(id);
    Controls(&stored).enabled->setChecked(false);
    stored.accept();
    // An existing reminder does take its box, and it is updated in place, so the store still holds
    // one record.
    EXPECT_EQ(Stored().at(id).enabled, 0);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(DlgReminderEditorTest, AStoredReminderOpensWithItsOwnValues)
{
    ReminderRecord weekly = Reminder(R::Weekly, 7, 45, "Stand-up");
    // Monday 0x02 plus Friday 0x20, which is why the boxes read back below have entries 0 and 4
    // set.
    weekly.weekdays = 0x22; // Monday and Friday
    weekly.soundFile = QStringLiteral("/sounds/bell.wav");
    weekly.program = QStringLiteral("/usr/bin/meet --join");
    weekly.dateEnd = QStringLiteral("20090630");
    weekly.priority = 2;
    weekly.flags = 0;
    const int id = Store(weekly);

    DlgReminderEditor dialog(id);
    Controls c(&dialog);
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminder-editor-stored"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_FALSE(dialog.isEventMode());
    EXPECT_TRUE(c.Kind("weeklyRadio")->isChecked());
    EXPECT_EQ(c.Weekdays(), QList<bool>({true, false, false, false, true, false, false}));
    EXPECT_EQ(c.time->time(), QTime(7, 45));
    EXPECT_EQ(c.text->text(), QStringLiteral("Stand-up"));
    EXPECT_EQ(c.sound->path(), QStringLiteral("/sounds/bell.wav"));
    EXPECT_EQ(c.program->program(), QStringLiteral("/usr/bin/meet --join"));
    EXPECT_TRUE(c.until->isChecked());
    EXPECT_EQ(c.untilDate->date(), QDate(2009, 6, 30));
    EXPECT_FALSE(c.onCalendar->isChecked());
    // A stored reminder can be deleted, so the button is visible now.
    EXPECT_TRUE(c.remove->isVisible());

    // Unchanged, OK writes back what was read, the hidden priority included.
    dialog.accept();
    const ReminderRecord stored = Stored().at(id);
    EXPECT_EQ(stored.weekdays, 0x22);
    EXPECT_EQ(stored.dateEnd, QStringLiteral("20090630"));
    // The priority has no control in the dialog, yet it survives the round trip.
    EXPECT_EQ(stored.priority, 2);
    EXPECT_EQ(stored.program, QStringLiteral("/usr/bin/meet --join"));
}

TEST_F(DlgReminderEditorTest, DeleteAsksAndOnlyOkDeletesTheStoredReminder)
{
    const int id = Store(Reminder(R::Daily, 8, 0, "Vitamins"));
    // Cancel answers the first click, so only the second click deletes.
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok});
    PostedNotifications posted;
    DlgReminderEditor dialog(id);
    dialog.show();
    Controls(&dialog).remove->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Are you sure you want to delete this reminder?"));
    EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Delete Reminder"));
    EXPECT_EQ(prompt.asked().first().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Question);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Stored().size(), 1u);

    Controls(&dialog).remove->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Stored().empty());
    ReminderRecord gone;
    EXPECT_FALSE(Schedule().Get(id, gone));
    // The delete posts a single DataChanged notification.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(DlgReminderEditorTest, AStoreOrDeleteTheDatabaseRefusesKeepsTheDialogOpen)
{
    const int id = Store(Reminder(R::Daily, 8, 0, "Vitamins"));
    // Runs once for OK and once for Delete, each against a closed database.
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "store");
        // The delete question is answered first.
        ScriptedPrompt prompt(deleting ? QList<PromptAnswer>{PromptAnswer::Ok, PromptAnswer::Ok}
                                       : QList<PromptAnswer>{PromptAnswer::Ok});
        PostedNotifications posted;
        DlgReminderEditor dialog(id);
        dialog.show();
        Controls(&dialog).text->setText(QStringLiteral("Vitamins and water"));
        // Closing the database makes the store or delete that follows fail.
        DbBase::Close();
        (deleting ? Controls(&dialog).remove : Controls(&dialog).ok)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompt.asked().last().icon, PromptIcon::Stop);
        // The message is a Stop box, and the edited text is kept so the user loses nothing.
        EXPECT_EQ(Controls(&dialog).text->text(), QStringLiteral("Vitamins and water"));
        EXPECT_TRUE(posted.Received().isEmpty());
        ReminderRecord kept;
        // The schedule still holds the old text, so the failure changed nothing that is stored.
        EXPECT_TRUE(Schedule().Get(id, kept));
        EXPECT_EQ(kept.text, QStringLiteral("Vitamins"));
        // Reopened here so that the next round and the fixture's teardown find the database open.
        ASSERT_TRUE(DbBase::Open(m_database.file()));
    }
}

TEST_F(DlgReminderEditorTest, EventModeHandsANewReminderBackWithoutStoringIt)
{
    const EventRecord event = AddEvent(4, "Anniversary");
    ScriptedPrompt prompt;
    PostedNotifications posted;
    DlgReminderEditor dialog(event);
    Controls c(&dialog);
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminder-editor-event"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_TRUE(dialog.isEventMode());
    EXPECT_FALSE(c.repeat->isVisible());
    EXPECT_TRUE(c.event->isVisible());
    EXPECT_EQ(c.eventName->text(), QStringLiteral("Event: Anniversary"));
    EXPECT_EQ(c.eventDays->value(), 0);
    // In event mode the offset can be set from 0 to 30 days.
    EXPECT_EQ(c.eventDays->maximum(), 30);
    EXPECT_FALSE(c.remove->isVisible());

    c.eventDays->setValue(3);
    // Index 1 is after, so the 3 days become nDays -3; before keeps the count positive.
    c.beforeAfter->setCurrentIndex(1);
    c.time->setTime(QTime(9, 0));
    // A past moment means nothing here: the time is counted from the event.
    dialog.accept();
    EXPECT_TRUE(prompt.asked().isEmpty());
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const ReminderRecord &result = dialog.reminder();
    // The reminder comes back new, with no id, linked to event 4 and without a date of its own.
    EXPECT_EQ(result.id, -1);
    EXPECT_EQ(result.editState, 1);
    EXPECT_EQ(result.recur, R::EventLinked);
    EXPECT_EQ(result.eventId, 4);
    EXPECT_EQ(result.nDays, -3);
    EXPECT_EQ(result.year + result.month + result.day, 0);
    EXPECT_TRUE(result.dateEnd.isEmpty());
    // Nothing is stored and nothing is announced; the caller saves the reminder together with the
    // event.
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(posted.Count(Notify::DataChanged), 0);
}

TEST_F(DlgReminderEditorTest, EventModeMarksAnEditedReminderChangedOrDeleted)
{
    const EventRecord event = AddEvent(4, "Anniversary");
    ReminderRecord listed = Reminder(R::EventLinked, 9, 0, "Buy flowers");
    listed.id = 12;
    listed.eventId = 4;
    listed.nDays = 2;

    {
        DlgReminderEditor dialog(event, listed);
        Controls c(&dialog);
        // A positive nDays opens as that many days before the event.
        EXPECT_EQ(c.eventDays->value(), 2);
        EXPECT_EQ(c.beforeAfter->currentText(), QStringLiteral("before"));
        EXPECT_TRUE(c.remove->isVisibleTo(&dialog));
        c.text->setText(QStringLiteral("Buy roses"));
        dialog.accept();
        // A reminder with an id that is edited becomes changed and keeps its id.
        EXPECT_EQ(dialog.reminder().editState, 2);
        EXPECT_EQ(dialog.reminder().id, 12);
        EXPECT_EQ(dialog.reminder().text, QStringLiteral("Buy roses"));
    }
    {
        // Never stored yet: stays new, and may be deleted from the list.
        ReminderRecord added = listed;
        added.id = -1;
        added.editState = 1;
        DlgReminderEditor dialog(event, added);
        EXPECT_TRUE(Controls(&dialog).remove->isVisibleTo(&dialog));
        dialog.accept();
        // A reminder with no id stays new after editing, so it will still be inserted, not
        // updated.
        EXPECT_EQ(dialog.reminder().editState, 1);
    }
    {
        // The Ok answers the delete question, and the dialog then closes as accepted.
        ScriptedPrompt prompt({PromptAnswer::Ok});
        DlgReminderEditor dialog(event, listed);
        Controls(&dialog).remove->click();
        EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Delete Reminder"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Deleting in event mode only marks the record deleted and keeps id 12 for the caller to
        // remove later.
        EXPECT_EQ(dialog.reminder().editState, 3);
        EXPECT_EQ(dialog.reminder().id, 12);
    }
    // None of the three event-mode edits touched the database.
    EXPECT_TRUE(Stored().empty());
}

TEST_F(DlgReminderEditorTest, AStoredEventReminderOpensInEventModeAndIsStoredByOk)
{
    AddEvent(4, "Anniversary");
    ReminderRecord linked = Reminder(R::EventLinked, 9, 0, "Buy flowers");
    linked.eventId = 4;
    linked.nDays = -1;
    const int id = Store(linked);

    // Opened by id, a stored reminder linked to an event comes up in event mode with the event's
    // name.
    DlgReminderEditor dialog(id);
    Controls c(&dialog);
    EXPECT_TRUE(dialog.isEventMode());
    EXPECT_EQ(c.eventName->text(), QStringLiteral("Event: Anniversary"));
    // nDays -1 opens as 1 day after the event.
    EXPECT_EQ(c.beforeAfter->currentText(), QStringLiteral("after"));
    EXPECT_EQ(c.eventDays->value(), 1);
    c.eventDays->setValue(5);
    c.beforeAfter->setCurrentIndex(0);
    dialog.accept();
    // Index 0 is before, so 5 days before is stored as nDays 5 under the same event.
    EXPECT_EQ(Stored().at(id).nDays, 5);
    EXPECT_EQ(Stored().at(id).eventId, 4);
    EXPECT_EQ(Stored().at(id).recur, R::EventLinked);
}

TEST_F(DlgReminderEditorTest, QuickSetFillsTheTimeAndTheDatesFromNowPlusItsOffset)
{
    DlgReminderEditor dialog(CalDate{20, 4, 2009});
    Controls c(&dialog);
    c.text->setText(QStringLiteral("Call back"));
    QString openedWith;
    WhenModal([&](QDialog *modal) {
        auto *quick = qobject_cast<DlgReminderQuickSet *>(modal);
        ASSERT_TRUE(quick);
        // The quick-set dialog starts with the description already typed in the editor.
        openedWith = quick->text();
        Child<QLineEdit>(quick, "descriptionEdit")->setText(QStringLiteral("Call Anna back"));
        // 10:07:40 plus 14 hours and 30 minutes is 00:37 tomorrow.
        Child<QSpinBox>(quick, "hoursSpin")->setValue(14);
        Child<QSpinBox>(quick, "minutesSpin")->setValue(30);
        quick->accept();
    });
    Child<QPushButton>(&dialog, "quickSetButton")->click();
    EXPECT_EQ(openedWith, QStringLiteral("Call back"));
    EXPECT_EQ(c.text->text(), QStringLiteral("Call Anna back"));
    EXPECT_EQ(c.time->time(), QTime(0, 37));
    // Quick set counts from the clock, not from the given 20 April, so every date control moves to
    // 6 March and the time drops the seconds: 00:37.
    EXPECT_EQ(c.onceDate->date(), QDate(2009, 3, 6));
    EXPECT_EQ(c.everyStart->date(), QDate(2009, 3, 6));
    EXPECT_EQ(c.day->value(), 6);
    EXPECT_EQ(c.month->currentText(), QStringLiteral("March"));
}

} // namespace

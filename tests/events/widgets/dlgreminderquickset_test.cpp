/*
 * Drives the quick-set reminder dialog with the fixture's fixed clock at 10:07:40 on 5 March 2009.
 * The time-of-day editor and the hours and minutes spin boxes are kept in step in both directions,
 * and a minute timer refreshes the current time and offsets from the clock. Accepting either
 * stores a one-time reminder or, when the dialog is built from given text, sound and time, only
 * reports the chosen moment. Controls fetches the named child widgets once per test so each case
 * can set and read them directly.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include "events/remindersettings.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "events/widgets/dlgreminderquickset.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

class DlgReminderQuickSetTest : public ReminderDialogTest
{
protected:
    struct Controls
    {
        // All widgets are found by object name, so these names must match the dialog's.
        explicit Controls(const QWidget *d)
            : text(Child<QLineEdit>(d, "descriptionEdit"))
            , hours(Child<QSpinBox>(d, "hoursSpin"))
            , minutes(Child<QSpinBox>(d, "minutesSpin"))
            , time(Child<QTimeEdit>(d, "timeEdit"))
            , now(Child<QLabel>(d, "currentTimeLabel"))
            , day(Child<QLabel>(d, "dayLabel"))
            , sound(Child<CtrlSoundPicker>(d, "soundPicker"))
            , ok(Child<QPushButton>(d, "okButton"))
        {}
        QLineEdit *text;
        QSpinBox *hours;
        QSpinBox *minutes;
        QTimeEdit *time;
        QLabel *now;
        QLabel *day;
        CtrlSoundPicker *sound;
        QPushButton *ok;
    };
};

TEST_F(DlgReminderQuickSetTest, OkIsEnabledOnlyWithADescriptionAndSomeTime)
{
    DlgReminderQuickSet dialog;
    Controls c(&dialog);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reminder: Quick Set"));
    EXPECT_EQ(c.time->time(), QTime(10, 7));
    EXPECT_EQ(c.now->text(), QStringLiteral("10:07 AM"));
    EXPECT_EQ(c.sound->path(), ReminderSettings::DefaultSound());

    // The cases run in order on one dialog; the last returns to a zero offset after an enabled
    // case to show that OK is disabled again.
    const struct
    {
        const char *text;
        int hours, minutes;
        bool enabled;
    } cases[] = {
        {"", 0, 0, false},   {"Tea", 0, 0, false}, {"", 0, 5, false},
        {"Tea", 0, 5, true}, {"Tea", 2, 0, true},  {"Tea", 0, 0, false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << test.text << "\" " << test.hours << "h " << test.minutes << "m");
        c.text->setText(QString::fromLatin1(test.text));
        c.hours->setValue(test.hours);
        c.minutes->setValue(test.minutes);
        EXPECT_EQ(c.ok->isEnabled(), test.enabled);
    }
    // Return cannot store an empty reminder either.
    ScriptedPrompt prompt;
    // At this point the description is "Tea" with a zero offset, so accepting must leave the
    // dialog open and store nothing.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Stored().empty());
}

TEST_F(DlgReminderQuickSetTest, ATimeOfDayBecomesHoursAndMinutesFromNow)
{
    DlgReminderQuickSet dialog;
    Controls c(&dialog);
    // From 10:07: 11:00 is 0h53m and 23:59 is 13h52m; 9:00 has passed, so it is 22h53m into
    // tomorrow; 10:06 is 23h59m; 10:07 itself counts as today with no offset.
    const struct
    {
        QTime time;
        int hours, minutes;
        const char *day;
    } cases[] = {
        {QTime(11, 0), 0, 53, "Today"},
        {QTime(23, 59), 13, 52, "Today"},
        // Passed already today: tomorrow.
        {QTime(9, 0), 22, 53, "Tomorrow"},
        {QTime(10, 6), 23, 59, "Tomorrow"},
        {QTime(10, 7), 0, 0, "Today"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.time.toString().toStdString());
        c.time->setTime(test.time);
        EXPECT_EQ(c.hours->value(), test.hours);
        EXPECT_EQ(c.minutes->value(), test.minutes);
        EXPECT_EQ(c.day->text(), QString::fromLatin1(test.day));
    }

    // And the other way: an offset shows the time of day it reaches.
    c.hours->setValue(48);
    c.minutes->setValue(10);
    EXPECT_EQ(c.time->time(), QTime(10, 17));
    EXPECT_EQ(c.day->text(), QStringLiteral("March 7, 2009"));
    c.text->setText(QStringLiteral("Pick up the parcel"));
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminder-quick-set"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
}

TEST_F(DlgReminderQuickSetTest, EveryMinuteItFollowsTheClockAndKeepsTheTimeOfDay)
{
    DlgReminderQuickSet dialog;
    Controls c(&dialog);
    auto *timer = Child<QTimer>(&dialog, "minuteTimer");
    // 10:07:40: one second past the next minute is 21 seconds away.
    EXPECT_TRUE(timer->isActive());
    // 10:07:40 to 10:08:01 is 21 seconds, hence 21000 ms.
    EXPECT_EQ(timer->interval(), 21000);

    c.time->setTime(QTime(11, 0));
    // At 10:08:01 the chosen 11:00 stays put and the offset shrinks from 53 to 52 minutes; the
    // timer then switches to whole minutes.
    m_clock.set(FixedClock::local(2009, 3, 5, 10, 8, 1));
    dialog.Refresh();
    EXPECT_EQ(c.now->text(), QStringLiteral("10:08 AM"));
    EXPECT_EQ(c.time->time(), QTime(11, 0));
    EXPECT_EQ(c.minutes->value(), 52);
    EXPECT_EQ(timer->interval(), 60000);

    // Without an offset the time of day is now, and moves on with it.
    c.minutes->setValue(0);
    m_clock.set(FixedClock::local(2009, 3, 5, 10, 9, 1));
    dialog.Refresh();
    EXPECT_EQ(c.time->time(), QTime(10, 9));
    EXPECT_EQ(c.minutes->value(), 0);
    // The description was never set and the offset is zero, so OK stays disabled.
    EXPECT_FALSE(c.ok->isEnabled());
}

TEST_F(DlgReminderQuickSetTest, OkStoresAOneTimeReminderOnTheCalendar)
{
    PostedNotifications posted;
    DlgReminderQuickSet dialog;
    Controls c(&dialog);
    c.text->setText(QStringLiteral("Take the cake out"));
    // 10:07 plus 25 minutes gives 10:32.
    c.minutes->setValue(25);
    c.sound->setPath(QStringLiteral("/sounds/oven.wav"));
    // Pressed fifteen seconds later: the minute is the same, seconds are dropped.
    m_clock.advanceSecs(15);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.moment(), (CalDateTime{2009, 3, 5, 10, 32}));

    ASSERT_EQ(Stored().size(), 1u);
    const ReminderRecord stored = Stored().begin()->second;
    EXPECT_EQ(stored.recur, ReminderRules::Once);
    EXPECT_EQ(stored.enabled, 1);
    EXPECT_EQ(stored.flags, ReminderRules::DisplayOnCalendar);
    EXPECT_EQ(stored.priority, 0);
    EXPECT_EQ(stored.eventId, -1);
    EXPECT_EQ(stored.text, QStringLiteral("Take the cake out"));
    EXPECT_EQ(stored.soundFile, QStringLiteral("/sounds/oven.wav"));
    EXPECT_EQ((QList<int>{stored.year, stored.month, stored.day, stored.hour, stored.minute}),
              (QList<int>{2009, 3, 5, 10, 32}));
    // The chosen sound is expected first in the stored sound list.
    EXPECT_EQ(ReminderSettings::Sounds().value(0), QStringLiteral("/sounds/oven.wav"));
    // One store posts exactly one DataChanged notification.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(DlgReminderQuickSetTest, FromTheEditorItStoresNothing)
{
    // 12:30 from 10:07 gives the expected 2h23m offset.
    DlgReminderQuickSet dialog(QStringLiteral("Reminder!"), QStringLiteral("/sounds/a.wav"),
                               QTime(12, 30));
    Controls c(&dialog);
    EXPECT_EQ(c.text->text(), QStringLiteral("Reminder!"));
    EXPECT_EQ(c.sound->path(), QStringLiteral("/sounds/a.wav"));
    EXPECT_EQ(c.hours->value(), 2);
    EXPECT_EQ(c.minutes->value(), 23);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.moment(), (CalDateTime{2009, 3, 5, 12, 30}));
    // Built this way, accepting only sets moment() and leaves the store empty.
    EXPECT_TRUE(Stored().empty());
}

} // namespace

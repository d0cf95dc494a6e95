/*
 * Checks the alert window raised when a reminder is due. It covers the window's text, its snooze
 * control and where it is placed, and what each button writes to the reminder store and the
 * settings. Snooze stores a new one-time reminder at the current time plus the chosen minutes and
 * records both the minutes and the window's place. The other ways of closing record only the
 * place. A subclass of the alert sinks then shows how the minute check and a balloon click each
 * open the window and reach the main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "events/remindersettings.h"
#include "events/widgets/alertwindowsinks.h"
#include "events/widgets/dlgreminderalert.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

class DlgReminderAlertTest : public ReminderDialogTest
{
protected:
    static ReminderRecord Alerted()
    {
        // Due at 10:07, which the snooze tests add their minutes to.
        ReminderRecord r = Reminder(ReminderRules::Weekly, 10, 7, "Team meeting in room 4");
        r.id = 9;
        r.weekdays = 0x10;
        r.flags = ReminderRules::DisplayOnCalendar;
        // A sound and a program are set so the snooze test can show which of them the snoozed copy
        // keeps.
        r.soundFile = QStringLiteral("/sounds/bell.wav");
        r.program = QStringLiteral("/usr/bin/agenda");
        return r;
    }
    static QPushButton *Button(const QWidget *dialog, const char *name)
    {
        return Child<QPushButton>(dialog, name);
    }
};

TEST_F(DlgReminderAlertTest, ShowsTheTextAndOpensWhereItWasLastClosed)
{
    // The saved place gives left, top, right and bottom: 100 120 560 330 becomes a 460 by 210
    // rectangle at 100,120.
    ReminderSettings::SetWindow(QStringLiteral("100 120 560 330 1"));
    DlgReminderAlert dialog(DlgReminderAlert::FromMinuteCheck, Alerted());
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminder-alert"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tovalo Calendar Reminder"));
    EXPECT_EQ(Child<QLabel>(&dialog, "reminderText")->text(),
              QStringLiteral("Team meeting in room 4"));
    auto *minutes = Child<QSpinBox>(&dialog, "snoozeSpin");
    // Without a saved delay the snooze starts at 5 minutes, and it can be set from 1 minute to a
    // whole day.
    EXPECT_EQ(minutes->value(), 5);
    EXPECT_EQ(minutes->minimum(), 1);
    EXPECT_EQ(minutes->maximum(), 1440);
    EXPECT_TRUE(Button(&dialog, "snoozeButton")->isDefault());
    EXPECT_EQ(dialog.geometry(), QRect(100, 120, 460, 210));
    // Opened by the minute check it does not take the focus from what the user is typing into;
    // opened from a balloon click it does.
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_ShowWithoutActivating));
    DlgReminderAlert asked(DlgReminderAlert::FromBalloon, Alerted());
    EXPECT_FALSE(asked.testAttribute(Qt::WA_ShowWithoutActivating));

    // A place on a screen that is no longer there is not taken.
    ReminderSettings::SetWindow(QStringLiteral("5000 4000 5460 4210 1"));
    DlgReminderAlert moved(DlgReminderAlert::FromMinuteCheck, Alerted());
    moved.show();
    // The saved place lies off every screen, so the window must end up with its centre on one.
    EXPECT_NE(QGuiApplication::screenAt(moved.geometry().center()), nullptr);

    // Without a place of its own it takes the size its text needs.
    ReminderSettings::SetWindow(QString());
    ReminderRecord longer = Alerted();
    longer.text = QStringLiteral("Call the garage about the winter tyres before they close at "
                                 "six, and ask whether the spare wheel can be checked too.");
    DlgReminderAlert wrapped(DlgReminderAlert::FromMinuteCheck, longer);
    wrapped.show();
    SaveScreenshot(&wrapped, QStringLiteral("reminder-alert-long"));
}

TEST_F(DlgReminderAlertTest, SnoozeAt100740ForFiveMinutesMakesAOneTimeReminderFor1012)
{
    // Counts the notifications posted while the test runs; the snooze must post exactly one
    // DataChanged.
    PostedNotifications posted;
    DlgReminderAlert dialog(DlgReminderAlert::FromMinuteCheck, Alerted());
    dialog.show();
    // A new place is set before snoozing, so the place saved below must come from this geometry
    // and not from the settings.
    dialog.setGeometry(40, 60, 400, 200);
    Button(&dialog, "snoozeButton")->click();
    EXPECT_EQ(dialog.outcome(), DlgReminderAlert::Outcome::Snoozed);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    ASSERT_EQ(Stored().size(), 1u);
    const ReminderRecord snoozed = Stored().begin()->second;
    EXPECT_EQ(snoozed.recur, ReminderRules::Once);
    EXPECT_EQ(snoozed.enabled, 1);
    EXPECT_EQ((QList<int>{snoozed.year, snoozed.month, snoozed.day, snoozed.hour, snoozed.minute}),
              (QList<int>{2009, 3, 5, 10, 12}));
    EXPECT_EQ(snoozed.text, QStringLiteral("Team meeting in room 4"));
    EXPECT_EQ(snoozed.soundFile, QStringLiteral("/sounds/bell.wav"));
    // The copy keeps the text and the sound but drops the program, the calendar flag and the event
    // link.
    EXPECT_TRUE(snoozed.program.isEmpty());
    EXPECT_EQ(snoozed.flags, 0);
    EXPECT_EQ(snoozed.eventId, -1);
    // The schedule will raise it.
    ASSERT_EQ(Schedule().Pending().size(), 1);
    EXPECT_EQ(Schedule().Pending().first().nextTime, (CalDateTime{2009, 3, 5, 10, 12}));
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
    EXPECT_EQ(ReminderSettings::Delay(), QStringLiteral("5"));
    // Geometry 40,60 with size 400 by 200 is saved as left, top, right and bottom: 40 60 440 260.
    EXPECT_EQ(ReminderSettings::Window(), QStringLiteral("40 60 440 260 1"));
}

TEST_F(DlgReminderAlertTest, TheSnoozeMinutesAreKeptForNextTime)
{
    // The delay is kept as text in the settings and is read back when the spin box is set up.
    ReminderSettings::SetDelay(QStringLiteral("15"));
    DlgReminderAlert first(DlgReminderAlert::FromMinuteCheck, Alerted());
    auto *minutes = Child<QSpinBox>(&first, "snoozeSpin");
    EXPECT_EQ(minutes->value(), 15);
    minutes->setValue(90);
    Button(&first, "snoozeButton")->click();
    EXPECT_EQ(ReminderSettings::Delay(), QStringLiteral("90"));
    // 10:07 plus 90 minutes is 11:37.
    EXPECT_EQ(Stored().begin()->second.hour, 11);
    EXPECT_EQ(Stored().begin()->second.minute, 37);

    DlgReminderAlert second(DlgReminderAlert::FromMinuteCheck, Alerted());
    EXPECT_EQ(Child<QSpinBox>(&second, "snoozeSpin")->value(), 90);
}

TEST_F(DlgReminderAlertTest, DismissOpenAndEscapeStoreNothingButSaveThePlace)
{
    const struct
    {
        const char *name;
        std::function<void(DlgReminderAlert &)> close;
        DlgReminderAlert::Outcome outcome;
    } cases[] = {
        {"Dismiss", [](DlgReminderAlert &d) { Button(&d, "dismissButton")->click(); },
         DlgReminderAlert::Outcome::Dismissed},
        {"Escape", [](DlgReminderAlert &d) { QTest::keyClick(&d, Qt::Key_Escape); },
         DlgReminderAlert::Outcome::Dismissed},
        {"Open Tovalo", [](DlgReminderAlert &d) { Button(&d, "openButton")->click(); },
         DlgReminderAlert::Outcome::OpenMainWindow},
    };
    // Each case moves the window 10 pixels further right, so every saved place is different and
    // can only have been written by its own case.
    int x = 10;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing the saved place first makes sure the value checked below comes from this case's
        // close.
        ReminderSettings::SetWindow(QString());
        DlgReminderAlert dialog(DlgReminderAlert::FromBalloon, Alerted());
        dialog.show();
        dialog.setGeometry(x, 50, 400, 200);
        test.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.outcome(), test.outcome);
        // The saved right edge is x plus the 400-pixel width, and the bottom is 50 plus 200.
        EXPECT_EQ(ReminderSettings::Window(), QStringLiteral("%1 50 %2 250 1").arg(x).arg(x + 400));
        x += 10;
    }
    EXPECT_TRUE(Stored().empty());
}

// What the main window builds on: the alert window, and its "Open Tovalo".
class RecordingAlertSinks : public AlertWindowSinks
{
public:
    // Counts the calls to showMainWindow so the test can see whether Open Tovalo reached the main
    // window.
    int shown = 0;

protected:
    void showMainWindow() override { ++shown; }
};

TEST_F(DlgReminderAlertTest, TheAlertSinksRunTheWindowAndShowTheMainWindowWhenAsked)
{
    RecordingAlertSinks sinks;
    // Starts as the other mode and as modal, so the checks below fail unless the timer found a
    // visible alert window.
    DlgReminderAlert::Mode mode = DlgReminderAlert::FromBalloon;
    // The minute check's window is not modal, since the window system would give a modal one
    // the focus; the check still waits for its answer.
    bool modal = true;
    // Runs once showAlertWindow is waiting for its answer: it finds the visible alert window among
    // the top-level widgets, notes its mode and modality, and clicks Open Tovalo.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *alert = qobject_cast<DlgReminderAlert *>(window);
            if (!alert || !alert->isVisible())
                continue;
            mode = alert->mode();
            modal = alert->isModal() || alert->windowModality() != Qt::NonModal;
            Button(alert, "openButton")->click();
        }
    });
    sinks.showAlertWindow(Alerted());
    EXPECT_FALSE(modal);
    EXPECT_EQ(mode, DlgReminderAlert::FromMinuteCheck);
    // The Open Tovalo outcome made the sinks call showMainWindow once.
    EXPECT_EQ(sinks.shown, 1);

    WhenModal([&](QDialog *modal) {
        mode = qobject_cast<DlgReminderAlert *>(modal)->mode();
        Button(modal, "dismissButton")->click();
    });
    // From a balloon the window is modal, so WhenModal reaches it, and Dismiss leaves the main
    // window count at 1.
    sinks.showAlertFromBalloon(Alerted());
    EXPECT_EQ(mode, DlgReminderAlert::FromBalloon);
    EXPECT_EQ(sinks.shown, 1);
}

} // namespace

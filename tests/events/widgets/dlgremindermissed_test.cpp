/*
 * Checks the missed-reminders dialog against three missed reminders: how its list shows them,
 * which rows start checked, and which files OK and Cancel hand to the recording shell. The
 * expected text assumes the test clock stands on 5 March 2009, so the reminder due that day shows
 * as "today" and the others as month and day. Rows flattens the tree into strings so a whole table
 * is compared in one expectation.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "events/widgets/dlgremindermissed.h"
#include "recordingshell.h"
#include "reminderdialogtest.h"
#include "screenshot.h"

namespace {

class DlgReminderMissedTest : public ReminderDialogTest
{
protected:
    // As the missed check hands them out: copies carrying the missed time.
    static QList<ReminderRecord> Missed()
    {
        // Pills gets no program, so its row is expected unchecked with an empty Run File column.
        ReminderRecord pills = Reminder(ReminderRules::Daily, 8, 0, "Pills");
        pills.nextTime = {2009, 3, 5, 8, 0};
        ReminderRecord backup = Reminder(ReminderRules::Weekly, 22, 30, "Weekly backup");
        backup.program = QStringLiteral("/usr/bin/backup --all");
        backup.nextTime = {2009, 3, 3, 22, 30};
        // The report falls in the previous year, yet its expected time text is only "Dec 30
        // 17:00", with no year.
        ReminderRecord report = Reminder(ReminderRules::Once, 17, 0, "Send the report");
        report.program = QStringLiteral("/home/me/report.odt");
        report.nextTime = {2008, 12, 30, 17, 0};
        return {pills, backup, report};
    }

    // Renders each top-level row as "[x]" or "[ ]" from column 0's check state, then columns 1 to
    // 3 joined by " | ", e.g. "[ ] | Pills | today 08:00 | " for a row without a program.
    static QStringList Rows(const QTreeWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            rows.append(
                (item->checkState(0) == Qt::Checked ? QStringLiteral("[x]")
                                                    : QStringLiteral("[ ]")) +
                QStringLiteral(" | %1 | %2 | %3").arg(item->text(1), item->text(2), item->text(3)));
        }
        return rows;
    }
};

TEST_F(DlgReminderMissedTest, ListsTheMissedRemindersWithTheirProgramsCheckedToRun)
{
    DlgReminderMissed dialog(Missed());
    auto *list = Child<QTreeWidget>(&dialog, "missedList");
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("reminders-missed"));
    // The clash list is computed again in the message, so a failure prints the clashing mnemonics.
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Missed Reminders"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Run?"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Reminder"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Time"));
    EXPECT_EQ(list->headerItem()->text(3), QStringLiteral("Run File"));
    EXPECT_EQ(list->columnWidth(0), 40);
    EXPECT_EQ(list->columnWidth(1), 170);
    EXPECT_EQ(list->columnWidth(2), 100);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Rows(list), QStringList({"[ ] | Pills | today 08:00 | ",
                                       "[x] | Weekly backup | Mar 03 22:30 | /usr/bin/backup --all",
                                       "[x] | Send the report | Dec 30 17:00 | "
                                       "/home/me/report.odt"}));
    // The question may sit in any label of the dialog, so every child label is checked until one
    // matches.
    bool asked = false;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        asked = asked ||
                label->text() == QStringLiteral("Do you want to run the files for the checkmarked "
                                                "reminders?");
    EXPECT_TRUE(asked);
}

TEST_F(DlgReminderMissedTest, OkRunsTheCheckedFilesSilentlyAndCancelRunsNone)
{
    // The report is a document that is there (one that is not is never handed to the desktop).
    QTemporaryDir folder;
    // An empty file is enough: the test only needs the path to exist.
    const QString report = folder.filePath(QStringLiteral("report.odt"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QList<ReminderRecord> missed = Missed();
    missed[2].program = report;

    RecordingShell shell;
    // Every launch is made to fail, so the expectation on the prompt below shows the dialog
    // reports no launch error.
    shell.failWith(QStringLiteral("No application is associated with the specified file."));
    ScriptedPrompt prompt;
    {
        DlgReminderMissed dialog(missed);
        auto *list = Child<QTreeWidget>(&dialog, "missedList");
        // Pills starts unchecked, so unchecking the backup row leaves only the report to run.
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        Child<QPushButton>(&dialog, "okButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Exactly one call: the unchecked rows must not reach the shell.
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls().first().target, report);
    // A program that does not start says nothing here.
    EXPECT_TRUE(prompt.asked().isEmpty());

    // A fresh dialog keeps its default checks (two rows), yet Cancel must add no call.
    DlgReminderMissed dialog(Missed());
    Child<QPushButton>(&dialog, "cancelButton")->click();
    EXPECT_EQ(shell.calls().size(), 1);
}

} // namespace

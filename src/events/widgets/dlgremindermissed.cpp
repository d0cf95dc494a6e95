/*
 * Shows the reminders handed in as a list with a checkbox on each row and, on OK, runs the program
 * named in every row that is still checked. The constructor builds one row per record and sizes
 * the list so its four columns fit. accept() then walks the rows top to bottom, passes each
 * checked row's "Run File" text to RunProgram with false, and only then closes the dialog. Cancel
 * goes straight to QDialog::reject and runs nothing.
 */
#include "dlgremindermissed.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "events/program.h"
#include "events/remindertexts.h"
#include "events/widgets/reminderwidgets.h"

namespace {

// The constructor writes the rows and accept() reads them back through these indexes, so
// reordering them changes which cell's check state and text decide what is run.
enum Column
{
    RunColumn,
    TextColumn,
    TimeColumn,
    FileColumn,
};

} // namespace

DlgReminderMissed::DlgReminderMissed(const QList<ReminderRecord> &missed, QWidget *parent)
    : QDialog(parent)
    , m_list(ReminderWidgets::MakeReminderList({QStringLiteral("Run?"), QStringLiteral("Reminder"),
                                                QStringLiteral("Time"), QStringLiteral("Run File")},
                                               40, this))
{
    setWindowTitle(QStringLiteral("Missed Reminders"));
    setObjectName(QStringLiteral("dlgReminderMissed"));

    m_list->setObjectName(QStringLiteral("missedList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnWidth(TextColumn, 170);
    m_list->setColumnWidth(TimeColumn, 100);
    // "Run File" takes the rest, and never less than its heading.
    const int fileWidth = m_list->fontMetrics().horizontalAdvance(QStringLiteral("Run File")) + 24;
    // The 40 is the width passed to MakeReminderList, summed with the two fixed widths and the
    // file column's share. For example, a heading 50 pixels wide gives fileWidth 74, so the
    // minimum is 40 + 170 + 100 + 74 = 384 plus both frame edges.
    m_list->setMinimumWidth(40 + 170 + 100 + fileWidth + m_list->frameWidth() * 2);
    for (const ReminderRecord &reminder : missed) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A row starts checked only when its record names a program; the user can still change the
        // box before OK.
        item->setCheckState(RunColumn, reminder.program.isEmpty() ? Qt::Unchecked : Qt::Checked);
        item->setText(TextColumn, reminder.text);
        item->setToolTip(TextColumn, reminder.text);
        item->setText(TimeColumn, ReminderTexts::ReminderTimeText(reminder, true));
        item->setText(FileColumn, reminder.program);
        item->setToolTip(FileColumn, reminder.program);
    }
    // With no missed reminders nothing is made current, and OK simply closes.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *question = new QLabel(
        QStringLiteral("Do you want to run the files for the checkmarked reminders?"), this);
    question->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(question);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &DlgReminderMissed::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgReminderMissed::reject);

    m_list->setFocus();
    resize(520, 280);
}

void DlgReminderMissed::accept()
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        // The path comes from the row's text rather than from the record, so what runs is exactly
        // what the row shows.
        if (item->checkState(RunColumn) == Qt::Checked)
            RunProgram(item->text(FileColumn), false);
    }
    QDialog::accept();
}

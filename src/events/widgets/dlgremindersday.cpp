/*
 * Lists the reminders that fall on the day in the date box, and lets the user add, edit, delete,
 * enable and disable them. Fill rebuilds the list from the schedule and keeps only each reminder's
 * id in its row under IdRole. The edit, delete and checkbox handlers read that id back and act on
 * the schedule through it. Editing goes through a modal DlgReminderEditor, and the list is rebuilt
 * only when the editor is accepted. Deleting and toggling a checkbox post DataChanged from here.
 */
#include "dlgremindersday.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/notifications.h"
#include "app/prompt.h"
#include "events/datetimetext.h"
#include "events/eventlist.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "events/remindertexts.h"
#include "events/widgets/dlgremindereditor.h"
#include "events/widgets/reminderwidgets.h"

namespace {

// Each row's column 0 carries its reminder's schedule id under this role; every handler looks the
// reminder up again by it.
constexpr int IdRole = Qt::UserRole;

// "Weekly (MWF) at 9:00 AM": how it recurs and the time of its next alert.
QString OccursText(ReminderRecord reminder)
{
    // The reminder is taken by value so that ComputeNextTime can fill in nextTime on this copy
    // while the schedule's own record stays as it is.
    const QList<EventRecord> &events = EventList::instance().Events();
    ReminderRules::ComputeNextTime(reminder, CalDateTime::Now(), events);
    // With no next alert, the time falls back to the reminder's set hour and minute, so the row
    // still shows a time.
    const int hour = reminder.nextTime.IsNone() ? reminder.hour : reminder.nextTime.hour;
    const int minute = reminder.nextTime.IsNone() ? reminder.minute : reminder.nextTime.minute;
    return ReminderTexts::RecurrenceText(reminder, events) + QStringLiteral(" at ") +
           DateTimeText::TimeOfDayText(hour, minute, -1);
}

// Called only with a count of at least one, because DeleteSelected returns early when nothing is
// left to delete.
QString DeleteQuestion(int count, bool anyRecurring)
{
    QString question =
        count == 1
            ? QStringLiteral("Are you sure you want to delete this reminder?")
            : QStringLiteral("Are you sure you want to delete these %1 reminders?").arg(count);
    if (anyRecurring)
        question +=
            QStringLiteral("\n\nDeleting recurring reminders will also delete future reminders.");
    return question;
}

} // namespace

DlgRemindersDay::DlgRemindersDay(const CalDate &day, QWidget *parent)
    : QDialog(parent)
    , m_picker(ReminderWidgets::MakeDateEdit(this))
    , m_list(ReminderWidgets::MakeReminderList(
          {QStringLiteral("Reminder"), QStringLiteral("Occurs")}, 220, this))
    , m_new(new QPushButton(QStringLiteral("&New..."), this))
    , m_edit(new QPushButton(QStringLiteral("&Edit..."), this))
    , m_delete(new QPushButton(QStringLiteral("&Delete..."), this))
{
    setWindowTitle(QStringLiteral("Reminders"));
    setObjectName(QStringLiteral("dlgRemindersDay"));

    m_picker->setObjectName(QStringLiteral("dayPicker"));
    m_list->setObjectName(QStringLiteral("reminderList"));
    m_new->setObjectName(QStringLiteral("newButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    // Neither New nor Delete is auto-default, so Return does not trigger them by accident and goes
    // to Edit instead.
    m_new->setAutoDefault(false);
    m_delete->setAutoDefault(false);
    // Return on a row edits it.
    m_edit->setDefault(true);

    auto *dayLabel = new QLabel(QStringLiteral("D&ay:"), this);
    dayLabel->setBuddy(m_picker);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(dayLabel);
    dayRow->addWidget(m_picker);
    dayRow->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    auto *side = new QVBoxLayout;
    side->addWidget(m_new);
    side->addWidget(m_edit);
    side->addWidget(m_delete);
    side->addStretch(1);
    side->addWidget(buttons);

    auto *left = new QVBoxLayout;
    left->addLayout(dayRow);
    left->addWidget(m_list, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    setTabOrder(m_picker, m_list);
    setTabOrder(m_list, m_new);
    setTabOrder(m_new, m_edit);
    setTabOrder(m_edit, m_delete);
    setTabOrder(m_delete, close);

    connect(m_picker, &QDateEdit::dateChanged, this, &DlgRemindersDay::Fill);
    connect(m_new, &QPushButton::clicked, this, &DlgRemindersDay::NewReminder);
    connect(m_edit, &QPushButton::clicked, this, &DlgRemindersDay::EditSelected);
    connect(m_delete, &QPushButton::clicked, this, &DlgRemindersDay::DeleteSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &DlgRemindersDay::EditSelected);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgRemindersDay::UpdateButtons);
    // Fill blocks the list's signals while it adds rows, so setting up each checkbox does not
    // reach ItemChanged and write to the schedule.
    connect(m_list, &QTreeWidget::itemChanged, this, &DlgRemindersDay::ItemChanged);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgRemindersDay::reject);
    // As a widget shortcut, Delete only works while the list has focus, so the key still edits
    // normally in the date box.
    auto *deleteKey =
        new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &DlgRemindersDay::DeleteSelected);

    // An invalid day falls back to today.
    SetDay(day.IsValid() ? day : CalDate::Today());
    m_list->setFocus();
    resize(560, 320);
}

CalDate DlgRemindersDay::Day() const
{
    return CalDate::FromQDate(m_picker->date());
}

void DlgRemindersDay::SetDay(const CalDate &day)
{
    // setDate emits dateChanged, and so calls Fill, only when the date differs. When the date is
    // unchanged, Fill is called here instead, so the list is filled exactly once either way.
    if (m_picker->date() == day.ToQDate())
        Fill();
    else
        m_picker->setDate(day.ToQDate());
}

void DlgRemindersDay::Fill()
{
    const ReminderSchedule &schedule = ReminderSchedule::instance();
    QList<int> ids;
    schedule.RemindersOn(Day(), true, ids);
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const int id : ids) {
        ReminderRecord reminder;
        // An id the schedule no longer returns is left out of the list.
        if (!schedule.Get(id, reminder))
            continue;
        ReminderWidgets::AddReminderRow(m_list, reminder.text, OccursText(reminder),
                                        reminder.enabled != 0, id);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void DlgRemindersDay::UpdateButtons()
{
    const bool any = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(any);
    m_delete->setEnabled(any);
}

void DlgRemindersDay::ItemChanged(QTreeWidgetItem *item, int column)
{
    // Only column 0 holds the enabled checkbox; a change to any other column leaves the schedule
    // alone.
    if (column != 0)
        return;
    const int enabled = item->checkState(0) == Qt::Checked ? 1 : 0;
    // DataChanged is posted only when SetEnabled reports success.
    if (ReminderSchedule::instance().SetEnabled(item->data(0, IdRole).toInt(), enabled))
        Notifications::instance().post(Notify::DataChanged);
}

void DlgRemindersDay::RunEditor(DlgReminderEditor &editor)
{
    // A cancelled editor leaves the list as it was; the editor stores the reminder and posts its
    // own change.
    if (editor.exec() == QDialog::Accepted)
        Fill();
}

void DlgRemindersDay::NewReminder()
{
    DlgReminderEditor editor(Day(), this);
    RunEditor(editor);
}

void DlgRemindersDay::EditSelected()
{
    // RowToEdit picks the row; when it returns null there is nothing to open.
    const QTreeWidgetItem *item = ReminderWidgets::RowToEdit(m_list);
    if (!item)
        return;
    DlgReminderEditor editor(item->data(0, IdRole).toInt(), this);
    RunEditor(editor);
}

void DlgRemindersDay::DeleteSelected()
{
    QList<int> ids;
    bool anyRecurring = false;
    for (const QTreeWidgetItem *item : m_list->selectedItems()) {
        const int id = item->data(0, IdRole).toInt();
        ReminderRecord reminder;
        // Reminders the schedule no longer has are skipped, and whether any is recurring is judged
        // from the stored record rather than from the row.
        if (!ReminderSchedule::instance().Get(id, reminder))
            continue;
        ids.append(id);
        anyRecurring = anyRecurring || !ReminderRules::IsOneTime(reminder);
    }
    if (ids.isEmpty())
        return;
    if (Prompt::show(DeleteQuestion(int(ids.size()), anyRecurring), PromptButtons::OkCancel,
                     PromptIcon::Question, QStringLiteral("Delete Reminders?")) != PromptAnswer::Ok)
        return;
    // Every confirmed id is deleted first, then the list is refilled once and one notification
    // covers the whole batch.
    for (const int id : ids)
        ReminderSchedule::instance().Delete(id);
    Fill();
    Notifications::instance().post(Notify::DataChanged);
}

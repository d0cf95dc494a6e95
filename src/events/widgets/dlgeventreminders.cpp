/*
 * Shows an event's reminders in a checkable list and edits them only in memory: m_reminders is a
 * copy of the event's list, and each action changes entries there, marks them through editState,
 * sets m_changed and rebuilds the rows with Fill. Each row stores its entry's position in
 * m_reminders under IndexRole, so rows map back to entries even though deleted entries get no row.
 * EditEventReminders is the entry point: it reads the reminders from the schedule unless the event
 * carries edited ones, then opens the single reminder editor when no undeleted entry remains, or
 * this list otherwise, and writes back into the event only on a real change.
 */
#include "dlgeventreminders.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "events/eventreminderwrites.h"
#include "events/reminderschedule.h"
#include "events/remindertexts.h"
#include "events/widgets/dlgremindereditor.h"
#include "events/widgets/reminderwidgets.h"

namespace {

// Row data holding the entry's index in m_reminders, not the row number; the two differ as soon as
// an entry before it is marked deleted.
constexpr int IndexRole = Qt::UserRole;
// Set only on entries whose editState is still 0, so an entry already marked new or deleted keeps
// its mark.
constexpr int ChangedState = 2;

// Deleted entries stay in the list so their deletion can be written with the event, but they get
// no row and don't count as existing reminders.
bool IsDeleted(const ReminderRecord &reminder)
{
    return reminder.editState == EventReminderWrites::DeletedState;
}

} // namespace

DlgEventReminders::DlgEventReminders(const EventRecord &event, QWidget *parent)
    : QDialog(parent)
    , m_event(event)
    , m_reminders(event.reminders)
    , m_list(ReminderWidgets::MakeReminderList(
          {QStringLiteral("Reminder"), QStringLiteral("Occurs")}, 220, this))
    , m_new(new QPushButton(QStringLiteral("&New..."), this))
    , m_edit(new QPushButton(QStringLiteral("&Edit..."), this))
    , m_delete(new QPushButton(QStringLiteral("&Delete..."), this))
{
    setWindowTitle(QStringLiteral("Event Reminders: %1").arg(event.name));
    setObjectName(QStringLiteral("dlgEventReminders"));
    // m_reminders holds the list being edited; m_event is passed to the reminder editor for the
    // event's id and name.
    m_event.reminders.clear();

    m_list->setObjectName(QStringLiteral("reminderList"));
    m_new->setObjectName(QStringLiteral("newButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    // Without auto-default, Enter reaches Accept, the dialog's default button, instead of
    // whichever side button last had the focus.
    for (QPushButton *button : {m_new, m_edit, m_delete})
        button->setAutoDefault(false);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *accept =
        buttons->addButton(QStringLiteral("&Accept"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto *side = new QVBoxLayout;
    side->addWidget(m_new);
    side->addWidget(m_edit);
    side->addWidget(m_delete);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    setTabOrder(m_list, m_new);
    setTabOrder(m_new, m_edit);
    setTabOrder(m_edit, m_delete);
    setTabOrder(m_delete, accept);
    setTabOrder(accept, cancel);

    connect(m_new, &QPushButton::clicked, this, &DlgEventReminders::NewReminder);
    connect(m_edit, &QPushButton::clicked, this, &DlgEventReminders::EditSelected);
    connect(m_delete, &QPushButton::clicked, this, &DlgEventReminders::DeleteSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &DlgEventReminders::EditSelected);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgEventReminders::UpdateButtons);
    connect(m_list, &QTreeWidget::itemChanged, this, &DlgEventReminders::ItemChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgEventReminders::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgEventReminders::reject);
    // A widget shortcut: the Delete key acts only while the list has the focus.
    auto *deleteKey =
        new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &DlgEventReminders::DeleteSelected);

    Fill();
    m_list->setFocus();
    resize(520, 300);
}

bool DlgEventReminders::EditEventReminders(EventRecord &event, QWidget *parent)
{
    // remindersChanged means the event holds edits from an earlier run that are not stored yet,
    // and reading the schedule would drop them; an event with id -1 is not stored, so there is
    // nothing to read.
    if (!event.remindersChanged) {
        event.reminders.clear();
        if (event.id != -1)
            ReminderSchedule::instance().ForEvent(event.id, event.reminders);
    }
    // Entries marked deleted don't count: an event whose reminders were all deleted in an earlier
    // run goes straight to the editor for a new one.
    const bool none = std::none_of(event.reminders.cbegin(), event.reminders.cend(),
                                   [](const ReminderRecord &r) { return !IsDeleted(r); });
    if (none) {
        DlgReminderEditor editor(event, parent);
        if (editor.exec() != QDialog::Accepted)
            return false;
        // Appending keeps any entries marked deleted next to the new one, so their deletions are
        // still written.
        event.reminders.append(editor.reminder());
    } else {
        DlgEventReminders list(event, parent);
        // Accept without any change also returns false, leaving both the event's list and
        // remindersChanged untouched.
        if (list.exec() != QDialog::Accepted || !list.changed())
            return false;
        event.reminders = list.reminders();
    }
    // Set on both paths, so the next call reuses event.reminders instead of the schedule.
    event.remindersChanged = 1;
    return true;
}

// selectIndex is an index into m_reminders, not a row; -1, or the index of a deleted entry,
// selects nothing.
void DlgEventReminders::Fill(int selectIndex)
{
    // Blocks itemChanged while rows are created with their check states, so building the list is
    // not taken for the user toggling a reminder.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int i = 0; i < m_reminders.size(); ++i) {
        const ReminderRecord &reminder = m_reminders.at(i);
        if (IsDeleted(reminder))
            continue;
        QTreeWidgetItem *item = ReminderWidgets::AddReminderRow(
            m_list, reminder.text, ReminderTexts::EventReminderText(reminder),
            reminder.enabled != 0, i);
        if (i == selectIndex) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // With no entry selected, the first row becomes current without being selected: arrow keys
    // start there, while Edit and Delete stay disabled.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void DlgEventReminders::UpdateButtons()
{
    const bool any = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(any);
    m_delete->setEnabled(any);
}

// Indexes into m_reminders of the selected rows, sorted ascending whatever the order of selection.
QList<int> DlgEventReminders::SelectedIndexes() const
{
    QList<int> indexes;
    for (const QTreeWidgetItem *item : m_list->selectedItems())
        indexes.append(item->data(0, IndexRole).toInt());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void DlgEventReminders::ItemChanged(QTreeWidgetItem *item, int column)
{
    // Column 0 carries the enabled checkbox; changes in other columns are ignored.
    if (column != 0)
        return;
    ReminderRecord &reminder = m_reminders[item->data(0, IndexRole).toInt()];
    const int enabled = item->checkState(0) == Qt::Checked ? 1 : 0;
    // Only a real toggle counts, so a repeated signal with the same state doesn't set m_changed.
    if (reminder.enabled == enabled)
        return;
    reminder.enabled = enabled;
    if (reminder.editState == 0)
        reminder.editState = ChangedState;
    m_changed = true;
}

void DlgEventReminders::NewReminder()
{
    DlgReminderEditor editor(m_event, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    m_reminders.append(editor.reminder());
    m_changed = true;
    // The new entry is the last one, so it becomes the selected row.
    Fill(int(m_reminders.size()) - 1);
}

void DlgEventReminders::EditSelected()
{
    const QTreeWidgetItem *item = ReminderWidgets::RowToEdit(m_list);
    if (!item)
        return;
    const int index = item->data(0, IndexRole).toInt();
    // The editor gets the entry with its editState, which lets it keep an entry that was never
    // stored marked new.
    DlgReminderEditor editor(m_event, m_reminders.at(index), this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The result may come back marked deleted by the editor's own Delete; Fill then gives it no
    // row.
    m_reminders[index] = editor.reminder();
    m_changed = true;
    Fill(index);
}

void DlgEventReminders::DeleteSelected()
{
    const QList<int> indexes = SelectedIndexes();
    if (indexes.isEmpty())
        return;
    if (Prompt::show(QStringLiteral("Are you sure you want to delete the selected reminder(s)?"),
                     PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete Reminders?")) != PromptAnswer::Ok)
        return;
    // Marking instead of removing keeps the indexes stored in the rows valid and lets the
    // deletions be written with the event.
    for (const int index : indexes)
        m_reminders[index].editState = EventReminderWrites::DeletedState;
    m_changed = true;
    // No index to select: the deleted rows are gone, and UpdateButtons disables Edit and Delete.
    Fill();
}

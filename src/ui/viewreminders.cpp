/*
 * Shows every reminder the filter keeps in a sortable list and writes list edits back to the
 * reminder schedule. Each row stores its id under ItemList::IdRole and a sort key per column under
 * SortRole, which ReminderRow compares. Filter changes and DataChanged notifications go through
 * Refill. Refill fills the list at once only while the view is visible; otherwise it marks the
 * list stale, and showEvent or any of the const readers fills it before use. Ticking Enable or
 * clicking Display updates the schedule and posts DataChanged, to which OnNotify answers with a
 * refill. The viewport's event filter keeps the second click of a double click in Display from
 * toggling it back.
 */
#include "viewreminders.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/notifications.h"
#include "app/prompt.h"
#include "events/datetimetext.h"
#include "events/eventlist.h"
#include "events/minutecheck.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "events/remindertexts.h"
#include "events/widgets/dlgremindereditor.h"
#include "ui/itemlist.h"

namespace {

// The data role for each column's sort key, one above Qt::UserRole.
constexpr int SortRole = Qt::UserRole + 1;

// A row sorts by the key its column keeps, so that times and flags order as values.
class ReminderRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Compares the sort column's SortRole values; pairs QVariant::compare cannot order, such as
    // the Display column, which has no key, never count as less.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // For example Time keys "0905" and "1430" compare as strings, so 09:05 sorts before 14:30.
        return QVariant::compare(data(column, SortRole), other.data(column, SortRole)) ==
               QPartialOrdering::Less;
    }
};

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Posts DataChanged, on which OnNotify refills the list.
void PostChanged()
{
    Notifications::instance().post(Notify::DataChanged);
}

} // namespace

ViewReminders::ViewReminders(QWidget *parent)
    : QWidget(parent)
    , m_showOneTime(new QCheckBox(QStringLiteral("Show One-Time Reminders"), this))
    , m_showRecurring(new QCheckBox(QStringLiteral("Show Recurring Reminders"), this))
    , m_type(new QComboBox(this))
    , m_add(new QPushButton(QStringLiteral("Add..."), this))
    , m_edit(new QPushButton(QStringLiteral("Edit..."), this))
    , m_delete(new QPushButton(QStringLiteral("Delete..."), this))
    , m_list(new ItemList({QStringLiteral("Enable"), QStringLiteral("Display"),
                           QStringLiteral("Next Active Time"), QStringLiteral("Recur"),
                           QStringLiteral("Time"), QStringLiteral("Description")},
                          this))
    , m_minuteCheck(new MinuteCheck(this))
{
    setObjectName(QStringLiteral("viewReminders"));
    m_showOneTime->setObjectName(QStringLiteral("showOneTimeCheck"));
    m_showRecurring->setObjectName(QStringLiteral("showRecurringCheck"));
    // The check boxes start from the filter's defaults; Fill reads them back into m_filter.
    m_showOneTime->setChecked(m_filter.showOneTime);
    m_showRecurring->setChecked(m_filter.showRecurring);
    m_type->setObjectName(QStringLiteral("reminderTypeCombo"));
    // Fill casts the combo index straight to ReminderFilter::Type, so these entries must stay in
    // the order of that enum.
    m_type->addItems({QStringLiteral("All Reminders"), QStringLiteral("General Reminders"),
                      QStringLiteral("Event Reminders")});
    m_add->setObjectName(QStringLiteral("addButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    for (QPushButton *button : {m_add, m_edit, m_delete})
        button->setAutoDefault(false);

    m_list->setObjectName(QStringLiteral("remindersList"));
    // Widths for the first five columns only; Description keeps the list's own width.
    const int widths[] = {64, 64, 170, 160, 80};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_list->setColumnWidth(column, widths[column]);

    connect(m_list, &ItemList::deleteRequested, this, &ViewReminders::Delete);

    // Two rows, so that the view fits beside the navigation pane in a modest window.
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_showOneTime);
    filters->addSpacing(12);
    filters->addWidget(m_showRecurring);
    filters->addStretch(1);
    filters->addWidget(m_add);
    filters->addWidget(m_edit);
    filters->addWidget(m_delete);
    auto *types = new QHBoxLayout;
    auto *typeLabel = new QLabel(QStringLiteral("Reminder Types:"), this);
    typeLabel->setBuddy(m_type);
    types->addWidget(typeLabel);
    types->addWidget(m_type);
    types->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(types);
    layout->addWidget(m_list, 1);

    // Every filter change refills, which only marks the list stale while the view is hidden.
    connect(m_showOneTime, &QCheckBox::toggled, this, &ViewReminders::Refill);
    connect(m_showRecurring, &QCheckBox::toggled, this, &ViewReminders::Refill);
    connect(m_type, &QComboBox::currentIndexChanged, this, &ViewReminders::Refill);
    connect(m_add, &QPushButton::clicked, this, &ViewReminders::Add);
    connect(m_edit, &QPushButton::clicked, this, &ViewReminders::Edit);
    connect(m_delete, &QPushButton::clicked, this, &ViewReminders::Delete);
    // itemChanged also fires while Fill builds rows, which ItemChanged skips through m_filling.
    connect(m_list, &QTreeWidget::itemChanged, this, &ViewReminders::ItemChanged);
    connect(m_list, &QTreeWidget::itemClicked, this, &ViewReminders::ItemClicked);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ViewReminders::ItemDoubleClicked);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ViewReminders::UpdateButtons);
    connect(m_list, &QWidget::customContextMenuRequested, this, &ViewReminders::ShowContextMenu);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &ViewReminders::SortBy);
    // Watches the viewport's mouse events for the double click in Display.
    m_list->viewport()->installEventFilter(this);

    // The view is not visible yet during construction, so this only marks the list stale.
    Refill();
}

bool ViewReminders::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        // The first click of the pair flipped "Display" already. The list, refilled since,
        // would take the second press for a new click and flip it back.
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // Only a double click landing in Display is eaten, along with its release; elsewhere it
        // reaches the list and ItemDoubleClicked opens the editor.
        if (m_list->indexAt(mouse->position().toPoint()).column() == DisplayColumn) {
            m_swallowRelease = true;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Every new press clears the flag, so a left-over flag never eats an unrelated release.
        m_swallowRelease = false;
        break;
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewReminders::OnNotify(int code, qint64)
{
    if (code == int(Notify::DataChanged))
        Refill();
}

void ViewReminders::ApplyTextSize()
{
    m_list->ApplyTextSize();
}

QList<int> ViewReminders::SelectedIds() const
{
    // Fills first when stale, so the ids are never those of an outdated list.
    FillIfStale();
    return m_list->SelectedIds();
}

ItemList *ViewReminders::list() const
{
    FillIfStale();
    return m_list;
}

const ReminderFilter &ViewReminders::filter() const
{
    FillIfStale();
    return m_filter;
}

void ViewReminders::showEvent(QShowEvent *event)
{
    // Filling before the base handler means the first paint already shows current rows.
    FillIfStale();
    QWidget::showEvent(event);
}

void ViewReminders::FillIfStale() const
{
    if (m_stale)
        Fill();
}

void ViewReminders::Refill()
{
    // A thousand rows take milliseconds to build: not for a view nobody sees, such as at start-up.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    Fill();
}

void ViewReminders::Fill() const
{
    // Cleared first, so any reader called during the fill does not start a second fill.
    m_stale = false;
    m_filter.showOneTime = m_showOneTime->isChecked();
    m_filter.showRecurring = m_showRecurring->isChecked();
    // currentIndex is -1 when the combo has no current item; it is then read as index 0, the "All
    // Reminders" entry.
    m_filter.type = ReminderFilter::Type(std::max(0, m_type->currentIndex()));
    // The selection and the current row are taken before clear() deletes every item.
    const QList<int> selectedIds = m_list->SelectedIds();
    QTreeWidgetItem *current = m_list->currentItem();
    const int selectedRow = current ? m_list->indexOfTopLevelItem(current) : -1;

    // Keeps ItemChanged from writing the check states set below back to the schedule.
    m_filling = true;
    m_list->clear();
    QList<ReminderRecord> reminders;
    ReminderSchedule::instance().ListAll(reminders);
    const QList<EventRecord> &events = EventList::instance().Events();
    for (const ReminderRecord &r : reminders) {
        if (!m_filter.Keeps(r))
            continue;
        auto *row = new ReminderRow(m_list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The id sits in column 0 only; ItemList::IdOf reads it from there.
        row->setData(0, ItemList::IdRole, r.id);
        row->setCheckState(EnableColumn, r.enabled ? Qt::Checked : Qt::Unchecked);
        // A bool key, so disabled reminders sort before enabled ones in ascending order.
        row->setData(EnableColumn, SortRole, r.enabled != 0);
        // Display gets text but no sort key, which is why SortBy never sorts on it.
        row->setText(DisplayColumn, YesNo(r.flags & ReminderRules::DisplayOnCalendar));
        row->setText(NextColumn, ReminderTexts::ReminderTimeText(r, true));
        // Reminders without a next time sort after every time.
        row->setData(NextColumn, SortRole,
                     r.nextTime.IsNone() ? std::numeric_limits<qint64>::max()
                                         : r.nextTime.ToSeconds());
        row->setText(RecurColumn, ReminderTexts::RecurrenceText(r, events));
        // Recur sorts by the raw recur value, not by its text.
        row->setData(RecurColumn, SortRole, r.recur);
        row->setText(TimeColumn, DateTimeText::TimeOfDayText(r.hour, r.minute, -1));
        // Zero-padded so string order matches time order: 9:05 becomes "0905", before "1430".
        row->setData(TimeColumn, SortRole, QString::asprintf("%02d%02d", r.hour, r.minute));
        row->setText(DescriptionColumn, r.text);
        row->setData(DescriptionColumn, SortRole, r.text);
    }
    // Sorting comes once, after all rows are in.
    m_list->Resort();

    // The same reminders stay selected; when they are gone, the row where the current one was.
    QTreeWidgetItem *focus = nullptr;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        // Each reminder still listed is selected again; the first one in list order becomes
        // current.
        if (selectedIds.contains(ItemList::IdOf(item))) {
            item->setSelected(true);
            if (!focus)
                focus = item;
        }
    }
    if (!focus && selectedRow >= 0 && m_list->topLevelItemCount() > 0) {
        // Clamped to the new row count: if the current row was 7 and 5 rows remain, row 4 becomes
        // current.
        focus = m_list->topLevelItem(std::min(selectedRow, m_list->topLevelItemCount() - 1));
        focus->setSelected(true);
    }
    if (focus)
        m_list->setCurrentItem(focus, 0, QItemSelectionModel::NoUpdate);
    m_filling = false;
    // Runs after m_filling is cleared, because itemSelectionChanged fired during the fill.
    UpdateButtons();
}

void ViewReminders::SortBy(int column)
{
    if (column == DisplayColumn) {
        // The indicator stays on the column that sorts.
        m_list->Resort();
        return;
    }
    m_list->SortBy(column);
}

void ViewReminders::UpdateButtons() const
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void ViewReminders::ItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != EnableColumn)
        return;
    const int id = ItemList::IdOf(item);
    const bool enabled = item->checkState(EnableColumn) == Qt::Checked;
    // The check box already shows the new state; the schedule is written and, if SetEnabled
    // reports success, DataChanged makes the list refill.
    if (ReminderSchedule::instance().SetEnabled(id, enabled ? 1 : 0))
        PostChanged();
}

void ViewReminders::ItemClicked(QTreeWidgetItem *item, int column)
{
    if (column != DisplayColumn)
        return;
    ReminderRecord reminder;
    // The stored record is read anew and its Display bit flipped there; the row's Yes/No text
    // changes only on the refill that follows.
    if (!ReminderSchedule::instance().Get(ItemList::IdOf(item), reminder))
        return;
    reminder.flags ^= ReminderRules::DisplayOnCalendar;
    if (ReminderSchedule::instance().Update(reminder))
        PostChanged();
}

void ViewReminders::ItemDoubleClicked(QTreeWidgetItem *, int column)
{
    // A double click in Display is two toggles, not an edit.
    if (column != DisplayColumn)
        Edit();
}

void ViewReminders::Add()
{
    // The editor stores the reminder and posts the change itself.
    DlgReminderEditor editor(CalDate::Today(), this);
    editor.exec();
}

void ViewReminders::Edit()
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty())
        return;
    // With several reminders selected, only the first in list order is edited.
    DlgReminderEditor editor(ids.first(), this);
    editor.exec();
}

void ViewReminders::Delete()
{
    const QList<int> ids = SelectedIds();
    if (!ids.isEmpty() &&
        Prompt::show(QStringLiteral("Are you sure you want to delete the selected reminder(s)?"),
                     PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete?")) == PromptAnswer::Ok) {
        for (int id : ids)
            ReminderSchedule::instance().Delete(id);
    }
    // Posted even when the prompt was cancelled or nothing was selected, so the list refills
    // either way.
    PostChanged();
}

void ViewReminders::FlipShowOneTime()
{
    // setChecked emits toggled, which refills through the constructor's connection.
    m_showOneTime->setChecked(!m_showOneTime->isChecked());
}

void ViewReminders::FlipShowRecurring()
{
    m_showRecurring->setChecked(!m_showRecurring->isChecked());
}

void ViewReminders::ShowContextMenu(const QPoint &position)
{
    // SelectedIds fills a stale list first.
    const bool selected = !SelectedIds().isEmpty();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("reminderMenu"));
    menu.addAction(QStringLiteral("&Add Reminder..."), this, &ViewReminders::Add);
    menu.addAction(QStringLiteral("&Edit Reminder..."), this, &ViewReminders::Edit)
        ->setEnabled(selected);
    menu.addAction(QStringLiteral("&Delete Reminder..."), this, &ViewReminders::Delete)
        ->setEnabled(selected);
    menu.addSeparator();
    QAction *oneTime = menu.addAction(QStringLiteral("Show One-Time Reminders"), this,
                                      &ViewReminders::FlipShowOneTime);
    oneTime->setCheckable(true);
    // The menu's check marks follow m_filter, which holds the check boxes' states from the last
    // fill.
    oneTime->setChecked(m_filter.showOneTime);
    QAction *recurring = menu.addAction(QStringLiteral("Show Recurring Reminders"), this,
                                        &ViewReminders::FlipShowRecurring);
    recurring->setCheckable(true);
    recurring->setChecked(m_filter.showRecurring);
    // The position arrives in viewport coordinates, so it is mapped from the viewport.
    menu.exec(m_list->viewport()->mapToGlobal(position));
}

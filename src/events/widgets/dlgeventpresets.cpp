/*
 * Runs the Event Presets dialog. A preset picked from the folder is loaded against the working
 * copy's events in import or delete mode, its enabled events are offered as checkable rows, and OK
 * applies the checked ones to the working copy. Fill rebuilds m_offered and the rows whenever the
 * preset or the mode changes, each row keeping its m_offered index in UserRole. The tristate
 * Select All box and the row checks keep each other in step through SelectAllClicked, RowChanged
 * and UpdateSelectAll.
 */
#include "events/widgets/dlgeventpresets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "events/eventworkingcopy.h"
#include "events/ruletexts.h"

namespace {

enum Column
{
    EventColumn,
    OccursColumn,
};

// Example: "Multiple" for two or more rules, the single rule's description for one, and empty text
// for none.
QString OccursText(const EventRecord &event)
{
    if (event.dates.size() > 1)
        return QStringLiteral("Multiple");
    return event.dates.isEmpty() ? QString() : RuleTexts::RuleDescription(event.dates.first());
}

} // namespace

DlgEventPresets::DlgEventPresets(EventWorkingCopy &copy, QWidget *parent, const QString &folder)
    : QDialog(parent)
    , m_copy(copy)
    , m_folder(folder)
    , m_preset(new QComboBox(this))
    , m_import(new QRadioButton(QStringLiteral("&Import the selected events"), this))
    , m_delete(new QRadioButton(QStringLiteral("&Delete the selected events"), this))
    , m_selectAll(new QCheckBox(QStringLiteral("Select &All"), this))
    , m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Event Presets"));
    setObjectName(QStringLiteral("dlgEventPresets"));

    auto *presetLabel = new QLabel(QStringLiteral("&Preset:"), this);
    presetLabel->setBuddy(m_preset);
    m_preset->setObjectName(QStringLiteral("presetList"));
    m_preset->addItems(EventPresets::PresetNames(m_folder));
    m_preset->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_preset->setMinimumWidth(200);

    m_import->setObjectName(QStringLiteral("importChoice"));
    m_delete->setObjectName(QStringLiteral("deleteChoice"));
    m_import->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_import);
    modes->addButton(m_delete);

    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    // Tristate so that it can show a partial selection; UpdateSelectAll sets its state after every
    // change.
    m_selectAll->setTristate(true);

    m_list->setObjectName(QStringLiteral("presetEvents"));
    m_list->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Occurs")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(EventColumn, 220);
    m_list->setMinimumSize(480, 260);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    auto *presetRow = new QHBoxLayout;
    presetRow->addWidget(presetLabel);
    presetRow->addWidget(m_preset);
    presetRow->addStretch(1);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(m_import);
    modeRow->addSpacing(12);
    modeRow->addWidget(m_delete);
    modeRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(presetRow);
    layout->addLayout(modeRow);
    layout->addSpacing(4);
    layout->addWidget(m_selectAll);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    setTabOrder(m_preset, m_import);
    setTabOrder(m_import, m_delete);
    setTabOrder(m_delete, m_selectAll);
    setTabOrder(m_selectAll, m_list);
    setTabOrder(m_list, ok);
    setTabOrder(ok, buttons->button(QDialogButtonBox::Cancel));

    connect(m_preset, &QComboBox::currentIndexChanged, this, &DlgEventPresets::Fill);
    // toggled fires on m_import both when it turns on and when it turns off, so this one
    // connection refills the list for either radio button.
    connect(m_import, &QRadioButton::toggled, this, &DlgEventPresets::Fill);
    // clicked fires only for user clicks, not for the setCheckState calls in UpdateSelectAll, so
    // the box and the rows cannot drive each other in a loop.
    connect(m_selectAll, &QCheckBox::clicked, this, &DlgEventPresets::SelectAllClicked);
    connect(m_list, &QTreeWidget::itemChanged, this, &DlgEventPresets::RowChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgEventPresets::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgEventPresets::reject);

    Fill();
    m_preset->setFocus();
}

EventPresets::Mode DlgEventPresets::mode() const
{
    return m_import->isChecked() ? EventPresets::Mode::Import : EventPresets::Mode::Delete;
}

void DlgEventPresets::Fill()
{
    // Blocked so that building rows with check states does not call RowChanged once per row.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_offered.clear();
    // With no presets there is no current index, and the list stays empty.
    if (m_preset->currentIndex() >= 0) {
        const QString path = EventPresets::PathOf(m_preset->currentText(), m_folder);
        for (const EventRecord &event :
             EventPresets::LoadPreset(path, m_copy.events().Events(), mode())) {
            // Only enabled events are offered, so row indexes count only those.
            if (event.enabled)
                m_offered.append(event);
        }
    }
    for (int i = 0; i < m_offered.size(); ++i) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(EventColumn, m_offered.at(i).name);
        item->setText(OccursColumn, OccursText(m_offered.at(i)));
        // The m_offered index lets accept map a row back to its event.
        item->setData(EventColumn, Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every offered event starts checked.
        item->setCheckState(EventColumn, Qt::Checked);
    }
    UpdateSelectAll();
}

void DlgEventPresets::SelectAllClicked()
{
    // A click never leaves the box mixed: from cleared it checks every row.
    const bool on = m_selectAll->checkState() != Qt::Unchecked;
    {
        // Example: a partial box clicked becomes checked, so every row is checked too. The list is
        // blocked so that one recount follows instead of one per row.
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            m_list->topLevelItem(i)->setCheckState(EventColumn, on ? Qt::Checked : Qt::Unchecked);
    }
    UpdateSelectAll();
}

void DlgEventPresets::RowChanged(QTreeWidgetItem *, int column)
{
    if (column == EventColumn)
        UpdateSelectAll();
}

void DlgEventPresets::UpdateSelectAll()
{
    int checked = 0;
    const int rows = m_list->topLevelItemCount();
    for (int i = 0; i < rows; ++i)
        checked += m_list->topLevelItem(i)->checkState(EventColumn) == Qt::Checked ? 1 : 0;
    // Example: 2 of 5 rows checked gives partial. With no rows, checked == 0 is tested first, so
    // the box shows unchecked.
    Qt::CheckState state = Qt::PartiallyChecked;
    if (checked == 0)
        state = Qt::Unchecked;
    else if (checked == rows)
        state = Qt::Checked;
    const QSignalBlocker block(m_selectAll);
    m_selectAll->setCheckState(state);
}

void DlgEventPresets::accept()
{
    // Rows map to m_offered through UserRole, so the chosen events follow the rows' order.
    QList<EventRecord> chosen;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->checkState(EventColumn) == Qt::Checked)
            chosen.append(m_offered.at(item->data(EventColumn, Qt::UserRole).toInt()));
    }
    // The chosen events are applied in the current mode; ShowPresets then re-sorts the working
    // copy.
    EventPresets::Apply(chosen, mode(), m_copy);
    QDialog::accept();
}

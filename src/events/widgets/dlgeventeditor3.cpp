/*
 * Builds the event editor dialog: an event list on the left and, on the right, the shown event's
 * name, icon, theme, rule controls and list of dates. Showing runs FillList, ShowEvent, FillDates
 * and ShowRule in turn, each raising m_loading so that signals fired while controls are filled are
 * ignored. Edits come back through WriteBack, which copies the shown event, overlays the controls
 * and puts it into the working copy only if it differs. m_shown and m_rule index the working
 * copy's event and that event's dates, and are -1 when nothing is shown. Nothing is stored before
 * accept calls Save.
 */
#include "events/widgets/dlgeventeditor3.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "events/eventchanges.h"
#include "events/eventediting.h"
#include "events/eventworkingcopy.h"
#include "events/ruleencoder.h"
#include "events/ruletexts.h"
#include "events/widgets/ctrleventiconlist.h"
#include "events/widgets/ctrleventrule.h"
#include "events/widgets/ctrlrulelimits.h"
#include "events/widgets/ctrlyearedit.h"
#include "events/widgets/dlgeventpresets.h"
#include "events/widgets/dlgeventreminders.h"
#include "events/widgets/eventdialogs.h"
#include "events/widgets/themefiledialog.h"

namespace {

// Passed to CtrlRuleLimits as the range of years its controls offer.
constexpr int FirstYear = 1;
constexpr int LastYear = CalDate::MaxYear;
// The column holds 255 characters.
constexpr int MaxName = 255;

// Not auto-default, so focusing one of these buttons does not take Enter away from Save, the
// dialog's default button.
QPushButton *Button(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A flat list with multi-row selection; Delete and Delete Date act on every selected row.
QTreeWidget *List(const QStringList &columns, const QString &name, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

} // namespace

// An invalid day falls back to today, so the rule controls and new events always get a real date.
DlgEventEditor3::DlgEventEditor3(EventWorkingCopy &copy, const CalDate &day, int selectIndex,
                                 bool newEvent, QWidget *parent)
    : QDialog(parent)
    , m_copy(copy)
    , m_day(day.IsValid() ? day : CalDate::Today())
{
    setWindowTitle(QStringLiteral("Event Editor"));
    setObjectName(QStringLiteral("dlgEventEditor3"));
    setSizeGripEnabled(true);

    auto *splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildEventPane());
    splitter->addWidget(BuildDetailPane());
    // Only the detail pane grows when the dialog widens; the event list keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    m_save = new QPushButton(QStringLiteral("S&ave"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setDefault(true);
    m_cancel = Button(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    ConnectControls();
    m_ruleControls->SetDay(m_day);
    m_limits->SetDay(m_day);
    // FillList shows the event at selectIndex. For a new event, another event is then appended and
    // shown on top of it.
    FillList(selectIndex);
    if (newEvent)
        AddManualEvent();
    else
        m_list->setFocus();
    resize(900, 620);
}

QWidget *DlgEventEditor3::BuildEventPane()
{
    auto *pane = new QWidget(this);
    m_list = List({QStringLiteral("Event")}, QStringLiteral("eventList"), pane);
    m_list->setMinimumWidth(230);
    m_new = Button(QStringLiteral("&New"), QStringLiteral("newButton"), pane);
    m_delete = Button(QStringLiteral("&Delete"), QStringLiteral("deleteButton"), pane);
    m_presets = Button(QStringLiteral("&Presets..."), QStringLiteral("presetsButton"), pane);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_presets);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    return pane;
}

QWidget *DlgEventEditor3::BuildDetailPane()
{
    auto *pane = new QWidget(this);
    m_name = new QLineEdit(pane);
    m_name->setObjectName(QStringLiteral("eventName"));
    m_name->setMaxLength(MaxName);
    m_icon = new CtrlEventIconList(pane);
    m_icon->setObjectName(QStringLiteral("iconList"));
    m_theme = new QLineEdit(pane);
    m_theme->setObjectName(QStringLiteral("theme"));
    m_browseTheme = Button(QStringLiteral("&Browse..."), QStringLiteral("browseTheme"), pane);
    m_frequency = new QComboBox(pane);
    m_frequency->setObjectName(QStringLiteral("frequency"));
    // The combo's row index is the Frequency value. Rows are added for each value from 0 through
    // Easter, and every handler casts currentIndex straight back to Frequency, so the order must
    // match the enum.
    for (int f = 0; f <= int(Frequency::Easter); ++f)
        m_frequency->addItem(RuleTexts::KindName(Frequency(f)));

    auto *themeRow = new QHBoxLayout;
    themeRow->addWidget(m_theme, 1);
    themeRow->addWidget(m_browseTheme);
    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(m_icon);
    iconRow->addStretch(1);
    auto *frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(m_frequency);
    frequencyRow->addStretch(1);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(QStringLiteral("E&vent:"), m_name);
    form->addRow(QStringLiteral("&Icon:"), iconRow);
    form->addRow(QStringLiteral("T&heme:"), themeRow);
    form->addRow(QStringLiteral("&Frequency:"), frequencyRow);
    // addRow sets a buddy only when the field is a widget, so for rows given as layouts each
    // label's mnemonic is pointed at its control here.
    qobject_cast<QLabel *>(form->labelForField(iconRow))->setBuddy(m_icon);
    qobject_cast<QLabel *>(form->labelForField(themeRow))->setBuddy(m_theme);
    qobject_cast<QLabel *>(form->labelForField(frequencyRow))->setBuddy(m_frequency);

    auto *when = new QGroupBox(QStringLiteral("Date"), pane);
    // Spare height goes to the dates list, never into gaps below a short rule page.
    when->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_ruleControls = new CtrlEventRule(when);
    m_limits = new CtrlRuleLimits(FirstYear, LastYear, when);
    auto *whenLayout = new QVBoxLayout(when);
    whenLayout->addWidget(m_ruleControls);
    whenLayout->addSpacing(6);
    whenLayout->addWidget(m_limits);

    // The box only shows or hides the dates pane (see ConnectControls); it changes no data.
    m_multiple = new QCheckBox(QStringLiteral("M&ultiple dates"), pane);
    m_multiple->setObjectName(QStringLiteral("multipleDates"));
    m_reminders = Button(QStringLiteral("&Reminders..."), QStringLiteral("remindersButton"), pane);
    auto *extrasRow = new QHBoxLayout;
    extrasRow->addWidget(m_multiple);
    extrasRow->addStretch(1);
    extrasRow->addWidget(m_reminders);

    m_datesPane = new QWidget(pane);
    m_dates = List({QStringLiteral("Frequency"), QStringLiteral("Date"), QStringLiteral("Every"),
                    QStringLiteral("Starting"), QStringLiteral("Ending")},
                   QStringLiteral("datesList"), m_datesPane);
    m_dates->setMinimumHeight(110);
    m_dates->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_dates->header()->setStretchLastSection(true);
    m_newDate = Button(QStringLiteral("Ne&w Date"), QStringLiteral("newDateButton"), m_datesPane);
    m_deleteDate =
        Button(QStringLiteral("De&lete Date"), QStringLiteral("deleteDateButton"), m_datesPane);
    auto *dateButtons = new QVBoxLayout;
    dateButtons->addWidget(m_newDate);
    dateButtons->addWidget(m_deleteDate);
    dateButtons->addStretch(1);
    auto *datesLayout = new QHBoxLayout(m_datesPane);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    datesLayout->addWidget(m_dates, 1);
    datesLayout->addLayout(dateButtons);

    m_next = new QLabel(pane);
    m_next->setObjectName(QStringLiteral("nextText"));
    QFont bold = m_next->font();
    bold.setBold(true);
    m_next->setFont(bold);

    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(when);
    layout->addLayout(extrasRow);
    layout->addWidget(m_datesPane, 1);
    layout->addStretch(0);
    layout->addWidget(m_next);
    return pane;
}

void DlgEventEditor3::ConnectControls()
{
    // Ignored while loading, since FillList selects its row itself and then calls ShowEvent once.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_loading && item)
            ShowEvent(item->data(0, Qt::UserRole).toInt());
    });
    // itemChanged fires for a row's check box as well as its text; EnabledChanged acts only on the
    // check state.
    connect(m_list, &QTreeWidget::itemChanged, this, &DlgEventEditor3::EnabledChanged);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgEventEditor3::UpdateButtons);
    connect(m_new, &QPushButton::clicked, this, &DlgEventEditor3::NewEvent);
    connect(m_delete, &QPushButton::clicked, this, &DlgEventEditor3::DeleteEvents);
    connect(m_presets, &QPushButton::clicked, this, &DlgEventEditor3::ShowPresets);

    // textEdited fires only for typing, not for setText in ShowEvent, so loading an event never
    // writes it back.
    connect(m_name, &QLineEdit::textEdited, this, [this] { WriteBack(Change::Event); });
    connect(m_icon, &QComboBox::currentIndexChanged, this, [this] { WriteBack(Change::Event); });
    connect(m_theme, &QLineEdit::textEdited, this, [this] { WriteBack(Change::Event); });
    connect(m_browseTheme, &QPushButton::clicked, this, &DlgEventEditor3::BrowseTheme);
    connect(m_frequency, &QComboBox::currentIndexChanged, this, &DlgEventEditor3::FrequencyChosen);
    connect(m_ruleControls, &CtrlEventRule::changed, this, [this] { WriteBack(Change::Rule); });
    connect(m_limits, &CtrlRuleLimits::changed, this, [this] { WriteBack(Change::Rule); });
    // The count, the start check and the two dates have their own handlers, which adjust
    // neighbouring controls before writing back. If CtrlRuleLimits::changed fires for the same
    // edit, the second WriteBack finds the event equal and stops.
    connect(m_limits->every(), &QSpinBox::valueChanged, this, &DlgEventEditor3::EveryChanged);
    connect(m_limits->startCheck(), &QCheckBox::toggled, this, &DlgEventEditor3::StartToggled);
    connect(m_limits->startDate(), &QDateEdit::dateChanged, this,
            &DlgEventEditor3::StartDateChosen);
    connect(m_limits->endDate(), &QDateEdit::dateChanged, this, &DlgEventEditor3::EndDateChosen);

    connect(m_reminders, &QPushButton::clicked, this, &DlgEventEditor3::EditReminders);
    connect(m_multiple, &QCheckBox::toggled, m_datesPane, &QWidget::setVisible);
    // A row's position in the dates list equals its index in the event's dates, because FillDates
    // adds them in order.
    connect(m_dates, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_loading && item)
            ShowRule(m_dates->indexOfTopLevelItem(item));
    });
    connect(m_dates, &QTreeWidget::itemSelectionChanged, this, &DlgEventEditor3::UpdateButtons);
    connect(m_newDate, &QPushButton::clicked, this, &DlgEventEditor3::NewDate);
    connect(m_deleteDate, &QPushButton::clicked, this, &DlgEventEditor3::DeleteDates);
    connect(m_save, &QPushButton::clicked, this, &DlgEventEditor3::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DlgEventEditor3::reject);
}

void DlgEventEditor3::FillList(int select)
{
    // std::exchange keeps the caller's flag, so a nested load restores it rather than clearing it
    // early.
    const bool wasLoading = std::exchange(m_loading, true);
    {
        // Blocked so that clear and setCheckState do not fire itemChanged into EnabledChanged.
        const QSignalBlocker block(m_list);
        m_list->clear();
        const EventList &events = m_copy.events();
        for (int i = 0; i < events.Count(); ++i) {
            auto *item = new QTreeWidgetItem(m_list);
            item->setText(0, events.At(i).name);
            // UserRole holds the event's index in the working copy. It is valid only until the
            // working copy changes and the list is refilled.
            item->setData(0, Qt::UserRole, i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, events.At(i).enabled ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_loading = wasLoading;
    const int count = m_list->topLevelItemCount();
    // An empty working copy shows no event and disables the detail controls.
    if (count == 0) {
        ShowEvent(-1);
        return;
    }
    // Example: select 7 with 3 events shows the third event, and select -1 shows the first.
    QTreeWidgetItem *item = m_list->topLevelItem(std::clamp(select, 0, count - 1));
    {
        // Blocked so that currentItemChanged does not show the event here as well; ShowEvent is
        // called once below.
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(item);
    }
    m_list->scrollToItem(item);
    ShowEvent(item->data(0, Qt::UserRole).toInt());
}

void DlgEventEditor3::ShowEvent(int index)
{
    const bool wasLoading = std::exchange(m_loading, true);
    // Any index outside the working copy, including -1, leaves the editor showing nothing.
    m_shown = m_copy.events().IsValidIndex(index) ? index : -1;
    const bool shown = m_shown >= 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_name, m_icon, m_theme, m_browseTheme,
                                                            m_frequency, m_ruleControls, m_limits,
                                                            m_reminders, m_multiple, m_datesPane})
        widget->setEnabled(shown);
    if (!shown) {
        m_name->clear();
        m_icon->SetIcon(QString());
        m_theme->clear();
        m_dates->clear();
        m_rule = -1;
        m_loading = wasLoading;
        UpdateNext();
        UpdateButtons();
        return;
    }
    const EventRecord &event = m_copy.events().At(m_shown);
    m_name->setText(event.name);
    m_icon->SetIcon(event.icon);
    m_theme->setText(event.theme);
    // The dates pane starts visible only when the event already has more than one rule.
    m_multiple->setChecked(event.dates.size() > 1);
    // Set directly as well, because setChecked emits toggled only when the state actually changes.
    m_datesPane->setVisible(m_multiple->isChecked());
    // Selects and loads the first rule into the rule controls.
    FillDates(0);
    m_loading = wasLoading;
    UpdateNext();
    UpdateButtons();
}

void DlgEventEditor3::FillDates(int selectRule)
{
    const bool wasLoading = std::exchange(m_loading, true);
    m_dates->clear();
    // Needs m_shown to be a valid event; each caller reaches this only after that check.
    const QList<EventDateRecord> &rules = m_copy.events().At(m_shown).dates;
    for (const EventDateRecord &rule : rules) {
        auto *item = new QTreeWidgetItem(m_dates);
        const RuleTexts::Row row = RuleTexts::RuleRow(rule);
        for (int column = 0; column < int(row.size()); ++column)
            item->setText(column, row[column]);
        item->setData(0, Qt::UserRole, rule.id);
    }
    // Example: selectRule 4 with 2 rules selects row 1. With no rules the result is -1, and
    // ShowRule resets the controls to the editor's day.
    const int select = rules.isEmpty() ? -1 : std::clamp(selectRule, 0, int(rules.size()) - 1);
    if (select >= 0)
        m_dates->setCurrentItem(m_dates->topLevelItem(select));
    ShowRule(select);
    m_loading = wasLoading;
}

void DlgEventEditor3::ShowRule(int ruleIndex)
{
    const bool wasLoading = std::exchange(m_loading, true);
    const QList<EventDateRecord> &rules = m_copy.events().At(m_shown).dates;
    m_rule = ruleIndex >= 0 && ruleIndex < rules.size() ? ruleIndex : -1;
    // Every control starts from the editor's day; the rule then fills in what it holds.
    RuleEncoder::Choices choices;
    m_ruleControls->SetDay(m_day);
    m_ruleControls->ReadChoices(choices);
    // Limits start cleared and counting every 1, so a rule that sets no limits shows none.
    choices.startDate = CalDate();
    choices.endDate = CalDate();
    choices.everyN = 1;
    m_limits->SetDay(m_day);
    // With no rule selected, the controls keep the day's defaults.
    if (m_rule >= 0)
        RuleEncoder::Decode(rules.at(m_rule), choices);
    m_ruleControls->SetChoices(choices);
    m_limits->SetChoices(choices);
    // This fires FrequencyChosen, which returns at once because m_loading is still set.
    m_frequency->setCurrentIndex(int(choices.frequency));
    ShowParts(choices.frequency);
    m_loading = wasLoading;
    UpdateNext();
}

void DlgEventEditor3::ShowParts(Frequency frequency)
{
    // Date limits apply to Daily, Weekly and Monthly, year limits only to Yearly, and the count to
    // Daily, Weekly and Yearly. The third argument is true for every frequency.
    const bool dates = frequency == Frequency::Daily || frequency == Frequency::Weekly ||
                       frequency == Frequency::Monthly;
    const bool years = frequency == Frequency::Yearly;
    const bool every = frequency == Frequency::Daily || frequency == Frequency::Weekly || years;
    m_limits->SetParts(dates, years, true, every);
    m_limits->SetUnit(frequency);
}

void DlgEventEditor3::WriteBack(Change change)
{
    // Skipped while controls are being filled, which would otherwise write half-loaded controls
    // back into the event.
    if (m_loading || m_shown < 0)
        return;
    const EventRecord &stored = m_copy.events().At(m_shown);
    // Working on a copy lets the equality test below drop an edit that leaves the event unchanged.
    EventRecord event = stored;
    event.name = m_name->text();
    event.icon = m_icon->Icon();
    event.theme = m_theme->text().trimmed();
    // A rule is re-encoded only when its controls changed, so that renaming an event never
    // rewrites a rule the controls cannot show exactly.
    if (change == Change::Rule && m_rule >= 0) {
        RuleEncoder::Choices choices;
        m_ruleControls->ReadChoices(choices);
        m_limits->ReadChoices(choices);
        // The frequency comes from the combo and replaces whatever ReadChoices put there.
        choices.frequency = Frequency(m_frequency->currentIndex());
        RuleEncoder::Encode(choices, event.dates[m_rule]);
    }
    if (event == stored)
        return;
    m_copy.Put(m_shown, event);
    // Only the event's name and the shown rule's row are refreshed; a write touches no other rows.
    if (QTreeWidgetItem *item = m_list->currentItem())
        item->setText(0, event.name);
    // topLevelItem(-1) is null, so when no rule is shown, no row is touched.
    if (QTreeWidgetItem *row = m_dates->topLevelItem(m_rule)) {
        const RuleTexts::Row texts = RuleTexts::RuleRow(event.dates.at(m_rule));
        for (int column = 0; column < int(texts.size()); ++column)
            row->setText(column, texts[column]);
    }
    UpdateNext();
}

void DlgEventEditor3::EnabledChanged(QTreeWidgetItem *item, int column)
{
    if (m_loading || column != 0)
        return;
    // FillList stored the event's working-copy index in UserRole.
    const int index = item->data(0, Qt::UserRole).toInt();
    if (!m_copy.events().IsValidIndex(index))
        return;
    EventRecord event = m_copy.events().At(index);
    // The event's enabled field is 1 or 0, and an unchanged state returns without a Put.
    const int enabled = item->checkState(0) == Qt::Checked ? 1 : 0;
    if (event.enabled == enabled)
        return;
    event.enabled = enabled;
    m_copy.Put(index, event);
}

void DlgEventEditor3::FrequencyChosen()
{
    if (m_loading)
        return;
    const Frequency frequency = Frequency(m_frequency->currentIndex());
    // The rule controls switch to the new frequency before WriteBack reads them back.
    m_ruleControls->SetFrequency(frequency);
    ShowParts(frequency);
    WriteBack(Change::Rule);
}

void DlgEventEditor3::EveryChanged()
{
    if (m_loading)
        return;
    CheckEvery();
    WriteBack(Change::Rule);
}

void DlgEventEditor3::StartToggled(bool on)
{
    // Only turning the start off matters, because without a start a count above 1 has nothing to
    // count from.
    if (m_loading || on)
        return;
    CheckEvery();
    WriteBack(Change::Rule);
}

void DlgEventEditor3::CheckEvery()
{
    // A count of 1 needs no start.
    if (m_limits->every()->value() <= 1)
        return;
    const Frequency frequency = Frequency(m_frequency->currentIndex());
    const CalDate today = CalDate::Today();
    // m_loading is raised so that the start fields set here do not run StartDateChosen or write
    // back part-way. It is dropped before the prompt, and the caller then writes back.
    const bool wasLoading = std::exchange(m_loading, true);
    // Yearly: an empty start year is filled with this year, and the user is told.
    if (frequency == Frequency::Yearly && m_limits->startYear()->Year().isEmpty()) {
        m_limits->startYear()->SetYear(QString::number(today.year));
        m_loading = wasLoading;
        Prompt::show(QStringLiteral("A start year is required when 'occurs every' is more than 1"),
                     PromptButtons::Ok, PromptIcon::Warning, QStringLiteral("Start Year Required"));
        return;
    }
    // Daily and Weekly: the start check is turned on with today's date. Other frequencies need
    // nothing here.
    const bool dated = frequency == Frequency::Daily || frequency == Frequency::Weekly;
    if (dated && !m_limits->startCheck()->isChecked()) {
        m_limits->startDate()->setDate(today.ToQDate());
        m_limits->startCheck()->setChecked(true);
        m_loading = wasLoading;
        Prompt::show(QStringLiteral("A start date is required when 'occurs every' is more than 1"),
                     PromptButtons::Ok, PromptIcon::Warning, QStringLiteral("Start Date Required"));
        return;
    }
    m_loading = wasLoading;
}

void DlgEventEditor3::StartDateChosen()
{
    if (m_loading)
        return;
    const QDate start = m_limits->startDate()->date();
    // Keeps start no later than end: when no end is set, the end follows the start, and a start
    // moved past the end drags the end along with it.
    if (!m_limits->endCheck()->isChecked() || start > m_limits->endDate()->date()) {
        const bool wasLoading = std::exchange(m_loading, true);
        m_limits->endDate()->setDate(start);
        m_loading = wasLoading;
    }
    WriteBack(Change::Rule);
}

void DlgEventEditor3::EndDateChosen()
{
    if (m_loading)
        return;
    const QDate end = m_limits->endDate()->date();
    // Mirrors StartDateChosen: with no start set, or an end before the start, the start moves to
    // the end.
    if (!m_limits->startCheck()->isChecked() || end < m_limits->startDate()->date()) {
        const bool wasLoading = std::exchange(m_loading, true);
        m_limits->startDate()->setDate(end);
        m_loading = wasLoading;
    }
    WriteBack(Change::Rule);
}

void DlgEventEditor3::BrowseTheme()
{
    const QString theme = ThemeFileDialog::Choose(this);
    // An empty choice leaves the theme as it was.
    if (theme.isEmpty())
        return;
    m_theme->setText(theme);
    // setText fires no textEdited, so the write is made here.
    WriteBack(Change::Event);
}

void DlgEventEditor3::UpdateNext()
{
    m_next->setText(m_shown >= 0 ? RuleTexts::EventNextText(m_copy.events().At(m_shown))
                                 : QString());
}

void DlgEventEditor3::UpdateButtons()
{
    m_delete->setEnabled(!SelectedEvents().isEmpty());
    // Delete Date needs a shown event and at least one selected rule row.
    m_deleteDate->setEnabled(m_shown >= 0 && !SelectedRules().isEmpty());
}

QList<int> DlgEventEditor3::SelectedEvents() const
{
    QList<int> indexes;
    for (const QTreeWidgetItem *item : m_list->selectedItems())
        indexes.append(item->data(0, Qt::UserRole).toInt());
    // Sorted ascending, so the event names in the prompt and the indexes passed to Remove follow
    // list order.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QList<int> DlgEventEditor3::SelectedRules() const
{
    QList<int> indexes;
    // Row positions, which match indexes into the shown event's dates.
    for (QTreeWidgetItem *item : m_dates->selectedItems())
        indexes.append(m_dates->indexOfTopLevelItem(item));
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void DlgEventEditor3::AddManualEvent()
{
    const EventRecord event =
        EventEditing::NewEvent(EventEditing::NewEventName(m_copy.events()), m_day);
    // Put with -1 adds the event, and its return value is used as the row to show. The name is
    // then selected so that typing replaces it.
    FillList(m_copy.Put(-1, event));
    m_name->setFocus();
    m_name->selectAll();
}

void DlgEventEditor3::NewEvent()
{
    int added = -1;
    // The wizard works on this same working copy and reports the added index. CreateManually falls
    // back to a blank event made here.
    const int result = EventDialogs::AddEvent(CalDate::Today(), &m_copy, true, this, &added);
    if (result == EventDialogs::Added)
        FillList(added);
    else if (result == EventDialogs::CreateManually)
        AddManualEvent();
}

void DlgEventEditor3::DeleteEvents()
{
    const QList<int> selected = SelectedEvents();
    if (selected.isEmpty())
        return;
    QStringList names;
    for (const int index : selected)
        names.append(m_copy.events().At(index).name);
    const PromptAnswer answer =
        Prompt::show(EventEditing::DeleteQuestion(names), PromptButtons::OkCancel,
                     PromptIcon::Question, QStringLiteral("Delete Events?"));
    if (answer != PromptAnswer::Ok)
        return;
    // The current row's position is kept, so the list reselects that position, clamped to the new
    // end.
    const int position = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_copy.Remove(selected);
    FillList(position);
}

void DlgEventEditor3::ShowPresets()
{
    const int position = m_list->indexOfTopLevelItem(m_list->currentItem());
    DlgEventPresets presets(m_copy, this);
    if (presets.exec() != QDialog::Accepted)
        return;
    // The list is re-sorted by name after the presets dialog changes the copy. The old position is
    // then reselected, and the event there may differ.
    m_copy.SortByName();
    FillList(position);
}

void DlgEventEditor3::NewDate()
{
    if (m_shown < 0)
        return;
    // The new rule is encoded from the controls as they stand, so it starts as a copy of the shown
    // rule or of the day's defaults.
    RuleEncoder::Choices choices;
    m_ruleControls->ReadChoices(choices);
    m_limits->ReadChoices(choices);
    choices.frequency = Frequency(m_frequency->currentIndex());
    EventDateRecord rule;
    rule.eventId = m_copy.events().At(m_shown).id;
    // If Encode fails, nothing is added.
    if (!RuleEncoder::Encode(choices, rule))
        return;
    EventRecord event = m_copy.events().At(m_shown);
    event.dates.append(rule);
    m_copy.Put(m_shown, event);
    // Selects the new rule, which is the last row.
    FillDates(int(event.dates.size()) - 1);
    UpdateNext();
}

void DlgEventEditor3::DeleteDates()
{
    const QList<int> selected = SelectedRules();
    if (m_shown < 0 || selected.isEmpty())
        return;
    EventEditing::RemoveRules(m_copy, m_shown, selected, CalDate::Today());
    // The row at the first deleted position is selected, clamped when the deletion removed the end
    // of the list.
    FillDates(selected.first());
    UpdateNext();
}

void DlgEventEditor3::EditReminders()
{
    if (m_shown < 0)
        return;
    EventRecord event = m_copy.events().At(m_shown);
    // The reminders are edited on a copy, which is put back only when EditEventReminders returns
    // true.
    if (DlgEventReminders::EditEventReminders(event, this))
        m_copy.Put(m_shown, event);
}

bool DlgEventEditor3::Save()
{
    const bool stored = m_copy.SaveChanges();
    // Whatever was written is shown, also when a part of it failed.
    EventChanges::Reload();
    if (!stored) {
        Prompt::show(QStringLiteral("Some of the changes could not be saved."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
    }
    // Only a full success lets accept close the dialog; on failure it stays open.
    return stored;
}

void DlgEventEditor3::accept()
{
    if (Save())
        QDialog::accept();
}

void DlgEventEditor3::reject()
{
    // With no changes the dialog closes at once. Yes saves and closes only if Save succeeds, No
    // discards, and any other answer keeps the dialog open.
    if (!m_copy.changed()) {
        QDialog::reject();
        return;
    }
    switch (Prompt::show(QStringLiteral("Do you want to save your changes?"),
                         PromptButtons::YesNoCancel, PromptIcon::Question,
                         QStringLiteral("Save Changes?"))) {
    case PromptAnswer::Yes:
        accept();
        break;
    case PromptAnswer::No:
        QDialog::reject();
        break;
    default:
        break;
    }
}

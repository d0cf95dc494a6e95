/*
 * Edits one date rule through a stack of pages, one per frequency, of which only the current one
 * is shown and sized. Values move in and out as RuleEncoder::Choices: SetChoices fills every page
 * at once, and ReadChoices reads them back, taking day, ordinal and weekday from the monthly page
 * for monthly rules and from the yearly page for all others. Each user edit reaches changed()
 * through EmitChanged, which stays silent while m_loading is set, so loads by code and the Check
 * All boxes do not report one change per widget.
 */
#include "events/widgets/ctrleventrule.h"

#include <algorithm>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/caldate.h"
#include "events/datetimetext.h"
#include "events/widgets/eventwidgets.h"

namespace {

// The yearly date box shows no year; a leap year lets it offer 29 February.
constexpr int YearlyDateYear = 2000;

// Choices.ordinalIndex is a position in this list, so 5 means Last.
QStringList OrdinalNames()
{
    return {QStringLiteral("First"),  QStringLiteral("Second"), QStringLiteral("Third"),
            QStringLiteral("Fourth"), QStringLiteral("Fifth"),  QStringLiteral("Last")};
}

// Monday first, as the rule lists count them.
QStringList WeekdayNames()
{
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names.append(CalDate::WeekdayName(RuleEncoder::WeekdayFromIndex(i)));
    return names;
}

QStringList MonthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(DateTimeText::MonthName(month));
    return names;
}

QStringList DayNames()
{
    // Thirty-two entries: positions 0 to 30 are days 1 to 31 and position 31 is "Last", matching
    // dayIndex.
    QStringList names;
    for (int day = 1; day <= 31; ++day)
        names.append(QString::number(day));
    names.append(QStringLiteral("Last"));
    return names;
}

QComboBox *MakeList(const QStringList &items, const QString &name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setMaxVisibleItems(12);
    return list;
}

QLabel *Words(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    // The trailing stretch keeps the row's widgets together on the left.
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

void SetIndex(QComboBox *list, int index)
{
    // Out-of-range indices go to the nearest end: -1 selects the first item and 40 on the day list
    // selects "Last".
    list->setCurrentIndex(std::clamp(index, 0, list->count() - 1));
}

} // namespace

CtrlEventRule::CtrlEventRule(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("eventRule"));
    // SetFrequency selects the page by int(frequency), so this order must follow the values of
    // Frequency.
    m_pages->addWidget(BuildOncePage());
    m_pages->addWidget(new QWidget(m_pages)); // daily: only the dates and the count
    m_pages->addWidget(BuildWeeklyPage());
    m_pages->addWidget(BuildMonthlyPage());
    m_pages->addWidget(BuildYearlyPage());
    m_pages->addWidget(BuildEasterPage());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Runs after all pages exist, because SetMonthAndDayOnly, SetDay and UpdateEnabling read
    // widgets on every page.
    SetMonthAndDayOnly(false);
    SetDay(CalDate::Today());
    SetFrequency(Frequency::Once);
}

QWidget *CtrlEventRule::BuildOncePage()
{
    auto *page = new QWidget(m_pages);
    auto *label = new QLabel(QStringLiteral("Date of Even&t:"), page);
    m_onceDate = EventWidgets::MakeDateEdit(QStringLiteral("MMMM dd, yyyy"), page);
    m_onceDate->setObjectName(QStringLiteral("onceDate"));
    // The buddy hands the label's mnemonic to the date box.
    label->setBuddy(m_onceDate);
    connect(m_onceDate, &QDateEdit::dateChanged, this, &CtrlEventRule::EmitChanged);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(Row({label, m_onceDate}));
    layout->addStretch(1);
    return page;
}

QWidget *CtrlEventRule::BuildWeeklyPage()
{
    auto *page = new QWidget(m_pages);
    auto *grid = new QGridLayout;
    const QStringList names = WeekdayNames();
    for (int i = 0; i < 7; ++i) {
        m_weekdays[i] = new QCheckBox(names.at(i), page);
        m_weekdays[i]->setObjectName(QStringLiteral("weekday%1").arg(i));
        // Four per row: indices 0 to 3 fill row 0 and 4 to 6 row 1, leaving cell (1, 3) for Check
        // All.
        grid->addWidget(m_weekdays[i], i / 4, i % 4);
        connect(m_weekdays[i], &QCheckBox::toggled, this, &CtrlEventRule::EmitChanged);
    }
    auto *checkAll = new QCheckBox(QStringLiteral("&Check All"), page);
    checkAll->setObjectName(QStringLiteral("checkAllWeekdays"));
    // Connected to clicked, not toggled, so only the user's click sets the whole set.
    connect(checkAll, &QCheckBox::clicked, this,
            [this](bool on) { CheckAll(m_weekdays.data(), 7, on); });
    grid->addWidget(checkAll, 1, 3);
    grid->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget *CtrlEventRule::BuildMonthlyPage()
{
    auto *page = new QWidget(m_pages);
    m_monthlyByDay = new QRadioButton(QStringLiteral("Da&y"), page);
    m_monthlyByDay->setObjectName(QStringLiteral("monthlyByDay"));
    m_monthlyDay = MakeList(DayNames(), QStringLiteral("monthlyDay"), page);
    auto *ofTheMonth = Words(QStringLiteral("of the month"), page);
    m_monthlyByWeekday = new QRadioButton(QStringLiteral("&The"), page);
    m_monthlyByWeekday->setObjectName(QStringLiteral("monthlyByWeekday"));
    m_monthlyOrdinal = MakeList(OrdinalNames(), QStringLiteral("monthlyOrdinal"), page);
    m_monthlyWeekday = MakeList(WeekdayNames(), QStringLiteral("monthlyWeekday"), page);
    auto *ofTheMonth2 = Words(QStringLiteral("of the month"), page);
    // The group makes the two radios exclusive, so watching m_monthlyByWeekday's toggled covers a
    // switch either way.
    auto *group = new QButtonGroup(page);
    group->addButton(m_monthlyByDay);
    group->addButton(m_monthlyByWeekday);

    auto *months = new QGridLayout;
    const QStringList names = MonthNames();
    for (int i = 0; i < 12; ++i) {
        m_months[i] = new QCheckBox(names.at(i), page);
        m_months[i]->setObjectName(QStringLiteral("month%1").arg(i));
        // Three rows of four months; Check All takes the fifth column of the first row.
        months->addWidget(m_months[i], i / 4, i % 4);
        connect(m_months[i], &QCheckBox::toggled, this, &CtrlEventRule::EmitChanged);
    }
    auto *checkAll = new QCheckBox(QStringLiteral("&Check All"), page);
    checkAll->setObjectName(QStringLiteral("checkAllMonths"));
    connect(checkAll, &QCheckBox::clicked, this,
            [this](bool on) { CheckAll(m_months.data(), 12, on); });
    months->addWidget(checkAll, 0, 4);
    months->setColumnStretch(5, 1);

    for (QComboBox *list : {m_monthlyDay, m_monthlyOrdinal, m_monthlyWeekday})
        connect(list, &QComboBox::currentIndexChanged, this, &CtrlEventRule::EmitChanged);
    connect(m_monthlyByWeekday, &QRadioButton::toggled, this, [this] {
        UpdateEnabling();
        EmitChanged();
    });

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(Row({m_monthlyByDay, m_monthlyDay, ofTheMonth}));
    layout->addLayout(Row({m_monthlyByWeekday, m_monthlyOrdinal, m_monthlyWeekday, ofTheMonth2}));
    layout->addSpacing(6);
    layout->addLayout(months);
    layout->addStretch(1);
    return page;
}

QWidget *CtrlEventRule::BuildYearlyPage()
{
    auto *page = new QWidget(m_pages);
    m_yearlyByDate = new QRadioButton(QStringLiteral("&Month and Day:"), page);
    m_yearlyByDate->setObjectName(QStringLiteral("yearlyByDate"));
    // The label repeats the radio's text and stands in its place when only month and day are
    // edited; SetMonthAndDayOnly shows one or the other.
    m_yearlyDateLabel = new QLabel(QStringLiteral("&Month and Day:"), page);
    m_yearlyDate = EventWidgets::MakeDateEdit(QStringLiteral("MMMM dd"), page);
    m_yearlyDate->setObjectName(QStringLiteral("yearlyDate"));
    m_yearlyDate->setDateRange(QDate(YearlyDateYear, 1, 1), QDate(YearlyDateYear, 12, 31));
    m_yearlyDateLabel->setBuddy(m_yearlyDate);

    // The weekday choice sits in a widget of its own so that SetMonthAndDayOnly can hide it as
    // one.
    m_yearlyWeekdayRow = new QWidget(page);
    m_yearlyByWeekday = new QRadioButton(QStringLiteral("&The"), m_yearlyWeekdayRow);
    m_yearlyByWeekday->setObjectName(QStringLiteral("yearlyByWeekday"));
    m_yearlyOrdinal = MakeList(OrdinalNames(), QStringLiteral("yearlyOrdinal"), m_yearlyWeekdayRow);
    m_yearlyWeekday = MakeList(WeekdayNames(), QStringLiteral("yearlyWeekday"), m_yearlyWeekdayRow);
    auto *in = Words(QStringLiteral("in"), m_yearlyWeekdayRow);
    m_yearlyMonth = MakeList(MonthNames(), QStringLiteral("yearlyMonth"), m_yearlyWeekdayRow);
    auto *weekdayRow =
        Row({m_yearlyByWeekday, m_yearlyOrdinal, m_yearlyWeekday, in, m_yearlyMonth});
    weekdayRow->setContentsMargins(0, 0, 0, 0);
    m_yearlyWeekdayRow->setLayout(weekdayRow);

    auto *group = new QButtonGroup(page);
    group->addButton(m_yearlyByDate);
    group->addButton(m_yearlyByWeekday);
    connect(m_yearlyDate, &QDateEdit::dateChanged, this, &CtrlEventRule::EmitChanged);
    for (QComboBox *list : {m_yearlyOrdinal, m_yearlyWeekday, m_yearlyMonth})
        connect(list, &QComboBox::currentIndexChanged, this, &CtrlEventRule::EmitChanged);
    connect(m_yearlyByWeekday, &QRadioButton::toggled, this, [this] {
        UpdateEnabling();
        EmitChanged();
    });

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(Row({m_yearlyByDate, m_yearlyDateLabel, m_yearlyDate}));
    layout->addWidget(m_yearlyWeekdayRow);
    layout->addStretch(1);
    return page;
}

QWidget *CtrlEventRule::BuildEasterPage()
{
    auto *page = new QWidget(m_pages);
    m_easterDays = new QSpinBox(page);
    m_easterDays->setObjectName(QStringLiteral("easterDays"));
    m_easterDays->setRange(0, RuleEncoder::MaxEasterDays);
    m_easterDays->setSuffix(QStringLiteral(" days"));
    m_easterDays->setAccessibleName(QStringLiteral("Days"));
    // Position 0 is Before and 1 is After, the order SetChoices and ReadChoices rely on.
    m_easterSide = MakeList({QStringLiteral("Before"), QStringLiteral("After")},
                            QStringLiteral("easterSide"), page);
    auto *easter = Words(QStringLiteral("Easter"), page);
    connect(m_easterDays, &QSpinBox::valueChanged, this, &CtrlEventRule::EmitChanged);
    connect(m_easterSide, &QComboBox::currentIndexChanged, this, &CtrlEventRule::EmitChanged);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(Row({m_easterDays, m_easterSide, easter}));
    layout->addStretch(1);
    return page;
}

void CtrlEventRule::SetDay(const CalDate &day)
{
    // An invalid date leaves every page as it is.
    if (!day.IsValid())
        return;
    RuleEncoder::Choices c;
    // Reads the current choices first so that the frequency is kept.
    ReadChoices(c);
    c.onceDate = day;
    c.dayIndex = day.day - 1;
    c.monthIndex = day.month - 1;
    c.weekdayIndex = RuleEncoder::IndexOfWeekday(day.Weekday());
    // ordinalIndex is the week of the month in which the day falls, less one, a position in the
    // ordinal list.
    c.ordinalIndex = WeekOfMonth(day.day) - 1;
    c.weekdayChecks.fill(false);
    // The weekly page checks only the day's own weekday and the monthly page every month; a Friday
    // gives Friday alone checked.
    c.weekdayChecks[c.weekdayIndex] = true;
    c.monthChecks.fill(true);
    // Every page starts by date rather than by weekday, and Easter at 0 days after.
    c.byWeekday = false;
    c.easterBefore = false;
    c.easterDays = QStringLiteral("0");
    SetChoices(c);
}

void CtrlEventRule::SetFrequency(Frequency frequency)
{
    m_frequency = frequency;
    m_pages->setCurrentIndex(int(frequency));
    // The stack takes the size of the shown page only, so a short page leaves no gap.
    for (int i = 0; i < m_pages->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == int(frequency) ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
    // Resizes the stack to the new page's size now rather than at the next layout pass.
    m_pages->adjustSize();
    UpdateEnabling();
}

void CtrlEventRule::SetMonthAndDayOnly(bool only)
{
    m_monthAndDayOnly = only;
    m_yearlyByDate->setVisible(!only);
    m_yearlyDateLabel->setVisible(only);
    m_yearlyWeekdayRow->setVisible(!only);
    UpdateEnabling();
}

void CtrlEventRule::SetChoices(const RuleEncoder::Choices &c)
{
    // Saving the old flag rather than clearing it keeps an outer load silent when loads nest.
    const bool wasLoading = std::exchange(m_loading, true);
    SetFrequency(c.frequency);
    // An invalid onceDate keeps the date already shown.
    if (c.onceDate.IsValid())
        m_onceDate->setDate(c.onceDate.ToQDate());
    for (int i = 0; i < 7; ++i)
        m_weekdays[i]->setChecked(c.weekdayChecks[i]);

    const bool monthly = c.frequency == Frequency::Monthly;
    // byWeekday selects the weekday radio only on the page of the rule's own frequency; the other
    // page falls back to its by-date radio.
    const bool yearly = c.frequency == Frequency::Yearly;
    (c.byWeekday && monthly ? m_monthlyByWeekday : m_monthlyByDay)->setChecked(true);
    SetIndex(m_monthlyDay, c.dayIndex);
    SetIndex(m_monthlyOrdinal, c.ordinalIndex);
    SetIndex(m_monthlyWeekday, c.weekdayIndex);
    for (int i = 0; i < 12; ++i)
        m_months[i]->setChecked(c.monthChecks[i]);

    (c.byWeekday && yearly ? m_yearlyByWeekday : m_yearlyByDate)->setChecked(true);
    // An out-of-range month index is clamped to January or December before the date is built.
    const int month = std::clamp(c.monthIndex, 0, 11) + 1;
    // A yearly "last day" shows as the month's last day.
    const int day =
        std::min(RuleEncoder::DayFromIndex(c.dayIndex), DaysInMonth(month, YearlyDateYear));
    // For example day 31 with month index 3, April, becomes the 30th.
    m_yearlyDate->setDate(QDate(YearlyDateYear, month, day));
    SetIndex(m_yearlyOrdinal, c.ordinalIndex);
    SetIndex(m_yearlyWeekday, c.weekdayIndex);
    SetIndex(m_yearlyMonth, c.monthIndex);

    // easterDays is text: a value that is not a number reads as 0, and the result is clamped to
    // the spin box's range.
    m_easterDays->setValue(std::clamp(c.easterDays.toInt(), 0, RuleEncoder::MaxEasterDays));
    m_easterSide->setCurrentIndex(c.easterBefore ? 0 : 1);
    // Called once more because setChecked on a radio that is already checked emits no toggled, so
    // the lambdas that update the enabling may not have run.
    UpdateEnabling();
    m_loading = wasLoading;
}

void CtrlEventRule::ReadChoices(RuleEncoder::Choices &c) const
{
    // Fields of every page are read, not only those of the current frequency.
    c.frequency = m_frequency;
    c.onceDate = CalDate::FromQDate(m_onceDate->date());
    for (int i = 0; i < 7; ++i)
        c.weekdayChecks[i] = m_weekdays[i]->isChecked();
    for (int i = 0; i < 12; ++i)
        c.monthChecks[i] = m_months[i]->isChecked();
    c.easterBefore = m_easterSide->currentIndex() == 0;
    c.easterDays = QString::number(m_easterDays->value());

    // Monthly rules take day, ordinal and weekday from the monthly page and leave c.monthIndex as
    // passed in; their months come from monthChecks.
    if (m_frequency == Frequency::Monthly) {
        c.byWeekday = m_monthlyByWeekday->isChecked();
        c.dayIndex = m_monthlyDay->currentIndex();
        c.ordinalIndex = m_monthlyOrdinal->currentIndex();
        c.weekdayIndex = m_monthlyWeekday->currentIndex();
        return;
    }
    const QDate yearlyDate = m_yearlyDate->date();
    // In month-and-day-only mode the hidden weekday radio is ignored and the rule is by date.
    c.byWeekday = !m_monthAndDayOnly && m_yearlyByWeekday->isChecked();
    c.dayIndex = yearlyDate.day() - 1;
    // By date, the month comes from the date box, so February 29 gives dayIndex 28 and monthIndex
    // 1.
    c.monthIndex = c.byWeekday ? m_yearlyMonth->currentIndex() : yearlyDate.month() - 1;
    c.ordinalIndex = m_yearlyOrdinal->currentIndex();
    c.weekdayIndex = m_yearlyWeekday->currentIndex();
}

void CtrlEventRule::UpdateEnabling()
{
    const bool monthlyByWeekday = m_monthlyByWeekday->isChecked();
    m_monthlyDay->setEnabled(!monthlyByWeekday);
    m_monthlyOrdinal->setEnabled(monthlyByWeekday);
    m_monthlyWeekday->setEnabled(monthlyByWeekday);

    // Month-and-day-only mode keeps the date box enabled whatever the hidden radio says.
    const bool yearlyByWeekday = !m_monthAndDayOnly && m_yearlyByWeekday->isChecked();
    m_yearlyDate->setEnabled(!yearlyByWeekday);
    m_yearlyOrdinal->setEnabled(yearlyByWeekday);
    m_yearlyWeekday->setEnabled(yearlyByWeekday);
    m_yearlyMonth->setEnabled(yearlyByWeekday);
}

// boxes must point to count check boxes; the callers pass the 7 weekday and 12 month arrays.
void CtrlEventRule::CheckAll(QCheckBox *const *boxes, int count, bool on)
{
    // One change for the whole set, not one per box.
    const bool wasLoading = std::exchange(m_loading, true);
    for (int i = 0; i < count; ++i)
        boxes[i]->setChecked(on);
    m_loading = wasLoading;
    EmitChanged();
}

void CtrlEventRule::EmitChanged()
{
    // Every widget signal on the pages passes through here, so m_loading silences them all.
    if (!m_loading)
        emit changed();
}

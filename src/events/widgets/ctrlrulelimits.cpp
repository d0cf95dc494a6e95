/*
 * Moves a rule's start and end dates, start and end years and repeat count between these controls
 * and RuleEncoder::Choices. Every change handler goes through EmitChanged. SetDay and SetChoices
 * raise m_loading while they fill the controls, so values the code sets send no changed(). They
 * restore the saved flag rather than clearing it, so a load nested inside another keeps the outer
 * one silent. UpdateEnabling keeps each date box enabled only while its check box is checked.
 * SetParts picks the rows that show, and SetUnit words the repeat count.
 */
#include "events/widgets/ctrlrulelimits.h"

#include <utility>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "events/widgets/ctrlyearedit.h"
#include "events/widgets/eventwidgets.h"

namespace {

// Upper bound of the repeat count; the lower bound set in the constructor is 1, so a rule never
// repeats every 0 units.
constexpr int MaxEvery = 365;
// Format of both date boxes: full month name, two-digit day, four-digit year.
const QString DateFormat = QStringLiteral("MMMM dd, yyyy");

} // namespace

// Both year edits get the same firstYear and lastYear.
CtrlRuleLimits::CtrlRuleLimits(int firstYear, int lastYear, QWidget *parent)
    : QWidget(parent)
    , m_startCheck(new QCheckBox(QStringLiteral("&Start Date:"), this))
    , m_startDate(EventWidgets::MakeDateEdit(DateFormat, this))
    , m_endCheck(new QCheckBox(QStringLiteral("&End Date:"), this))
    , m_endDate(EventWidgets::MakeDateEdit(DateFormat, this))
    , m_startYearLabel(new QLabel(QStringLiteral("&Start Year:"), this))
    , m_startYear(new CtrlYearEdit(firstYear, lastYear, this))
    , m_endYearLabel(new QLabel(QStringLiteral("&End Year:"), this))
    , m_endYear(new CtrlYearEdit(firstYear, lastYear, this))
    , m_everyLabel(new QLabel(QStringLiteral("&Occurs every"), this))
    , m_every(new QSpinBox(this))
    , m_unit(new QLabel(this))
{
    setObjectName(QStringLiteral("ruleLimits"));
    m_startCheck->setObjectName(QStringLiteral("startCheck"));
    m_startDate->setObjectName(QStringLiteral("startDate"));
    m_endCheck->setObjectName(QStringLiteral("endCheck"));
    m_endDate->setObjectName(QStringLiteral("endDate"));
    m_startYear->setObjectName(QStringLiteral("startYear"));
    m_endYear->setObjectName(QStringLiteral("endYear"));
    m_every->setObjectName(QStringLiteral("every"));
    m_unit->setObjectName(QStringLiteral("everyUnit"));
    // Buddies give each label's & shortcut to its control; the check boxes carry their own
    // shortcuts.
    m_startYearLabel->setBuddy(m_startYear);
    m_endYearLabel->setBuddy(m_endYear);
    m_everyLabel->setBuddy(m_every);
    m_every->setRange(1, MaxEvery);
    m_every->setAlignment(Qt::AlignRight);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_startCheck, 0, 0);
    grid->addWidget(m_startDate, 0, 1);
    grid->addWidget(m_endCheck, 0, 3);
    grid->addWidget(m_endDate, 0, 4);
    grid->addWidget(m_startYearLabel, 1, 0);
    grid->addWidget(m_startYear, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_endYearLabel, 1, 3);
    grid->addWidget(m_endYear, 1, 4, Qt::AlignLeft);
    grid->addWidget(m_everyLabel, 2, 0);
    auto *everyRow = new QHBoxLayout;
    everyRow->addWidget(m_every);
    everyRow->addWidget(m_unit);
    everyRow->addStretch(1);
    grid->addLayout(everyRow, 2, 1, 1, 4);
    // Column 2 is an empty gap of at least 12 pixels between the start and end pairs. Column 5
    // takes all spare width, so the pairs stay at the left.
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(5, 1);

    // A toggle first enables or disables its date box, so the box's state is already right when
    // changed() is sent.
    for (QCheckBox *box : {m_startCheck, m_endCheck})
        connect(box, &QCheckBox::toggled, this, [this] {
            UpdateEnabling();
            EmitChanged();
        });
    for (QDateEdit *date : {m_startDate, m_endDate})
        connect(date, &QDateEdit::dateChanged, this, &CtrlRuleLimits::EmitChanged);
    // CtrlYearEdit is a QSpinBox, cast here so the two year edits and the repeat count share one
    // list and one valueChanged connection.
    for (QSpinBox *box :
         {static_cast<QSpinBox *>(m_startYear), static_cast<QSpinBox *>(m_endYear), m_every})
        connect(box, &QSpinBox::valueChanged, this, &CtrlRuleLimits::EmitChanged);
    // Check boxes start unchecked, so both date boxes start disabled.
    UpdateEnabling();
}

void CtrlRuleLimits::SetParts(bool dates, bool years, bool endYear, bool every)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(m_startCheck), static_cast<QWidget *>(m_startDate),
          static_cast<QWidget *>(m_endCheck), static_cast<QWidget *>(m_endDate)})
        widget->setVisible(dates);
    m_startYearLabel->setVisible(years);
    m_startYear->setVisible(years);
    // The end year shows only together with the start year; endYear without years shows neither.
    m_endYearLabel->setVisible(years && endYear);
    m_endYear->setVisible(years && endYear);
    m_everyLabel->setVisible(every);
    m_every->setVisible(every);
    m_unit->setVisible(every);
    // With nothing to show the control takes no room at all.
    setVisible(dates || years || every);
}

void CtrlRuleLimits::SetUnit(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Daily:
        m_unit->setText(QStringLiteral("day(s)"));
        break;
    case Frequency::Weekly:
        m_unit->setText(QStringLiteral("week(s)"));
        break;
    case Frequency::Monthly:
        m_unit->setText(QStringLiteral("month(s)"));
        break;
    case Frequency::Yearly:
        m_unit->setText(QStringLiteral("year(s)"));
        break;
    default:
        m_unit->clear();
        break;
    }
}

void CtrlRuleLimits::SetDay(const CalDate &day)
{
    // An invalid day changes nothing, and both boxes keep their dates.
    if (!day.IsValid())
        return;
    // std::exchange saves the earlier flag, so a SetDay called during another load does not end
    // that load early.
    const bool wasLoading = std::exchange(m_loading, true);
    m_startDate->setDate(day.ToQDate());
    m_endDate->setDate(day.ToQDate());
    m_loading = wasLoading;
}

void CtrlRuleLimits::SetChoices(const RuleEncoder::Choices &choices)
{
    const bool wasLoading = std::exchange(m_loading, true);
    m_startCheck->setChecked(choices.startDate.IsValid());
    if (choices.startDate.IsValid())
        m_startDate->setDate(choices.startDate.ToQDate());
    m_endCheck->setChecked(choices.endDate.IsValid());
    if (choices.endDate.IsValid())
        m_endDate->setDate(choices.endDate.ToQDate());
    // Years and count are written whichever parts show, so hidden controls still hold the rule's
    // values and ReadChoices gives them back.
    m_startYear->SetYear(choices.startYear);
    m_endYear->SetYear(choices.endYear);
    m_every->setValue(choices.everyN);
    UpdateEnabling();
    m_loading = wasLoading;
}

void CtrlRuleLimits::ReadChoices(RuleEncoder::Choices &choices) const
{
    // An unchecked box gives a default-constructed CalDate, whatever date the box still shows.
    choices.startDate =
        m_startCheck->isChecked() ? CalDate::FromQDate(m_startDate->date()) : CalDate();
    choices.endDate = m_endCheck->isChecked() ? CalDate::FromQDate(m_endDate->date()) : CalDate();
    // These are read even when their rows are hidden by SetParts.
    choices.startYear = m_startYear->Year();
    choices.endYear = m_endYear->Year();
    choices.everyN = m_every->value();
}

void CtrlRuleLimits::UpdateEnabling()
{
    m_startDate->setEnabled(m_startCheck->isChecked());
    m_endDate->setEnabled(m_endCheck->isChecked());
}

void CtrlRuleLimits::EmitChanged()
{
    // Because every handler ends here, m_loading alone keeps loads from reporting changes.
    if (!m_loading)
        emit changed();
}

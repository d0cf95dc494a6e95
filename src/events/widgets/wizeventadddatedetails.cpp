/*
 * Shows the start, end and repeat limits of the event's rule. The state decides which parts appear
 * and what they start with. On leaving, it copies every control back into the shared state and
 * lets the state check them. If the check fails, it shows the message, focuses the control
 * concerned and stays on the page.
 */
#include "events/widgets/wizeventadddatedetails.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "events/eventwizardstate.h"
#include "events/widgets/ctrlrulelimits.h"
#include "events/widgets/ctrlyearedit.h"
#include "events/widgets/eventwidgets.h"

namespace {

// The year range handed to the limits control for its year boxes.
constexpr int FirstYear = 1900;
constexpr int LastYear = 3000;

} // namespace

WizEventAddDateDetails::WizEventAddDateDetails(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_explanation(EventWidgets::MakeText(QString(), this))
    , m_limits(new CtrlRuleLimits(FirstYear, LastYear, this))
{
    setProperty("caption", QStringLiteral("Event: Date Details"));
    setObjectName(QStringLiteral("pageDateDetails"));
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_limits->SetDay(state.day);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
    layout->addSpacing(8);
    layout->addWidget(m_limits);
    layout->addStretch(1);
}

void WizEventAddDateDetails::initializePage()
{
    // PrepareDateDetails runs before any values are read, so the controls show the values it
    // leaves in the state.
    m_state.PrepareDateDetails();
    // The four flags are, in order, dates, years, end year and "every", and they choose which
    // parts are shown for this kind of event.
    m_limits->SetParts(m_state.ShowsDates(), m_state.ShowsYears(), m_state.ShowsEndYear(),
                       m_state.ShowsEvery());
    m_limits->SetUnit(m_state.frequency);
    RuleEncoder::Choices shown;
    shown.startDate = m_state.startDay;
    shown.endDate = m_state.endDay;
    shown.startYear = m_state.startYear;
    shown.endYear = m_state.endYear;
    shown.everyN = m_state.everyN;
    m_limits->SetChoices(shown);
    m_limits->startCheck()->setChecked(m_state.startChecked);
    m_limits->endCheck()->setChecked(m_state.endChecked);
    m_explanation->setText(m_state.DateDetailsExplanation());
}

bool WizEventAddDateDetails::validatePage()
{
    // Every control is copied, including hidden ones, and CheckDateDetails decides which of them
    // matter.
    m_state.startChecked = m_limits->startCheck()->isChecked();
    m_state.endChecked = m_limits->endCheck()->isChecked();
    m_state.startDay = CalDate::FromQDate(m_limits->startDate()->date());
    m_state.endDay = CalDate::FromQDate(m_limits->endDate()->date());
    m_state.startYear = m_limits->startYear()->Year();
    m_state.endYear = m_limits->endYear()->Year();
    m_state.everyN = m_limits->every()->value();

    QString message;
    // The check names a single field and fills in its message; Field::None means everything
    // agrees.
    const EventWizardState::Field field = m_state.CheckDateDetails(message);
    if (field == EventWizardState::Field::None)
        return true;
    Prompt::show(message, PromptButtons::Ok, PromptIcon::Stop);
    switch (field) {
    case EventWizardState::Field::StartDate:
        // For a start-date problem, focus goes to the start check box. For an end-date problem it
        // goes to the end date box itself.
        m_limits->startCheck()->setFocus();
        break;
    case EventWizardState::Field::EndDate:
        m_limits->endDate()->setFocus();
        break;
    case EventWizardState::Field::StartYear:
        m_limits->startYear()->setFocus();
        break;
    case EventWizardState::Field::EndYear:
        m_limits->endYear()->setFocus();
        break;
    case EventWizardState::Field::None:
        break;
    }
    // Returning false keeps the wizard on this page.
    return false;
}

/*
 * Shows the rule controls for the frequency chosen earlier, seeded once with the wizard's day. On
 * entering the page it refreshes the explanation and the frequency from the shared state; on
 * leaving it copies the controls' choices into the state's rule.
 */
#include "events/widgets/wizeventadddate.h"

#include <QLabel>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/ctrleventrule.h"
#include "events/widgets/eventwidgets.h"

WizEventAddDate::WizEventAddDate(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_explanation(EventWidgets::MakeText(QString(), this))
    , m_rule(new CtrlEventRule(this))
{
    setProperty("caption", QStringLiteral("Event: Date"));
    setObjectName(QStringLiteral("pageDate"));
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_rule->SetDay(state.day);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
    layout->addSpacing(8);
    layout->addWidget(m_rule);
    layout->addStretch(1);
}

void WizEventAddDate::initializePage()
{
    // Refreshed on each entry because the frequency and type chosen on earlier pages can change
    // between visits.
    m_explanation->setText(m_state.DateExplanation());
    m_rule->SetMonthAndDayOnly(m_state.MonthAndDayOnly());
    m_rule->SetFrequency(m_state.frequency);
}

bool WizEventAddDate::validatePage()
{
    // The choices are copied without any check, so the page always lets the user go on.
    m_rule->ReadChoices(m_state.rule);
    return true;
}

#pragma once

#include <QWizardPage>

class CtrlRuleLimits;
class EventWizardState;
class QLabel;

// "Event: Date Details": the start and end of the rule and how often it repeats, by type.
// Refuses to go on while they contradict each other.
class WizEventAddDateDetails : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddDateDetails(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    EventWizardState &m_state;
    QLabel *m_explanation;
    CtrlRuleLimits *m_limits;
};

#pragma once

#include <QWizardPage>

class CtrlEventRule;
class EventWizardState;
class QLabel;

// "Event: Date": the rule controls of the chosen frequency, starting from the wizard's day.
class WizEventAddDate : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddDate(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    EventWizardState &m_state;
    QLabel *m_explanation;
    CtrlEventRule *m_rule;
};

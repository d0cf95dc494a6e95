#pragma once

#include <QWizardPage>

class EventWizardState;
class QRadioButton;

// "Event: Use Wizard?": the wizard, or straight to the editor with a new event.
class WizEventAddUseWizard : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddUseWizard(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;

private:
    void Choose();

    EventWizardState &m_state;
    QRadioButton *m_useWizard;
    QRadioButton *m_manually;
};

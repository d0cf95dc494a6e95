#pragma once

#include <QWizardPage>
#include <array>

class EventWizardState;
class QLabel;
class QRadioButton;

// "Event: Frequency": how often an "Other" event occurs, with an explanation of the choice.
class WizEventAddFrequency : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddFrequency(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    int Chosen() const;
    void Explain();

    EventWizardState &m_state;
    std::array<QRadioButton *, 6> m_choices{};
    QLabel *m_explanation;
};

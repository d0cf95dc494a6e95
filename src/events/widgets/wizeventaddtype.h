#pragma once

#include <QWizardPage>
#include <array>

class EventWizardState;
class QRadioButton;

// "Event: Type": birthday or anniversary, annual holiday, vacation or other.
class WizEventAddType : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddType(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    EventWizardState &m_state;
    std::array<QRadioButton *, 4> m_types{};
};

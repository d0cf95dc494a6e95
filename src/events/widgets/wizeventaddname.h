#pragma once

#include <QWizardPage>

class EventWizardState;
class QLineEdit;

// "Event: Name": the event's name, which may not be empty.
class WizEventAddName : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddName(EventWizardState &state, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    EventWizardState &m_state;
    QLineEdit *m_name;
};

#pragma once

#include <QWizardPage>

class CtrlEventIconList;
class EventWizardState;
class QLineEdit;

// "Event: Extra": the icon shown with the event and an optional theme for its days.
class WizEventAddExtra : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddExtra(EventWizardState &state, QWidget *parent = nullptr);

    bool validatePage() override;

private:
    void Browse();

    EventWizardState &m_state;
    CtrlEventIconList *m_icon;
    QLineEdit *m_theme;
};

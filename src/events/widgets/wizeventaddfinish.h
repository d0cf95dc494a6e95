#pragma once

#include <QWizardPage>

class EventWizardState;
class QCheckBox;

// "Event: Finish": what the editor adds beyond the wizard, and whether to open it afterwards
// (not offered when the editor itself opened the wizard).
class WizEventAddFinish : public QWizardPage
{
    Q_OBJECT
public:
    WizEventAddFinish(EventWizardState &state, bool fromEditor, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    EventWizardState &m_state;
    bool m_offered;
    QCheckBox *m_openEditor;
};

#pragma once

#include <QWizard>

#include "app/caldate.h"
#include "events/eventwizardstate.h"

// The new-event wizard: eight pages that ask for one event step by step, routed by the answers
// (EventWizardState). It only asks; EventDialogs::AddEvent stores what it was told.
class WizEventAdd : public QWizard
{
    Q_OBJECT
public:
    // `fromEditor`: opened by the event editor's "New", so the last page offers no editor.
    WizEventAdd(const CalDate &day, bool fromEditor, QWidget *parent = nullptr);

    EventWizardState &state() { return m_state; }
    const EventWizardState &state() const { return m_state; }

    int nextId() const override;

private:
    void ShowCaption(int id);
    void FocusFirstShown();

    EventWizardState m_state;
};

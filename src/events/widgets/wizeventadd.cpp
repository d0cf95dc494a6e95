#include "events/widgets/wizeventadd.h"

#include "events/widgets/wizeventadddate.h"
#include "events/widgets/wizeventadddatedetails.h"
#include "events/widgets/wizeventaddextra.h"
#include "events/widgets/wizeventaddfinish.h"
#include "events/widgets/wizeventaddfrequency.h"
#include "events/widgets/wizeventaddname.h"
#include "events/widgets/wizeventaddtype.h"
#include "events/widgets/wizeventaddusewizard.h"

WizEventAdd::WizEventAdd(const CalDate &day, bool fromEditor, QWidget *parent)
    : QWizard(parent)
    , m_state(day)
{
    setObjectName(QStringLiteral("wizEventAdd"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    using S = EventWizardState;
    setPage(S::UseWizardPage, new WizEventAddUseWizard(m_state, this));
    setPage(S::TypePage, new WizEventAddType(m_state, this));
    setPage(S::NamePage, new WizEventAddName(m_state, this));
    setPage(S::FrequencyPage, new WizEventAddFrequency(m_state, this));
    setPage(S::DatePage, new WizEventAddDate(m_state, this));
    setPage(S::DateDetailsPage, new WizEventAddDateDetails(m_state, this));
    setPage(S::ExtraPage, new WizEventAddExtra(m_state, this));
    setPage(S::FinishPage, new WizEventAddFinish(m_state, fromEditor, this));
    setStartId(S::UseWizardPage);
    connect(this, &QWizard::currentIdChanged, this, &WizEventAdd::ShowCaption);
    ShowCaption(S::UseWizardPage);
    resize(560, 420);
}

int WizEventAdd::nextId() const
{
    return m_state.NextPage(currentId());
}

void WizEventAdd::ShowCaption(int id)
{
    if (const QWizardPage *shown = page(id))
        setWindowTitle(shown->property("caption").toString());
}

#include "events/widgets/wizeventaddusewizard.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/eventwidgets.h"

WizEventAddUseWizard::WizEventAddUseWizard(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_useWizard(new QRadioButton(QStringLiteral("&Use Wizard"), this))
    , m_manually(new QRadioButton(QStringLiteral("&Create event manually"), this))
{
    setProperty("caption", QStringLiteral("Event: Use Wizard?"));
    setObjectName(QStringLiteral("pageUseWizard"));
    m_useWizard->setObjectName(QStringLiteral("useWizard"));
    m_manually->setObjectName(QStringLiteral("createManually"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(EventWidgets::MakeText(
        QStringLiteral("Do you want to use the Wizard to add a new event or create it manually?"),
        this));
    layout->addSpacing(8);
    layout->addWidget(m_useWizard);
    layout->addWidget(m_manually);
    layout->addStretch(1);

    // The choice decides between Next and Finish, so the buttons follow it at once.
    connect(m_useWizard, &QRadioButton::toggled, this, &WizEventAddUseWizard::Choose);
}

void WizEventAddUseWizard::initializePage()
{
    (m_state.createManually ? m_manually : m_useWizard)->setChecked(true);
    Choose();
}

void WizEventAddUseWizard::Choose()
{
    m_state.createManually = m_manually->isChecked();
    // Marking the page final is what makes the wizard look at the routing again.
    setFinalPage(m_state.createManually);
}

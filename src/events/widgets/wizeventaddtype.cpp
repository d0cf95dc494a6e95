/*
 * Lets the user pick one of four event types with radio buttons. The state's type checks a button
 * when the page is shown, and on Next the checked button's index is written back as the type. The
 * button order must follow EventWizardState::EventType's numbering, since indexes convert straight
 * to and from it.
 */
#include "events/widgets/wizeventaddtype.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/eventwidgets.h"

WizEventAddType::WizEventAddType(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
{
    setProperty("caption", QStringLiteral("Event: Type"));
    setObjectName(QStringLiteral("pageType"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        EventWidgets::MakeText(QStringLiteral("What type of event are you adding?"), this));
    layout->addSpacing(8);
    const char *const texts[] = {"Birth&day / Anniversary", "Annual &Holiday", "&Vacation",
                                 "&Other"};
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        m_types[i]->setObjectName(QStringLiteral("type%1").arg(i));
        layout->addWidget(m_types[i]);
    }
    layout->addStretch(1);
}

void WizEventAddType::initializePage()
{
    // The state's type must be 0 to 3, the range of the button array.
    m_types[int(m_state.type())]->setChecked(true);
}

bool WizEventAddType::validatePage()
{
    // If no button is checked, the state's type is left as it was.
    for (int i = 0; i < 4; ++i) {
        if (m_types[i]->isChecked())
            m_state.SetType(EventWizardState::EventType(i));
    }
    return true;
}

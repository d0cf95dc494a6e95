/*
 * Lets the user pick one of six frequencies with radio buttons, and shows a short explanation of
 * the one that is checked. A button's index is the Frequency value cast to int, so the texts must
 * stay in the enum's order.
 */
#include "events/widgets/wizeventaddfrequency.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/eventwidgets.h"

WizEventAddFrequency::WizEventAddFrequency(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
{
    setProperty("caption", QStringLiteral("Event: Frequency"));
    setObjectName(QStringLiteral("pageFrequency"));
    auto *choices = new QVBoxLayout;
    const char *const texts[] = {"&Once", "&Daily", "&Weekly", "&Monthly", "&Yearly", "&Easter"};
    for (int i = 0; i < 6; ++i) {
        // The buttons share one parent, so Qt makes them mutually exclusive without a button
        // group.
        m_choices[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        m_choices[i]->setObjectName(QStringLiteral("frequency%1").arg(i));
        choices->addWidget(m_choices[i]);
        // toggled fires for the button being unchecked as well as the one being checked, so
        // Explain may run twice per click; it only rereads the checked button.
        connect(m_choices[i], &QRadioButton::toggled, this, &WizEventAddFrequency::Explain);
    }
    choices->addStretch(1);

    m_explanation = EventWidgets::MakeText(QString(), this);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_explanation->setFrameShape(QFrame::StyledPanel);
    m_explanation->setMargin(8);
    // The explanation box is kept at least four lines tall, whatever text it shows.
    m_explanation->setMinimumHeight(m_explanation->fontMetrics().lineSpacing() * 4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        EventWidgets::MakeText(QStringLiteral("How often does this event occur?"), this));
    layout->addSpacing(8);
    layout->addLayout(choices);
    layout->addSpacing(8);
    layout->addWidget(m_explanation);
    layout->addStretch(1);
}

int WizEventAddFrequency::Chosen() const
{
    for (int i = 0; i < 6; ++i) {
        if (m_choices[i]->isChecked())
            return i;
    }
    // With no button checked, the index 0 ("&Once") is returned.
    return 0;
}

void WizEventAddFrequency::initializePage()
{
    // The state's frequency is used directly as the button index.
    m_choices[int(m_state.frequency)]->setChecked(true);
    // Checking a button that is already checked emits no toggled signal, so the explanation is
    // refreshed explicitly.
    Explain();
}

bool WizEventAddFrequency::validatePage()
{
    m_state.frequency = Frequency(Chosen());
    return true;
}

void WizEventAddFrequency::Explain()
{
    m_explanation->setText(EventWizardState::FrequencyExplanation(Frequency(Chosen())));
}

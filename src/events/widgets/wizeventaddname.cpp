/*
 * Asks for the event's name on one wizard page. The field is filled from the shared wizard state
 * each time the page is shown. On Next, the trimmed text is checked and written back. An empty or
 * blank-only name shows a stop prompt and keeps the wizard on the page, so the state only ever
 * receives a non-empty name.
 */
#include "events/widgets/wizeventaddname.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "events/eventwizardstate.h"

namespace {

// The column holds 255 characters.
constexpr int MaxName = 255;

} // namespace

WizEventAddName::WizEventAddName(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_name(new QLineEdit(this))
{
    setProperty("caption", QStringLiteral("Event: Name"));
    setObjectName(QStringLiteral("pageName"));
    m_name->setObjectName(QStringLiteral("name"));
    // Longer typed or pasted text is cut at MaxName characters.
    m_name->setMaxLength(MaxName);
    auto *label = new QLabel(QStringLiteral("Na&me of the event:"), this);
    label->setBuddy(m_name);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addStretch(1);
}

void WizEventAddName::initializePage()
{
    m_name->setText(m_state.name);
    m_name->setFocus();
}

bool WizEventAddName::validatePage()
{
    // Trimming first makes a name made only of spaces count as empty, and the stored name carries
    // no surrounding spaces.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        Prompt::show(QStringLiteral("You must provide a name for this event"), PromptButtons::Ok,
                     PromptIcon::Stop);
        m_name->setFocus();
        return false;
    }
    m_state.name = name;
    return true;
}

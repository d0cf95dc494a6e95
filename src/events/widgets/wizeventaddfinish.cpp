/*
 * Closes the wizard with text on what the event editor adds beyond the wizard. It can also offer a
 * box that opens the editor after Finish. The box is hidden when the editor itself opened the
 * wizard, and then it never sets openEditor in the shared state.
 */
#include "events/widgets/wizeventaddfinish.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/eventwidgets.h"

WizEventAddFinish::WizEventAddFinish(EventWizardState &state, bool fromEditor, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_offered(!fromEditor)
    , m_openEditor(new QCheckBox(
          QStringLiteral("Check this box to open the &Event Editor after you press Finish"), this))
{
    setProperty("caption", QStringLiteral("Event: Finish"));
    setObjectName(QStringLiteral("pageFinish"));
    m_openEditor->setObjectName(QStringLiteral("openEditor"));
    // The box is still created when it is not offered, but it stays hidden.
    m_openEditor->setVisible(m_offered);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(EventWidgets::MakeText(
        QStringLiteral("You have defined the basic settings for this event.  There are additional "
                       "settings that you can change by using the Event Editor."),
        this));
    layout->addSpacing(10);
    layout->addWidget(EventWidgets::MakeHeading(QStringLiteral("REMINDERS:"), this));
    layout->addWidget(EventWidgets::MakeText(
        QStringLiteral("You can add reminders that are pinned to events.  For example, you can "
                       "set a reminder a week before someone's birthday to remind yourself to buy "
                       "a gift."),
        this));
    layout->addSpacing(10);
    layout->addWidget(EventWidgets::MakeHeading(QStringLiteral("MULTIPLE DATES:"), this));
    layout->addWidget(EventWidgets::MakeText(
        QStringLiteral("In case one rule cannot adequately define an event, you can add multiple "
                       "dates to an event."),
        this));
    // The stretch pushes the check box to the bottom of the page, below the texts.
    layout->addStretch(1);
    layout->addWidget(m_openEditor);
}

void WizEventAddFinish::initializePage()
{
    // The box starts from the state's openEditor, which AddEvent loads from the settings.
    m_openEditor->setChecked(m_state.openEditor);
}

bool WizEventAddFinish::validatePage()
{
    // Combining with m_offered means a hidden box yields false, even if the state or settings held
    // true.
    m_state.openEditor = m_offered && m_openEditor->isChecked();
    return true;
}

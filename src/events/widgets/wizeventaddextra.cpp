/*
 * Asks for the event's icon and an optional theme. The theme can be typed in or picked through the
 * theme file dialog. With no initializePage, the controls keep whatever they hold between visits
 * and are only read into the shared state when the user goes on.
 */
#include "events/widgets/wizeventaddextra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "events/eventwizardstate.h"
#include "events/widgets/ctrleventiconlist.h"
#include "events/widgets/eventwidgets.h"
#include "events/widgets/themefiledialog.h"

WizEventAddExtra::WizEventAddExtra(EventWizardState &state, QWidget *parent)
    : QWizardPage(parent)
    , m_state(state)
    , m_icon(new CtrlEventIconList(this))
    , m_theme(new QLineEdit(this))
{
    setProperty("caption", QStringLiteral("Event: Extra"));
    setObjectName(QStringLiteral("pageExtra"));
    m_icon->setObjectName(QStringLiteral("iconList"));
    m_theme->setObjectName(QStringLiteral("theme"));

    auto *iconText = new QLabel(
        QStringLiteral("The following &icon will be shown with the event on the calendar:"), this);
    iconText->setWordWrap(true);
    // The buddy lets the "&i" mnemonic in the label's text move focus to the icon list.
    iconText->setBuddy(m_icon);
    auto *themeLabel = new QLabel(QStringLiteral("&Theme:"), this);
    themeLabel->setBuddy(m_theme);
    auto *browse = new QPushButton(QStringLiteral("B&rowse..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    // With auto-default off, Browse never becomes the default button, so Enter keeps going to the
    // wizard's own buttons.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &WizEventAddExtra::Browse);

    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(m_icon);
    iconRow->addStretch(1);
    auto *themeRow = new QHBoxLayout;
    themeRow->addWidget(themeLabel);
    themeRow->addWidget(m_theme, 1);
    themeRow->addWidget(browse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(iconText);
    layout->addLayout(iconRow);
    layout->addSpacing(16);
    layout->addWidget(EventWidgets::MakeText(
        QStringLiteral("You can specify an optional theme that will be used when this event "
                       "occurs:"),
        this));
    layout->addLayout(themeRow);
    layout->addStretch(1);
}

void WizEventAddExtra::Browse()
{
    const QString theme = ThemeFileDialog::Choose(this);
    // A cancelled dialog returns an empty name, which leaves the typed theme unchanged.
    if (!theme.isEmpty())
        m_theme->setText(theme);
}

bool WizEventAddExtra::validatePage()
{
    m_state.icon = m_icon->Icon();
    // The theme is trimmed, so a field holding only spaces stores an empty theme.
    m_state.theme = m_theme->text().trimmed();
    return true;
}

/*
 * Builds the "Hourly Forecast" question from a wrapped label, three radio buttons in one button
 * group and a "remember" check box, above OK and Cancel. Each button's group id is its action
 * value, so action() and setAction() read and set the choice through the group rather than through
 * individual buttons. The check box state is read and set on its own through remember() and
 * setRemember().
 */
#include "ui/dlghourlyforecast.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

DlgHourlyForecast::DlgHourlyForecast(QWidget *parent)
    : QDialog(parent)
    , m_choices(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("dlgHourlyForecast"));
    setWindowTitle(QStringLiteral("Hourly Forecast"));

    auto *text = new QLabel(
        QStringLiteral("Hourly forecasts may not be available in your location.  If your location "
                       "is outside of the U.S., it is recommended that you select the second "
                       "option."),
        this);
    text->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(6);
    // The texts are in id order: the text at index i becomes the button with id i + 1.
    const char *choices[] = {
        "Display weather provider's hourly forecsast when data isn't available",
        "Always display weather provider's hourly forecast", "Disable hourly forecast"};
    for (int i = 0; i < 3; ++i) {
        auto *choice = new QRadioButton(QString::fromLatin1(choices[i]), this);
        choice->setObjectName(QStringLiteral("choice%1").arg(i + 1));
        // The id, not the position in the layout, is what checkedId() later returns.
        m_choices->addButton(choice, i + 1);
        layout->addWidget(choice);
    }
    // The first choice is preselected, so action() gives 1 until setAction() or the user picks
    // another.
    m_choices->button(1)->setChecked(true);
    layout->addSpacing(6);
    m_remember = new QCheckBox(
        QStringLiteral("Remember this setting (reconfigure under Tools > Options > Weather)"),
        this);
    m_remember->setObjectName(QStringLiteral("remember"));
    layout->addWidget(m_remember);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

int DlgHourlyForecast::action() const
{
    // Gives the id given by addButton(), 1 to 3; -1 only if no button were checked, which the
    // preselection in the constructor prevents.
    return m_choices->checkedId();
}

void DlgHourlyForecast::setAction(int action)
{
    // An id with no button, such as 0 for "ask", leaves the current choice as it is.
    if (auto *choice = m_choices->button(action))
        choice->setChecked(true);
}

bool DlgHourlyForecast::remember() const
{
    return m_remember->isChecked();
}

void DlgHourlyForecast::setRemember(bool remember)
{
    m_remember->setChecked(remember);
}

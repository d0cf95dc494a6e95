/*
 * Sets up a page as a vertical column of controls with 12-pixel margins, and adds check boxes and
 * word-wrapped labels to it. It also reads and stores on/off switches through AppSettings. Every
 * storeCheck result goes through noteWrite, so changed() turns true once any stored value
 * differed.
 */
#include "ui/pageoptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/appsettings.h"

PageOptions::PageOptions(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(12, 12, 12, 12);
}

QCheckBox *PageOptions::addCheck(const QString &name, const QString &text, const QString &tip)
{
    // The box is parented to the page, so Qt deletes it along with the page.
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setToolTip(tip);
    m_column->addWidget(box);
    return box;
}

QLabel *PageOptions::addText(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    m_column->addWidget(label);
    return label;
}

bool PageOptions::storeCheck(const QString &section, const QString &key, bool on)
{
    const bool differs = AppSettings::instance().SetInt(section, key, on ? 1 : 0);
    noteWrite(differs);
    return differs;
}

// Any non-zero stored value, such as 2, reads as checked.
bool PageOptions::readCheck(const QString &section, const QString &key, int def)
{
    return AppSettings::instance().GetInt(section, key, def) != 0;
}

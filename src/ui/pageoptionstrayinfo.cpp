/*
 * Builds the "Tray Icon::Tray Info" page. For each of two lines it lays out one grid row: a label,
 * a combo box of the TrayInfoChoices names and a colour button. The combo index is stored as the
 * choice number under Info1 and Info2. The colour is stored as text under rgbInfo1 and rgbInfo2.
 */
#include "ui/pageoptionstrayinfo.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/appsettings.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/optionsrules.h"
#include "weather/trayinfo.h"

namespace {

const QString TrayIcon = QStringLiteral("TrayIcon");

QString InfoKey(int line)
{
    return QStringLiteral("Info%1").arg(line + 1);
}

QString ColourKey(int line)
{
    return QStringLiteral("rgbInfo%1").arg(line + 1);
}

} // namespace

PageOptionsTrayInfo::PageOptionsTrayInfo(QWidget *parent)
    : PageOptions(QStringLiteral("Tray Icon::Tray Info"), parent)
{
    const char *colourTips[] = {"The color of the first line of information",
                                "The color of the second line of information"};
    // Default choice index for each line when nothing is stored: the first line shows choice 1 and
    // the second shows choice 0.
    const int defaults[] = {1, 0};
    auto *grid = new QGridLayout;
    for (int line = 0; line < 2; ++line) {
        auto *label = new QLabel(QStringLiteral("Line %1:").arg(line + 1), this);
        auto *list = new QComboBox(this);
        list->setObjectName(QStringLiteral("trayInfo%1").arg(line + 1));
        list->setToolTip(QStringLiteral("The information to display in the tray icon"));
        for (const TrayInfoChoice &choice : TrayInfoChoices())
            list->addItem(QString::fromUtf8(choice.name));
        // A stored index outside the choice list falls back to that line's default.
        list->setCurrentIndex(OptionsRules::InRange(
            AppSettings::instance().GetInt(TrayIcon, InfoKey(line), defaults[line]), 0,
            TrayInfoChoiceCount - 1, defaults[line]));
        label->setBuddy(list);
        auto *colour = new CtrlColourButton(this);
        colour->setObjectName(QStringLiteral("trayInfoColour%1").arg(line + 1));
        colour->setToolTip(QString::fromLatin1(colourTips[line]));
        colour->setColour(
            OptionsRules::ReadColour(TrayIcon, ColourKey(line), TrayInfoDefaultColour));
        grid->addWidget(label, line, 0);
        grid->addWidget(list, line, 1);
        grid->addWidget(colour, line, 2);
        m_lists[size_t(line)] = list;
        m_colours[size_t(line)] = colour;
    }
    // The empty column 3 takes the spare width, which keeps the three controls at their natural
    // sizes on the left.
    grid->setColumnStretch(3, 1);
    column()->addLayout(grid);
    column()->addStretch(1);
}

void PageOptionsTrayInfo::apply()
{
    AppSettings &settings = AppSettings::instance();
    for (int line = 0; line < 2; ++line) {
        noteWrite(settings.SetInt(TrayIcon, InfoKey(line), m_lists[size_t(line)]->currentIndex()));
        noteWrite(settings.SetString(TrayIcon, ColourKey(line),
                                     OptionsRules::ColourText(m_colours[size_t(line)]->colour())));
    }
}

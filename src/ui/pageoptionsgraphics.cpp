/*
 * Builds the Graphics page: check boxes made from the Switches table, plus a Low/High quality
 * combo, all in the Graphics section. The constructor and apply() walk the same table in the same
 * order, so box i always pairs with Switches()[i]. Quality is stored as 0 or 2 and mapped to and
 * from the combo index through OptionsRules.
 */
#include "ui/pageoptionsgraphics.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/appsettings.h"
#include "display/drawquality.h"
#include "ui/optionsrules.h"

namespace {

const QString Graphics = QStringLiteral("Graphics");
const QString Quality = QStringLiteral("Quality");

} // namespace

const std::array<PageOptionsGraphics::Switch, PageOptionsGraphics::SwitchCount> &
PageOptionsGraphics::Switches()
{
    // The table is built once. Each entry holds an object name, a settings key, a default, a label
    // and a tip.
    static const std::array<Switch, SwitchCount> switches = {{
        {"strikeoutPast", "StrikeoutPast", 0, "Strike out days in the past",
         "Indicate days in the past by striking through them"},
        {"shadeToday", "ShadeToday", 1, "Shade \"today's\" square",
         "Indicate today's date by shading it"},
        {"shadeNonMonth", "ShadeNonMonth", 1, "Shade out days not in the current month",
         "Indicate days that are not in the same month by shading them"},
        {"highlightDow", "HighlightDow", 1, "Highlight the current weekday",
         "Highlight today's day of week"},
    }};
    return switches;
}

PageOptionsGraphics::PageOptionsGraphics(QWidget *parent)
    : PageOptions(QStringLiteral("Graphics"), parent)
{
    for (int i = 0; i < SwitchCount; ++i) {
        const Switch &entry = Switches()[size_t(i)];
        QCheckBox *box = addCheck(QString::fromLatin1(entry.name), QString::fromUtf8(entry.text),
                                  QString::fromUtf8(entry.tip));
        // A missing key opens with entry.def, and a non-zero stored value shows as checked.
        box->setChecked(readCheck(Graphics, QString::fromLatin1(entry.key), entry.def));
        m_boxes[size_t(i)] = box;
    }
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Graphics Quality:"), this);
    m_quality = new QComboBox(this);
    m_quality->setObjectName(QStringLiteral("quality"));
    m_quality->setToolTip(QStringLiteral("Select the quality of graphics.  Lowering this setting "
                                         "may improve performance on lower-end systems."));
    m_quality->addItems({QStringLiteral("Low"), QStringLiteral("High")});
    // A stored 0 selects Low, while 1 and 2 both select High. Since apply() writes 2 for High, a
    // stored 1 becomes 2 after OK.
    m_quality->setCurrentIndex(OptionsRules::QualityIndex(
        AppSettings::instance().GetInt(Graphics, Quality, DrawQuality::DefaultQuality)));
    label->setBuddy(m_quality);
    row->addWidget(label);
    row->addWidget(m_quality);
    row->addStretch(1);
    column()->addSpacing(8);
    column()->addLayout(row);
    column()->addStretch(1);
}

void PageOptionsGraphics::apply()
{
    // The switches are stored in table order, each key under its own Graphics entry.
    for (int i = 0; i < SwitchCount; ++i)
        storeCheck(Graphics, QString::fromLatin1(Switches()[size_t(i)].key),
                   m_boxes[size_t(i)]->isChecked());
    // The combo index is turned back into the stored value, so index 1 writes 2.
    noteWrite(AppSettings::instance().SetInt(
        Graphics, Quality, OptionsRules::QualityValue(m_quality->currentIndex())));
}

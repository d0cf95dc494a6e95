/*
 * Builds the Desklet page from the Desklet section: the enabled and lock switches, the background
 * colour, the colour source and the opacity. All five values are written back in apply(). Slider
 * moves, theme-colour toggles and colour choices call ShowPreview, which sets m_previewed and
 * passes the current colour, opacity and colour type to the preview hook. Cancelled calls the
 * restore hook only when a preview happened. The slider and the toggle call markChanged at once,
 * so changed() can be true even if the stored values end up equal.
 */
#include "ui/pageoptionsdesklet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>

#include "app/appsettings.h"
#include "display/deskletcolours.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/optionsrules.h"

namespace {

const QString Desklet = QStringLiteral("Desklet");
const QString Translucency = QStringLiteral("Translucency");
const QString ColorType = QStringLiteral("ColorType");

} // namespace

PageOptionsDesklet::PageOptionsDesklet(QWidget *parent)
    : PageOptions(QStringLiteral("Desklet"), parent)
{
    AppSettings &settings = AppSettings::instance();
    m_enabled = addCheck(QStringLiteral("deskletEnabled"), QStringLiteral("Enable Desklet"),
                         QStringLiteral("Show or Hide the desklet"));
    // A missing Enabled key counts as 1, so the desklet starts enabled.
    m_enabled->setChecked(readCheck(Desklet, QStringLiteral("Enabled"), 1));
    m_lock = addCheck(QStringLiteral("deskletLock"), QStringLiteral("Lock Desklet"),
                      QStringLiteral("Embeds the desklet into your desktop; mouse clicks will "
                                     "have no effect"));
    m_lock->setChecked(readCheck(Desklet, QStringLiteral("Lock"), 0));

    auto *colourRow = new QHBoxLayout;
    auto *colourLabel = new QLabel(QStringLiteral("Background Color:"), this);
    m_colour = new CtrlColourButton(this);
    m_colour->setObjectName(QStringLiteral("deskletColour"));
    m_colour->setToolTip(QStringLiteral("Set the background color of the desklet"));
    // The colour is read as a string through DeskletColours::Read, with DefaultBack as the
    // fallback. apply() writes it back as a decimal integer.
    m_colour->setColour(
        DeskletColours::Read(settings.GetString(Desklet, QStringLiteral("rgbBack")), DefaultBack));
    colourLabel->setBuddy(m_colour);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colour);
    colourRow->addStretch(1);
    column()->addLayout(colourRow);
    m_themeColour =
        addCheck(QStringLiteral("deskletThemeColour"), QStringLiteral("Use theme-based color"),
                 QStringLiteral("Use a color associated with the current theme"));
    m_themeColour->setChecked(settings.GetInt(Desklet, ColorType, 1) != 0);
    // The colour button is usable only while the theme colour is off, and the toggled handler
    // below keeps it that way.
    m_colour->setEnabled(!m_themeColour->isChecked());

    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(QStringLiteral("Opacity"), this));
    m_opacity = new QSlider(Qt::Horizontal, this);
    m_opacity->setObjectName(QStringLiteral("deskletOpacity"));
    m_opacity->setToolTip(QStringLiteral("Set the opacity level of the desklet"));
    m_opacity->setRange(MinTranslucency, MaxTranslucency);
    m_opacity->setTickPosition(QSlider::TicksBelow);
    m_opacity->setTickInterval(25);
    // A stored opacity outside 10–100, such as 5 or 150, opens as 90.
    m_opacity->setValue(
        OptionsRules::InRange(settings.GetInt(Desklet, Translucency, DefaultTranslucency),
                              MinTranslucency, MaxTranslucency, DefaultTranslucency));
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("deskletOpacityText"));
    // The label is sized for the widest text, "100%", so the row does not shift as the number
    // changes.
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    m_percent->setText(QStringLiteral("%1%").arg(m_opacity->value()));
    opacityRow->addWidget(m_opacity, 1);
    opacityRow->addWidget(m_percent);
    column()->addLayout(opacityRow);
    column()->addStretch(1);

    // Any slider move marks the page changed, even if it ends back on the stored value.
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        m_percent->setText(QStringLiteral("%1%").arg(value));
        markChanged();
        ShowPreview();
    });
    connect(m_themeColour, &QCheckBox::toggled, this, [this](bool on) {
        m_colour->setEnabled(!on);
        markChanged();
        ShowPreview();
    });
    // Choosing a colour previews it but does not mark the page changed. The rgbBack write in
    // apply() records that change instead.
    connect(m_colour, &CtrlColourButton::colourChosen, this, [this] { ShowPreview(); });
}

void PageOptionsDesklet::ShowPreview()
{
    m_previewed = true;
    if (m_preview)
        m_preview(m_colour->colour(), m_opacity->value(), m_themeColour->isChecked() ? 1 : 0);
}

void PageOptionsDesklet::Cancelled()
{
    // If no preview was shown there is nothing to undo, so restore is not called.
    if (m_previewed && m_restore)
        m_restore();
}

void PageOptionsDesklet::apply()
{
    AppSettings &settings = AppSettings::instance();
    storeCheck(Desklet, QStringLiteral("Enabled"), m_enabled->isChecked());
    storeCheck(Desklet, QStringLiteral("Lock"), m_lock->isChecked());
    // The desklet reads its colours as decimal numbers.
    noteWrite(settings.SetInt(Desklet, QStringLiteral("rgbBack"), int(m_colour->colour())));
    // The colour type is stored as 1 or 0, the same values the preview hook receives.
    storeCheck(Desklet, ColorType, m_themeColour->isChecked());
    noteWrite(settings.SetInt(Desklet, Translucency, m_opacity->value()));
}

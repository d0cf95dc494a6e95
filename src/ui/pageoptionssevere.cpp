/*
 * Builds the "Severe Weather" options page from the Severe section of AppSettings and stores it
 * back in apply. The constructor reads each key, with a default, into a check box, the colour
 * button or the sound picker. apply writes them back through storeCheck, noteWrite and the
 * settings setters. The desklet check and its colour share one row, and the sound path is limited
 * to SoundFileLength characters both when it is loaded and while it is typed.
 */
#include "ui/pageoptionssevere.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "display/deskletcolours.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/optionsrules.h"

namespace {

const QString Severe = QStringLiteral("Severe");
const QString SoundFile = QStringLiteral("SoundFile");
// Fallback colour passed to DeskletColours::Read for the rgbDesklet key.
constexpr Colour DefaultAlertColour = MakeColour(255, 32, 32);

} // namespace

PageOptionsSevere::PageOptionsSevere(QWidget *parent, bool balloonsSupported)
    : PageOptions(QStringLiteral("Severe Weather"), parent)
    , m_balloonsSupported(balloonsSupported)
{
    AppSettings &settings = AppSettings::instance();
    addText(QStringLiteral("When there is severe weather, perform the following actions:"));

    auto *deskletRow = new QHBoxLayout;
    m_desklet = addCheck(QStringLiteral("severeDesklet"), QStringLiteral("Change Desklet's Color:"),
                         QStringLiteral("Change the desklet color when there is a severe weather "
                                        "alert"));
    m_desklet->setChecked(readCheck(Severe, QStringLiteral("Desklet"), 1));
    // addCheck places the box in the page column, so it is taken out again to sit in the same row
    // as the colour button.
    column()->removeWidget(m_desklet);
    deskletRow->addWidget(m_desklet);
    m_colour = new CtrlColourButton(this);
    m_colour->setObjectName(QStringLiteral("severeColour"));
    m_colour->setToolTip(QStringLiteral("Set the background color of the desklet when there is a "
                                        "severe weather alert"));
    m_colour->setColour(DeskletColours::Read(
        settings.GetString(Severe, QStringLiteral("rgbDesklet")), DefaultAlertColour));
    deskletRow->addWidget(m_colour);
    deskletRow->addStretch(1);
    column()->addLayout(deskletRow);

    m_balloon =
        addCheck(QStringLiteral("severeBalloon"), QStringLiteral("Use Desktop Notifications"),
                 QStringLiteral("Display severe weather alerts using desktop "
                                "notifications"));
    // When notifications are unsupported, the box is forced off whatever is stored. When they are
    // supported, balloons default to on and popups to off; without support the popup defaults to
    // on.
    m_balloon->setChecked(balloonsSupported &&
                          readCheck(Severe, QStringLiteral("Balloon"), balloonsSupported ? 1 : 0));
    m_balloon->setEnabled(balloonsSupported);
    m_popup = addCheck(QStringLiteral("severePopup"), QStringLiteral("Pop up a Message Box"),
                       QStringLiteral("Use a Popup window to display severe weather alerts"));
    m_popup->setChecked(readCheck(Severe, QStringLiteral("Popup"), balloonsSupported ? 0 : 1));
    m_soundOn = addCheck(QStringLiteral("severeSound"), QStringLiteral("Play Sound:"),
                         QStringLiteral("Play a sound when there is a severe weather alert"));
    m_soundOn->setChecked(readCheck(Severe, QStringLiteral("Sound"), 1));

    m_sound = new CtrlSoundPicker(this);
    m_sound->setObjectName(QStringLiteral("severeSoundFile"));
    m_sound->setFilters(CtrlSoundPicker::OptionsFilters());
    const QString program = DataFolder::ProgramFolder();
    QStringList recent;
    // Each stored sound entry is passed through PathRules::AbsolutePath against the program folder
    // before it joins the recent list.
    for (const QString &entry : settings.GetList(Severe, SoundFile))
        recent.append(PathRules::AbsolutePath(program, entry, true));
    m_sound->setRecent(recent);
    m_sound->setPath(
        settings.GetPath(Severe, SoundFile, settings.SirenSoundPath()).left(SoundFileLength));
    if (QLineEdit *edit = m_sound->comboBox()->lineEdit())
        edit->setMaxLength(SoundFileLength);
    m_sound->comboBox()->setToolTip(
        QStringLiteral("Plays this sound when there is a severe weather alert"));
    m_sound->playButton()->setToolTip(QStringLiteral("Play the selected sound file"));
    column()->addWidget(m_sound);
    column()->addStretch(1);
}

void PageOptionsSevere::apply()
{
    AppSettings &settings = AppSettings::instance();
    storeCheck(Severe, QStringLiteral("Desklet"), m_desklet->isChecked());
    // The desklet reads its colours as decimal numbers.
    noteWrite(settings.SetInt(Severe, QStringLiteral("rgbDesklet"), int(m_colour->colour())));
    // Stores false whenever notifications are unsupported, which matches the box being forced off
    // in the constructor.
    storeCheck(Severe, QStringLiteral("Balloon"), m_balloonsSupported && m_balloon->isChecked());
    storeCheck(Severe, QStringLiteral("Popup"), m_popup->isChecked());
    storeCheck(Severe, QStringLiteral("Sound"), m_soundOn->isChecked());
    // Both reads use the siren sound as their default. If nothing is stored and the user keeps the
    // siren path, storing it is not counted as a change. Only a different, non-empty path is added
    // to the recent list through AddToList.
    const QString before = settings.GetPath(Severe, SoundFile, settings.SirenSoundPath());
    const QString chosen = m_sound->path().trimmed();
    settings.SetPath(Severe, SoundFile, chosen);
    if (settings.GetPath(Severe, SoundFile, settings.SirenSoundPath()) != before) {
        markChanged();
        if (!chosen.isEmpty())
            settings.AddToList(Severe, SoundFile, chosen, true);
    }
}

/*
 * Builds the "Reminder" options page from ReminderSettings and writes it back in apply. The
 * constructor loads each setting into a widget. apply first keeps a copy of the stored values,
 * then stores the widgets' state and compares the two, so only real changes reach noteWrite or
 * markChanged. Whether desktop notifications exist is fixed at construction, and it also decides
 * the defaults used when reading the balloon and popup settings.
 */
#include "ui/pageoptionsreminder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "events/remindersettings.h"
#include "events/widgets/ctrlsoundpicker.h"

PageOptionsReminder::PageOptionsReminder(QWidget *parent, bool balloonsSupported)
    : PageOptions(QStringLiteral("Reminder"), parent)
    , m_balloonsSupported(balloonsSupported)
{
    addText(QStringLiteral("When a reminder activates:"));
    m_balloon =
        addCheck(QStringLiteral("reminderBalloon"), QStringLiteral("Use Desktop Notifications"),
                 QStringLiteral("Use desktop notifications to display reminders; not "
                                "available on all systems"));
    m_balloon->setChecked(ReminderSettings::Balloon(balloonsSupported));
    // When notifications are unsupported, the box still shows the stored value, but the user
    // cannot change it.
    m_balloon->setEnabled(balloonsSupported);
    m_popup = addCheck(QStringLiteral("reminderPopup"), QStringLiteral("Pop up a Message Box"),
                       QStringLiteral("Use a Popup window to display reminders"));
    m_popup->setChecked(ReminderSettings::Popup(balloonsSupported));

    addText(QStringLiteral("Use the following sound by default:"));
    m_sound = new CtrlSoundPicker(this);
    m_sound->setObjectName(QStringLiteral("defaultSound"));
    m_sound->setFilters(CtrlSoundPicker::OptionsFilters());
    m_sound->setRecent(ReminderSettings::Sounds());
    m_sound->setPath(ReminderSettings::DefaultSound());
    m_sound->comboBox()->setToolTip(QStringLiteral("Specify a default sound to use, which can be "
                                                   "overriden per reminder"));
    m_sound->browseButton()->setToolTip(QStringLiteral("Browse for a wav file"));
    m_sound->playButton()->setToolTip(QStringLiteral("Play the selected sound file"));
    column()->addWidget(m_sound);
    column()->addSpacing(8);

    m_oneLine = addCheck(QStringLiteral("reminderOneLine"),
                         QStringLiteral("Force reminders to use one line in calendar"),
                         QStringLiteral("Show each reminder on a single line in the day's "
                                        "square"));
    m_oneLine->setChecked(ReminderSettings::OneLine());
    column()->addStretch(1);
}

void PageOptionsReminder::apply()
{
    // These values are read before any Set call, so the comparisons below see the settings as they
    // were before this apply.
    const bool balloon = ReminderSettings::Balloon(m_balloonsSupported);
    const bool popup = ReminderSettings::Popup(m_balloonsSupported);
    const QString sound = ReminderSettings::DefaultSound();
    const bool oneLine = ReminderSettings::OneLine();

    ReminderSettings::SetBalloon(m_balloon->isChecked());
    ReminderSettings::SetPopup(m_popup->isChecked());
    const QString chosen = m_sound->path().trimmed();
    ReminderSettings::SetDefaultSound(chosen);
    // The value stored after the write is compared with the earlier one, so entering the same path
    // again neither marks the page changed nor adds to the recent list. An emptied field marks a
    // change but adds nothing to the list.
    if (ReminderSettings::DefaultSound() != sound) {
        markChanged();
        if (!chosen.isEmpty())
            ReminderSettings::AddSound(chosen);
    }
    ReminderSettings::SetOneLine(m_oneLine->isChecked());
    // The three check boxes are reported in one noteWrite, which is true when any of them differs
    // from its earlier stored value.
    noteWrite(balloon != m_balloon->isChecked() || popup != m_popup->isChecked() ||
              oneLine != m_oneLine->isChecked());
}

/*
 * Declares the Severe Weather page with six widget accessors: desklet, colour, balloon, popup,
 * sound check and sound picker. It also holds the notification-support flag, which is fixed at
 * construction and checked again by apply.
 */
#pragma once

#include "ui/pageoptions.h"

class CtrlColourButton;
class CtrlSoundPicker;
class QCheckBox;

// "Severe Weather": what the program does when a severe-weather alert comes in.
class PageOptionsSevere : public PageOptions
{
    Q_OBJECT
public:
    // Character limit for the sound path, applied both to the stored path when it is loaded and as
    // the picker's edit limit.
    static constexpr int SoundFileLength = 255;

    explicit PageOptionsSevere(QWidget *parent = nullptr, bool balloonsSupported = true);
    void apply() override;

    QCheckBox *deskletBox() const { return m_desklet; }
    CtrlColourButton *colourButton() const { return m_colour; }
    QCheckBox *balloonBox() const { return m_balloon; }
    QCheckBox *popupBox() const { return m_popup; }
    QCheckBox *soundBox() const { return m_soundOn; }
    CtrlSoundPicker *soundPicker() const { return m_sound; }

private:
    bool m_balloonsSupported;
    QCheckBox *m_desklet;
    CtrlColourButton *m_colour;
    QCheckBox *m_balloon;
    QCheckBox *m_popup;
    QCheckBox *m_soundOn;
    CtrlSoundPicker *m_sound;
};

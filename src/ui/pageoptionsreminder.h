#pragma once

#include "ui/pageoptions.h"

class CtrlSoundPicker;
class QCheckBox;

// "Reminder": how a due reminder announces itself, its default sound, and one-line reminders
// in the calendar.
class PageOptionsReminder : public PageOptions
{
    Q_OBJECT
public:
    // balloonsSupported: the desktop shows notifications (ShellSupportsBalloons()).
    explicit PageOptionsReminder(QWidget *parent = nullptr, bool balloonsSupported = true);
    void apply() override;

    QCheckBox *balloonBox() const { return m_balloon; }
    QCheckBox *popupBox() const { return m_popup; }
    CtrlSoundPicker *soundPicker() const { return m_sound; }
    QCheckBox *oneLineBox() const { return m_oneLine; }

private:
    bool m_balloonsSupported;
    QCheckBox *m_balloon;
    QCheckBox *m_popup;
    CtrlSoundPicker *m_sound;
    QCheckBox *m_oneLine;
};

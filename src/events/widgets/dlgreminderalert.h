#pragma once

#include <QDialog>

#include "db/reminderrecord.h"

class QLabel;
class QSpinBox;

// The alert window "Tovalo Calendar Reminder": a due reminder's text, with "Snooze" (a
// one-time reminder some minutes from now), "Open Tovalo" and "Dismiss". It opens where it was
// last closed, and keeps the snooze minutes for next time.
class DlgReminderAlert : public QDialog
{
    Q_OBJECT
public:
    enum Mode
    {
        // A click on the reminder balloon: the window comes to the foreground.
        FromBalloon = 0,
        // The minute check: the window comes in front of the others without taking the focus
        // from what the user is typing into.
        FromMinuteCheck = 1,
    };
    enum class Outcome
    {
        Dismissed,
        Snoozed,
        // "Open Tovalo": whoever opened the window shows the main window now.
        OpenMainWindow,
    };

    DlgReminderAlert(Mode mode, const ReminderRecord &reminder, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    Outcome outcome() const { return m_outcome; }

    // Every way of closing saves the window's place.
    void done(int result) override;

public slots:
    void Snooze();
    void OpenMainWindow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Mode m_mode;
    ReminderRecord m_reminder;
    Outcome m_outcome = Outcome::Dismissed;
    QLabel *m_text;
    QSpinBox *m_minutes;
};

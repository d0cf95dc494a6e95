#pragma once

#include <QDialog>
#include <QTime>

#include "app/caldatetime.h"

class CtrlSoundPicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTimer;

// "Reminder: Quick Set": a one-time reminder some hours and minutes from now, or at a time of
// day. OK is enabled only with a description and a time other than now. The dialog follows the
// clock one second past every minute, keeping the chosen time of day.
class DlgReminderQuickSet : public QDialog
{
    Q_OBJECT
public:
    // The quick reminder command: OK stores a one-time reminder in the program's schedule.
    explicit DlgReminderQuickSet(QWidget *parent = nullptr);
    // From the reminder editor: nothing is stored; after OK, text(), sound() and moment() hand
    // the result back. The hours and minutes start from `time`.
    DlgReminderQuickSet(const QString &text, const QString &sound, const QTime &time,
                        QWidget *parent = nullptr);

    QString text() const;
    QString sound() const;
    // Now plus the hours and minutes, taken when OK was pressed.
    CalDateTime moment() const { return m_moment; }

    void accept() override;

public slots:
    // The minute tick: shows the current time and keeps the chosen time of day.
    void Refresh();

private:
    DlgReminderQuickSet(const QString &text, const QString &sound, const QTime &time, bool store,
                        QWidget *parent);
    void TimeChanged(const QTime &time);
    void OffsetChanged();
    void UpdateState();
    void ArmTimer();

    bool m_store;
    QLineEdit *m_text;
    QSpinBox *m_hours;
    QSpinBox *m_minutes;
    QTimeEdit *m_time;
    QLabel *m_now;
    QLabel *m_day;
    CtrlSoundPicker *m_sound;
    QPushButton *m_ok;
    QTimer *m_timer;
    CalDateTime m_moment;
};

#pragma once

#include <QObject>
#include <QTimer>

#include "app/caldatetime.h"
#include "db/reminderrecord.h"

class ReminderAlertSinks;
class ReminderSchedule;

// The reminders' minute check: a timer that fires one second past every full minute and hands
// out what has fallen due. The interval is computed from the program clock at every tick, so
// the timer never drifts off the minute and a test clock decides it.
class MinuteCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int SecondPastMinute = 1;
    // Checks further apart than this, or a check earlier than the one before, mean that the
    // clock moved (a suspend, a new zone, the clock set by hand).
    static constexpr int ClockJumpSeconds = 300;
    // The title of the reminder balloon: the product word and " Reminder".
    static constexpr char BalloonTitle[] = "Tovalo Reminder";

    explicit MinuteCheck(QObject *parent = nullptr);
    ~MinuteCheck() override;

    // Where the alerts go; nullptr (the start) means the sound queue and programs only. The
    // caller keeps ownership and removes the sinks before they go.
    void setSinks(ReminderAlertSinks *sinks);
    // The schedule asked; nullptr (the start) means the program's.
    void setSchedule(ReminderSchedule *schedule);

    // Runs a first check at once (queued), then one second past every full minute.
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // The milliseconds the timer was last armed for.
    int interval() const { return m_timer.interval(); }

    // Hands out every reminder due now, each in turn to its sound, program, balloon and alert
    // window (after Reminder/Balloon and Reminder/Popup), posts that the data changed and
    // records the alert time. The alert window is modal: later ticks may run further checks
    // meanwhile, and they get only what the schedule has not handed out already. After a clock
    // move the queue is computed anew first and the missed-reminder check is posted.
    void CheckDueReminders();

public slots:
    // Re-arms the timer for the next minute first, so that checks go on while an alert window
    // is open, then checks.
    void tick();

private:
    ReminderSchedule &Schedule() const;
    ReminderAlertSinks &Sinks() const;
    bool ClockMoved(const CalDateTime &now) const;

    QTimer m_timer;
    bool m_started = false;
    ReminderAlertSinks *m_sinks = nullptr;
    ReminderSchedule *m_schedule = nullptr;
    CalDateTime m_lastCheck;
};

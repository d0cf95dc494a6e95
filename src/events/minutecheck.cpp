/*
 * Drives the reminders' minute check. A single-shot timer is re-armed at each tick, and each check
 * first notices clock jumps against the previous check. It then drains every due reminder from the
 * schedule and hands each one to the sinks. Both the schedule and the sinks fall back to shared
 * defaults when none were set.
 */
#include "events/minutecheck.h"

#include <QList>

#include "app/clock.h"
#include "app/notifications.h"
#include "events/defaultreminderalertsinks.h"
#include "events/reminderschedule.h"
#include "events/remindersettings.h"

namespace {

DefaultReminderAlertSinks &DefaultSinks()
{
    // A function-local static, made on first use and shared by every MinuteCheck that has no sinks
    // of its own.
    static DefaultReminderAlertSinks sinks;
    return sinks;
}

} // namespace

MinuteCheck::MinuteCheck(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MinuteCheck::tick);
}

MinuteCheck::~MinuteCheck() = default;

void MinuteCheck::setSinks(ReminderAlertSinks *sinks)
{
    m_sinks = sinks;
}

void MinuteCheck::setSchedule(ReminderSchedule *schedule)
{
    m_schedule = schedule;
}

void MinuteCheck::start()
{
    m_started = true;
    // A zero-millisecond shot makes the first check run from the event loop rather than inside
    // start().
    m_timer.start(0);
}

void MinuteCheck::stop()
{
    m_started = false;
    m_timer.stop();
}

void MinuteCheck::tick()
{
    if (m_started) {
        m_timer.start(
            static_cast<int>(Clock::instance().msecsToSecondPastMinute(SecondPastMinute)));
    }
    CheckDueReminders();
}

ReminderSchedule &MinuteCheck::Schedule() const
{
    return m_schedule ? *m_schedule : ReminderSchedule::instance();
}

ReminderAlertSinks &MinuteCheck::Sinks() const
{
    return m_sinks ? *m_sinks : static_cast<ReminderAlertSinks &>(DefaultSinks());
}

bool MinuteCheck::ClockMoved(const CalDateTime &now) const
{
    // The first check has nothing to compare against, so it never counts as a clock move.
    if (m_lastCheck.IsNone())
        return false;
    // For example, checks at 10:00:01 and 10:06:01 are 360 s apart, which is more than 300, so the
    // clock counts as moved. A time earlier than the last check also counts.
    return now < m_lastCheck || CalDateTime::SecondsBetween(now, m_lastCheck) > ClockJumpSeconds;
}

void MinuteCheck::CheckDueReminders()
{
    // Otherwise the reminders of a gap would come out late, one a minute, each ending its pass,
    // and hold back the ones due now.
    const CalDateTime now = CalDateTime::Now();
    if (ClockMoved(now)) {
        Schedule().ClockChanged();
        Notifications::instance().post(Notify::CheckMissed);
    }
    // This is updated even after a move, so the next check is measured from now.
    m_lastCheck = now;

    const bool balloonsSupported = Sinks().balloonsSupported();
    const bool balloon = ReminderSettings::Balloon(balloonsSupported);
    const bool popup = ReminderSettings::Popup(balloonsSupported);

    QList<ReminderRecord> due;
    ReminderRecord reminder;
    // Every due reminder is taken before any alert runs, so a modal window opened for one does not
    // delay taking the others out of the schedule.
    while (Schedule().NextDue(reminder))
        due.append(reminder);

    const QString title = QString::fromLatin1(BalloonTitle);
    // The sinks and the schedule are asked anew for each reminder: an alert window stays open
    // for as long as the user likes.
    for (ReminderRecord &next : due) {
        if (!next.soundFile.isEmpty())
            Sinks().queueSound(next.soundFile);
        if (!next.program.isEmpty())
            Sinks().runProgram(next.program);
        if (balloon)
            Sinks().showBalloon(next, title);
        if (popup)
            Sinks().showAlertWindow(next);
        Notifications::instance().post(Notify::DataChanged);
        // The fired time comes from the program clock, so a test clock decides it as well.
        Schedule().MarkFired(next, Clock::instance().secondsSinceEpoch());
    }
}

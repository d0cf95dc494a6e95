/*
 * Clock helpers: the wait to a given second of the minute, a system zone reread at most once a
 * second, and the process clock held by Seam<Clock, SystemClock>.
 */
#include "clock.h"

#include "app/seam.h"

qint64 Clock::msecsToSecondPastMinute(int second) const
{
    const QDateTime now = nowLocal();
    const qint64 intoMinute = now.time().second() * 1000LL + now.time().msec();
    qint64 wait = second * 1000LL - intoMinute;
    // At 45.25 s into the minute with second 30, wait is -15250 + 60000 = 44750; an exact hit
    // waits a full minute, never zero.
    if (wait <= 0)
        wait += 60000;
    return wait;
}

QTimeZone SystemClock::timeZone() const
{
    const auto now = std::chrono::steady_clock::now();
    const QMutexLocker locked(&m_lock);
    if (!m_zone.isValid() || now - m_zoneRead >= std::chrono::seconds(1)) {
        m_zone = QTimeZone::systemTimeZone();
        m_zoneRead = now;
    }
    return m_zone;
}

Clock &Clock::instance()
{
    return Seam<Clock, SystemClock>::get();
}

void Clock::setInstance(Clock *clock)
{
    Seam<Clock, SystemClock>::set(clock);
}

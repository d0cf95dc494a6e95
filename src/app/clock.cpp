#include "clock.h"

#include "app/seam.h"

qint64 Clock::msecsToSecondPastMinute(int second) const
{
    const QDateTime now = nowLocal();
    const qint64 intoMinute = now.time().second() * 1000LL + now.time().msec();
    qint64 wait = second * 1000LL - intoMinute;
    if (wait <= 0)
        wait += 60000;
    return wait;
}

Clock &Clock::instance()
{
    return Seam<Clock, SystemClock>::get();
}

void Clock::setInstance(Clock *clock)
{
    Seam<Clock, SystemClock>::set(clock);
}

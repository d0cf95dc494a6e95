/*
 * Holds a standing time in UTC and installs itself as the Clock for its lifetime, clearing that
 * when destroyed.
 */
#include "fixedclock.h"

FixedClock::FixedClock(const QDateTime &nowUtc, const QTimeZone &zone)
    : m_now(nowUtc.toUTC())
    , m_zone(zone)
{
    Clock::setInstance(this);
}

FixedClock::~FixedClock()
{
    Clock::setInstance(nullptr);
}

QDateTime FixedClock::local(int year, int month, int day, int hour, int minute, int second,
                            const QTimeZone &zone)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone);
}

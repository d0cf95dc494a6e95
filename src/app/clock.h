#pragma once

#include <chrono>

#include <QDateTime>
#include <QMutex>
#include <QTimeZone>

// Every reader of the time asks this, so tests can fix the moment and the zone.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
    virtual QTimeZone timeZone() const = 0;

    QDateTime nowLocal() const { return nowUtc().toTimeZone(timeZone()); }
    qint64 secondsSinceEpoch() const { return nowUtc().toSecsSinceEpoch(); }
    // Milliseconds until the given second past the next full minute (1 to 60000 + second).
    qint64 msecsToSecondPastMinute(int second) const;

    static Clock &instance();
    static void setInstance(Clock *clock);
};

class SystemClock : public Clock
{
public:
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    // Asked for every reminder and every day cell: finding the system's zone reads files each
    // time, so the answer is kept for a second, which still follows a change of zone.
    QTimeZone timeZone() const override;

private:
    mutable QMutex m_lock;
    mutable QTimeZone m_zone;
    mutable std::chrono::steady_clock::time_point m_zoneRead;
};

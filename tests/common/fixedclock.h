#pragma once

#include "app/clock.h"

// A clock that stands still until the test moves it, installed for the lifetime of the object.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &nowUtc,
                        const QTimeZone &zone = QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    ~FixedClock() override;

    QDateTime nowUtc() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    void set(const QDateTime &nowUtc) { m_now = nowUtc.toUTC(); }
    void advanceSecs(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void setZone(const QTimeZone &zone) { m_zone = zone; }

    // A local wall-clock time in the clock's zone, for readable tests.
    static QDateTime local(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0,
                           const QTimeZone &zone = QTimeZone(QByteArrayLiteral("Europe/Berlin")));

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

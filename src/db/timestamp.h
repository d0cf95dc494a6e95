#pragma once

#include <QDateTime>
#include <QString>

// The creation and change stamps of the rows: UTC as fourteen digits YYYYMMDDhhmmss.
class TimeStamp
{
public:
    // The clock's current UTC time as a stamp.
    static QString Now();
    static QString FromUtc(const QDateTime &utc);
    // The stamp as local time in the clock's zone; invalid unless the stamp has exactly fourteen
    // digits that form a real date and time.
    static QDateTime ToLocal(const QString &stamp);
};

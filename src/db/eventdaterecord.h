#pragma once

#include <QString>
#include <QtGlobal>

// One date rule of an event (a row of EventDates). The events layer reads its meaning.
struct EventDateRecord
{
    int id = -1;
    int eventId = -1;
    QString code;  // the date code
    QString extra; // every count or month mask, decimal
    quint8 kind = 0;
    QString startDate; // DateKey, or a year for yearly rules; may be empty
    QString endDate;

    bool operator==(const EventDateRecord &) const = default;
};

// Moved in memory as it is when a list of them grows.
Q_DECLARE_TYPEINFO(EventDateRecord, Q_RELOCATABLE_TYPE);

#pragma once

#include <map>

#include <QString>
#include <QtGlobal>

#include "app/caldatetime.h"

// One reminder as stored in the Reminders table; what the fields mean is the schedule's.
struct ReminderRecord
{
    int id = 0; // -1 for a reminder the editor has not stored yet
    int enabled = 0;
    int recur = 0;
    quint8 month = 0;
    quint8 day = 0;
    quint16 year = 0;
    quint8 weekdays = 0; // bit 0 Sunday ... bit 6 Saturday
    quint8 hour = 0;
    quint8 minute = 0;
    quint8 priority = 0;
    QString text;
    QString soundFile;
    int flags = 0;
    QString program;
    QString dateEnd;     // DateKey or empty
    qint64 lastTime = 0; // seconds since 1970 (UTC)
    int nDays = 0;
    int eventId = -1;
    int editState = 0;    // in memory only; 3 marks a reminder deleted inside an edited event
    CalDateTime nextTime; // in memory only

    bool operator==(const ReminderRecord &) const = default;
};

// Reminders by id, ascending.
using ReminderMap = std::map<int, ReminderRecord>;

#pragma once

#include <QString>

#include "db/dbrows.h"
#include "db/reminderrecord.h"

class SqlStatement;

// The columns of the Reminders table bound to the fields of a ReminderRecord, with the stored
// form of each field. Paths are stored relative to the program folder when they lie inside it.
class DbSetReminder
{
public:
    // Fills `record` from the current row of a "SELECT * FROM Reminders". A _date or _time whose
    // text does not have the stored form leaves those fields as they were.
    static void Read(const SqlStatement &row, ReminderRecord &record);
    // Every stored column but _id and the stamps, in their stored forms.
    static DbRows::Columns Columns(const ReminderRecord &record);

    // _date: the weekday mask ("%d") for weekly reminders, else "%02d%02d%04d" of month, day and
    // year.
    static QString DateText(const ReminderRecord &record);
    // _time: "%02d%02d" of hour and minute.
    static QString TimeText(const ReminderRecord &record);

    static constexpr int WeeklyRecur = 2;
};

#pragma once

#include <QString>

#include "db/reminderrecord.h"

// The checks the reminder editor makes before it keeps a reminder, in the order the user meets
// them; the first failing one gives the message shown.
class ReminderValidation
{
public:
    // The message of the first failing check, or empty when the reminder may be kept. A one-time
    // reminder must lie after the current time of the program clock (seconds included, so the
    // current minute is already past). A yearly
    // reminder must name a day its month has in some year.
    static QString Check(const ReminderRecord &reminder);
};

#pragma once

#include "db/reminderrecord.h"

// Which reminders the reminders view lists: by type (general ones, event-linked ones or all)
// and by whether they recur.
struct ReminderFilter
{
    // The entries of the view's type list, in their order.
    enum Type : int
    {
        AllReminders = 0,
        GeneralReminders = 1,
        EventReminders = 2,
    };

    Type type = AllReminders;
    bool showOneTime = true;
    bool showRecurring = true;

    bool Keeps(const ReminderRecord &reminder) const;
};

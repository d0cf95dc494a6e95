#include "reminderfilter.h"

bool ReminderFilter::Keeps(const ReminderRecord &reminder) const
{
    if (type == GeneralReminders && reminder.eventId >= 0)
        return false;
    if (type == EventReminders && reminder.eventId == -1)
        return false;
    // An event-linked reminder carries a recurrence above 0 and so counts as recurring.
    if (reminder.recur == 0)
        return showOneTime;
    return reminder.recur > 0 && showRecurring;
}

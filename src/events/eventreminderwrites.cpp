#include "eventreminderwrites.h"

#include "db/dbreminders.h"

bool EventReminderWrites::Save(ReminderRecord &reminder)
{
    return DbReminders().Save(reminder);
}

bool EventReminderWrites::Delete(int id)
{
    // A row that is gone already (deleted from the reminders view meanwhile) counts as deleted.
    return DbReminders().DeleteIds({id});
}

bool EventReminderWrites::DeleteForEvents(const std::set<int> &eventIds)
{
    return DbReminders().DeleteForEvents(eventIds);
}

#pragma once

#include <set>

#include "db/reminderrecord.h"

// The writes of the reminders linked to events that the event editor's working copy makes,
// through the reminders store.
class EventReminderWrites
{
public:
    // The edit state of a reminder deleted inside an edited event.
    static constexpr int DeletedState = 3;

    // Inserts or updates one reminder; an inserted one gets its id.
    static bool Save(ReminderRecord &reminder);
    static bool Delete(int id);
    // Deletes every reminder linked to one of these events; an empty set is a success.
    static bool DeleteForEvents(const std::set<int> &eventIds);
};

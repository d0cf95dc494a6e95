/*
 * Refreshes the shared event list and reminder schedule after stored events change, calls the
 * installed theme hook when today's theme differs, and posts a data-changed notification.
 */
#include "events/eventchanges.h"

#include "app/caldate.h"
#include "app/notifications.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"

namespace {

EventChanges::ThemeHook &Hook()
{
    // A function-local static holds the single hook, created on first use.
    static EventChanges::ThemeHook hook;
    return hook;
}

} // namespace

void EventChanges::SetThemeHook(ThemeHook hook)
{
    Hook() = std::move(hook);
}

void EventChanges::Reload()
{
    EventList &events = EventList::instance();
    const CalDate today = CalDate::Today();
    // Read before Load(), so the comparison below sees the theme of the old list.
    const QString themeBefore = events.ThemeFor(today);
    events.Load();
    ReminderSchedule::instance().Reload();
    if (events.ThemeFor(today) != themeBefore && Hook())
        Hook()();
    Notifications::instance().post(Notify::DataChanged);
}

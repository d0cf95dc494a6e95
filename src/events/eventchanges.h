#pragma once

#include <functional>

// What follows every write of the stored events by the event editor and the wizard. The theme
// and the calendar belong to the main window, which this layer cannot reach: the calendar
// redraws on Notify::DataChanged, and the main window installs the theme hook.
class EventChanges
{
public:
    using ThemeHook = std::function<void()>;

    // Called when the theme of today's events changed; an empty hook removes it.
    static void SetThemeHook(ThemeHook hook);

    // Reloads the program's event list and the reminder schedule, runs the theme hook when
    // today's event theme is not what it was, and posts Notify::DataChanged.
    static void Reload();
};

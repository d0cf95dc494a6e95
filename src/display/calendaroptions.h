#pragma once

// The settings one drawing of the calendar follows, read once at its start. On paper the Print
// section decides what the cells carry; on screen the view's display switches do.
struct CalendarOptions
{
    bool printing = false;
    bool highQuality = true;
    bool highlightDow = true;
    bool shadeNonMonth = true;
    bool strikeoutPast = false;
    bool shadeToday = true;
    bool oneLineReminders = false;
    bool moonLocal = false;

    bool forecasts = true;
    bool moon = true;
    bool notes = true;
    bool reminders = true;
    bool eventNames = true;
    bool eventIcons = true;

    // The display switches are the view's (`showForecasts`, `showReminders`, `showMoonPhases`).
    static CalendarOptions Read(bool printing, bool showForecasts, bool showReminders,
                                bool showMoonPhases);
};

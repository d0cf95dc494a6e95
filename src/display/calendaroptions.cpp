/*
 * Fills CalendarOptions for one drawing. The style switches come from AppSettings, where any
 * non-zero integer means on, with the given defaults. The content switches come from PrintSettings
 * when printing and from the view's arguments otherwise.
 */
#include "calendaroptions.h"

#include "app/appsettings.h"
#include "display/drawquality.h"
#include "display/printsettings.h"

namespace {

bool Flag(const char *section, const char *key, int def)
{
    // The default is returned when the key is missing, and 0 turns the flag off.
    return AppSettings::instance().GetInt(QLatin1String(section), QLatin1String(key), def) != 0;
}

} // namespace

CalendarOptions CalendarOptions::Read(bool printing, bool showForecasts, bool showReminders,
                                      bool showMoonPhases)
{
    CalendarOptions options;
    options.printing = printing;
    options.highQuality = DrawQuality::IsHigh();
    options.highlightDow = Flag("Graphics", "HighlightDow", 1);
    options.shadeNonMonth = Flag("Graphics", "ShadeNonMonth", 1);
    options.strikeoutPast = Flag("Graphics", "StrikeoutPast", 0);
    options.shadeToday = Flag("Graphics", "ShadeToday", 1);
    options.oneLineReminders = Flag("Reminder", "OneLine", 0);
    options.moonLocal = Flag("General", "MoonLocal", 0);
    if (printing) {
        const PrintSettings paper = PrintSettings::Read();
        options.forecasts = paper.weather;
        options.moon = paper.moon;
        options.notes = paper.notes;
        options.reminders = paper.reminders;
        options.eventNames = paper.events;
        options.eventIcons = paper.eventIcons;
    } else {
        // notes, eventNames and eventIcons are left alone on screen, so they keep the struct's
        // default of true.
        options.forecasts = showForecasts;
        options.moon = showMoonPhases;
        options.reminders = showReminders;
    }
    return options;
}

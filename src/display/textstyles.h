#pragma once

#include <QFont>

#include "display/textstyle.h"

class TextScale;
class ThemeData;

// What each text of the calendar is.
enum class TextRole
{
    MonthName,
    Year,
    SmallCalendarTitle,
    SmallCalendarDays,
    WeekdayNames,
    DayNumber,
    CellEvents,
    CellForecast,
    CellNote,
    DetailsDate,
    DetailsEvents,
    DetailsNotes,
    DetailsReminders,
    DetailsWeather,
    HoverBox,
};

// The style of each role from the theme and the text size. `current` is the font the drawing
// has selected for roles that take it (the base font, the small-calendar font). Month and year
// come at the theme's sizes; the caller puts in the size fitted by sample (TextFitting).
class TextStyles
{
public:
    static TextStyle For(TextRole role, const ThemeData &theme, const TextScale &scale,
                         const QFont &current = QFont());

    // The fitting range of event texts and of note and reminder texts, in points.
    static int EventsSmallest(int step);
    static int NotesSmallest(int step);
};

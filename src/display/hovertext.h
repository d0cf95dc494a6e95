#pragma once

#include <QString>

#include "app/caldate.h"
#include "display/cellgeometry.h"

class CalendarData;
class MoonTable;
class ThemeData;

// The texts of the hover box, one per part of a day cell, in mark-up.
class HoverText
{
public:
    static constexpr int MaxReminders = 15;

    struct Context
    {
        CalendarData &data;
        const ThemeData &theme;
        const MoonTable &moon;
        CalDate today;
        bool showReminders = true;
        bool moonLocal = false;
    };

    // Empty when the part has nothing to say (no part, a forecast without data, a note part with
    // neither note nor reminders shown). `wrap` tells whether the box wraps its lines.
    static QString Build(CellPart part, const CalDate &day, const Context &context, bool &wrap);

    // "January 5, 2009".
    static QString DateText(const CalDate &day);
    // "Today", "Tomorrow", "Yesterday", "3 days from today", "3 days ago".
    static QString DistanceText(const CalDate &day, const CalDate &today);
    // Black and bold, as every heading of the box.
    static QString Heading(const QString &text);

private:
    static QString DayNumberText(const CalDate &day, const Context &context);
    static QString NoteText(const CalDate &day, const Context &context);
    static QString EventsText(const CalDate &day, const Context &context);
    static QString ForecastText(const CalDate &day, const Context &context);
    static QString MoonText(const CalDate &day, const Context &context);
};

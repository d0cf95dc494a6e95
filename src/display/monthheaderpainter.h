#pragma once

#include <QFont>
#include <QRect>

struct CalendarDrawing;
class Picture;

// The header of the month view: its colour and picture part, the month name and the year, and
// the small calendars of the months before and after.
class MonthHeaderPainter
{
public:
    struct Result
    {
        QRect monthText;
        QRect yearText;
        QRect prevMini;
        QRect nextMini;
    };

    static Result Draw(CalendarDrawing &drawing, int month, int year, const Picture &background);

    // A month's name and its days in the box, weeks from Sunday, columns `columnWidth` + 4 apart.
    static void DrawSmallCalendar(CalendarDrawing &drawing, const QRect &box, int month, int year,
                                  const QFont &font, int columnWidth);

private:
    static void DrawBackground(CalendarDrawing &drawing, const Picture &background);
};

#pragma once

#include <QList>
#include <QString>

struct CalendarDay;
struct CalendarDrawing;
class CellGeometry;
class MoonTable;
class Picture;
class StyledTextBatch;

// The contents of one day cell: day number, forecast, events strip, moon, and the note with the
// day's reminders.
class DayCellPainter
{
public:
    static void Draw(CalendarDrawing &drawing, const CellGeometry &cell, const CalendarDay &day,
                     const MoonTable &moon);
    // Draw in two parts: the forecast's icon, which comes first, and everything else over it.
    // The icon set may change under the same icon names, so a kept picture of a cell holds only
    // the second part.
    static void DrawForecastIcon(CalendarDrawing &drawing, const CellGeometry &cell,
                                 const CalendarDay &day);
    static void DrawContents(CalendarDrawing &drawing, const CellGeometry &cell,
                             const CalendarDay &day, const MoonTable &moon);

    // The note part and the reminder part of the cell text, in mark-up.
    static QString CellText(CalendarDrawing &drawing, const CalendarDay &day, int &noteLines);
    // The icons of the events strip in order; events without a picture take no place.
    static QList<const Picture *> StripIcons(const CalendarDay &day);
    // The strip's text: the first event and, when there are more, the second on a new line.
    static QString StripText(const CalendarDay &day);

private:
    static void DrawDayNumber(CalendarDrawing &drawing, const CellGeometry &cell,
                              const CalendarDay &day, StyledTextBatch &batch);
    static void DrawForecast(CalendarDrawing &drawing, const CellGeometry &cell,
                             const CalendarDay &day, StyledTextBatch &batch);
    static void DrawEvents(CalendarDrawing &drawing, const CellGeometry &cell,
                           const CalendarDay &day, StyledTextBatch &batch);
    static void DrawNoteAndReminders(CalendarDrawing &drawing, const CellGeometry &cell,
                                     const CalendarDay &day, StyledTextBatch &batch);
};

#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

struct CalendarDay;
struct CalendarDrawing;

// The day-details pane below the grid: the selected day's date and events on the first line,
// its note and reminders flowing in columns, and its weather on the right when there is room.
class DetailsPanePainter
{
public:
    static void Draw(CalendarDrawing &drawing, const QRect &pane, const CalendarDay &day);

    // Room the weather block needs beside the text, and the inner width above which it shows.
    static constexpr int WeatherWidth = 210;
    static constexpr int WeatherMinInnerWidth = 220 + 175;

private:
    static void DrawColumns(CalendarDrawing &drawing, const QRect &area, const CalendarDay &day);
    static void DrawWeather(CalendarDrawing &drawing, const QRect &inner, const CalendarDay &day);
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/caldate.h"
#include "display/calendardata.h"
#include "display/moonphase.h"

struct CalendarOptions;
class MoonTable;

// Everything one day cell shows, gathered once per drawing.
struct CalendarDay
{
    CalDate date;
    bool inMonth = false;
    QString note;
    QStringList reminderLines;
    // The reminder tick in the cell's corner.
    bool marked = false;
    QList<DayEvent> events;
    bool hasForecast = false;
    DayForecast forecast;
    int moonPhase = MoonPhaseCode::None;

    // What the options let the cell show of the day.
    static CalendarDay Gather(const CalDate &date, bool inMonth, CalendarData &data,
                              const CalendarOptions &options, const MoonTable &moon);
};

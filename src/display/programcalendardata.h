#pragma once

#include "display/calendardata.h"

// The calendar's data from the program's objects: the notes cache, the event list, the reminder
// schedule and the forecast feed. Days are counted from today by the program clock.
class ProgramCalendarData : public CalendarData
{
public:
    void SetMonth(int year, int month) override;
    void EnsureMonth(int year, int month) override;
    QString Note(const CalDate &day) override;
    QList<DayEvent> Events(const CalDate &day) override;
    QStringList ReminderLines(const CalDate &day) override;
    bool HasReminders(const CalDate &day, bool any) override;
    bool Forecast(const CalDate &day, DayForecast &out) override;
};

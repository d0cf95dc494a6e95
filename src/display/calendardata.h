#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/caldate.h"

// One event on a day, as the cells and the hover text show it.
struct DayEvent
{
    QString name;
    QString icon;
    // Anniversary years on that day; 0 or less shows none.
    int years = -1;

    bool operator==(const DayEvent &) const = default;
};

// The forecast of one day, as display texts.
struct DayForecast
{
    QString title;
    QString icon;
    // The icon's picture file in the current icon set, for the hover text.
    QString iconPath;
    QString text;
    QString highLow;
    QString precipitation;
    QString wind;
    QString storm;
    QString sun;
};

// What the calendar shows of the user's data. The program's objects stand behind it
// (ProgramCalendarData); the renderer asks nothing else, so a picture of any month can be drawn
// from any data.
class CalendarData
{
public:
    virtual ~CalendarData() = default;

    // The month the calendar opens with, and a month it turns to.
    virtual void SetMonth(int year, int month) = 0;
    virtual void EnsureMonth(int year, int month) = 0;

    virtual QString Note(const CalDate &day) = 0;
    // In the list's order, disabled events left out.
    virtual QList<DayEvent> Events(const CalDate &day) = 0;
    // "time - text" of the enabled reminders shown on the calendar.
    virtual QStringList ReminderLines(const CalDate &day) = 0;
    // Whether a reminder marks the day: with `any`, also disabled and hidden ones.
    virtual bool HasReminders(const CalDate &day, bool any) = 0;
    // False when the weather data hold no forecast for the day.
    virtual bool Forecast(const CalDate &day, DayForecast &out) = 0;
};

/*
 * Answers calendar queries from public maps keyed by Key, so a test fills an entry and the code
 * under test reads it back. A day without an entry gives an empty value, and Forecast returns
 * false. SetMonth and EnsureMonth load nothing and only record the month asked for as YYYYMM.
 */
#pragma once

#include <map>

#include <QList>
#include <QString>
#include <QStringList>

#include "display/calendardata.h"

// Calendar data held in maps, for drawing a month without a database.
class FakeCalendarData : public CalendarData
{
public:
    void SetMonth(int year, int month) override { months.append(year * 100 + month); }
    void EnsureMonth(int year, int month) override { months.append(year * 100 + month); }
    QString Note(const CalDate &day) override { return Find(notes, day); }
    QList<DayEvent> Events(const CalDate &day) override { return Find(events, day); }
    QStringList ReminderLines(const CalDate &day) override { return Find(reminders, day); }
    // The second argument is ignored; any stored reminder line counts.
    bool HasReminders(const CalDate &day, bool) override { return !Find(reminders, day).isEmpty(); }
    bool Forecast(const CalDate &day, DayForecast &out) override
    {
        const auto found = forecasts.find(Key(day));
        if (found == forecasts.end())
            return false;
        out = found->second;
        return true;
    }

    // Packs a date as YYYYMMDD, so 17 March 2009 gives 20090317.
    static int Key(const CalDate &day) { return day.year * 10000 + day.month * 100 + day.day; }

    std::map<int, QString> notes;
    std::map<int, QList<DayEvent>> events;
    std::map<int, QStringList> reminders;
    std::map<int, DayForecast> forecasts;
    // The months the calendar asked for, as YYYYMM.
    QList<int> months;

private:
    // A missing key gives a default-constructed T, such as an empty string or list.
    template <typename T> static T Find(const std::map<int, T> &map, const CalDate &day)
    {
        const auto found = map.find(Key(day));
        return found == map.end() ? T() : found->second;
    }
};

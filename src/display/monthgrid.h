#pragma once

#include "app/caldate.h"

// The 37 days a month grid shows: weeks start on Sunday, cell 0 holds the Sunday on or before the
// 1st, so the month's own days sit in cells f to f + n - 1 (f the weekday of the 1st, n the days
// of the month) and the rest show the neighbouring months.
class MonthGrid
{
public:
    static constexpr int CellCount = 37;
    static constexpr int Columns = 7;

    MonthGrid(int month, int year);

    int month() const { return m_month; }
    int year() const { return m_year; }
    // The weekday of the 1st (0 Sunday).
    int FirstWeekday() const { return m_firstWeekday; }

    // Empty for an index outside 0 to 36.
    CalDate CellDate(int index) const;
    // -1 when the date has no cell.
    int CellOf(const CalDate &date) const;
    bool IsInMonth(const CalDate &date) const
    {
        return date.month == m_month && date.year == m_year;
    }

private:
    int m_month;
    int m_year;
    int m_firstWeekday;
};

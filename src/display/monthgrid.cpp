/*
 * Maps grid cells to dates and back by counting days from the month's 1st, offset by the weekday
 * of the 1st.
 */
#include "monthgrid.h"

MonthGrid::MonthGrid(int month, int year)
    : m_month(month)
    , m_year(year)
    , m_firstWeekday(DayOfWeek(month, 1, year))
{}

CalDate MonthGrid::CellDate(int index) const
{
    if (index < 0 || index >= CellCount)
        return {};
    // Example: a 1st on a Wednesday (3) puts the 1st in cell 3, and cell 0 holds the date three
    // days earlier.
    return CalDate{1, m_month, m_year}.AddDays(index - m_firstWeekday);
}

int MonthGrid::CellOf(const CalDate &date) const
{
    if (!date.IsValid())
        return -1;
    const int index = CalDate::DaysBetween(date, CalDate{1, m_month, m_year}) + m_firstWeekday;
    // Dates before cell 0 or past cell 36 give -1, as do invalid dates.
    return (index >= 0 && index < CellCount) ? index : -1;
}

/*
 * Decodes a stored date rule into the numeric fields and Frequency the occurrence tests use. The
 * constructor splits the rule's code by kind and reads the extra text as both the every count and
 * the month mask. ReadLimits() then turns the start and end texts into years for yearly rules or
 * into dates for the others. ReadInt() is the tolerant number reader behind every field, so
 * malformed texts give zeros rather than errors.
 */
#include "events/eventdatecode.h"

#include <limits>

namespace {

// The field text[from, from + count) when the code reaches that far, else 0.
int Field(const QString &code, int from, int count)
{
    // A code too short for the field reads 0; e.g. "0415" asked for the year at characters 4 to 7
    // gives 0, which the rules treat as any.
    if (code.size() < from + count)
        return 0;
    return EventDateCode::ReadInt(QStringView(code).mid(from, count));
}

// The smallest real day that is not before the given one.
CalDate FirstValidOnOrAfter(const CalDate &date)
{
    // Days before year 1 clamp to 1 January of year 1.
    if (date.year < 1)
        return CalDate{1, 1, 1};
    // Past the last year the result is 1 January of MaxYear + 1, which no real day reaches.
    if (date.year > CalDate::MaxYear)
        return CalDate{1, 1, CalDate::MaxYear + 1}; // after every real day
    if (date.month < 1)
        return CalDate{1, 1, date.year};
    if (date.month > 12)
        return FirstValidOnOrAfter(CalDate{1, 1, date.year + 1});
    if (date.day < 1)
        return CalDate{1, date.month, date.year};
    // Overflowing days move to the first of the next month: 31 February 2023 becomes 1 March 2023;
    // the recursion also handles December rolling into the next year and beyond MaxYear.
    if (date.day > DaysInMonth(date.month, date.year)) {
        int month = date.month;
        int year = date.year;
        NextMonth(month, year);
        return FirstValidOnOrAfter(CalDate{1, month, year});
    }
    return date;
}

} // namespace

int EventDateCode::ReadInt(QStringView text)
{
    qsizetype i = 0;
    // Leading spaces and tabs are skipped, then one sign; reading stops at the first non-digit, so
    // " -12x" gives -12 and "abc" gives 0.
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 kLimit = std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // Pinning the value at INT_MAX + 1 keeps the 64-bit sum from growing with long digit runs;
        // the checks below then clamp it.
        if (value > kLimit)
            value = kLimit + 1; // keeps the loop from overflowing; clamped below
    }
    if (negative)
        value = -value;
    if (value > kLimit)
        return std::numeric_limits<int>::max();
    // A large negative number clamps to -INT_MAX rather than INT_MIN.
    if (value < -kLimit)
        return -std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

EventDateCode::EventDateCode(const EventDateRecord &rule)
    : m_kind(rule.kind)
{
    const QString &code = rule.code;
    switch (m_kind) {
    case KindDateCode:
        // Date code layout MMDDYYYY: "12250000" gives month 12, day 25 and year 0.
        m_month = Field(code, 0, 2);
        m_day = Field(code, 2, 2);
        m_year = Field(code, 4, 4);
        // Zero means any: all three set, or any year set, is Once; all zero is Daily; only a day
        // is Monthly (e.g. "00150000"); a month without a year is Yearly.
        if (m_day != 0 && m_month != 0 && m_year != 0)
            m_frequency = Frequency::Once;
        else if (m_day == 0 && m_month == 0 && m_year == 0)
            m_frequency = Frequency::Daily;
        else if (m_month == 0 && m_year == 0)
            m_frequency = Frequency::Monthly;
        else if (m_year != 0)
            m_frequency = Frequency::Once;
        else
            m_frequency = Frequency::Yearly;
        break;
    case KindWeekdayCode:
        // Weekday code layout is ordinal, weekday, MM, YYYY: "3100" gives ordinal 3, weekday 1 and
        // month 0, so it repeats monthly; a month makes it yearly.
        m_ordinal = Field(code, 0, 1);
        m_weekday = Field(code, 1, 1);
        m_month = Field(code, 2, 2);
        m_year = Field(code, 4, 4);
        m_frequency = m_month != 0 ? Frequency::Yearly : Frequency::Monthly;
        break;
    case KindWeekdayMask:
        m_weekdayMask = ReadInt(code);
        m_frequency = Frequency::Weekly;
        break;
    case KindEasterOffset:
        m_frequency = Frequency::Easter;
        // Only an eight-character code carries an offset: character 3 is the sign flag ('1' for
        // before Easter) and characters 4 to 7 the number of days; any other length keeps the
        // offset at 0.
        if (code.size() == 8) {
            const int days = ReadInt(QStringView(code).mid(4, 4));
            m_easterOffset = code.at(3) == QLatin1Char('1') ? -days : days;
        }
        break;
    default:
        m_frequency = Frequency::Once; // an unknown kind never occurs
        break;
    }

    // The extra text has two readings: the every count, at least 1, and the raw month mask; "5"
    // gives every 5 and the months January and March (bits 0 and 2).
    const int n = ReadInt(rule.extra);
    m_everyN = n > 0 ? n : 1;
    m_monthMask = n;
    ReadLimits(rule);
}

void EventDateCode::ReadLimits(const EventDateRecord &rule)
{
    // Yearly rules keep years: ReadInt reads the leading digits of each text, and only an empty
    // text counts as not set, even though a non-empty text can also read as 0.
    if (m_frequency == Frequency::Yearly) {
        m_hasStartYear = !rule.startDate.isEmpty();
        m_startYear = ReadInt(rule.startDate);
        m_hasEndYear = !rule.endDate.isEmpty();
        m_endYear = ReadInt(rule.endDate);
        return;
    }
    CalDate start;
    // A start that fails to parse or is not set stays unset; a parsed one is moved to the first
    // real day on or after it.
    if (start.FromDateKey(rule.startDate) && start.IsSet())
        m_startDate = FirstValidOnOrAfter(start);
    CalDate end;
    if (end.FromDateKey(rule.endDate))
        m_endDate = end;
}

bool EventDateCode::weekdaySelected(int weekday) const
{
    // Bit 0 is Sunday; 62 (binary 0111110) selects Monday to Friday. Weekdays outside 0 to 6 are
    // never selected.
    return weekday >= 0 && weekday <= 6 && ((m_weekdayMask >> weekday) & 1) != 0;
}

bool EventDateCode::monthSelected(int month) const
{
    // Bit month - 1: January is bit 0, December bit 11.
    return month >= 1 && month <= 12 && ((m_monthMask >> (month - 1)) & 1) != 0;
}

int EventDateCode::effectiveEveryN() const
{
    // A count above 1 needs an anchor to count from: daily and weekly rules need a start date,
    // yearly rules a start year above 0; without one they behave as every 1.
    if (m_everyN <= 1)
        return 1;
    switch (m_frequency) {
    case Frequency::Daily:
    case Frequency::Weekly:
        return hasStartDate() ? m_everyN : 1;
    case Frequency::Yearly:
        return m_startYear > 0 ? m_everyN : 1;
    default:
        return 1; // once, monthly and Easter rules ignore the count
    }
}

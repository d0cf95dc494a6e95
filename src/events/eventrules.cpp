#include "events/eventrules.h"

#include <algorithm>
#include <optional>

namespace {

using OptDate = std::optional<CalDate>;

qint64 PositiveMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

// The day a weekday code names in one month; may lie beyond the month's end.
int WeekdayCodeDay(const EventDateCode &c, int month, int year)
{
    if (c.ordinal() == 0)
        return LastWeekdayOfMonth(c.weekday(), month, year);
    return NthWeekdayOfMonth(c.ordinal(), c.weekday(), month, year);
}

// The day a date code names in one month (99 is the month's last day).
int DateCodeDay(const EventDateCode &c, int month, int year)
{
    return c.day() == 99 ? DaysInMonth(month, year) : c.day();
}

bool WithinLimits(const EventDateCode &c, const CalDate &day)
{
    if (c.frequency() == Frequency::Yearly) {
        if (c.hasStartYear() && day.year < c.startYear())
            return false;
        if (c.hasEndYear() && c.endYear() < day.year)
            return false;
        return true;
    }
    if (c.hasStartDate() && day < c.startDate())
        return false;
    if (c.hasEndDate() && day > c.endDate())
        return false;
    return true;
}

bool MatchesEveryN(const EventDateCode &c, const CalDate &day)
{
    const int n = c.effectiveEveryN();
    if (n <= 1)
        return true;
    switch (c.frequency()) {
    case Frequency::Daily:
        return PositiveMod(CalDate::DaysBetween(day, c.startDate()), n) == 0;
    case Frequency::Weekly: {
        // Seven-day blocks from the start date; every Nth block is active, the first included.
        const qint64 days = CalDate::DaysBetween(day, c.startDate());
        const qint64 shift = PositiveMod(day.Weekday() - c.startDate().Weekday(), 7);
        return PositiveMod((days - shift) / 7, n) == 0;
    }
    case Frequency::Yearly:
        return PositiveMod(static_cast<qint64>(day.year) - c.startYear(), n) == 0;
    default:
        return true;
    }
}

bool DateCodeOccursOn(const EventDateCode &c, const CalDate &day)
{
    if (c.day() == 0 && c.month() == 0 && c.year() == 0)
        return true;
    if (day.day != DateCodeDay(c, day.month, day.year))
        return false;
    if (c.month() != 0 && day.month != c.month())
        return false;
    if (c.frequency() == Frequency::Monthly && !c.monthSelected(day.month))
        return false;
    if (c.year() != 0 && day.year != c.year())
        return false;
    return true;
}

bool WeekdayCodeOccursOn(const EventDateCode &c, const CalDate &day)
{
    const bool monthly = c.frequency() == Frequency::Monthly;
    if (monthly ? !c.monthSelected(day.month) : day.month != c.month())
        return false;
    if (c.year() != 0 && day.year != c.year())
        return false;
    return day.day == WeekdayCodeDay(c, day.month, day.year);
}

// Day after day; the first of count days from first whose weekday is in the mask.
OptDate ScanWeekdays(const EventDateCode &c, const CalDate &first, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        const CalDate day = first.AddDays(i);
        if (c.weekdaySelected(day.Weekday()))
            return day;
    }
    return std::nullopt;
}

OptDate NextEaster(const EventDateCode &c, const CalDate &from)
{
    // The Easter Sunday that could give a day on or after from lies in the year of from
    // shifted back by the offset, or the next one.
    const int offset = c.easterOffset();
    int year = std::max(from.AddDays(-offset).year, 1);
    for (int i = 0; i < 2 && year <= CalDate::MaxYear; ++i, ++year) {
        const CalDate day = EventRules::EasterSunday(year).AddDays(offset);
        if (day >= from)
            return day;
    }
    return std::nullopt;
}

// Once rules of the date-code kind. A whole date names one day; a code with its month left
// at 0 or its day at 99 names the days the occurrence test accepts in that year, at most
// twelve. Limits do not apply to once rules.
OptDate NextOnce(const EventDateCode &c, const CalDate &from)
{
    if (c.kind() != KindDateCode || c.year() < from.year || c.year() > CalDate::MaxYear)
        return std::nullopt;
    const int firstMonth = c.month() != 0 ? c.month() : 1;
    const int lastMonth = c.month() != 0 ? c.month() : 12;
    for (int month = firstMonth; month <= lastMonth; ++month) {
        const CalDate day{DateCodeDay(c, month, c.year()), month, c.year()};
        if (day.IsValid() && day >= from)
            return day;
    }
    return std::nullopt;
}

CalDate YearlyDay(const EventDateCode &c, int year)
{
    if (c.kind() == KindWeekdayCode)
        return CalDate{WeekdayCodeDay(c, c.month(), year), c.month(), year};
    return CalDate{DateCodeDay(c, c.month(), year), c.month(), year};
}

OptDate NextYearly(const EventDateCode &c, const CalDate &from)
{
    CalDate start = from;
    if (c.hasStartYear() && start < CalDate{1, 1, c.startYear()})
        start = CalDate{1, 1, c.startYear()};
    if (start.year > CalDate::MaxYear)
        return std::nullopt;

    const qint64 n = c.effectiveEveryN();
    qint64 year = start.year;
    if (n > 1) {
        const qint64 r = PositiveMod(year - c.startYear(), n);
        if (r != 0)
            year += n - r;
    }
    // A weekday code with a year of its own occurs in that year only.
    if (c.year() != 0) {
        if (c.year() < year || PositiveMod(static_cast<qint64>(c.year()) - year, n) != 0)
            return std::nullopt;
        year = c.year();
    }

    OptDate found;
    for (int step = 0; step < EventRules::SearchSteps && year <= CalDate::MaxYear;
         ++step, year += n) {
        if (c.hasEndYear() && c.endYear() < year)
            return std::nullopt;
        const CalDate day = YearlyDay(c, static_cast<int>(year));
        if (day.IsValid() && day >= start) {
            found = day;
            break;
        }
        if (c.year() != 0)
            break;
    }
    if (found && c.hasEndYear() && c.endYear() < found->year)
        return std::nullopt;
    return found;
}

OptDate NextDaily(const EventDateCode &c, const CalDate &start)
{
    const int n = c.effectiveEveryN();
    if (n <= 1)
        return start;
    const qint64 r = PositiveMod(CalDate::DaysBetween(start, c.startDate()), n);
    return r > 0 ? start.AddDays(n - r) : start;
}

OptDate NextWeekly(const EventDateCode &c, const CalDate &start)
{
    if ((c.weekdayMask() & 0x7F) == 0)
        return std::nullopt;
    const qint64 n = c.effectiveEveryN();
    if (n <= 1)
        return ScanWeekdays(c, start, 7);
    const qint64 days = CalDate::DaysBetween(start, c.startDate());
    const qint64 period = 7 * n;
    const qint64 block = days / period;
    const qint64 r = days % period;
    OptDate found =
        r < 7 ? ScanWeekdays(c, start, 7 - r) : ScanWeekdays(c, start.AddDays(period - r), 7);
    if (!found)
        found = ScanWeekdays(c, c.startDate().AddDays((block + 1) * period), 7);
    return found;
}

OptDate NextMonthly(const EventDateCode &c, const CalDate &from)
{
    if ((c.monthMask() & 0xFFF) == 0)
        return std::nullopt;
    CalDate start = from;
    // A weekday code with a year of its own occurs in that year only.
    if (c.year() != 0) {
        if (c.year() < start.year)
            return std::nullopt;
        if (start.year < c.year())
            start = CalDate{1, 1, c.year()};
    }
    int month = start.month;
    int year = start.year;
    for (int step = 0; step < EventRules::SearchSteps && year <= CalDate::MaxYear; ++step) {
        if (c.year() != 0 && year != c.year())
            break;
        if (c.hasEndDate() && CalDate{1, month, year} > c.endDate())
            break;
        if (c.monthSelected(month)) {
            const int dayOfMonth = c.kind() == KindWeekdayCode ? WeekdayCodeDay(c, month, year)
                                                               : DateCodeDay(c, month, year);
            const CalDate day{dayOfMonth, month, year};
            if (day.IsValid() && day >= start)
                return day;
        }
        NextMonth(month, year);
    }
    return std::nullopt;
}

OptDate NextFor(const EventDateCode &c, const CalDate &from)
{
    switch (c.frequency()) {
    case Frequency::Easter:
        return NextEaster(c, from);
    case Frequency::Once:
        return NextOnce(c, from);
    case Frequency::Yearly:
        return NextYearly(c, from);
    default:
        break;
    }
    CalDate start = from;
    if (c.hasStartDate() && c.startDate() > start)
        start = c.startDate();
    if (!start.IsValid())
        return std::nullopt;
    OptDate found;
    switch (c.frequency()) {
    case Frequency::Daily:
        found = NextDaily(c, start);
        break;
    case Frequency::Weekly:
        found = NextWeekly(c, start);
        break;
    case Frequency::Monthly:
        found = NextMonthly(c, start);
        break;
    default:
        break;
    }
    if (found && c.hasEndDate() && *found > c.endDate())
        return std::nullopt;
    return found;
}

// The days of a month from the start date to the end date as bits, day d at bit d - 1.
quint32 DaysWithinLimits(const EventDateCode &c, int month, int year, int count)
{
    int from = 1;
    int to = count;
    const CalDate first{1, month, year};
    const CalDate last{count, month, year};
    if (c.hasStartDate() && first < c.startDate())
        from = last < c.startDate() ? count + 1 : c.startDate().day;
    if (c.hasEndDate() && last > c.endDate())
        to = first > c.endDate() ? 0 : c.endDate().day;
    if (from > to)
        return 0;
    const quint32 upTo = (1u << to) - 1;
    return upTo & ~((1u << (from - 1)) - 1);
}

// The days of a month that fall on the every count of a daily or weekly rule counted from
// its start date, as MatchesEveryN decides them.
quint32 DaysMatchingEveryN(const EventDateCode &c, int n, int month, int year, int count)
{
    // Days from the start date to the first of the month.
    const qint64 offset = CalDate::DaysBetween(CalDate{1, month, year}, c.startDate());
    quint32 days = 0;
    if (c.frequency() == Frequency::Daily) {
        for (qint64 d = 1 + PositiveMod(-offset, n); d <= count; d += n)
            days |= 1u << (d - 1);
        return days;
    }
    // Active seven-day blocks begin every 7 * n days from the start date.
    const qint64 period = 7 * qint64(n);
    for (qint64 d = 1 - PositiveMod(offset, period); d <= count; d += period) {
        for (qint64 i = std::max<qint64>(d, 1); i < d + 7 && i <= count; ++i)
            days |= 1u << (i - 1);
    }
    return days;
}

} // namespace

Frequency EventRules::FrequencyOf(const EventDateRecord &rule)
{
    return EventDateCode(rule).frequency();
}

CalDate EventRules::EasterSunday(int year)
{
    // Oudin's method for the Gregorian calendar; every division truncates.
    const qint64 y = year;
    const qint64 g = y % 19;
    const qint64 c = y / 100;
    const qint64 h = (c - c / 4 - (c - (c - 17) / 25) / 3 + 19 * g + 15) % 30;
    const qint64 i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const qint64 j = (y + y / 4 + i + 2 - c + c / 4) % 7;
    const qint64 l = i - j;
    const qint64 month = 3 + (l + 40) / 44;
    const qint64 day = l + 28 - 31 * (month / 4);
    return CalDate{static_cast<int>(day), static_cast<int>(month), year};
}

int EventRules::EasterOffset(const EventDateRecord &rule)
{
    return EventDateCode(rule).easterOffset();
}

bool EventRules::RuleOccursOn(const EventDateRecord &rule, const CalDate &day)
{
    if (!day.IsValid())
        return false;
    return CodeOccursOn(EventDateCode(rule), day);
}

bool EventRules::CodeOccursOn(const EventDateCode &c, const CalDate &day)
{
    if (!day.IsValid())
        return false;
    if (c.frequency() == Frequency::Easter) {
        // The Easter Sunday the day is counted from may lie in another year than the day.
        const CalDate sunday = day.AddDays(-c.easterOffset());
        return sunday.IsValid() && sunday == EasterSunday(sunday.year);
    }
    if (c.frequency() != Frequency::Once && (!WithinLimits(c, day) || !MatchesEveryN(c, day)))
        return false;
    switch (c.kind()) {
    case KindDateCode:
        return DateCodeOccursOn(c, day);
    case KindWeekdayCode:
        return WeekdayCodeOccursOn(c, day);
    case KindWeekdayMask:
        return c.weekdaySelected(day.Weekday());
    default:
        return false;
    }
}

bool EventRules::MayOccurInMonth(const EventDateCode &c, int month, int year)
{
    const CalDate first{1, month, year};
    const CalDate last{DaysInMonth(month, year), month, year};
    if (!first.IsValid())
        return false;
    if (c.frequency() == Frequency::Easter) {
        // The Easter Sundays the month's days are counted from lie in at most two years.
        const int offset = c.easterOffset();
        const CalDate from = first.AddDays(-offset);
        const CalDate to = last.AddDays(-offset);
        for (int y = std::max(from.year, 1); y <= to.year && y <= CalDate::MaxYear; ++y) {
            const CalDate day = EasterSunday(y).AddDays(offset);
            if (first <= day && day <= last)
                return true;
        }
        return false;
    }
    if (c.frequency() == Frequency::Yearly) {
        // Limits and the every count of a yearly rule depend on the year alone.
        if (!WithinLimits(c, first) || !MatchesEveryN(c, first))
            return false;
    } else if (c.frequency() != Frequency::Once) {
        if (c.hasStartDate() && last < c.startDate())
            return false;
        if (c.hasEndDate() && first > c.endDate())
            return false;
    }
    switch (c.kind()) {
    case KindDateCode:
        if (c.day() == 0 && c.month() == 0 && c.year() == 0)
            return true;
        if (c.month() != 0 && c.month() != month)
            return false;
        if (c.frequency() == Frequency::Monthly && !c.monthSelected(month))
            return false;
        return c.year() == 0 || c.year() == year;
    case KindWeekdayCode:
        if (c.frequency() == Frequency::Monthly ? !c.monthSelected(month) : c.month() != month)
            return false;
        return c.year() == 0 || c.year() == year;
    case KindWeekdayMask:
        return (c.weekdayMask() & 0x7F) != 0;
    default:
        return false;
    }
}

quint32 EventRules::DaysInMonthOf(const EventDateCode &c, int month, int year)
{
    if (!MayOccurInMonth(c, month, year))
        return 0;
    const int count = DaysInMonth(month, year);
    const auto test = [&](int d) {
        return d >= 1 && d <= count && CodeOccursOn(c, CalDate{d, month, year}) ? 1u << (d - 1)
                                                                                : 0u;
    };
    // Rules that name one day of a month are asked about that day alone.
    if (c.frequency() == Frequency::Easter) {
        quint32 days = 0;
        const CalDate first{1, month, year};
        const int from = std::max(first.AddDays(-c.easterOffset()).year, 1);
        for (int y = from; y <= from + 1 && y <= CalDate::MaxYear; ++y) {
            const CalDate day = EasterSunday(y).AddDays(c.easterOffset());
            if (day.month == month && day.year == year)
                days |= test(day.day);
        }
        return days;
    }
    if (c.kind() == KindDateCode && (c.day() != 0 || c.month() != 0 || c.year() != 0))
        return test(DateCodeDay(c, month, year));
    if (c.kind() == KindWeekdayCode)
        return test(WeekdayCodeDay(c, month, year));
    // Every day, or the days of a weekday mask, within the limits and the every count: built as
    // bit masks instead of asking about each day, as these rules are the most common.
    quint32 days = (1u << count) - 1;
    if (c.kind() == KindWeekdayMask) {
        const int firstWeekday = CalDate{1, month, year}.Weekday();
        quint32 week = 0;
        for (int d = 0; d < 7; ++d) {
            if (c.weekdaySelected((firstWeekday + d) % 7))
                week |= 1u << d;
        }
        days &= week | week << 7 | week << 14 | week << 21 | week << 28;
    } else if (c.kind() != KindDateCode) {
        return 0;
    }
    if (c.frequency() != Frequency::Once && c.frequency() != Frequency::Yearly)
        days &= DaysWithinLimits(c, month, year, count);
    const int n = c.effectiveEveryN();
    if (n > 1 && (c.frequency() == Frequency::Daily || c.frequency() == Frequency::Weekly))
        days &= DaysMatchingEveryN(c, n, month, year, count);
    return days;
}

bool EventRules::EventOccursOn(const EventRecord &event, const CalDate &day, bool includeDisabled)
{
    if (event.enabled == 0 && !includeDisabled)
        return false;
    for (const EventDateRecord &rule : event.dates) {
        if (RuleOccursOn(rule, day))
            return true;
    }
    return false;
}

bool EventRules::NextRuleOccurrence(const EventDateRecord &rule, const CalDate &from, CalDate &next)
{
    next = CalDate();
    if (!from.IsValid())
        return false;
    const OptDate found = NextFor(EventDateCode(rule), from);
    if (!found || !found->IsValid())
        return false;
    next = *found;
    return true;
}

bool EventRules::NextOccurrence(const EventRecord &event, const CalDate &from, CalDate &next)
{
    next = CalDate();
    for (const EventDateRecord &rule : event.dates) {
        CalDate candidate;
        if (NextRuleOccurrence(rule, from, candidate) && (!next.IsSet() || candidate < next))
            next = candidate;
    }
    return next.IsSet();
}

int EventRules::AnniversaryYears(const EventRecord &event, const CalDate &day)
{
    if (event.dates.size() != 1)
        return -1;
    const EventDateRecord &rule = event.dates.front();
    if (FrequencyOf(rule) != Frequency::Yearly || rule.startDate.isEmpty())
        return -1;
    const int startYear = EventDateCode::ReadInt(rule.startDate);
    if (startYear <= 0)
        return -1;
    return day.year - startYear;
}

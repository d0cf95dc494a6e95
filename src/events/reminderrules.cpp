#include "events/reminderrules.h"

#include <optional>

#include "events/eventqueries.h"

namespace {

// A monthly day exists at least once in any 48 months (29 February within eight years); a
// yearly 29 February comes back within eight years.
constexpr int kMonthSteps = 12 * 8 + 1;
constexpr int kYearSteps = 9;
// Each step of an event-linked search moves past one occurrence of the event.
constexpr int kEventSteps = 500;

using Candidate = std::optional<CalDateTime>;

int Or(int field, int fallback)
{
    return field != 0 ? field : fallback;
}

CalDateTime AtTime(const CalDate &date, const ReminderRecord &reminder)
{
    return CalDateTime::At(date, reminder.hour, reminder.minute);
}

// The day the reminder names itself (once, every N days), its zero parts taken from `from`.
CalDate OwnDate(const ReminderRecord &reminder, const CalDateTime &from)
{
    return CalDate{Or(reminder.day, from.day), Or(reminder.month, from.month),
                   Or(reminder.year, from.year)};
}

bool WeekdayBit(const ReminderRecord &reminder, int weekday)
{
    return ((reminder.weekdays >> weekday) & 1) != 0;
}

// The day an event-linked reminder is shown: only the event's next occurrence counts.
CalDate EventLinkedDay(const ReminderRecord &reminder, const QList<EventRecord> &events,
                       const CalDate &today)
{
    CalDate occurrence;
    if (!EventQueries::NextOccurrenceOf(events, reminder.eventId, today, occurrence))
        return CalDate();
    return occurrence.AddDays(-qint64(reminder.nDays));
}

// Whether the day matches the reminder's own recurrence, limits apart.
bool RecurMatches(const ReminderRecord &reminder, const CalDate &day)
{
    switch (reminder.recur) {
    case ReminderRules::Once:
        return day.day == reminder.day && day.month == reminder.month && day.year == reminder.year;
    case ReminderRules::Daily:
        return true;
    case ReminderRules::Weekly:
        return WeekdayBit(reminder, day.Weekday());
    case ReminderRules::Monthly:
        return day.day == reminder.day;
    case ReminderRules::Yearly:
        return day.day == reminder.day && day.month == reminder.month;
    case ReminderRules::EveryNDays: {
        const CalDate first{reminder.day, reminder.month, reminder.year};
        if (reminder.nDays <= 0 || day < first)
            return false;
        return CalDate::DaysBetween(day, first) % reminder.nDays == 0;
    }
    default:
        return false;
    }
}

Candidate EventLinkedNext(const ReminderRecord &reminder, const CalDateTime &from,
                          const QList<EventRecord> &events)
{
    const qint64 before = reminder.nDays;
    // An occurrence earlier than this gives a candidate on a day before `from`. The search
    // starts there, not today, so that the missed check finds an alert of a day the computer
    // was off.
    CalDate search = from.Date().AddDays(before);
    for (int step = 0; step < kEventSteps; ++step) {
        CalDate occurrence;
        if (!EventQueries::NextOccurrenceOf(events, reminder.eventId, search, occurrence))
            return std::nullopt;
        const CalDateTime candidate = AtTime(occurrence.AddDays(-before), reminder);
        if (candidate >= from)
            return candidate;
        search = occurrence.NextDay();
    }
    return std::nullopt;
}

Candidate DailyNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const CalDateTime c = AtTime(from.Date(), reminder);
    return c < from ? c.AddDays(1) : c;
}

Candidate WeeklyNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const CalDate start = from.Date();
    for (int i = 0; i <= 7; ++i) {
        const CalDate day = start.AddDays(i);
        const CalDateTime c = AtTime(day, reminder);
        if (WeekdayBit(reminder, day.Weekday()) && c >= from)
            return c;
    }
    // No weekday chosen: such a reminder is shown on no day, so it never falls due either.
    return std::nullopt;
}

Candidate MonthlyNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const int day = Or(reminder.day, from.day);
    int month = from.month;
    int year = from.year;
    for (int step = 0; step < kMonthSteps; ++step, NextMonth(month, year)) {
        const CalDate date{day, month, year};
        if (!date.IsValid())
            continue; // a month without the day (or a day no month has)
        const CalDateTime c = AtTime(date, reminder);
        if (c >= from)
            return c;
    }
    return std::nullopt;
}

Candidate YearlyNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const int day = Or(reminder.day, from.day);
    const int month = Or(reminder.month, from.month);
    for (int step = 0; step < kYearSteps; ++step) {
        const CalDate date{day, month, from.year + step};
        if (!date.IsValid())
            continue; // 29 February outside leap years
        const CalDateTime c = AtTime(date, reminder);
        if (c >= from)
            return c;
    }
    return std::nullopt;
}

Candidate OnceNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const CalDate date = OwnDate(reminder, from);
    if (!date.IsValid())
        return std::nullopt;
    return AtTime(date, reminder);
}

Candidate EveryNDaysNext(const ReminderRecord &reminder, const CalDateTime &from)
{
    const CalDate first = OwnDate(reminder, from);
    if (!first.IsValid())
        return std::nullopt;
    const CalDateTime c = AtTime(first, reminder);
    if (reminder.nDays <= 0) {
        // Only the first day; once it has passed the reminder would sit in the queue forever
        // with a time in the past, so it has no next time then.
        return c >= from ? Candidate(c) : std::nullopt;
    }
    const qint64 period = reminder.nDays * CalDateTime::SecondsPerDay;
    qint64 elapsed = CalDateTime::SecondsBetween(from, c);
    if (elapsed < 0)
        return c;
    elapsed %= period;
    if (elapsed == 0)
        return from;
    return from.AddSeconds(period - elapsed);
}

Candidate NextTime(const ReminderRecord &reminder, const CalDateTime &from,
                   const QList<EventRecord> &events)
{
    if (reminder.hour > 23 || reminder.minute > 59)
        return std::nullopt;
    if (ReminderRules::IsEventLinked(reminder))
        return EventLinkedNext(reminder, from, events); // the end date does not apply

    Candidate next;
    switch (reminder.recur) {
    case ReminderRules::Once:
        next = OnceNext(reminder, from);
        break;
    case ReminderRules::Daily:
        next = DailyNext(reminder, from);
        break;
    case ReminderRules::Weekly:
        next = WeeklyNext(reminder, from);
        break;
    case ReminderRules::Monthly:
        next = MonthlyNext(reminder, from);
        break;
    case ReminderRules::Yearly:
        next = YearlyNext(reminder, from);
        break;
    case ReminderRules::EveryNDays:
        next = EveryNDaysNext(reminder, from);
        break;
    default:
        return std::nullopt;
    }
    const CalDate end = ReminderRules::EndDate(reminder);
    if (next && end.IsSet() && next->Date() > end)
        return std::nullopt;
    return next;
}

} // namespace

void ReminderRules::ComputeNextTime(ReminderRecord &reminder, const CalDateTime &from,
                                    const QList<EventRecord> &events)
{
    reminder.nextTime = NextTime(reminder, from, events).value_or(CalDateTime());
}

bool ReminderRules::OccursOn(const ReminderRecord &reminder, const CalDate &day,
                             bool includeDisabled, const QList<EventRecord> &events)
{
    return OccursOn(reminder, day, includeDisabled, events, CalDate::Today());
}

bool ReminderRules::OccursOn(const ReminderRecord &reminder, const CalDate &day,
                             bool includeDisabled, const QList<EventRecord> &events,
                             const CalDate &today)
{
    if (reminder.enabled == 0 && !includeDisabled)
        return false;
    if (!day.IsValid())
        return false;
    if (day < today)
        return false;
    const CalDate end = EndDate(reminder);
    if (end.IsSet() && day > end)
        return false;

    if (IsEventLinked(reminder))
        return EventLinkedDay(reminder, events, today) == day;
    return RecurMatches(reminder, day);
}

quint32 ReminderRules::DaysShownIn(const ReminderRecord &reminder, int month, int year,
                                   bool includeDisabled, const QList<EventRecord> &events,
                                   const CalDate &today)
{
    if (reminder.enabled == 0 && !includeDisabled)
        return 0;
    const CalDate end = EndDate(reminder);
    const auto shown = [&](const CalDate &day) {
        return day.IsValid() && day.month == month && day.year == year && !(day < today) &&
               !(end.IsSet() && day > end);
    };
    if (IsEventLinked(reminder)) {
        const CalDate day = EventLinkedDay(reminder, events, today);
        return day.IsSet() && shown(day) ? 1u << (day.day - 1) : 0u;
    }
    quint32 days = 0;
    const int count = DaysInMonth(month, year);
    for (int d = 1; d <= count; ++d) {
        const CalDate day{d, month, year};
        if (shown(day) && RecurMatches(reminder, day))
            days |= 1u << (d - 1);
    }
    return days;
}

CalDate ReminderRules::EndDate(const ReminderRecord &reminder)
{
    CalDate end;
    if (!end.FromDateKey(reminder.dateEnd))
        return CalDate();
    return end;
}

/*
 * Turns the editor's choices into an EventDateRecord, whose code string packs a rule into
 * fixed-width decimal fields, and turns such a record back into choices. Encode builds a copy of
 * the rule and writes it back only on success; Decode fills a copy of the choices and assigns it
 * at the end. The FromIndex helpers turn list positions into code values and the IndexOf helpers
 * turn them back, sending each out-of-range value to a fixed end of its list.
 */
#include "events/ruleencoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

int ClampIndex(int index, int last)
{
    return std::clamp(index, 0, last);
}

} // namespace

int RuleEncoder::OrdinalFromIndex(int index)
{
    // The last position, 5 ("Last"), encodes as 0. For example, index 2 gives 3, and index 9 is
    // clamped to 5 and gives 0.
    const int i = ClampIndex(index, 5);
    return i == 5 ? 0 : i + 1;
}

int RuleEncoder::WeekdayFromIndex(int index)
{
    const int i = ClampIndex(index, 6);
    // The list starts with Monday, so index 0 gives 1 and index 6 (Sunday) gives 0.
    return i == 6 ? 0 : i + 1;
}

int RuleEncoder::DayFromIndex(int index)
{
    const int i = ClampIndex(index, 31);
    // The last position, 31, stands for "Last" and encodes as 99.
    return i == 31 ? 99 : i + 1;
}

int RuleEncoder::MonthFromIndex(int index)
{
    return ClampIndex(index, 11) + 1;
}

int RuleEncoder::WeekdayMask(const std::array<bool, 7> &mondayFirst)
{
    int mask = 0;
    for (int i = 0; i < 7; ++i) {
        // The bit number is the weekday code, with Sunday at bit 0. With Monday and Sunday checked
        // (indices 0 and 6), bits 1 and 0 are set, giving 3.
        if (mondayFirst[i])
            mask |= 1 << WeekdayFromIndex(i);
    }
    return mask;
}

int RuleEncoder::MonthMask(const std::array<bool, 12> &months)
{
    int mask = 0;
    for (int i = 0; i < 12; ++i) {
        // January is bit 0, so all twelve months give 4095.
        if (months[i])
            mask |= 1 << i;
    }
    return mask;
}

int RuleEncoder::IndexOfOrdinal(int ordinal)
{
    // Any value outside 1 to 5, including the 0 that stands for "Last", goes to position 5; so
    // position 5 encodes to 0 and decodes back to 5.
    return ordinal >= 1 && ordinal <= 5 ? ordinal - 1 : 5;
}

int RuleEncoder::IndexOfWeekday(int weekday)
{
    return weekday >= 1 && weekday <= 6 ? weekday - 1 : 6;
}

int RuleEncoder::IndexOfDay(int day)
{
    // 99, or any other value outside 1 to 31, goes to the "Last" position, 31.
    return day >= 1 && day <= 31 ? day - 1 : 31;
}

bool RuleEncoder::Encode(const Choices &choices, EventDateRecord &rule)
{
    const QString every = QString::number(choices.everyN);
    const QString startKey = choices.startDate.ToDateKey();
    const QString endKey = choices.endDate.ToDateKey();
    const int ordinal = OrdinalFromIndex(choices.ordinalIndex);
    const int weekday = WeekdayFromIndex(choices.weekdayIndex);

    // Working on a copy leaves the caller's rule untouched when a once rule fails. Clearing extra
    // and the limits keeps values from an earlier frequency out of the new rule.
    EventDateRecord r = rule;
    r.extra.clear();
    r.startDate.clear();
    r.endDate.clear();
    r.kind = KindDateCode;

    switch (choices.frequency) {
    case Frequency::Once: {
        const CalDate &d = choices.onceDate;
        if (!d.IsValid())
            return false;
        // Month, day, then a four-digit year, so month 3 and day 7 give "0307" followed by the
        // year.
        r.code = QString::asprintf("%02d%02d%04d", d.month, d.day, d.year);
        break;
    }
    case Frequency::Daily:
        r.code = QStringLiteral("00000000");
        r.extra = every;
        r.startDate = startKey;
        r.endDate = endKey;
        break;
    case Frequency::Weekly:
        r.kind = KindWeekdayMask;
        r.code = QString::number(WeekdayMask(choices.weekdayChecks));
        r.extra = every;
        r.startDate = startKey;
        r.endDate = endKey;
        break;
    case Frequency::Monthly:
        if (choices.byWeekday) {
            r.kind = KindWeekdayCode;
            // Ordinal digit, weekday digit, then six zeros; the First Monday gives "11000000".
            r.code = QString::asprintf("%01d%01d000000", ordinal, weekday);
        } else {
            // The day sits in the third and fourth digits, so "Last" gives "00990000". For monthly
            // rules extra holds the month mask, not the interval.
            r.code = QString::asprintf("00%02d0000", DayFromIndex(choices.dayIndex));
        }
        r.extra = QString::number(MonthMask(choices.monthChecks));
        r.startDate = startKey;
        r.endDate = endKey;
        break;
    case Frequency::Yearly: {
        const int month = MonthFromIndex(choices.monthIndex);
        if (choices.byWeekday) {
            r.kind = KindWeekdayCode;
            // The Second Tuesday of March gives "22030000".
            r.code = QString::asprintf("%01d%01d%02d0000", ordinal, weekday, month);
        } else {
            r.code = QString::asprintf("%02d%02d0000", month, DayFromIndex(choices.dayIndex));
        }
        r.extra = every;
        // Yearly limits are the typed years, stored without parsing.
        r.startDate = choices.startYear;
        r.endDate = choices.endYear;
        break;
    }
    case Frequency::Easter: {
        // The typed count is read as a number and kept within 0 to 9999, so it fills the four
        // digits. "Before" counts only when something was typed; for example, 12 days before gives
        // "00010012".
        const int days = std::clamp(EventDateCode::ReadInt(choices.easterDays), 0, MaxEasterDays);
        const bool before = choices.easterBefore && !choices.easterDays.isEmpty();
        r.kind = KindEasterOffset;
        r.code = QString::asprintf("000%s%04d", before ? "1" : "0", days);
        break;
    }
    }
    rule = r;
    return true;
}

void RuleEncoder::Decode(const EventDateRecord &rule, Choices &choices)
{
    const EventDateCode code(rule);
    Choices c = choices;
    c.frequency = code.frequency();
    c.byWeekday = code.kind() == KindWeekdayCode;
    // Limits are read as written: the editor shows what is stored, not how it is applied.
    CalDate start;
    CalDate end;
    const bool datedLimits = c.frequency == Frequency::Daily || c.frequency == Frequency::Weekly ||
                             c.frequency == Frequency::Monthly;
    if (datedLimits) {
        // An empty, unreadable or invalid limit becomes an empty date, which leaves the picker
        // without a date.
        c.startDate = start.FromDateKey(rule.startDate) && start.IsValid() ? start : CalDate();
        c.endDate = end.FromDateKey(rule.endDate) && end.IsValid() ? end : CalDate();
    }
    if (c.frequency == Frequency::Daily || c.frequency == Frequency::Weekly ||
        c.frequency == Frequency::Yearly)
        c.everyN = code.everyN();
    if (c.byWeekday) {
        c.ordinalIndex = IndexOfOrdinal(code.ordinal());
        c.weekdayIndex = IndexOfWeekday(code.weekday());
    }

    switch (c.frequency) {
    case Frequency::Once: {
        const CalDate day{code.day(), code.month(), code.year()};
        // An invalid stored day leaves onceDate as it was.
        if (day.IsValid())
            c.onceDate = day;
        break;
    }
    case Frequency::Daily:
        break;
    case Frequency::Weekly:
        for (int i = 0; i < 7; ++i)
            c.weekdayChecks[i] = code.weekdaySelected(WeekdayFromIndex(i));
        break;
    case Frequency::Monthly:
        if (!c.byWeekday)
            c.dayIndex = IndexOfDay(code.day());
        for (int m = 0; m < 12; ++m)
            c.monthChecks[m] = code.monthSelected(m + 1);
        break;
    case Frequency::Yearly:
        // The stored month is kept within 1 to 12 so that the index stays within 0 to 11.
        c.monthIndex = std::clamp(code.month(), 1, 12) - 1;
        if (!c.byWeekday)
            c.dayIndex = IndexOfDay(code.day());
        c.startYear = rule.startDate;
        c.endYear = rule.endDate;
        break;
    case Frequency::Easter:
        // The sign of the offset picks before or after, and its magnitude becomes the typed count.
        c.easterBefore = code.easterOffset() < 0;
        c.easterDays = QString::number(std::abs(code.easterOffset()));
        break;
    }
    choices = c;
}

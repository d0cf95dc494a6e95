/*
 * Builds the English texts that describe date rules and an event's next occurrence. RuleDetail
 * formats the date part of a rule by its frequency, RuleDescription puts the kind name before it,
 * and RuleRow spreads the same pieces over the editor's five columns, with LimitText turning
 * stored start and end limits into dates when they parse as one. EventNextText asks EventRules for
 * the next occurrence from today and says how far off it is.
 */
#include "events/ruletexts.h"

#include <QStringList>

#include "app/caldate.h"
#include "events/datetimetext.h"
#include "events/eventrules.h"

namespace {

constexpr int kEveryMonth = 4095;

QString MonthsText(const EventDateCode &code)
{
    // A mask holding every bit of kEveryMonth collapses to one phrase, and any other bits are
    // ignored by this test; otherwise the selected months are listed in calendar order, and none
    // gives an empty text.
    if ((code.monthMask() & kEveryMonth) == kEveryMonth)
        return QStringLiteral("every month");
    QStringList names;
    for (int month = 1; month <= 12; ++month) {
        if (code.monthSelected(month))
            names.append(DateTimeText::ShortMonthName(month));
    }
    return names.join(QStringLiteral(", "));
}

QString WeekdaysText(const EventDateCode &code)
{
    QStringList names;
    // No weekday selected gives an empty text, which RuleDescription turns into the bare kind
    // name.
    for (int weekday = 0; weekday <= 6; ++weekday) {
        if (code.weekdaySelected(weekday))
            names.append(DateTimeText::ShortWeekdayName(weekday));
    }
    return names.join(QStringLiteral(", "));
}

// "3 days before" / "2 days after"; the count is never made singular. Empty for Easter itself.
QString EasterOffsetText(int offset)
{
    if (offset == 0)
        return QString();
    // The offset is widened to qint64 before it is negated, so even the most negative int yields
    // its positive count; -3 gives "3 days before", 2 gives "2 days after".
    return QStringLiteral("%1 days %2")
        .arg(offset < 0 ? -qint64(offset) : qint64(offset))
        .arg(offset < 0 ? QStringLiteral("before") : QStringLiteral("after"));
}

// Monthly, once and Easter rules get no unit, so RuleRow leaves their Every column blank.
QString RepeatUnit(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Daily:
        return QStringLiteral("Day");
    case Frequency::Weekly:
        return QStringLiteral("Week");
    case Frequency::Yearly:
        return QStringLiteral("Year");
    default:
        return QString();
    }
}

} // namespace

QString RuleTexts::KindName(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Once:
        return QStringLiteral("Once");
    case Frequency::Daily:
        return QStringLiteral("Daily");
    case Frequency::Weekly:
        return QStringLiteral("Weekly");
    case Frequency::Monthly:
        return QStringLiteral("Monthly");
    case Frequency::Yearly:
        return QStringLiteral("Yearly");
    case Frequency::Easter:
        return QStringLiteral("Easter");
    }
    return QString();
}

QString RuleTexts::OrdinalWord(int ordinal)
{
    // The trailing space lets callers put the weekday name straight after the word.
    switch (ordinal) {
    case 0:
        return QStringLiteral("Last ");
    case 1:
        return QStringLiteral("1st ");
    case 2:
        return QStringLiteral("2nd ");
    case 3:
        return QStringLiteral("3rd ");
    case 4:
        return QStringLiteral("4th ");
    case 5:
        return QStringLiteral("5th ");
    default:
        return QString();
    }
}

QString RuleTexts::RuleDetail(const EventDateRecord &rule)
{
    const EventDateCode code(rule);
    switch (code.frequency()) {
    case Frequency::Once:
        return QStringLiteral("%1 %2, %3")
            .arg(DateTimeText::MonthName(code.month()))
            .arg(code.day())
            .arg(code.year());
    case Frequency::Weekly:
        return WeekdaysText(code);
    case Frequency::Monthly:
        // Ordinal 4 gives "4th ", then the short weekday name, " in " and the month text, as in
        // "4th Thu in every month"; an ordinal outside 0 to 5 drops the word.
        if (code.kind() == KindWeekdayCode)
            return OrdinalWord(code.ordinal()) + DateTimeText::ShortWeekdayName(code.weekday()) +
                   QStringLiteral(" in ") + MonthsText(code);
        // Day 99 is written as "Last day"; any other day as "Day 15" and so on.
        return (code.day() == 99 ? QStringLiteral("Last day")
                                 : QStringLiteral("Day %1").arg(code.day())) +
               QStringLiteral(" in ") + MonthsText(code);
    case Frequency::Yearly:
        if (code.kind() == KindWeekdayCode)
            return OrdinalWord(code.ordinal()) + DateTimeText::ShortWeekdayName(code.weekday()) +
                   QStringLiteral(" in ") + DateTimeText::ShortMonthName(code.month());
        return QStringLiteral("%1 %2").arg(DateTimeText::MonthName(code.month())).arg(code.day());
    case Frequency::Daily:
    case Frequency::Easter:
        break;
    }
    return QString();
}

QString RuleTexts::RuleDescription(const EventDateRecord &rule)
{
    const Frequency frequency = EventRules::FrequencyOf(rule);
    // Easter rules skip the kind name: offset 0 gives "Easter", -3 gives "3 days before Easter".
    if (frequency == Frequency::Easter) {
        const QString offset = EasterOffsetText(EventRules::EasterOffset(rule));
        return offset.isEmpty() ? QStringLiteral("Easter") : offset + QStringLiteral(" Easter");
    }
    const QString detail = RuleDetail(rule);
    if (detail.isEmpty())
        return KindName(frequency);
    return KindName(frequency) + QStringLiteral(", ") + detail;
}

RuleTexts::Row RuleTexts::RuleRow(const EventDateRecord &rule)
{
    const EventDateCode code(rule);
    const Frequency frequency = code.frequency();
    Row row;
    row[0] = KindName(frequency);
    // For Easter the Date column holds only the offset, empty on Easter itself, since the
    // Frequency column already names Easter.
    row[1] =
        frequency == Frequency::Easter ? EasterOffsetText(code.easterOffset()) : RuleDetail(rule);
    const QString unit = RepeatUnit(frequency);
    if (!unit.isEmpty()) {
        // The count as written, not as applied: the editor shows what the user typed.
        const int n = code.everyN();
        // Plural only above one: 1 gives "1 Day", 3 gives "3 Weeks", and 0 or a negative count
        // stays singular.
        row[2] =
            QStringLiteral("%1 %2%3").arg(n).arg(unit).arg(n > 1 ? QStringLiteral("s") : QString());
    }
    row[3] = LimitText(rule.startDate);
    row[4] = LimitText(rule.endDate);
    return row;
}

QString RuleTexts::LimitText(const QString &limit)
{
    // Only exactly eight characters, all ASCII digits, are taken as a date key; a four-digit start
    // year and any other text come back as given.
    if (limit.size() != 8)
        return limit;
    for (const QChar c : limit) {
        if (c < u'0' || c > u'9')
            return limit;
    }
    CalDate date;
    date.FromDateKey(limit);
    // A month outside 1 to 12 also keeps the text unchanged; the day is not checked.
    if (date.month < 1 || date.month > 12)
        return limit;
    return QStringLiteral("%1 %2, %3")
        .arg(DateTimeText::ShortMonthName(date.month))
        .arg(date.day)
        .arg(date.year);
}

QString RuleTexts::EventNextText(const EventRecord &event)
{
    const CalDate today = CalDate::Today();
    CalDate next;
    if (!EventRules::NextOccurrence(event, today, next))
        return QStringLiteral("This event has expired");
    // Counted from today to next: 0 gives "(Today)", 1 "(Tomorrow)" and 12 "(12 days)".
    const int days = CalDate::DaysBetween(next, today);
    QString when;
    if (days == 0)
        when = QStringLiteral(" (Today)");
    else if (days == 1)
        when = QStringLiteral(" (Tomorrow)");
    else
        when = QStringLiteral(" (%1 days)").arg(days);
    // The first arg call fills %1 and %2 with the weekday and month names in one step; day and
    // year then fill %3 and %4.
    return QStringLiteral("Next: %1, %2 %3, %4")
               .arg(CalDate::WeekdayName(next.Weekday()), DateTimeText::MonthName(next.month))
               .arg(next.day)
               .arg(next.year) +
           when;
}

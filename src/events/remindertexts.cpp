/*
 * Builds the strings the views show for a reminder: how it recurs, when it next falls due and how
 * far it lies from its event. An event-linked reminder (eventId other than -1) is described by its
 * event and its day offset, whatever its recur value says; the other kinds are picked by the
 * integer in recur. Dates go through DateTimeText with percent patterns, and "today" and
 * "tomorrow" are judged against CalDate::Today.
 */
#include "events/remindertexts.h"

#include "app/caldate.h"
#include "events/eventqueries.h"

namespace {

// The reminder kinds (recur).
constexpr int kOnce = 0;
// Values of ReminderRecord::recur; kEveryNDays takes its interval from nDays.
constexpr int kDaily = 1;
constexpr int kWeekly = 2;
constexpr int kMonthly = 3;
constexpr int kYearly = 4;
constexpr int kEveryNDays = 5;

// Indexed by weekday bit, with 0 for Sunday, as WeeklyText shifts it. The letters are joined
// without separators, so Monday, Wednesday and Friday give "MWF".
const char *const kWeekdayLetters[7] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};

qint64 Magnitude(int value)
{
    // Widened to qint64 before negating, so even the smallest int turns positive without overflow;
    // used for the "after" wording, where nDays is negative.
    return value < 0 ? -qint64(value) : qint64(value);
}

// The day and month shown for a monthly or yearly reminder: those of its next alert, or its
// own when it has none, so that an expired one still reads its day rather than "00".
CalDateTime ShownDate(const ReminderRecord &reminder)
{
    if (!reminder.nextTime.IsNone())
        return reminder.nextTime;
    return CalDateTime{int(reminder.year), int(reminder.month), int(reminder.day),
                       int(reminder.hour), int(reminder.minute)};
}

QString WeeklyText(const ReminderRecord &reminder)
{
    // Only bits 0 to 6 are read. For example, weekdays 42 sets bits 1, 3 and 5, so count is 3 and
    // the text is "Weekly (MWF)"; with one bit set, only holds that weekday for its full name.
    int count = 0;
    int only = -1;
    QString letters;
    for (int weekday = 0; weekday <= 6; ++weekday) {
        if (((int(reminder.weekdays) >> weekday) & 1) == 0)
            continue;
        ++count;
        only = weekday;
        letters += QString::fromLatin1(kWeekdayLetters[weekday]);
    }
    // With one weekday set, the next alert always falls on it, so its name is the weekday's.
    if (count == 1)
        return QStringLiteral("Weekly (%1)").arg(CalDate::WeekdayName(only));
    return QStringLiteral("Weekly (%1)").arg(letters);
}

QString EventLinkedText(const ReminderRecord &reminder, const QList<EventRecord> &events)
{
    EventRecord event;
    if (!EventQueries::FindEvent(events, reminder.eventId, event))
        return QStringLiteral("unknown");
    // A positive nDays lies before the event and a negative one after it; for example, -3 gives "3
    // days after " followed by the event's name.
    const int n = reminder.nDays;
    QString days;
    if (n == 0)
        days = QStringLiteral("Day of ");
    else if (n == 1)
        days = QStringLiteral("1 day before ");
    else if (n == -1)
        days = QStringLiteral("1 day after ");
    else if (n > 1)
        days = QStringLiteral("%1 days before ").arg(n);
    else
        days = QStringLiteral("%1 days after ").arg(Magnitude(n));
    return days + event.name;
}

} // namespace

QString ReminderTexts::RecurrenceText(const ReminderRecord &reminder,
                                      const QList<EventRecord> &events)
{
    // Tested before the switch, so recur is never consulted for an event-linked reminder.
    if (reminder.eventId != -1)
        return EventLinkedText(reminder, events);
    switch (reminder.recur) {
    case kOnce:
        return QStringLiteral("Once");
    case kDaily:
        return QStringLiteral("Daily");
    case kWeekly:
        return WeeklyText(reminder);
    case kMonthly:
        return DateTimeText::FormatDateTime(ShownDate(reminder), QStringLiteral("Monthly (%d)"));
    case kYearly:
        return DateTimeText::FormatDateTime(ShownDate(reminder), QStringLiteral("Yearly (%b %d)"));
    case kEveryNDays:
        // nDays is printed as stored, with no check that it is positive.
        return QStringLiteral("Every %1 days").arg(reminder.nDays);
    default:
        return QString();
    }
}

QString ReminderTexts::ReminderTimeText(const ReminderRecord &reminder, bool shortForm,
                                        const DateTimeText::ClockStyle &style)
{
    const CalDateTime &next = reminder.nextTime;
    if (next.IsNone())
        return QStringLiteral("(Expired)");
    CalDate end;
    // An empty or unreadable end date skips this test. Otherwise a reminder that still has a next
    // time reads as expired once that time's date lies past the end date.
    if (!reminder.dateEnd.isEmpty() && end.FromDateKey(reminder.dateEnd) && next.Date() > end)
        return QStringLiteral("(Expired)");

    const QString time = DateTimeText::TimeOfDayText(next.hour, next.minute, -1, style);
    const CalDate today = CalDate::Today();
    // Only counts of 0 and 1 get the short words; any other count, a past date included, falls
    // through to the dated form below.
    const int days = CalDate::DaysBetween(next.Date(), today);
    if (days == 0)
        return QStringLiteral("today ") + time;
    if (days == 1)
        return QStringLiteral("tomorrow ") + time;
    QString format;
    // The year is shown only when the next time falls in a later year than today; the short form
    // uses the abbreviated month name, the long form the full name and a comma.
    if (next.year <= today.year)
        format = shortForm ? QStringLiteral("%b %d ") : QStringLiteral("%B %d, ");
    else
        format = shortForm ? QStringLiteral("%b %d %Y ") : QStringLiteral("%B %d %Y, ");
    return DateTimeText::FormatDateTime(next, format) + time;
}

QString ReminderTexts::EventReminderText(const ReminderRecord &reminder,
                                         const DateTimeText::ClockStyle &style)
{
    // Uses the same sign rule as the recurrence text, but shows the reminder's own hour and minute
    // rather than an event name.
    const int n = reminder.nDays;
    QString days;
    if (n == 0)
        days = QStringLiteral("Same day as event at ");
    else if (n == 1)
        days = QStringLiteral("1 day before event at ");
    else if (n == -1)
        days = QStringLiteral("1 day after event at ");
    else if (n > 1)
        days = QStringLiteral("%1 days before event at ").arg(n);
    else
        days = QStringLiteral("%1 days after event at ").arg(Magnitude(n));
    return days + DateTimeText::TimeOfDayText(reminder.hour, reminder.minute, -1, style);
}

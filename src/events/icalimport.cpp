/*
 * Turns an iCalendar document into the program's events, reminders and to-do items, then stores
 * them. Read checks the document as a whole and walks every VCALENDAR with a Reader. Reader maps
 * each VEVENT's start, rules, alarms and extra properties onto an EventRecord, using RuleMapper
 * for each RRULE and listing single days when no rule fits. It keeps to-do items apart until
 * FinishTodos orders them. Whatever is not held exactly becomes a line in result.notes. Save then
 * writes the result and the UIDs in one transaction, and KnownUids reads those UIDs back so that
 * later imports skip them.
 */
#include "events/icalimport.h"

#include <libical/ical.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>

#include "app/caldate.h"
#include "db/dbbase.h"
#include "db/dbevents.h"
#include "db/dbmisc.h"
#include "db/dbreminders.h"
#include "db/dbtodo.h"
#include "db/sqltransaction.h"
#include "events/eventdatecode.h"
#include "events/eventrules.h"
#include "events/icalexport.h"
#include "events/reminderrules.h"
#include "events/ruleencoder.h"

namespace {

// Deleter for the unique_ptr below, so every early return frees the parsed tree.
struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Deleter for recurrence iterators, freed on every path out of LastOfCount and List.
struct IteratorFree
{
    void operator()(icalrecur_iterator *iterator) const { icalrecur_iterator_free(iterator); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// Key prefix for the UIDs stored in the misc table. The key is the prefix plus the UID's hash, and
// the value is the UID itself.
const QString UidPrefix = QStringLiteral("IcalUid:");

// Takes only the calendar fields and ignores time and zone; a date-time that a zone shifts is
// converted before this is called, as in Event.
CalDate DayOf(const icaltimetype &time)
{
    return CalDate{time.day, time.month, time.year};
}

// Parsed rather than filled in: the recurrence iterator goes wrong on a hand-made date value.
icaltimetype DateValue(const CalDate &date)
{
    return icaltime_from_string(date.ToDateKey().toLatin1().constData());
}

// The values of a BY list up to its end mark.
QList<int> Values(const short *list, int size)
{
    QList<int> values;
    // Stops at the libical end mark or at the array size, whichever comes first. An unset list
    // gives an empty result.
    for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.append(list[i]);
    return values;
}

// True when a BY list holds a value outside -most..most or 0 (no calendar has such a day).
bool OutOfRange(const short *list, int size, int most)
{
    const QList<int> values = Values(list, size);
    return std::any_of(values.begin(), values.end(),
                       [most](int v) { return v == 0 || v > most || v < -most; });
}

// A rule whose days no calendar has: the recurrence iterator would search centuries ahead for
// each of them, which a hostile file could repeat in every event.
bool NamesNoDay(const icalrecurrencetype &r)
{
    // Months outside 1 to 12 are checked apart, because BYMONTH has no negative form.
    const QList<int> months = Values(r.by_month, ICAL_BY_MONTH_SIZE);
    if (std::any_of(months.begin(), months.end(), [](int m) { return m < 1 || m > 12; }))
        return true;
    if (OutOfRange(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, 31) ||
        OutOfRange(r.by_year_day, ICAL_BY_YEARDAY_SIZE, 366) ||
        OutOfRange(r.by_week_no, ICAL_BY_WEEKNO_SIZE, 53) ||
        OutOfRange(r.by_set_pos, ICAL_BY_SETPOS_SIZE, 366))
        return true;
    // A weekday's ordinal counts within the month, or within the year without BYMONTH.
    const bool inMonth = r.freq == ICAL_MONTHLY_RECURRENCE || !months.isEmpty();
    for (const int day : Values(r.by_day, ICAL_BY_DAY_SIZE)) {
        const int position = std::abs(icalrecurrencetype_day_position(static_cast<short>(day)));
        // A position of 0 is a plain weekday and passes. In a monthly rule, or when BYMONTH is
        // given, 5 is the most; otherwise it is 53, so BYDAY=6MO fails in a monthly rule but not
        // in a yearly one without BYMONTH.
        if (position > (inMonth ? 5 : 53))
            return true;
    }
    // Month days the chosen months never reach (the 30th of February).
    const QList<int> monthDays = Values(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    if (months.isEmpty() || monthDays.isEmpty())
        return false;
    for (const int month : months) {
        // February counts as 29 days so that the 29th of a leap year stays possible. The other
        // month lengths are the same in every year.
        const int length = month == 2 ? 29 : DaysInMonth(month, 2001);
        // A single reachable day in a single chosen month clears the rule. For example, BYMONTH=2
        // with BYMONTHDAY=30 or -30 has no day within 29, so the loop ends and the rule names no
        // day.
        if (std::any_of(monthDays.begin(), monthDays.end(),
                        [length](int d) { return std::abs(d) <= length; }))
            return false;
    }
    return true;
}

// libical counts weekdays from Sunday = 1; the editor's lists from Monday = 0.
int WeekdayIndex(int icalWeekday)
{
    // Sunday 1 gives (1 + 5) % 7 = 6, and Monday 2 gives 0. Saturday 7 gives 5.
    return (icalWeekday + 5) % 7;
}

// A day of the month as the rules hold it: 1 to 31, or the last (-1). Others are not held.
bool DayIndex(int day, int &index)
{
    // For example, day 15 gives index 14 and day -1 gives 31, the slot after the 31 month days.
    // Other negative days such as -2 are refused.
    if (day >= 1 && day <= 31)
        index = day - 1;
    else if (day == -1)
        index = 31;
    else
        return false;
    return true;
}

bool OrdinalIndex(int position, int &index)
{
    // The 1st to 5th give indexes 0 to 4, and the last (-1) gives 5. Position 0, a weekday without
    // a number, is refused.
    if (position >= 1 && position <= 5)
        index = position - 1;
    else if (position == -1)
        index = 5;
    else
        return false;
    return true;
}

// The rules of one RRULE, each with the same start and end. False, with `why` set, when the
// program's rules cannot say it.
class RuleMapper
{
public:
    // Holds `recurrence` by reference, so the mapper must not outlive the rule it was made from.
    // `end` may be unset, meaning no end.
    RuleMapper(const icalrecurrencetype &recurrence, const CalDate &start, const CalDate &end)
        : m_r(recurrence)
        , m_start(start)
        , m_end(end)
    {}

    bool Map(QList<EventDateRecord> &rules, QString &why)
    {
        // These lists are filled here before any helper reads them, so Weekly and ByMonth can only
        // be reached through Map.
        m_days = Values(m_r.by_day, ICAL_BY_DAY_SIZE);
        m_monthDays = Values(m_r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        m_months = Values(m_r.by_month, ICAL_BY_MONTH_SIZE);
        // Parts the program's rules cannot express are refused before the frequency is looked at,
        // and the caller then lists the rule's days instead.
        if (!Values(m_r.by_set_pos, ICAL_BY_SETPOS_SIZE).isEmpty())
            return Fail(why, QStringLiteral("BYSETPOS"));
        if (!Values(m_r.by_year_day, ICAL_BY_YEARDAY_SIZE).isEmpty())
            return Fail(why, QStringLiteral("BYYEARDAY"));
        if (!Values(m_r.by_week_no, ICAL_BY_WEEKNO_SIZE).isEmpty())
            return Fail(why, QStringLiteral("BYWEEKNO"));
        if (m_r.rscale != nullptr)
            return Fail(why, QStringLiteral("RSCALE"));
        switch (m_r.freq) {
        case ICAL_DAILY_RECURRENCE:
            if (!m_days.isEmpty() || !m_monthDays.isEmpty() || !m_months.isEmpty())
                return Fail(why, QStringLiteral("a daily rule with BY parts"));
            // Only a plain daily rule with an interval maps; any BY part makes the caller list the
            // days.
            return Add(rules, Base(Frequency::Daily));
        case ICAL_WEEKLY_RECURRENCE:
            return Weekly(rules, why);
        case ICAL_MONTHLY_RECURRENCE:
            // Monthly rules only map with an interval of 1, while yearly rules keep their interval
            // through Base.
            if (m_r.interval != 1)
                return Fail(why, QStringLiteral("every %1 months").arg(m_r.interval));
            return ByMonth(Frequency::Monthly, rules, why);
        case ICAL_YEARLY_RECURRENCE:
            return ByMonth(Frequency::Yearly, rules, why);
        default:
            return Fail(why, QStringLiteral("this frequency"));
        }
    }

private:
    static bool Fail(QString &why, const QString &text)
    {
        why = text;
        return false;
    }

    // The start and end years are copied as text for the encoder. The end year stays empty when
    // the rule has no end.
    RuleEncoder::Choices Base(Frequency frequency) const
    {
        RuleEncoder::Choices choices;
        choices.frequency = frequency;
        choices.everyN = m_r.interval;
        choices.startDate = m_start;
        choices.endDate = m_end;
        choices.startYear = QString::number(m_start.year);
        if (m_end.IsSet())
            choices.endYear = QString::number(m_end.year);
        return choices;
    }

    bool Add(QList<EventDateRecord> &rules, const RuleEncoder::Choices &choices) const
    {
        EventDateRecord rule;
        // Encode failing yields false without a reason; ByMonth words it as an unknown rule.
        if (!RuleEncoder::Encode(choices, rule))
            return false;
        // A yearly rule starts with a year: one whose day comes before DTSTART begins a count
        // later.
        if (choices.frequency == Frequency::Yearly) {
            // Scans the start year up to the day before DTSTART. For example, a rule every 2 years
            // on the 10th of March with DTSTART in June would otherwise show in March of the start
            // year, so the start year moves on to start + 2, the next year the interval counts.
            for (CalDate day{1, 1, m_start.year}; day < m_start; day = day.NextDay()) {
                if (EventRules::RuleOccursOn(rule, day)) {
                    rule.startDate = QString::number(m_start.year + choices.everyN);
                    break;
                }
            }
        }
        // A yearly rule ends with a year: without the occurrence after UNTIL in its last year.
        if (choices.frequency == Frequency::Yearly && m_end.IsValid()) {
            // Scans the days after UNTIL to the end of its year. If the rule falls on one of them,
            // the whole last year is dropped, because a yearly rule can only end with a full year.
            for (CalDate day = m_end.NextDay(); day.year == m_end.year; day = day.NextDay()) {
                if (EventRules::RuleOccursOn(rule, day)) {
                    rule.endDate = QString::number(m_end.year - 1);
                    break;
                }
            }
        }
        rules.append(rule);
        return true;
    }

    bool Weekly(QList<EventDateRecord> &rules, QString &why) const
    {
        if (!m_monthDays.isEmpty() || !m_months.isEmpty())
            return Fail(why, QStringLiteral("a weekly rule with BYMONTH or BYMONTHDAY"));
        RuleEncoder::Choices choices = Base(Frequency::Weekly);
        for (const int day : m_days) {
            // A numbered weekday such as 2MO has no meaning in a weekly rule, so it is refused
            // rather than having its number dropped.
            if (icalrecurrencetype_day_position(static_cast<short>(day)) != 0)
                return Fail(why, QStringLiteral("a numbered weekday in a weekly rule"));
            choices.weekdayChecks[WeekdayIndex(
                icalrecurrencetype_day_day_of_week(static_cast<short>(day)))] = true;
        }
        if (m_days.isEmpty())
            choices.weekdayChecks[WeekdayIndex(m_start.Weekday() + 1)] = true;
        // Every N weeks counts weeks beginning on WKST; here the blocks of seven days begin on
        // the start date, so the start moves back to the week's first day.
        if (m_r.interval > 1) {
            CalDate weekStart = m_start;
            // Steps back day by day to the nearest WKST weekday, at most six steps.
            while (weekStart.Weekday() + 1 != static_cast<int>(m_r.week_start))
                weekStart = weekStart.PrevDay();
            // A checked weekday between that week's start and DTSTART would be counted by the
            // moved start but is not an occurrence. For example, with WKST=MO, DTSTART on a
            // Wednesday, BYDAY=MO,WE and INTERVAL=2, the Monday before DTSTART makes the rule fail
            // and its days are listed instead.
            for (CalDate day = weekStart; day < m_start; day = day.NextDay()) {
                if (choices.weekdayChecks[WeekdayIndex(day.Weekday() + 1)])
                    return Fail(why, QStringLiteral("a first week that begins before DTSTART"));
            }
            choices.startDate = weekStart;
        }
        return Add(rules, choices);
    }

    bool ByMonth(Frequency frequency, QList<EventDateRecord> &rules, QString &why) const
    {
        if (!m_days.isEmpty() && !m_monthDays.isEmpty())
            return Fail(why, QStringLiteral("BYDAY together with BYMONTHDAY"));
        if (frequency == Frequency::Yearly && !m_days.isEmpty() && m_months.isEmpty())
            return Fail(why, QStringLiteral("a weekday counted in the year"));
        RuleEncoder::Choices choices = Base(frequency);
        QList<int> months = m_months;
        // Without BYMONTH, a monthly rule runs in all twelve months and a yearly rule runs in
        // DTSTART's month.
        if (months.isEmpty()) {
            if (frequency == Frequency::Monthly)
                choices.monthChecks.fill(true);
            else
                months.append(m_start.month);
        }
        for (const int month : std::as_const(months)) {
            if (month < 1 || month > 12)
                return Fail(why, QStringLiteral("BYMONTH=%1").arg(month));
            choices.monthChecks[month - 1] = true;
        }
        QList<RuleEncoder::Choices> each;
        // With neither BYDAY nor BYMONTHDAY, the rule falls on DTSTART's day of the month.
        const QList<int> monthDays =
            m_days.isEmpty() && m_monthDays.isEmpty() ? QList<int>{m_start.day} : m_monthDays;
        // Each month day becomes its own set of choices sharing the months. BYMONTHDAY=1,15 gives
        // two.
        for (const int day : monthDays) {
            if (!DayIndex(day, choices.dayIndex))
                return Fail(why, QStringLiteral("BYMONTHDAY=%1").arg(day));
            each.append(choices);
        }
        // Every choice added from here on is a weekday choice. The month-day choices already in
        // `each` were copied before this flag was set.
        choices.byWeekday = true;
        for (const int day : m_days) {
            // A weekday without a number (position 0), such as BYDAY=MO in a monthly rule, fails
            // here, and the rule's days are then listed.
            if (!OrdinalIndex(icalrecurrencetype_day_position(static_cast<short>(day)),
                              choices.ordinalIndex))
                return Fail(why, QStringLiteral("a weekday that is not the 1st to 5th or last"));
            choices.weekdayIndex =
                WeekdayIndex(icalrecurrencetype_day_day_of_week(static_cast<short>(day)));
            each.append(choices);
        }
        // A monthly choice becomes one rule covering all its months. A yearly choice becomes one
        // rule per chosen month. For example, a yearly rule with BYMONTH=1,7 and BYMONTHDAY=1,15
        // gives 2 choices × 2 months = 4 rules.
        for (RuleEncoder::Choices &one : each) {
            if (frequency == Frequency::Monthly) {
                if (!Add(rules, one))
                    return Fail(why, QStringLiteral("an unknown rule"));
                continue;
            }
            // A yearly rule holds one month.
            for (int month = 0; month < 12; ++month) {
                if (!one.monthChecks[month])
                    continue;
                one.monthIndex = month;
                if (!Add(rules, one))
                    return Fail(why, QStringLiteral("an unknown rule"));
            }
        }
        return true;
    }

    const icalrecurrencetype &m_r;
    CalDate m_start;
    CalDate m_end;
    QList<int> m_days;
    QList<int> m_monthDays;
    QList<int> m_months;
};

// A rule for one single day. The encoder's result is not checked.
EventDateRecord OnceRule(const CalDate &day)
{
    RuleEncoder::Choices choices;
    choices.onceDate = day;
    EventDateRecord rule;
    RuleEncoder::Encode(choices, rule);
    return rule;
}

// kind/code/extra/start/end as IcalExport writes it.
bool StoredRule(const QString &text, EventDateRecord &rule)
{
    // Expects exactly five parts made only of digits, each at most 12 long. Only the first two
    // must be non-empty, so a text with four slashes, a letter or a kind above KindEasterOffset is
    // refused and the RRULE is read instead.
    const QStringList parts = text.split(u'/');
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (parts.size() != 5)
        return false;
    for (const QString &part : parts) {
        if (!digits.match(part).hasMatch() || part.size() > 12)
            return false;
    }
    const int kind = parts.at(0).toInt();
    if (parts.at(0).isEmpty() || kind > KindEasterOffset || parts.at(1).isEmpty())
        return false;
    rule.kind = static_cast<quint8>(kind);
    rule.code = parts.at(1);
    rule.extra = parts.at(2);
    rule.startDate = parts.at(3);
    rule.endDate = parts.at(4);
    return true;
}

QString XValue(icalcomponent *component, const char *name)
{
    // Finds the first X-property whose name matches without regard to case. It returns an empty
    // text when there is none, so callers treat a missing value and an empty one alike.
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

QString Hash(const QByteArray &bytes)
{
    // A SHA-1 digest as 40 hex characters, used both for UIDs made from content and for the keys
    // under UidPrefix.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

class Reader
{
public:
    // Holds the result and the known UIDs by reference, so both must outlive the reader, as they
    // do within Read.
    Reader(IcalImport::Result &result, const QSet<QString> &known)
        : m_result(result)
        , m_known(known)
    {}

    void Event(icalcomponent *vevent)
    {
        // The title is set before the duplicate check, so every Note for this component names it.
        QString uid = QString::fromUtf8(icalcomponent_get_uid(vevent));
        const QString summary = QString::fromUtf8(icalcomponent_get_summary(vevent));
        // The program holds no event without a name (the editor asks for one), so an event
        // without a summary is imported under the title its notes give it.
        m_title = summary.trimmed().isEmpty() ? QStringLiteral("(untitled)") : summary;
        if (uid.isEmpty())
            uid = QStringLiteral("no-uid-") + Hash(Text(vevent));
        // UIDs met earlier in this same file also count as already imported, so a repeated VEVENT
        // is skipped.
        if (m_known.contains(uid) || m_result.uids.contains(uid)) {
            ++m_result.alreadyImported;
            return;
        }
        for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(vevent, ICAL_XLICERROR_PROPERTY))
            Note(QStringLiteral("a property could not be read: %1")
                     .arg(QString::fromUtf8(icalproperty_get_xlicerror(p))));

        const icaltimetype start = icalcomponent_get_dtstart(vevent);
        m_start = start;
        // An event left out here never reaches Keep, so its UID is not recorded and a later import
        // tries it again.
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) ||
            !DayOf(start).IsValid()) {
            Note(QStringLiteral("left out: it has no start day (DTSTART)"));
            return;
        }
        EventRecord event;
        event.name = m_title;
        CalDate first = DayOf(start);
        int startSeconds = 0;
        // All-day events keep startSeconds at 0, so their alarm offsets count from midnight of the
        // day.
        if (!start.is_date) {
            QTime time(start.hour, start.minute);
            if (start.zone != nullptr) {
                // A zoned time goes through the epoch into local time, which can move the day. For
                // example, a late evening start in a zone ahead of local time can fall on the
                // previous local day.
                const QDateTime local =
                    QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(start, start.zone));
                first = CalDate::FromQDate(local.date());
                time = local.time();
            } else if (icalproperty *p =
                           icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
                       p && icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
                Note(QStringLiteral("its time zone is unknown; the time is taken as local time"));
            }
            // Timed events carry their time in the name, such as "09:30 Meeting", since the event
            // record shown here has no time field of its own.
            event.name = time.toString(QStringLiteral("HH:mm")) + u' ' + m_title;
            startSeconds = time.msecsSinceStartOfDay() / 1000;
        }
        // Only the first of a comma-separated list is kept. With no CATEGORIES property the text
        // is empty.
        event.category =
            QString::fromUtf8(icalproperty_get_categories(icalcomponent_get_first_property(
                                  vevent, ICAL_CATEGORIES_PROPERTY)))
                .section(u',', 0, 0);
        event.icon = XValue(vevent, "X-TOVALO-ICON");
        event.theme = XValue(vevent, "X-TOVALO-THEME");

        EventDateRecord stored;
        // A rule written by the export is taken as it stands and the RRULE and RDATE are not read.
        // Any other text falls back to reading the iCalendar rules.
        if (StoredRule(XValue(vevent, "X-TOVALO-RULE"), stored)) {
            event.dates.append(stored);
        } else {
            Rules(vevent, first, event.dates);
        }
        if (icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY))
            Note(QStringLiteral("its EXDATEs are left out: the event also shows on those days"));
        for (icalcomponent *valarm =
                 icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
             valarm; valarm = icalcomponent_get_next_component(vevent, ICAL_VALARM_COMPONENT))
            Alarm(valarm, startSeconds, event);
        Keep(uid, event);
    }

    void Todo(icalcomponent *vtodo)
    {
        QString uid = QString::fromUtf8(icalcomponent_get_uid(vtodo));
        TodoItem item;
        item.desc = QString::fromUtf8(icalcomponent_get_summary(vtodo));
        m_title = item.desc.isEmpty() ? QStringLiteral("(untitled)") : item.desc;
        if (uid.isEmpty())
            uid = QStringLiteral("no-uid-") + Hash(Text(vtodo));
        if (m_known.contains(uid) || m_result.uids.contains(uid)) {
            ++m_result.alreadyImported;
            return;
        }
        item.notes = QString::fromUtf8(icalcomponent_get_description(vtodo));
        item.completion = Completion(vtodo);
        bool placed = false;
        const int order = XValue(vtodo, "X-TOVALO-ORDER").toInt(&placed);
        // The UID is recorded here, since to-do items do not pass through Keep.
        m_result.uids.append(uid);
        // Items placed by the export keep its order; the others follow in the file's order.
        m_todos.push_back({placed ? order : INT_MAX, m_todos.size(), item});
    }

    // The to-do items in their order, once the whole file is read.
    void FinishTodos()
    {
        // Must run once, after every component of every calendar has been read. Otherwise exported
        // orders from a later VCALENDAR could not be placed among the earlier items.
        std::stable_sort(m_todos.begin(), m_todos.end(),
                         [](const PlacedTodo &a, const PlacedTodo &b) {
                             return std::tie(a.order, a.index) < std::tie(b.order, b.index);
                         });
        for (const PlacedTodo &todo : m_todos)
            m_result.todos.push_back(todo.item);
    }

    void Note(const QString &text)
    {
        m_result.notes.append(QStringLiteral("\"%1\": %2").arg(m_title, text));
    }

private:
    struct PlacedTodo
    {
        int order;
        std::size_t index;
        TodoItem item;
    };

    static QByteArray Text(icalcomponent *component)
    {
        // The libical text is copied into a QByteArray before it is freed, so the result owns its
        // bytes.
        char *text = icalcomponent_as_ical_string_r(component);
        const QByteArray bytes(text);
        free(text);
        return bytes;
    }

    // X-TOVALO-COMPLETION keeps a completion typed as text; otherwise the percentage, else the
    // status.
    static QString Completion(icalcomponent *vtodo)
    {
        const QString kept = XValue(vtodo, "X-TOVALO-COMPLETION");
        if (!kept.isEmpty())
            return kept;
        if (icalproperty *p =
                icalcomponent_get_first_property(vtodo, ICAL_PERCENTCOMPLETE_PROPERTY))
            return QStringLiteral("%1%").arg(qBound(0, icalproperty_get_percentcomplete(p), 100));
        return icalcomponent_get_status(vtodo) == ICAL_STATUS_COMPLETED ? QStringLiteral("100%")
                                                                        : QStringLiteral("0%");
    }

    // A VALARM as a reminder linked to the event: so many days before (or after) the event's
    // day at a time of day. X-TOVALO-REMINDER, written by the export, restores it exactly.
    void Alarm(icalcomponent *valarm, int startSeconds, EventRecord &event)
    {
        ReminderRecord reminder;
        // Id -1 marks a reminder not yet stored; Save fills in the event id once the event has
        // one.
        reminder.id = -1;
        reminder.enabled = 1;
        reminder.recur = ReminderRules::EventLinked;
        reminder.flags = ReminderRules::DisplayOnCalendar;
        const QString description = QString::fromUtf8(icalcomponent_get_description(valarm));
        bool hasText = true;
        if (IcalExport::ReadStoredReminder(XValue(valarm, "X-TOVALO-REMINDER"), reminder,
                                           hasText)) {
            // The stored form says whether the reminder had a text at all; the text itself comes
            // from DESCRIPTION.
            reminder.text = hasText ? description : QString();
            reminder.soundFile = XValue(valarm, "X-TOVALO-SOUND");
            reminder.program = XValue(valarm, "X-TOVALO-PROGRAM");
            event.reminders.append(reminder);
            return;
        }
        icalproperty *property = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY);
        if (!property) {
            Note(QStringLiteral("an alarm without a TRIGGER is left out"));
            return;
        }
        const icaltriggertype trigger = icalproperty_get_trigger(property);
        const icalparameter *related =
            icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
        // Only a duration counted from the start is kept. An absolute trigger or RELATED=END is
        // left out with a note.
        if (!icaltime_is_null_time(trigger.time) ||
            (related &&
             icalparameter_get_related(const_cast<icalparameter *>(related)) == ICAL_RELATED_END)) {
            Note(QStringLiteral("an alarm at a fixed time or before the end is left out; "
                                "reminders here are set from the event's day"));
            return;
        }
        // The offset counts from the event's time of day. For example, a start at 09:00 (32400 s)
        // with TRIGGER -PT1H gives 28800 s, so the reminder is on the day itself at 08:00.
        const qint64 seconds = startSeconds + qint64(icaldurationtype_as_int(trigger.duration));
        // Days before the day of the event (negative: after it), then the time of day.
        const qint64 days = seconds >= 0 ? -(seconds / 86400) : (-seconds + 86399) / 86400;
        if (qAbs(days) > MaxAlarmDays) {
            Note(QStringLiteral("an alarm %1 days from the event is left out; reminders here "
                                "are at most %2 days before or after it")
                     .arg(qAbs(days))
                     .arg(MaxAlarmDays));
            return;
        }
        const qint64 timeOfDay = seconds + days * 86400;
        reminder.nDays = int(days);
        reminder.hour = quint8(timeOfDay / 3600);
        reminder.minute = quint8(timeOfDay % 3600 / 60);
        reminder.text = description.isEmpty() ? QString::fromUtf8(icalcomponent_get_summary(valarm))
                                              : description;
        event.reminders.append(reminder);
    }

    void Rules(icalcomponent *vevent, const CalDate &first, QList<EventDateRecord> &rules)
    {
        bool repeated = false;
        // Every RRULE is mapped on its own and adds its rules to the same list.
        for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(vevent, ICAL_RRULE_PROPERTY)) {
            Recurrence(icalproperty_get_rrule(p), first, rules);
            repeated = true;
        }
        if (!repeated)
            rules.append(OnceRule(first));
        for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(vevent, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            const CalDate day =
                DayOf(icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time);
            // An RDATE on the first day is skipped, as that day is already covered by the
            // once-rule or by an RRULE's first occurrence. A period RDATE uses the day its period
            // starts.
            if (day.IsValid() && day != first)
                rules.append(OnceRule(day));
        }
    }

    void Recurrence(const icalrecurrencetype &r, const CalDate &first,
                    QList<EventDateRecord> &rules)
    {
        const char *frequency = icalrecur_freq_to_string(r.freq);
        const QString freq = frequency ? QLatin1String(frequency) : QStringLiteral("none");
        // An interval below 1 or a sub-daily frequency still imports the first day, so the event
        // is not lost.
        if (r.freq == ICAL_NO_RECURRENCE || r.freq == ICAL_SECONDLY_RECURRENCE ||
            r.freq == ICAL_MINUTELY_RECURRENCE || r.freq == ICAL_HOURLY_RECURRENCE ||
            r.interval < 1) {
            Note(r.interval < 1 ? QStringLiteral("INTERVAL=%1 is no repetition; only its first "
                                                 "day is imported")
                                      .arg(r.interval)
                                : QStringLiteral("FREQ=%1 repeats within a day or not at all; "
                                                 "only its first day is imported")
                                      .arg(freq));
            rules.append(OnceRule(first));
            return;
        }
        if (NamesNoDay(r)) {
            Note(QStringLiteral("its RRULE names days no calendar has; only its first day is "
                                "imported"));
            rules.append(OnceRule(first));
            return;
        }
        CalDate end;
        if (!icaltime_is_null_time(r.until))
            end = UntilDay(r.until);
        // COUNT above MaxCount is not counted out, which also keeps LastOfCount's walk within
        // MaxCount occurrences.
        if (r.count > IcalImport::MaxCount)
            Note(QStringLiteral("COUNT=%1 is more than %2; it is imported without an end")
                     .arg(r.count)
                     .arg(IcalImport::MaxCount));
        else if (r.count > 0 && !LastOfCount(r, first, end)) {
            Note(QStringLiteral("its COUNT cannot be counted; only its first day is imported"));
            rules.append(OnceRule(first));
            return;
        }
        QString why;
        QList<EventDateRecord> mapped;
        if (RuleMapper(r, first, end).Map(mapped, why)) {
            rules.append(mapped);
            return;
        }
        // Only rules that RuleMapper cannot express reach List, with the mapper's reason for the
        // note.
        List(r, first, why, rules);
    }

    // The last day of an UNTIL: the day before when the event's time of day comes after it.
    CalDate UntilDay(icaltimetype until) const
    {
        // Dates without a time compare by day alone. With two zoned times, UNTIL is first brought
        // into DTSTART's zone.
        if (until.is_date || m_start.is_date)
            return DayOf(until);
        if (until.zone != nullptr && m_start.zone != nullptr)
            until = icaltime_convert_to_zone(until, const_cast<icaltimezone *>(m_start.zone));
        const int startSeconds = (m_start.hour * 60 + m_start.minute) * 60 + m_start.second;
        const int untilSeconds = (until.hour * 60 + until.minute) * 60 + until.second;
        const CalDate day = DayOf(until);
        // For example, a start at 10:00 and an UNTIL at 09:00 on some day mean the last occurrence
        // falls on the day before.
        return startSeconds > untilSeconds ? day.PrevDay() : day;
    }

    // The day of the COUNTth occurrence.
    static bool LastOfCount(const icalrecurrencetype &r, const CalDate &first, CalDate &end)
    {
        const Iterator iterator(icalrecur_iterator_new(r, DateValue(first)));
        if (!iterator)
            return false;
        CalDate last;
        // Walks every occurrence and keeps the last. A rule that yields none leaves `last`
        // invalid, and the caller then imports the first day only.
        for (icaltimetype next = icalrecur_iterator_next(iterator.get());
             !icaltime_is_null_time(next); next = icalrecur_iterator_next(iterator.get()))
            last = DayOf(next);
        if (!last.IsValid())
            return false;
        end = last;
        return true;
    }

    // A rule that maps to none: its days over the next years as one-time rules.
    void List(const icalrecurrencetype &r, const CalDate &first, const QString &why,
              QList<EventDateRecord> &rules)
    {
        // Occurrences are listed up to the end of the year ListedYears - 1 after the first day's
        // year, and never more than MaxDays in all.
        const CalDate limit{31, 12, first.year + IcalImport::ListedYears - 1};
        const Iterator iterator(icalrecur_iterator_new(r, DateValue(first)));
        CalDate last;
        int count = 0;
        for (icaltimetype next = iterator ? icalrecur_iterator_next(iterator.get())
                                          : icaltime_null_time();
             !icaltime_is_null_time(next) && count < IcalImport::MaxDays;
             next = icalrecur_iterator_next(iterator.get())) {
            const CalDate day = DayOf(next);
            if (limit < day)
                break;
            // Occurrences repeated on one day, for example from BYHOUR, are added once. This
            // relies on the iterator giving them in order.
            if (day == last)
                continue;
            rules.append(OnceRule(day));
            last = day;
            ++count;
        }
        // A rule with no occurrence at all, or no iterator, still imports the event's first day.
        if (count == 0) {
            rules.append(OnceRule(first));
            last = first;
            count = 1;
        }
        char *text = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype *>(&r));
        const QString rrule = QString::fromUtf8(text);
        free(text);
        Note(QStringLiteral("RRULE %1 has no rule here (%2); imported as %3 single days up to %4")
                 .arg(rrule, why)
                 .arg(count)
                 .arg(last.ToQDate().toString(Qt::ISODate)));
    }

    // Events exported here as one VEVENT per rule come back as one event.
    void Keep(const QString &uid, EventRecord &event)
    {
        // Only UIDs of the form tovalo-event-N-rule-M@tovalo are merged. N identifies the event,
        // and the rule number is not used.
        static const QRegularExpression ours(
            QStringLiteral("^tovalo-event-(\\d+)-rule-\\d+@tovalo$"));
        const QRegularExpressionMatch match = ours.match(uid);
        // Every UID is recorded, even one merged into an earlier event, so each VEVENT is skipped
        // on a later import.
        m_result.uids.append(uid);
        if (match.hasMatch()) {
            const auto found = m_exported.find(match.captured(1));
            // Each VEVENT of the event carries its reminders; the first one's are kept.
            if (found != m_exported.end() && m_result.events.at(found->second).name == event.name) {
                m_result.events[found->second].dates.append(event.dates);
                return;
            }
            // A VEVENT whose UID does not match the pattern is added as a plain event and never
            // looked up later.
            m_exported[match.captured(1)] = m_result.events.size();
        }
        m_result.events.append(event);
    }

    IcalImport::Result &m_result;
    const QSet<QString> &m_known;
    QString m_title;
    icaltimetype m_start = icaltime_null_time();
    // Maps an exported event number N to its index in m_result.events.
    std::map<QString, qsizetype> m_exported;
    std::vector<PlacedTodo> m_todos;
    // As far as the reminder editor sets a reminder from its event.
    static constexpr qint64 MaxAlarmDays = 30;
};

} // namespace

IcalImport::Result IcalImport::Read(const QByteArray &document, const QSet<QString> &known)
{
    Result result;
    if (document.size() > MaxBytes) {
        // MaxBytes >> 20 shows the limit in whole megabytes. Prepare reads one byte past the limit
        // so that this check can see an oversized file.
        result.error = QStringLiteral("the file is larger than %1 MB").arg(MaxBytes >> 20);
        return result;
    }
    QByteArray text = document;
    // Removes a UTF-8 byte order mark, then surrounding white space, so the begin and end checks
    // see the calendar's own lines.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    // The checks ignore case, so "begin:vcalendar" also passes.
    if (!text.toUpper().startsWith("BEGIN:VCALENDAR")) {
        result.error = QStringLiteral("not an iCalendar file: it does not begin with "
                                      "BEGIN:VCALENDAR");
        return result;
    }
    if (!text.toUpper().endsWith("END:VCALENDAR")) {
        result.error = QStringLiteral("the file is cut short: it does not end with END:VCALENDAR");
        return result;
    }
    // Files joined from several calendars come as one root holding each.
    const Component root(icalparser_parse_string(text.constData()));
    QList<icalcomponent *> calendars;
    // A single calendar parses to a VCALENDAR root. Several calendars joined in one file parse to
    // an XROOT, and only its VCALENDAR children are read.
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT)
        calendars.append(root.get());
    else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent *c =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    if (calendars.isEmpty()) {
        result.error = QStringLiteral("the file holds no VCALENDAR that can be read");
        return result;
    }
    Reader reader(result, known);
    std::map<QString, int> leftOut;
    for (icalcomponent *calendar : std::as_const(calendars)) {
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind == ICAL_VEVENT_COMPONENT)
                reader.Event(c);
            else if (kind == ICAL_VTODO_COMPONENT)
                reader.Todo(c);
            else if (kind != ICAL_VTIMEZONE_COMPONENT) {
                const char *name = icalcomponent_kind_to_string(kind);
                // Unnamed and X- components are counted together under one name.
                ++leftOut[kind == ICAL_X_COMPONENT || !name || !*name
                              ? QStringLiteral("unknown component")
                              : QString::fromLatin1(name)];
            }
        }
    }
    reader.FinishTodos();
    for (const auto &[name, count] : leftOut)
        result.notes.append(QStringLiteral("%1 %2 left out: only events and to-do items are "
                                           "imported")
                                .arg(count)
                                .arg(name));
    return result;
}

bool IcalImport::Save(Result &result, QString &error)
{
    // One transaction covers everything: events, reminders, to-do items and the recorded UIDs.
    SqlTransaction transaction(DbBase::Connection());
    DbMisc misc;
    DbEvents events;
    // The misc table is needed for the UIDs even when only to-do items are imported, so it is
    // created when missing.
    if (!transaction.isActive() || (!misc.TableExists() && !misc.CreateTable())) {
        error = DbBase::LastError();
        return false;
    }
    DbReminders reminders;
    DbTodo todos;
    // The to-do table is only created when the file brings to-do items.
    if (!result.todos.empty() && !todos.TableExists() && !todos.CreateTable()) {
        error = DbBase::LastError();
        return false;
    }
    for (EventRecord &event : result.events) {
        if (!events.Save(event)) {
            // The store has rolled its part back and logged the engine's reason.
            error = QStringLiteral("\"%1\" could not be stored (the log has the reason)")
                        .arg(event.name);
            return false;
        }
        for (ReminderRecord &reminder : event.reminders) {
            // The reminder takes the id the event has after being saved, so reminders must be
            // saved after their event.
            reminder.eventId = event.id;
            if (!reminders.Save(reminder)) {
                error = QStringLiteral("a reminder of \"%1\" could not be stored: %2")
                            .arg(event.name, DbBase::LastError());
                return false;
            }
        }
    }
    // After the items already in the list, in the file's order.
    TodoSequence list;
    if (!result.todos.empty())
        todos.LoadAll(list);
    // New items follow the existing ones. With 4 items already in the list, the imported items get
    // orders 4, 5 and so on.
    int order = int(list.size());
    for (TodoItem &item : result.todos) {
        item.order = order++;
        if (!todos.Save(item)) {
            error = QStringLiteral("the to-do item \"%1\" could not be stored: %2")
                        .arg(item.desc, DbBase::LastError());
            return false;
        }
    }
    for (const QString &uid : std::as_const(result.uids)) {
        // The key holds the UID's hash, so UIDs of any length or character make a key of the same
        // form, while the value keeps the UID for KnownUids.
        if (!misc.SetValue(UidPrefix + Hash(uid.toUtf8()), uid)) {
            error = DbBase::LastError();
            return false;
        }
    }
    if (!transaction.commit()) {
        error = DbBase::LastError();
        return false;
    }
    return true;
}

QSet<QString> IcalImport::KnownUids()
{
    DbMisc misc;
    QSet<QString> uids;
    // Without the misc table nothing has been imported yet, so the set is empty.
    if (!misc.TableExists())
        return uids;
    misc.LoadAll();
    for (const auto &[name, value] : misc.Values()) {
        if (name.startsWith(UidPrefix))
            uids.insert(value);
    }
    return uids;
}

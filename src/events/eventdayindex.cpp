/*
 * Answers which events fall on a day by building, per month, the list of event positions for each
 * day of that month. The constructor decodes every event's date rules once into one flat vector
 * and records each event's slice of it in m_rules. OnDay() fills a month's table on first request
 * by OR-ing EventRules::DaysInMonthOf over each event's rules, and EventsOn() and ThemeFor() read
 * that table. Once the cache holds kMonthsKept months it is emptied before the next new month is
 * built.
 */
#include "events/eventdayindex.h"

#include "events/eventrules.h"

namespace {

// A grid shows up to three months and the views ask about a few more; beyond that the oldest
// answers are dropped rather than kept for every month ever shown.
constexpr size_t kMonthsKept = 24;

} // namespace

EventDayIndex::EventDayIndex(const QList<EventRecord> &events)
    : m_events(events)
{
    m_rules.reserve(size_t(m_events.size()));
    // Counting all rules first lets the code vector be reserved once.
    size_t rules = 0;
    for (const EventRecord &event : std::as_const(m_events))
        rules += size_t(event.dates.size());
    m_codes.reserve(rules);
    // Read through a const view: a non-const walk would detach the copy from the list.
    for (const EventRecord &event : std::as_const(m_events)) {
        // Each event records where its rules start in m_codes and how many there are, in event
        // order, so event i's rules are m_codes[first, first + count).
        m_rules.emplace_back(int(m_codes.size()), int(event.dates.size()));
        for (const EventDateRecord &rule : event.dates)
            m_codes.emplace_back(rule);
    }
}

bool EventDayIndex::IsFor(const QList<EventRecord> &events) const
{
    // Identity rather than content: true only when the given list has the same data pointer and
    // size as the indexed one.
    return events.constData() == m_events.constData() && events.size() == m_events.size();
}

const std::vector<int> &EventDayIndex::OnDay(const CalDate &day) const
{
    static const std::vector<int> none;
    // An invalid day returns a shared empty list instead of building a month.
    if (!day.IsValid())
        return none;
    // Months form one sequence: March 2024 is 2024 * 12 + 2 = 24290.
    const int key = day.year * 12 + day.month - 1;
    auto found = m_months.find(key);
    if (found == m_months.end()) {
        // At the limit the whole cache is cleared, not just the oldest month; references returned
        // earlier are then no longer valid.
        if (m_months.size() >= kMonthsKept)
            m_months.clear();
        std::vector<std::vector<int>> &days = m_months[key];
        days.resize(size_t(DaysInMonth(day.month, day.year)));
        for (int event = 0; event < int(m_rules.size()); ++event) {
            const auto [first, count] = m_rules[size_t(event)];
            quint32 mask = 0;
            for (int r = first; r < first + count; ++r)
                mask |= EventRules::DaysInMonthOf(m_codes[size_t(r)], day.month, day.year);
            // Bit d of the mask stands for day d + 1, and the loop stops once no bits remain; mask
            // 5 adds the event to days 1 and 3.
            for (size_t d = 0; mask != 0; ++d, mask >>= 1) {
                if ((mask & 1) != 0)
                    days[d].push_back(event);
            }
        }
        // A fresh lookup gives the iterator for the month just built.
        found = m_months.find(key);
    }
    return found->second[size_t(day.day - 1)];
}

QString EventDayIndex::EventsOn(const CalDate &day, bool includeDisabled,
                                QList<EventRecord> *out) const
{
    QString first;
    bool any = false;
    const std::vector<int> &events = OnDay(day);
    if (out != nullptr)
        out->reserve(out->size() + qsizetype(events.size()));
    // Events come in index order, and disabled ones are skipped unless asked for. With no output
    // list the loop stops at the first match and only its name is returned.
    for (const int event : events) {
        if (m_events.at(event).enabled == 0 && !includeDisabled)
            continue;
        if (!any)
            first = m_events.at(event).name;
        any = true;
        if (out == nullptr)
            break;
        out->append(m_events.at(event));
    }
    return first;
}

QString EventDayIndex::ThemeFor(const CalDate &day) const
{
    for (const int event : OnDay(day)) {
        const EventRecord &record = m_events.at(event);
        // The first enabled event in list order that has a theme wins; otherwise the result is an
        // empty string.
        if (!record.theme.isEmpty() && record.enabled != 0)
            return record.theme;
    }
    return QString();
}

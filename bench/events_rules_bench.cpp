/*
 * Benchmarks event-rule evaluation. It finds the events on each day of a month grid, both directly
 * through EventQueries and through an EventList, and it finds the next occurrence of single rules
 * of every kind. Rule builds an EventDateRecord from its parts, and MixedEvents uses it to make a
 * seeded, repeatable list of events. SearchCases holds one labelled rule for each benchmark index.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "events/eventlist.h"
#include "events/eventqueries.h"
#include "events/eventrules.h"

namespace {

// kind is narrowed to quint8; extra, start and end default to empty strings.
EventDateRecord Rule(const QString &code, int kind, const QString &extra = QString(),
                     const QString &start = QString(), const QString &end = QString())
{
    EventDateRecord r;
    r.code = code;
    r.kind = static_cast<quint8>(kind);
    r.extra = extra;
    r.startDate = start;
    r.endDate = end;
    return r;
}

// A list like a well-used calendar's: mostly yearly days and holidays, then weekday codes,
// monthly and weekly rules, Easter offsets and single days, a few with several rules.
QList<EventRecord> MixedEvents(int count)
{
    // Fixed seed, so each count gives the same list in every run. The draws for one event do not
    // depend on count, so a larger list begins with the events of a smaller one.
    std::mt19937 random(4242);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    QList<EventRecord> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        EventRecord e;
        e.id = i + 1;
        e.enabled = pick(0, 9) != 0 ? 1 : 0;
        e.name = QStringLiteral("Event %1").arg(i);
        // One event in ten gets three rules, the rest one.
        const int rules = pick(0, 9) == 0 ? 3 : 1;
        for (int r = 0; r < rules; ++r) {
            // Cases 0 to 2 take three rules in ten, with a start year from 1950 to 2005. Case 9
            // takes one in ten, with a year from 2005 to 2012 in its code.
            switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
                e.dates.append(Rule(QString::asprintf("%02d%02d0000", pick(1, 12), pick(1, 28)), 0,
                                    QString(), QString::number(pick(1950, 2005))));
                break;
            case 3:
                e.dates.append(Rule(
                    QString::asprintf("%d%d%02d0000", pick(0, 5), pick(0, 6), pick(1, 12)), 1));
                break;
            case 4:
                e.dates.append(
                    Rule(QString::asprintf("00%02d0000", pick(0, 3) == 0 ? 99 : pick(1, 31)), 0,
                         QString::number(pick(1, 4095))));
                break;
            case 5:
                e.dates.append(Rule(QString::asprintf("%d%d000000", pick(0, 5), pick(0, 6)), 1,
                                    QStringLiteral("4095")));
                break;
            case 6:
                e.dates.append(Rule(QString::number(pick(1, 127)), 2, QString::number(pick(1, 3)),
                                    QStringLiteral("20080107"), QStringLiteral("20121231")));
                break;
            case 7:
                e.dates.append(Rule(QString::asprintf("000%d%04d", pick(0, 1), pick(0, 60)), 3));
                break;
            case 8:
                e.dates.append(Rule(QStringLiteral("00000000"), 0, QString::number(pick(2, 9)),
                                    QStringLiteral("20090101")));
                break;
            default:
                e.dates.append(Rule(
                    QString::asprintf("%02d%02d%04d", pick(1, 12), pick(1, 28), pick(2005, 2012)),
                    0));
                break;
            }
        }
        events.append(e);
    }
    return events;
}

// The 42 cells of the April 2009 grid, from Sunday 29 March, as the day cells ask them.
void BM_EventsOnMonthGrid(benchmark::State &state)
{
    const QList<EventRecord> events = MixedEvents(static_cast<int>(state.range(0)));
    const CalDate first{29, 3, 2009};
    for (auto _ : state) {
        CalDate day = first;
        for (int cell = 0; cell < 42; ++cell, day = day.NextDay()) {
            QList<EventRecord> found;
            benchmark::DoNotOptimize(EventQueries::EventsOn(events, day, false, &found));
            benchmark::DoNotOptimize(found.size());
        }
    }
    // Counts each cell against every event. For example, 1000 events give 42,000 items per round.
    state.SetItemsProcessed(state.iterations() * 42 * state.range(0));
}
BENCHMARK(BM_EventsOnMonthGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same grid asked of an event list, as the calendar asks it. With the second argument 1 the
// list changed before each round, so the round reads every rule again; with 0 it did not.
void BM_EventListEventsOnMonthGrid(benchmark::State &state)
{
    EventList list;
    // Assigned directly, so the list holds the events without a Load.
    list.Events() = MixedEvents(static_cast<int>(state.range(0)));
    const bool changed = state.range(1) != 0;
    const CalDate first{29, 3, 2009};
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            // The detach runs with timing paused, so only the 42 lookups that follow are measured.
            list.Events().detach();
            state.ResumeTiming();
        }
        CalDate day = first;
        for (int cell = 0; cell < 42; ++cell, day = day.NextDay()) {
            QList<EventRecord> found;
            benchmark::DoNotOptimize(list.EventsOn(day, false, &found));
            benchmark::DoNotOptimize(found.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * 42 * state.range(0));
}
// The growth series, changed and unchanged.
BENCHMARK(BM_EventListEventsOnMonthGrid)
    ->ArgsProduct({{0, 1000, 10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// Pairs the label printed with a result and the rule whose next occurrence is searched for.
struct SearchCase
{
    const char *label;
    EventDateRecord rule;
};

// Every kind of rule, with the searches that step the most before they end.
const std::vector<SearchCase> &SearchCases()
{
    // Built once on first call. The benchmark argument indexes it, so DenseRange(0, 14) covers
    // exactly its 15 entries.
    static const std::vector<SearchCase> cases = {
        {"once", Rule(QStringLiteral("04152019"), 0)},
        {"daily every 7",
         Rule(QStringLiteral("00000000"), 0, QStringLiteral("7"), QStringLiteral("20080101"))},
        {"weekly every 3",
         Rule(QStringLiteral("34"), 2, QStringLiteral("3"), QStringLiteral("20070101"))},
        {"monthly day 15", Rule(QStringLiteral("00150000"), 0, QStringLiteral("4095"))},
        {"monthly last day", Rule(QStringLiteral("00990000"), 0, QStringLiteral("2048"))},
        {"monthly fifth Monday of February",
         Rule(QStringLiteral("51000000"), 1, QStringLiteral("2"))},
        {"yearly date", Rule(QStringLiteral("07040000"), 0)},
        {"yearly weekday", Rule(QStringLiteral("44110000"), 1)},
        {"yearly 29 February", Rule(QStringLiteral("02290000"), 0)},
        {"easter offset", Rule(QStringLiteral("00010046"), 3)},
        // Never occur: each runs its full bound.
        {"worst: yearly 30 February", Rule(QStringLiteral("02300000"), 0)},
        {"worst: 29 February every 4 from 1901",
         Rule(QStringLiteral("02290000"), 0, QStringLiteral("4"), QStringLiteral("1901"))},
        {"worst: day 31 in short months",
         Rule(QStringLiteral("00310000"), 0, QStringLiteral("1322"))},
        {"worst: sixth Monday", Rule(QStringLiteral("61000000"), 1, QStringLiteral("4095"))},
        // From Sunday 1 March the rest of its block holds no Saturday: two scans.
        {"worst: weekly past the block",
         Rule(QStringLiteral("64"), 2, QStringLiteral("3"), QStringLiteral("20090228"))},
    };
    return cases;
}

void BM_NextOccurrence(benchmark::State &state)
{
    const SearchCase &c = SearchCases()[static_cast<size_t>(state.range(0))];
    // The label names the case in the benchmark output.
    state.SetLabel(c.label);
    // Every search starts from Sunday 1 March 2009.
    const CalDate from{1, 3, 2009};
    for (auto _ : state) {
        CalDate next;
        // next is made afresh each round. Both the return value and the found day are kept from
        // being optimised away.
        benchmark::DoNotOptimize(EventRules::NextRuleOccurrence(c.rule, from, next));
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(BM_NextOccurrence)->DenseRange(0, 14);

} // namespace

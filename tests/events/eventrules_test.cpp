#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "events/eventrules.h"
#include "ruletestdata.h"

namespace {

EventRecord Event(std::initializer_list<EventDateRecord> rules, int enabled = 1)
{
    EventRecord e;
    e.id = 1;
    e.enabled = enabled;
    e.name = QStringLiteral("Event");
    for (const EventDateRecord &r : rules)
        e.dates.append(r);
    return e;
}

std::string Describe(const EventDateRecord &r)
{
    return "code '" + r.code.toStdString() + "' kind " + std::to_string(r.kind) + " extra '" +
           r.extra.toStdString() + "' start '" + r.startDate.toStdString() + "' end '" +
           r.endDate.toStdString() + "'";
}

std::string Text(const CalDate &d)
{
    return d.IsSet() ? d.ToDateKey().toStdString() : std::string("none");
}

std::optional<CalDate> Next(const EventDateRecord &rule, const CalDate &from)
{
    CalDate next;
    if (!EventRules::NextRuleOccurrence(rule, from, next))
        return std::nullopt;
    return next;
}

// Anonymous Gregorian algorithm (Meeus), a different method from the one under test.
CalDate MeeusEaster(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return CalDate{day, month, y};
}

} // namespace

TEST(EventRules, EasterSundayOfKnownYears)
{
    const CalDate known[] = {
        {22, 3, 1818}, {15, 4, 1900}, {23, 3, 1913}, {25, 4, 1943}, {18, 4, 1954}, {2, 4, 1961},
        {14, 4, 1974}, {19, 4, 1981}, {4, 4, 1999},  {23, 4, 2000}, {23, 3, 2008}, {12, 4, 2009},
        {24, 4, 2011}, {1, 4, 2018},  {21, 4, 2019}, {31, 3, 2024}, {20, 4, 2025}, {25, 4, 2038},
        {18, 4, 2049}, {19, 4, 2076}, {24, 4, 2095}, {28, 3, 2100}, {22, 3, 2285},
    };
    for (const CalDate &d : known)
        EXPECT_EQ(EventRules::EasterSunday(d.year), d) << d.year;
    for (int year = 1583; year <= CalDate::MaxYear; ++year) {
        const CalDate sunday = EventRules::EasterSunday(year);
        ASSERT_EQ(sunday, MeeusEaster(year)) << year;
        ASSERT_EQ(sunday.Weekday(), 0) << year;
    }
}

TEST(EventRules, OccursOnTheDaysOfEachFrequency)
{
    struct Case
    {
        EventDateRecord rule;
        CalDate day;
        bool occurs;
    } cases[] = {
        // Yearly and once date codes.
        {Rule("01010000", 0), {1, 1, 2008}, true},
        {Rule("01010000", 0), {1, 1, 2107}, true},
        {Rule("01010000", 0), {2, 1, 2008}, false},
        {Rule("04152019", 0), {15, 4, 2019}, true},
        {Rule("04152019", 0), {15, 4, 2020}, false},
        // Weekday codes.
        {Rule("31010000", 1), {21, 1, 2008}, true},
        {Rule("31010000", 1), {19, 1, 2009}, true},
        {Rule("31010000", 1), {14, 1, 2008}, false},
        {Rule("01050000", 1), {26, 5, 2008}, true},
        {Rule("01050000", 1), {19, 5, 2008}, false},
        {Rule("44110000", 1), {26, 11, 2009}, true},
        {Rule("20030000", 1), {8, 3, 2009}, true},
        // Last day of the month.
        {Rule("00990000", 0, "4095"), {29, 2, 2008}, true},
        {Rule("00990000", 0, "4095"), {28, 2, 2008}, false},
        {Rule("00990000", 0, "4095"), {28, 2, 2009}, true},
        {Rule("00990000", 0, "4095"), {30, 4, 2009}, true},
        {Rule("00990000", 0, "4095"), {29, 4, 2009}, false},
        {Rule("00990000", 0, "4095"), {28, 2, 1900}, true},
        // Month mask: January and March only.
        {Rule("00150000", 0, "5"), {15, 3, 2009}, true},
        {Rule("00150000", 0, "5"), {15, 2, 2009}, false},
        {Rule("00150000", 0, ""), {15, 1, 2009}, false}, // empty mask: no month
        // Easter offsets.
        {Rule("00000000", 3), {23, 3, 2008}, true},
        {Rule("00000000", 3), {12, 4, 2009}, true},
        {Rule("00000000", 3), {23, 3, 2009}, false},
        {Rule("00010002", 3), {21, 3, 2008}, true},
        {Rule("00000049", 3), {11, 5, 2008}, true},
        // Weekly every second week from Monday 1 January 2007.
        {Rule("2", 2, "2", "20070101"), {1, 1, 2007}, true},
        {Rule("2", 2, "2", "20070101"), {8, 1, 2007}, false},
        {Rule("2", 2, "2", "20070101"), {15, 1, 2007}, true},
        {Rule("2", 2, "2", "20070101"), {22, 1, 2007}, false},
        {Rule("2", 2, "2", "20070101"), {29, 1, 2007}, true},
        {Rule("2", 2, "2", "20070101"), {25, 12, 2006}, false}, // before the start
        {Rule("0", 2), {1, 1, 2007}, false},                    // empty weekday mask
        // Daily every third day.
        {Rule("00000000", 0, "3", "20080101"), {1, 1, 2008}, true},
        {Rule("00000000", 0, "3", "20080101"), {4, 1, 2008}, true},
        {Rule("00000000", 0, "3", "20080101"), {7, 1, 2008}, true},
        {Rule("00000000", 0, "3", "20080101"), {5, 1, 2008}, false},
        {Rule("00000000", 0, "1", "20080101", "20080110"), {11, 1, 2008}, false},
        // Yearly every second year, and a start year.
        {Rule("03010000", 0, "2", "2007"), {1, 3, 2007}, true},
        {Rule("03010000", 0, "2", "2007"), {1, 3, 2008}, false},
        {Rule("03010000", 0, "2", "2007"), {1, 3, 2009}, true},
        {Rule("03010000", 0, "2", "2007"), {1, 3, 2011}, true},
        {Rule("03010000", 0, "", "2010"), {1, 3, 2009}, false},
        {Rule("03010000", 0, "", "2010", "2012"), {1, 3, 2013}, false},
        {Rule("03010000", 0, "", "2010", "2012"), {1, 3, 2012}, true},
        // 29 February only in leap years; a day that does not exist never occurs.
        {Rule("02290000", 0), {29, 2, 2008}, true},
        {Rule("02290000", 0), {29, 2, 2000}, true},
        {Rule("00000000", 0), {29, 2, 1900}, false},
        {Rule("00000000", 0), {31, 4, 2009}, false},
        // Unknown kinds never occur.
        {Rule("00000000", 5), {1, 1, 2009}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EventRules::RuleOccursOn(c.rule, c.day), c.occurs)
            << Describe(c.rule) << " on " << Text(c.day);
}

TEST(EventRules, NextOccurrenceOfEachFrequency)
{
    struct Case
    {
        EventDateRecord rule;
        CalDate from;
        std::optional<CalDate> next;
    } cases[] = {
        {Rule("00310000", 0, "4095"), {1, 4, 2009}, CalDate{31, 5, 2009}},
        {Rule("51000000", 1, "4095"), {1, 2, 2009}, CalDate{30, 3, 2009}},
        {Rule("2", 2, "2", "20070101"), {17, 1, 2007}, CalDate{29, 1, 2007}},
        {Rule("2", 2, "2", "20070101"), {1, 1, 2007}, CalDate{1, 1, 2007}},
        {Rule("2", 2, "2", "20070101"), {1, 1, 2006}, CalDate{1, 1, 2007}},
        {Rule("62", 2, "3", "20070103"), {6, 1, 2007}, CalDate{8, 1, 2007}}, // Wed start
        {Rule("62", 2, "3", "20070103"), {10, 1, 2007}, CalDate{24, 1, 2007}},
        {Rule("00000000", 0, "3", "20080101"), {2, 1, 2008}, CalDate{4, 1, 2008}},
        {Rule("00000000", 0, "3", "20080101", "20080103"), {2, 1, 2008}, std::nullopt},
        {Rule("03010000", 0, "", "2010"), {15, 6, 2008}, CalDate{1, 3, 2010}},
        {Rule("02290000", 0), {1, 3, 2008}, CalDate{29, 2, 2012}},
        {Rule("02290000", 0), {1, 3, 2096}, CalDate{29, 2, 2104}},
        {Rule("02290000", 0, "4", "1901"), {1, 1, 1901}, std::nullopt}, // never a leap year
        {Rule("02300000", 0), {1, 1, 2009}, std::nullopt},
        {Rule("00310000", 0, "1322"), {1, 1, 2009}, std::nullopt}, // Feb, Apr, Jun, Sep, Nov
        {Rule("03010000", 0, "2", "2007"), {2, 3, 2007}, CalDate{1, 3, 2009}},
        {Rule("03010000", 0, "", "", "2008"), {2, 3, 2008}, std::nullopt},
        {Rule("00000000", 3), {24, 3, 2008}, CalDate{12, 4, 2009}},
        {Rule("00000049", 3), {1, 1, 2008}, CalDate{11, 5, 2008}},
        {Rule("04152009", 0), {16, 4, 2009}, std::nullopt},
        {Rule("04152009", 0), {1, 1, 1990}, CalDate{15, 4, 2009}},
        {Rule("0", 2), {1, 1, 2009}, std::nullopt},
        {Rule("00150000", 0, "0"), {1, 1, 2009}, std::nullopt},
        {Rule("00000000", 9), {1, 1, 2009}, std::nullopt},
        {Rule("00000000", 0), CalDate(), std::nullopt},     // no day to start from
        {Rule("00000000", 0), {30, 2, 2009}, std::nullopt}, // nor a day that does not exist
    };
    for (const Case &c : cases) {
        const std::optional<CalDate> next = Next(c.rule, c.from);
        EXPECT_EQ(next, c.next) << Describe(c.rule) << " from " << Text(c.from) << " gave "
                                << (next ? Text(*next) : "none");
    }
}

// Where the plain reading of the rules would miss days that exist or name days that do not,
// the occurrence test and the search agree on the day a user means.
TEST(EventRules, CasesTheRulesHaveToSettleThemselves)
{
    // Easter offsets that leave Easter's year: 120 days before Easter 2009 and 300 after 2010.
    const EventDateRecord advent = Rule("00010120", 3);
    EXPECT_TRUE(EventRules::RuleOccursOn(advent, CalDate{13, 12, 2008}));
    EXPECT_EQ(Next(advent, CalDate{1, 12, 2008}), (CalDate{13, 12, 2008}));
    const EventDateRecord late = Rule("00000300", 3);
    EXPECT_TRUE(EventRules::RuleOccursOn(late, CalDate{29, 1, 2011}));
    EXPECT_EQ(Next(late, CalDate{1, 1, 2011}), (CalDate{29, 1, 2011}));

    // "Last" day of February every year, as the yearly day list can write it.
    const EventDateRecord lastOfFebruary = Rule("02990000", 0);
    EXPECT_TRUE(EventRules::RuleOccursOn(lastOfFebruary, CalDate{29, 2, 2008}));
    EXPECT_TRUE(EventRules::RuleOccursOn(lastOfFebruary, CalDate{28, 2, 2009}));
    EXPECT_EQ(Next(lastOfFebruary, CalDate{1, 3, 2008}), (CalDate{28, 2, 2009}));

    // A weekday code with a year of its own: third Monday of January 2010 only.
    const EventDateRecord oneYear = Rule("31012010", 1);
    EXPECT_FALSE(EventRules::RuleOccursOn(oneYear, CalDate{21, 1, 2008}));
    EXPECT_EQ(Next(oneYear, CalDate{1, 1, 2008}), (CalDate{18, 1, 2010}));
    EXPECT_EQ(Next(oneYear, CalDate{19, 1, 2010}), std::nullopt);

    // A once code without its month names the 15th of each month of that year.
    const EventDateRecord noMonth = Rule("00152019", 0);
    EXPECT_TRUE(EventRules::RuleOccursOn(noMonth, CalDate{15, 7, 2019}));
    EXPECT_EQ(Next(noMonth, CalDate{16, 1, 2019}), (CalDate{15, 2, 2019}));
    EXPECT_EQ(Next(Rule("04312019", 0), CalDate{1, 1, 2019}), std::nullopt); // 31 April

    // Once rules keep no limits, in both questions alike.
    const EventDateRecord onceWithLimits = Rule("04152019", 0, "", "20200101", "20190101");
    EXPECT_TRUE(EventRules::RuleOccursOn(onceWithLimits, CalDate{15, 4, 2019}));
    EXPECT_EQ(Next(onceWithLimits, CalDate{1, 1, 2019}), (CalDate{15, 4, 2019}));

    // Counts too large for any calendar: the start day, then nothing.
    const EventDateRecord huge = Rule("00000000", 0, "99999999999", "20090101");
    EXPECT_EQ(Next(huge, CalDate{1, 1, 2009}), (CalDate{1, 1, 2009}));
    EXPECT_EQ(Next(huge, CalDate{2, 1, 2009}), std::nullopt);
    EXPECT_FALSE(EventRules::RuleOccursOn(huge, CalDate{2, 1, 2009}));
    EXPECT_EQ(Next(Rule("2", 2, "2147483647", "20090101"), CalDate{2, 1, 2009}),
              (CalDate{5, 1, 2009}));
    EXPECT_EQ(Next(Rule("2", 2, "2147483647", "20090101"), CalDate{6, 1, 2009}), std::nullopt);
    EXPECT_EQ(Next(Rule("03010000", 0, "2147483647", "2009"), CalDate{2, 3, 2009}), std::nullopt);

    // The search ends at the last year a DateKey holds.
    EXPECT_EQ(Next(Rule("00000000", 0), CalDate{31, 12, 9999}), (CalDate{31, 12, 9999}));
    EXPECT_EQ(Next(Rule("01010000", 0), CalDate{2, 1, 9999}), std::nullopt);
    EXPECT_EQ(Next(Rule("00000000", 3), CalDate{1, 6, 9999}), std::nullopt);
}

TEST(EventRules, EventsCombineTheirRules)
{
    const EventRecord taxDays = Event({Rule("04152008", 0), Rule("04152009", 0)});
    CalDate next;
    EXPECT_TRUE(EventRules::NextOccurrence(taxDays, CalDate{16, 4, 2008}, next));
    EXPECT_EQ(next, (CalDate{15, 4, 2009}));
    EXPECT_TRUE(EventRules::NextOccurrence(taxDays, CalDate{1, 1, 2008}, next));
    EXPECT_EQ(next, (CalDate{15, 4, 2008}));
    EXPECT_FALSE(EventRules::NextOccurrence(taxDays, CalDate{16, 4, 2009}, next));
    EXPECT_FALSE(next.IsSet());

    // Disabled events still answer the search, but only show when asked to.
    const EventRecord disabled = Event({Rule("01010000", 0)}, 0);
    EXPECT_TRUE(EventRules::NextOccurrence(disabled, CalDate{2, 1, 2008}, next));
    EXPECT_EQ(next, (CalDate{1, 1, 2009}));
    EXPECT_FALSE(EventRules::EventOccursOn(disabled, CalDate{1, 1, 2009}, false));
    EXPECT_TRUE(EventRules::EventOccursOn(disabled, CalDate{1, 1, 2009}, true));
    EXPECT_TRUE(EventRules::EventOccursOn(taxDays, CalDate{15, 4, 2009}, false));
    EXPECT_FALSE(EventRules::EventOccursOn(Event({}), CalDate{15, 4, 2009}, true));
}

TEST(EventRules, AnniversaryYearsOfSingleYearlyRules)
{
    const CalDate day{14, 2, 2008};
    EXPECT_EQ(EventRules::AnniversaryYears(Event({Rule("02140000", 0, "", "1980")}), day), 28);
    EXPECT_EQ(EventRules::AnniversaryYears(Event({Rule("02140000", 0, "", "")}), day), -1);
    EXPECT_EQ(EventRules::AnniversaryYears(Event({Rule("02140000", 0, "", "0")}), day), -1);
    EXPECT_EQ(EventRules::AnniversaryYears(
                  Event({Rule("02140000", 0, "", "1980"), Rule("02150000", 0, "", "1980")}), day),
              -1);
    EXPECT_EQ(EventRules::AnniversaryYears(Event({Rule("00000000", 0, "", "19800101")}), day), -1);
    EXPECT_EQ(EventRules::AnniversaryYears(Event({Rule("21020000", 1, "", "2000")}), day), 8);
}

namespace {

// Random rules of every kind, garbled ones included, with limits around 1900, 2000 and 2100.
class RuleGenerator
{
public:
    explicit RuleGenerator(unsigned seed)
        : m_random(seed)
    {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    CalDate Day(int fromYear = 1895, int toYear = 2105)
    {
        const int year = Pick(fromYear, toYear);
        const int month = Pick(1, 12);
        return CalDate{Pick(1, DaysInMonth(month, year)), month, year};
    }

    // A limit within about twenty years of the day the search starts from.
    CalDate Near(const CalDate &near)
    {
        CalDate d = near.AddDays(Pick(-20 * 365, 20 * 365));
        return d.IsValid() ? d : near;
    }

    QString DateKey(const CalDate &near)
    {
        const CalDate d = Near(near);
        if (Chance(10)) // garbled: a day or month that does not exist
            return QString::asprintf("%04d%02d%02d", d.year, Pick(0, 13), Pick(0, 35));
        return d.ToDateKey();
    }

    QString Every()
    {
        static const int counts[] = {1, 1, 2, 3, 4, 5, 7, 13, 100, 400};
        if (Chance(15))
            return QString();
        return QString::number(counts[Pick(0, 9)]);
    }

    QString MonthMask()
    {
        switch (Pick(0, 4)) {
        case 0:
            return QStringLiteral("4095");
        case 1:
            return QString::number(1 << Pick(0, 11)); // a single month
        case 2:
            return QStringLiteral("0");
        default:
            return QString::number(Pick(0, 4095));
        }
    }

    void Limits(EventDateRecord &r, bool years, const CalDate &near)
    {
        if (Chance(50))
            r.startDate = years ? QString::number(Near(near).year) : DateKey(near);
        if (Chance(35))
            r.endDate = years ? QString::number(Near(near).year + 20) : DateKey(near.AddDays(7300));
    }

    // A rule, its limits near the given day.
    EventDateRecord Next(const CalDate &near)
    {
        EventDateRecord r;
        switch (Pick(0, 10)) {
        case 0: { // once
            const CalDate d = Near(near);
            const int day = Chance(15) ? (Chance(50) ? 99 : Pick(29, 31)) : d.day;
            r.code = QString::asprintf("%02d%02d%04d", Chance(10) ? 0 : d.month, day, d.year);
            break;
        }
        case 1: // daily
            r.code = QStringLiteral("00000000");
            r.extra = Every();
            Limits(r, false, near);
            break;
        case 2: // weekly
            r.kind = KindWeekdayMask;
            r.code = QString::number(Chance(10) ? Pick(0, 300) : Pick(1, 127));
            r.extra = Every();
            Limits(r, false, near);
            break;
        case 3: { // monthly by day
            const int day = Chance(20) ? 99 : (Chance(5) ? Pick(32, 98) : Pick(1, 31));
            r.code = QString::asprintf("00%02d0000", day);
            r.extra = MonthMask();
            Limits(r, false, near);
            break;
        }
        case 4: // monthly by weekday
            r.kind = KindWeekdayCode;
            r.code = QString::asprintf("%01d%01d00%04d", Chance(5) ? Pick(6, 9) : Pick(0, 5),
                                       Pick(0, 6), Chance(10) ? Pick(1900, 2100) : 0);
            r.extra = MonthMask();
            Limits(r, false, near);
            break;
        case 5: { // yearly by date
            const int month = Chance(3) ? 13 : Pick(1, 12);
            const int day = Chance(15) ? 99 : (Chance(10) ? 29 : Pick(1, 31));
            r.code = QString::asprintf("%02d%02d0000", month, Chance(10) ? 29 : day);
            if (Chance(10))
                r.code = QStringLiteral("02290000");
            r.extra = Every();
            Limits(r, true, near);
            break;
        }
        case 6: // yearly by weekday
            r.kind = KindWeekdayCode;
            r.code = QString::asprintf("%01d%01d%02d%04d", Pick(0, 5), Pick(0, 6), Pick(1, 12),
                                       Chance(10) ? Pick(1900, 2100) : 0);
            r.extra = Every();
            Limits(r, true, near);
            break;
        case 7: { // Easter
            r.kind = KindEasterOffset;
            const int days = Chance(10) ? Pick(0, 9999) : Pick(0, 400);
            r.code = QString::asprintf("000%d%04d", Pick(0, 1), days);
            break;
        }
        case 8: // unknown kind
            r.kind = static_cast<quint8>(Pick(4, 255));
            r.code = Day().ToDateKey();
            break;
        default: { // garbled text in any kind
            static const char *const texts[] = {
                "", "0", "1", "12", "0415", "x1010000", "0102", "99999999", "31", "0001", "abc"};
            r.kind = static_cast<quint8>(Pick(0, 3));
            r.code = QString::fromLatin1(texts[Pick(0, 10)]);
            r.extra = Chance(50) ? MonthMask() : Every();
            Limits(r, Chance(50), near);
            break;
        }
        }
        return r;
    }

private:
    std::mt19937 m_random;
};

// The last day worth walking to for a rule that reports no next day: 45 years past the later
// of from and the rule's start, longer than the longest wait of any rule that does occur (40
// years, a fifth weekday of February), or its end when that comes first; never more than 120
// years (a garbled start year can lie thousands of years ahead).
CalDate WalkHorizon(const EventDateRecord &rule, const CalDate &from)
{
    const EventDateCode c(rule);
    CalDate base = from;
    if (c.frequency() == Frequency::Yearly && c.hasStartYear() && c.startYear() > from.year)
        base = CalDate{1, 1, std::min(c.startYear(), CalDate::MaxYear)};
    else if (c.frequency() != Frequency::Yearly && c.hasStartDate() && c.startDate() > from &&
             c.startDate().IsValid())
        base = c.startDate();
    CalDate horizon = std::min(base.AddDays(45 * 366), from.AddDays(120 * 366));
    if (c.frequency() == Frequency::Yearly && c.hasEndYear())
        horizon = std::min(horizon, CalDate{31, 12, std::max(c.endYear(), 1)});
    else if (c.frequency() != Frequency::Yearly && c.hasEndDate() && c.endDate() >= from &&
             c.endDate().year <= CalDate::MaxYear)
        horizon = std::min(horizon, c.endDate());
    return horizon;
}

} // namespace

// The search must find exactly the first day on which the occurrence test holds.
TEST(EventRules, NextOccurrenceIsTheFirstDayTheRuleOccursOn)
{
    RuleGenerator gen(19002100);
    for (int i = 0; i < 5000; ++i) {
        const CalDate from = gen.Day(1895, 2105);
        const EventDateRecord rule = gen.Next(from);
        const std::optional<CalDate> next = Next(rule, from);
        const CalDate last = next ? *next : WalkHorizon(rule, from);
        CalDate day = from;
        for (; day <= last; day = day.NextDay()) {
            if (EventRules::RuleOccursOn(rule, day))
                break;
        }
        if (next)
            ASSERT_EQ(day, *next) << Describe(rule) << " from " << Text(from);
        else
            ASSERT_GT(day, last) << Describe(rule) << " from " << Text(from) << " occurs on "
                                 << Text(day);
    }
}

TEST(EventRules, AnEventsNextOccurrenceIsItsEarliestRules)
{
    RuleGenerator gen(2000);
    for (int i = 0; i < 1000; ++i) {
        EventRecord event = Event({});
        const int rules = gen.Pick(0, 3);
        const CalDate from = gen.Day();
        for (int r = 0; r < rules; ++r)
            event.dates.append(gen.Next(from));
        std::optional<CalDate> earliest;
        for (const EventDateRecord &rule : event.dates) {
            const std::optional<CalDate> n = Next(rule, from);
            if (n && (!earliest || *n < *earliest))
                earliest = n;
        }
        CalDate next;
        ASSERT_EQ(EventRules::NextOccurrence(event, from, next), earliest.has_value());
        if (earliest) {
            ASSERT_EQ(next, *earliest);
            ASSERT_TRUE(EventRules::EventOccursOn(event, next, false));
        }
    }
}

// The month answer must hold exactly the days the occurrence test accepts, in the month the
// search starts from and in the months of the rule's next days, where it does occur.
TEST(EventRules, DaysInMonthOfHoldsExactlyTheDaysTheRuleOccursOn)
{
    RuleGenerator gen(31122009);
    for (int i = 0; i < 3000; ++i) {
        const CalDate from = gen.Day(1895, 2105);
        const EventDateRecord rule = gen.Next(from);
        const EventDateCode code(rule);
        QList<CalDate> months{from};
        CalDate next;
        for (CalDate search = from;
             months.size() < 4 && EventRules::NextRuleOccurrence(rule, search, next);
             search = CalDate{1, next.month, next.year}.AddDays(DaysInMonth(next.month, next.year)))
            months.append(next);
        for (const CalDate &month : std::as_const(months)) {
            quint32 expected = 0;
            for (int d = 1; d <= DaysInMonth(month.month, month.year); ++d) {
                if (EventRules::RuleOccursOn(rule, CalDate{d, month.month, month.year}))
                    expected |= 1u << (d - 1);
            }
            ASSERT_EQ(EventRules::DaysInMonthOf(code, month.month, month.year), expected)
                << Describe(rule) << " in " << month.month << "/" << month.year;
            if (expected != 0) {
                ASSERT_TRUE(EventRules::MayOccurInMonth(code, month.month, month.year));
            }
        }
    }
}

// Daily and weekly rules whose limits start or end inside a month, whose every count starts
// in the middle of a week or of a month, and months of every length, leap February included.
TEST(EventRules, DaysInMonthOfMatchesEachDayForLimitsAndEveryCounts)
{
    const EventDateRecord rules[] = {
        Rule("00000000", KindDateCode),
        Rule("00000000", KindDateCode, "", "20240210", "20240317"),
        Rule("00000000", KindDateCode, "3", "20240229"),
        Rule("00000000", KindDateCode, "2", "20240131", "20240601"),
        Rule("00000000", KindDateCode, "13", "20231215"),
        Rule("00000000", KindDateCode, "400", "20240105"),
        Rule("127", KindWeekdayMask),
        Rule("42", KindWeekdayMask, "", "20240214", "20240410"),
        Rule("127", KindWeekdayMask, "2", "20240207"),
        Rule("1", KindWeekdayMask, "2", "20240101"),
        Rule("65", KindWeekdayMask, "3", "20240229", "20240520"),
        Rule("127", KindWeekdayMask, "5", "20240331"),
        Rule("96", KindWeekdayMask, "100", "20231101"),
    };
    for (const EventDateRecord &rule : rules) {
        const EventDateCode code(rule);
        for (int i = 0; i < 15; ++i) {
            const int month = (i + 10) % 12 + 1;
            const int year = 2023 + (i + 10) / 12;
            quint32 expected = 0;
            for (int d = 1; d <= DaysInMonth(month, year); ++d) {
                if (EventRules::RuleOccursOn(rule, CalDate{d, month, year}))
                    expected |= 1u << (d - 1);
            }
            EXPECT_EQ(EventRules::DaysInMonthOf(code, month, year), expected)
                << Describe(rule) << " in " << month << "/" << year;
        }
    }
}

/*
 * Checks that RuleEncoder turns the editor's choices (a Frequency plus list positions, checkbox
 * arrays and typed texts) into the kind, code, extra, start and end texts of an EventDateRecord,
 * and that Decode turns a stored record back into choices. Encode writes only the fields the
 * chosen frequency uses. It leaves the record's id and event id alone, and it refuses a once rule
 * without a real date. Round trips are checked both ways: through EventRules, which must read an
 * encoded rule back as the chosen frequency and dates, and through Decode followed by Encode,
 * which must reproduce the stored texts exactly.
 */
#include <gtest/gtest.h>

#include "events/eventrules.h"
#include "events/ruleencoder.h"

namespace {

// These are the five texts expected in a stored rule. The code doubles as the failure label in
// ExpectRule.
struct Written
{
    int kind;
    const char *code, *extra, *start, *end;
};

void ExpectRule(const EventDateRecord &r, const Written &w)
{
    EXPECT_EQ(r.kind, w.kind) << w.code;
    EXPECT_EQ(r.code, QString::fromLatin1(w.code));
    EXPECT_EQ(r.extra, QString::fromLatin1(w.extra)) << w.code;
    EXPECT_EQ(r.startDate, QString::fromLatin1(w.start)) << w.code;
    EXPECT_EQ(r.endDate, QString::fromLatin1(w.end)) << w.code;
}

// Only the frequency is set, so every other choice keeps its default and any field that a case
// does not set shows what Encode does with that default.
RuleEncoder::Choices Choose(Frequency frequency)
{
    RuleEncoder::Choices c;
    c.frequency = frequency;
    return c;
}

// Kind KindEasterOffset with an all-zero code is plain Easter, with no offset.
EventDateRecord MakeEasterRule()
{
    EventDateRecord r;
    r.kind = KindEasterOffset;
    r.code = QStringLiteral("00000000");
    return r;
}

} // namespace

TEST(RuleEncoder, ListPositionsBecomeCodeValues)
{
    // The last entry of the ordinal list (index 5) is "Last" and becomes 0, while the first five
    // become 1 to 5. The weekday list starts on Monday but Sunday's code is 0. Day index 31 is the
    // "Last" day and becomes 99.
    const int ordinals[] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RuleEncoder::OrdinalFromIndex(i), ordinals[i]);
    const int weekdays[] = {1, 2, 3, 4, 5, 6, 0}; // Monday ... Sunday
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RuleEncoder::WeekdayFromIndex(i), weekdays[i]);
    EXPECT_EQ(RuleEncoder::DayFromIndex(0), 1);
    EXPECT_EQ(RuleEncoder::DayFromIndex(30), 31);
    EXPECT_EQ(RuleEncoder::DayFromIndex(31), 99);
    EXPECT_EQ(RuleEncoder::MonthFromIndex(11), 12);
    // Out of the list: the nearest end, never a second digit.
    EXPECT_EQ(RuleEncoder::OrdinalFromIndex(-1), 1);
    EXPECT_EQ(RuleEncoder::WeekdayFromIndex(12), 0);

    // Weekday bits count from Sunday as bit 0, so Monday to Friday set bits 1 to 5: 2+4+8+16+32 =
    // 62. Twelve months give 2^12 - 1 = 4095.
    std::array<bool, 7> mondayToFriday{true, true, true, true, true, false, false};
    EXPECT_EQ(RuleEncoder::WeekdayMask(mondayToFriday), 62);
    std::array<bool, 7> sunday{};
    sunday[6] = true;
    EXPECT_EQ(RuleEncoder::WeekdayMask(sunday), 1);
    std::array<bool, 12> all;
    all.fill(true);
    EXPECT_EQ(RuleEncoder::MonthMask(all), 4095);
}

TEST(RuleEncoder, EachFrequencyWritesItsCompanionTexts)
{
    EventDateRecord r;
    r.id = 17;
    r.eventId = 4;

    auto once = Choose(Frequency::Once);
    once.onceDate = CalDate{15, 4, 2019};
    // A once code is MMDDYYYY, so 15 April 2019 is written as "04152019".
    once.startDate = CalDate{1, 1, 2019}; // left over in the editor: not written
    ASSERT_TRUE(RuleEncoder::Encode(once, r));
    ExpectRule(r, {0, "04152019", "", "", ""});
    EXPECT_EQ(r.id, 17);
    EXPECT_EQ(r.eventId, 4);

    // Daily, once, monthly-by-day and yearly-by-date rules all share kind 0 and differ only in
    // code and extra. Daily has an all-zero code with the every count in extra, and its dates are
    // written as YYYYMMDD.
    auto daily = Choose(Frequency::Daily);
    daily.everyN = 3;
    daily.startDate = CalDate{1, 1, 2008};
    ASSERT_TRUE(RuleEncoder::Encode(daily, r));
    ExpectRule(r, {0, "00000000", "3", "20080101", ""});

    // Weekly is kind 2. Its code is the weekday mask in decimal (Monday alone is 2) and its extra
    // is the every count.
    auto weekly = Choose(Frequency::Weekly);
    weekly.everyN = 2;
    weekly.weekdayChecks[0] = true; // Monday
    weekly.startDate = CalDate{1, 1, 2007};
    weekly.endDate = CalDate{31, 12, 2007};
    ASSERT_TRUE(RuleEncoder::Encode(weekly, r));
    ExpectRule(r, {2, "2", "2", "20070101", "20071231"});

    // For monthly-by-day, the code is "00", then the day (99 for Last), then "0000". Extra holds
    // the month mask instead of the every count, so everyN is dropped.
    auto monthlyDay = Choose(Frequency::Monthly);
    monthlyDay.dayIndex = 31; // "Last"
    monthlyDay.monthChecks.fill(true);
    monthlyDay.everyN = 5; // not a monthly field
    ASSERT_TRUE(RuleEncoder::Encode(monthlyDay, r));
    ExpectRule(r, {0, "00990000", "4095", "", ""});

    // For monthly-by-weekday (kind 1), the code starts with the ordinal digit and then the weekday
    // digit. Extra is the month mask: January plus March is 1+4 = 5.
    auto monthlyWeekday = Choose(Frequency::Monthly);
    monthlyWeekday.byWeekday = true;
    monthlyWeekday.ordinalIndex = 4; // "Fifth"
    monthlyWeekday.weekdayIndex = 0; // "Monday"
    monthlyWeekday.monthChecks[0] = monthlyWeekday.monthChecks[2] = true;
    ASSERT_TRUE(RuleEncoder::Encode(monthlyWeekday, r));
    ExpectRule(r, {1, "51000000", "5", "", ""});

    // Month index 1 and day index 13 give February 14, as "02140000". The start year is copied as
    // typed, and an unset every count is written as "1".
    auto yearlyDate = Choose(Frequency::Yearly);
    yearlyDate.monthIndex = 1;
    yearlyDate.dayIndex = 13;
    yearlyDate.startYear = QStringLiteral("1980");
    ASSERT_TRUE(RuleEncoder::Encode(yearlyDate, r));
    ExpectRule(r, {0, "02140000", "1", "1980", ""});

    // The yearly-by-weekday code is ordinal, weekday and two-digit month: Fourth, Thursday and
    // November give "4411" followed by "0000".
    auto yearlyWeekday = Choose(Frequency::Yearly);
    yearlyWeekday.byWeekday = true;
    yearlyWeekday.ordinalIndex = 3; // "Fourth"
    yearlyWeekday.weekdayIndex = 3; // "Thursday"
    yearlyWeekday.monthIndex = 10;  // "November"
    yearlyWeekday.everyN = 2;
    yearlyWeekday.startYear = QStringLiteral("2007");
    yearlyWeekday.endYear = QStringLiteral("2030");
    ASSERT_TRUE(RuleEncoder::Encode(yearlyWeekday, r));
    ExpectRule(r, {1, "44110000", "2", "2007", "2030"});
}

TEST(RuleEncoder, EasterOffsets)
{
    // An Easter code is "000", then a before flag, then the day count padded to four digits. The
    // cases show how days are read: only the leading number counts, values are capped at 9999, a
    // negative count becomes 0 after Easter, and an empty count clears the before flag while "0"
    // keeps it.
    struct Case
    {
        bool before;
        const char *days, *code;
    } cases[] = {
        {true, "2", "00010002"},   {false, "49", "00000049"},    {true, "", "00000000"},
        {false, "", "00000000"},   {true, "0", "00010000"},      {true, "12345", "00019999"},
        {false, "-3", "00000000"}, {true, "7 days", "00010007"},
    };
    for (const Case &c : cases) {
        auto easter = Choose(Frequency::Easter);
        easter.easterBefore = c.before;
        easter.easterDays = QString::fromLatin1(c.days);
        EventDateRecord r;
        ASSERT_TRUE(RuleEncoder::Encode(easter, r));
        ExpectRule(r, {3, c.code, "", "", ""});
    }
}

// Encode must return false and leave the record untouched, both for a default once date and for 31
// April.
TEST(RuleEncoder, OnceWithoutARealDayWritesNothing)
{
    EventDateRecord r;
    r.code = QStringLiteral("01010000");
    auto once = Choose(Frequency::Once);
    EXPECT_FALSE(RuleEncoder::Encode(once, r));
    once.onceDate = CalDate{31, 4, 2009};
    EXPECT_FALSE(RuleEncoder::Encode(once, r));
    EXPECT_EQ(r.code, QStringLiteral("01010000"));
}

TEST(RuleEncoder, WrittenRulesReadBackAsChosen)
{
    // Third Monday of January, as the catalogue spells it.
    auto choices = Choose(Frequency::Yearly);
    choices.byWeekday = true;
    // Index 2 is Third, and index 0 is both Monday and January, giving "31010000". In 2009,
    // January's Mondays fall on the 5th, 12th and 19th, so the rule must occur on the 19th.
    choices.ordinalIndex = 2;
    choices.weekdayIndex = 0;
    choices.monthIndex = 0;
    EventDateRecord r;
    ASSERT_TRUE(RuleEncoder::Encode(choices, r));
    EXPECT_EQ(r.code, QStringLiteral("31010000"));
    EXPECT_EQ(EventRules::FrequencyOf(r), Frequency::Yearly);
    EXPECT_TRUE(EventRules::RuleOccursOn(r, CalDate{19, 1, 2009}));

    // Last Sunday of every month from a start date.
    choices = Choose(Frequency::Monthly);
    // Ordinal index 5 is Last and weekday index 6 is Sunday. Because the search begins on 1
    // January but the rule starts on 1 March, the first match must be 29 March, the last Sunday of
    // March 2009.
    choices.byWeekday = true;
    choices.ordinalIndex = 5;
    choices.weekdayIndex = 6;
    choices.monthChecks.fill(true);
    choices.startDate = CalDate{1, 3, 2009};
    ASSERT_TRUE(RuleEncoder::Encode(choices, r));
    EXPECT_EQ(EventRules::FrequencyOf(r), Frequency::Monthly);
    CalDate next;
    ASSERT_TRUE(EventRules::NextRuleOccurrence(r, CalDate{1, 1, 2009}, next));
    EXPECT_EQ(next, (CalDate{29, 3, 2009}));

    // Every frequency the editor offers comes back as itself.
    for (int f = 0; f <= 5; ++f) {
        // A once date, one weekday and one month are set so that every frequency has the minimum
        // it needs to encode, and both byWeekday settings must keep the frequency intact.
        auto c = Choose(static_cast<Frequency>(f));
        c.onceDate = CalDate{1, 2, 2010};
        c.weekdayChecks[2] = true;
        c.monthChecks[5] = true;
        for (bool byWeekday : {false, true}) {
            c.byWeekday = byWeekday;
            ASSERT_TRUE(RuleEncoder::Encode(c, r));
            EXPECT_EQ(EventRules::FrequencyOf(r), c.frequency) << f << " " << byWeekday;
        }
    }
}

TEST(RuleEncoder, DecodedRulesEncodeToThemselves)
{
    const Written rules[] = {
        {0, "04152019", "", "", ""},             // once
        {0, "00000000", "3", "20080101", ""},    // daily from a start
        {2, "62", "2", "20070101", "20071231"},  // weekdays, every other week
        {0, "00990000", "65", "", ""},           // last day of January and July
        {1, "55000000", "4095", "", "20101231"}, // fifth Friday, every month
        {1, "06000000", "1", "", ""},            // last Saturday of January
        {0, "02290000", "1", "1980", ""},        // a leap-day birthday
        {1, "44110000", "2", "2001", "2099"},    // fourth Thursday of November
        {3, "00010046", "", "", ""},             // 46 days before Easter
        {3, "00000049", "", "", ""},             // 49 days after
    };
    // Decoding followed by encoding must reproduce all five texts. This covers last-day and
    // last-weekday codes ("00990000", "06000000"), an end date with no start, and both Easter
    // directions.
    for (const Written &w : rules) {
        EventDateRecord stored;
        stored.kind = quint8(w.kind);
        stored.code = QString::fromLatin1(w.code);
        stored.extra = QString::fromLatin1(w.extra);
        stored.startDate = QString::fromLatin1(w.start);
        stored.endDate = QString::fromLatin1(w.end);
        RuleEncoder::Choices choices;
        RuleEncoder::Decode(stored, choices);
        EventDateRecord again;
        ASSERT_TRUE(RuleEncoder::Encode(choices, again)) << w.code;
        ExpectRule(again, w);
    }
}

TEST(RuleEncoder, DecodingKeepsWhatTheRuleDoesNotUse)
{
    RuleEncoder::Choices choices;
    choices.onceDate = CalDate{7, 3, 2009};
    choices.weekdayChecks[4] = true;
    choices.startDate = CalDate{1, 3, 2009};
    choices.easterDays = QStringLiteral("2");
    // Decoding an Easter rule sets only the frequency and the Easter day count ("0" for an
    // all-zero code), so the once date, weekday checks and start date from earlier choices
    // survive.
    RuleEncoder::Decode(MakeEasterRule(), choices);
    EXPECT_EQ(choices.frequency, Frequency::Easter);
    EXPECT_EQ(choices.onceDate, (CalDate{7, 3, 2009}));
    EXPECT_TRUE(choices.weekdayChecks[4]);
    EXPECT_EQ(choices.startDate, (CalDate{1, 3, 2009}));
    EXPECT_EQ(choices.easterDays, QStringLiteral("0"));

    // A garbled once rule leaves the day the controls hold.
    EventDateRecord garbled;
    // 31 February does not exist, so Decode still picks Once but keeps the once date the choices
    // already held.
    garbled.code = QStringLiteral("02312009");
    RuleEncoder::Decode(garbled, choices);
    EXPECT_EQ(choices.frequency, Frequency::Once);
    EXPECT_EQ(choices.onceDate, (CalDate{7, 3, 2009}));
}

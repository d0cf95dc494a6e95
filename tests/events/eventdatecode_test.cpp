/*
 * Tests EventDateCode and EventRules, which read an event date rule: its kind, its eight-character
 * code and its extra field. From these they derive how often the event repeats, its date fields,
 * its Easter offset, its repeat count or month mask, and its start limit. Each test feeds
 * hand-written rules through the reader and checks the decoded values, including short, garbled
 * and out-of-range input.
 */
#include <gtest/gtest.h>

#include "events/eventdatecode.h"
#include "events/eventrules.h"

namespace {

EventDateRecord Rule(const char *code, int kind, const char *extra = "")
{
    EventDateRecord r;
    r.code = QString::fromLatin1(code);
    r.kind = static_cast<quint8>(kind);
    r.extra = QString::fromLatin1(extra);
    return r;
}

} // namespace

TEST(EventDateCode, FrequencyFollowsKindAndCode)
{
    // Kind 0 reads the code as month, day, year. A year makes the rule Once; no month and no day
    // make it Daily; a day alone makes it Monthly; a month with no year makes it Yearly. Kind 1 is
    // Monthly only when its month field is 00. Kind 2 is Weekly, kind 3 is Easter, and kind 7 with
    // a year is Once.
    struct Case
    {
        const char *code;
        int kind;
        Frequency frequency;
    } cases[] = {
        {"04152019", 0, Frequency::Once},
        {"00000000", 0, Frequency::Daily},
        {"00150000", 0, Frequency::Monthly},
        {"00990000", 0, Frequency::Monthly},
        {"01010000", 0, Frequency::Yearly},
        {"02290000", 0, Frequency::Yearly},
        {"00152019", 0, Frequency::Once}, // year set: once, whatever else is missing
        {"04002019", 0, Frequency::Once},
        {"31010000", 1, Frequency::Yearly},
        {"51000000", 1, Frequency::Monthly},
        {"62", 2, Frequency::Weekly},
        {"00010002", 3, Frequency::Easter},
        {"04152019", 7, Frequency::Once},
        // Short and garbled codes read their missing fields as 0.
        {"", 0, Frequency::Daily},
        {"04", 0, Frequency::Yearly},
        {"0415", 0, Frequency::Yearly},
        {"abcdefgh", 0, Frequency::Daily},
        {"3", 1, Frequency::Monthly},
        {"", 1, Frequency::Monthly},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EventRules::FrequencyOf(Rule(c.code, c.kind)), c.frequency)
            << c.code << " kind " << c.kind;
}

TEST(EventDateCode, FieldsOfEachKind)
{
    const EventDateCode date(Rule("04152019", 0));
    EXPECT_EQ(date.month(), 4);
    EXPECT_EQ(date.day(), 15);
    EXPECT_EQ(date.year(), 2019);

    // A kind 1 code is read as ordinal, weekday, month, year: "44112010" gives 4, 4, 11 and 2010.
    const EventDateCode weekday(Rule("44112010", 1));
    EXPECT_EQ(weekday.ordinal(), 4);
    EXPECT_EQ(weekday.weekday(), 4);
    EXPECT_EQ(weekday.month(), 11);
    EXPECT_EQ(weekday.year(), 2010);

    // 62 = 2 + 4 + 8 + 16 + 32, so bits 1 to 5 are set and weekdays 1 to 5 are selected. Bits 0
    // and 6 are clear, and index 7 is out of range.
    const EventDateCode mask(Rule("62", 2));
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(mask.weekdaySelected(w), w >= 1 && w <= 5) << w;
    EXPECT_FALSE(mask.weekdaySelected(7));
}

TEST(EventDateCode, EasterOffsets)
{
    // The count is the last four digits. "01" in the third and fourth characters makes it
    // negative, while "02" does not. A code that is not eight characters long, or has non-digits,
    // gives 0.
    struct Case
    {
        const char *code;
        int offset;
    } cases[] = {{"00000000", 0},  {"00010002", -2}, {"00000049", 49}, {"00019999", -9999},
                 {"0001000", 0},   {"000100021", 0}, // not eight characters: no offset
                 {"000200030", 0}, {"00020003", 3},  // only "1" means before
                 {"0001ab12", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(EventRules::EasterOffset(Rule(c.code, 3)), c.offset) << c.code;
}

TEST(EventDateCode, EveryCountAndMonthMaskFromExtra)
{
    // everyN takes the leading integer of extra and falls back to 1 when that is zero, negative or
    // missing. The mask keeps the same integer unchanged, -3 included. Digits that overflow are
    // clamped to 2147483647.
    struct Case
    {
        const char *extra;
        int everyN, mask;
    } cases[] = {{"", 1, 0},           {"0", 1, 0},
                 {"-3", 1, -3},        {"3", 3, 3},
                 {"4095", 4095, 4095}, {"12abc", 12, 12},
                 {"x12", 1, 0},        {"99999999999999", 2147483647, 2147483647}};
    for (const Case &c : cases) {
        const EventDateCode rule(Rule("00000000", 0, c.extra));
        EXPECT_EQ(rule.everyN(), c.everyN) << c.extra;
        EXPECT_EQ(rule.monthMask(), c.mask) << c.extra;
    }
    // 5 sets bits 0 and 2, the bits for January and March. Months 0 and 13 lie outside the mask
    // and are never selected.
    const EventDateCode mask(Rule("00150000", 0, "5")); // January and March
    EXPECT_TRUE(mask.monthSelected(1));
    EXPECT_FALSE(mask.monthSelected(2));
    EXPECT_TRUE(mask.monthSelected(3));
    EXPECT_FALSE(mask.monthSelected(0));
    EXPECT_FALSE(mask.monthSelected(13));
}

TEST(EventDateCode, EveryCountNeedsItsStart)
{
    // A repeat count has no effect until the rule has a start date to count from. Until then
    // effectiveEveryN is 1.
    EventDateRecord daily = Rule("00000000", 0, "3");
    EXPECT_EQ(EventDateCode(daily).effectiveEveryN(), 1);
    daily.startDate = QStringLiteral("20080101");
    EXPECT_EQ(EventDateCode(daily).effectiveEveryN(), 3);

    EventDateRecord yearly = Rule("03010000", 0, "2");
    EXPECT_EQ(EventDateCode(yearly).effectiveEveryN(), 1);
    // A yearly rule only needs a start year to count from.
    yearly.startDate = QStringLiteral("2007");
    EXPECT_EQ(EventDateCode(yearly).effectiveEveryN(), 2);

    // Monthly rules hold a month mask in extra, never a count.
    EventDateRecord monthly = Rule("00150000", 0, "3");
    monthly.startDate = QStringLiteral("20080101");
    EXPECT_EQ(EventDateCode(monthly).effectiveEveryN(), 1);
}

TEST(EventDateCode, StartLimitMovesToARealDay)
{
    // An impossible day moves to the first of the next month, so 31 February 2008 becomes 1 March,
    // not 2 March. Month 13 and day 32 roll into the next year, month 0 gives 1 January, and year
    // 0 becomes year 1. A start shorter than eight characters, or all zeros, sets no limit.
    // CalDate is written as day, month, year.
    EventDateRecord daily = Rule("00000000", 0);
    struct Case
    {
        const char *start;
        CalDate expected;
    } cases[] = {
        {"20080115", {15, 1, 2008}}, {"20080231", {1, 3, 2008}}, {"20081301", {1, 1, 2009}},
        {"20080000", {1, 1, 2008}},  {"20081232", {1, 1, 2009}}, {"00000101", {1, 1, 1}},
        {"2008", CalDate()}, // too short: no limit
        {"00000000", CalDate()},
    };
    for (const Case &c : cases) {
        daily.startDate = QString::fromLatin1(c.start);
        EXPECT_EQ(EventDateCode(daily).startDate(), c.expected) << c.start;
    }
}

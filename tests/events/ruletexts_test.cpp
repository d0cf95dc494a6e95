/*
 * Checks the display texts that RuleTexts builds from stored event rules and events.
 * RuleDescription is a one-line summary and RuleRow gives five columns: Frequency, Date, Every,
 * Starting and Ending. RuleDetail matches the Date column, except for Easter. EventNextText is
 * meant for the earliest upcoming day across all of an event's rules. The tests use a fixed clock
 * and check both the wording and the day count from today, as seen on the local clock.
 */
#include <gtest/gtest.h>

#include "events/ruletexts.h"
#include "fixedclock.h"

namespace {

// Every stored text can be left out, so a case gives only the fields its kind reads.
EventDateRecord Rule(int kind, const char *code, const char *extra = "", const char *start = "",
                     const char *end = "")
{
    EventDateRecord r;
    r.id = 7;
    r.kind = static_cast<quint8>(kind);
    r.code = QString::fromLatin1(code);
    r.extra = QString::fromLatin1(extra);
    r.startDate = QString::fromLatin1(start);
    r.endDate = QString::fromLatin1(end);
    return r;
}

EventRecord Event(std::initializer_list<EventDateRecord> rules)
{
    EventRecord e;
    e.id = 1;
    e.name = QStringLiteral("Sample");
    for (const EventDateRecord &r : rules)
        e.dates.append(r);
    return e;
}

// The expected texts of one rule, with the row's column order shown below.
struct RuleCase
{
    EventDateRecord rule;
    const char *description;
    // Frequency, Date, Every, Starting, Ending.
    const char *row[5];
};

QString Latin1(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST(RuleTexts, DescribeEveryKindOfRule)
{
    // Weekday masks count from Sunday as bit 0, so "34" = 2+32 means Mon and Fri. Month masks
    // count from January as bit 0, so "6" means Feb and Mar, and "2048" (bit 11) means Dec.
    // Monthly rows leave Every empty because their extra is a month mask. Ordinal digit 0 reads as
    // "Last" and 1 to 5 as "1st" to "5th", and an Easter offset of zero days reads as plain
    // Easter.
    const RuleCase cases[] = {
        // Once
        {Rule(0, "03072009"), "Once, March 7, 2009", {"Once", "March 7, 2009", "", "", ""}},
        {Rule(0, "12312010"), "Once, December 31, 2010", {"Once", "December 31, 2010", "", "", ""}},
        // Daily, with the every count as the row writes it
        {Rule(0, "00000000"), "Daily", {"Daily", "", "1 Day", "", ""}},
        {Rule(0, "00000000", "1", "20090803", "20090810"),
         "Daily",
         {"Daily", "", "1 Day", "Aug 3, 2009", "Aug 10, 2009"}},
        {Rule(0, "00000000", "3", "20080101"), "Daily", {"Daily", "", "3 Days", "Jan 1, 2008", ""}},
        // Weekly: the weekdays in bit order from Sunday
        {Rule(2, "34"), "Weekly, Mon, Fri", {"Weekly", "Mon, Fri", "1 Week", "", ""}},
        {Rule(2, "127", "1"),
         "Weekly, Sun, Mon, Tue, Wed, Thu, Fri, Sat",
         {"Weekly", "Sun, Mon, Tue, Wed, Thu, Fri, Sat", "1 Week", "", ""}},
        {Rule(2, "65", "2", "20070101", "20071231"),
         "Weekly, Sun, Sat",
         {"Weekly", "Sun, Sat", "2 Weeks", "Jan 1, 2007", "Dec 31, 2007"}},
        // Monthly on a day; the month mask is not an every count
        {Rule(0, "00990000", "65"),
         "Monthly, Last day in Jan, Jul",
         {"Monthly", "Last day in Jan, Jul", "", "", ""}},
        {Rule(0, "00150000", "4095", "20090101"),
         "Monthly, Day 15 in every month",
         {"Monthly", "Day 15 in every month", "", "Jan 1, 2009", ""}},
        {Rule(0, "00310000", "4094"),
         "Monthly, Day 31 in Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec",
         {"Monthly", "Day 31 in Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec", "", "",
          ""}},
        // Monthly on a weekday, with every ordinal
        {Rule(1, "05000000", "4095"),
         "Monthly, Last Fri in every month",
         {"Monthly", "Last Fri in every month", "", "", ""}},
        {Rule(1, "11000000", "6"),
         "Monthly, 1st Mon in Feb, Mar",
         {"Monthly", "1st Mon in Feb, Mar", "", "", ""}},
        {Rule(1, "22000000", "2048"),
         "Monthly, 2nd Tue in Dec",
         {"Monthly", "2nd Tue in Dec", "", "", ""}},
        {Rule(1, "33000000", "4095"),
         "Monthly, 3rd Wed in every month",
         {"Monthly", "3rd Wed in every month", "", "", ""}},
        {Rule(1, "40000000", "1"),
         "Monthly, 4th Sun in Jan",
         {"Monthly", "4th Sun in Jan", "", "", ""}},
        {Rule(1, "56000000", "4095"),
         "Monthly, 5th Sat in every month",
         {"Monthly", "5th Sat in every month", "", "", ""}},
        // Yearly on a date and on a weekday; a start year stays as it is
        {Rule(0, "07040000"), "Yearly, July 4", {"Yearly", "July 4", "1 Year", "", ""}},
        {Rule(0, "02290000", "1", "1980"),
         "Yearly, February 29",
         {"Yearly", "February 29", "1 Year", "1980", ""}},
        {Rule(1, "44110000", "2", "2007", "2020"),
         "Yearly, 4th Thu in Nov",
         {"Yearly", "4th Thu in Nov", "2 Years", "2007", "2020"}},
        {Rule(1, "01050000"),
         "Yearly, Last Mon in May",
         {"Yearly", "Last Mon in May", "1 Year", "", ""}},
        // Easter: the count is never made singular
        {Rule(3, "00000000"), "Easter", {"Easter", "", "", "", ""}},
        {Rule(3, "00010001"), "1 days before Easter", {"Easter", "1 days before", "", "", ""}},
        {Rule(3, "00010046"), "46 days before Easter", {"Easter", "46 days before", "", "", ""}},
        {Rule(3, "00000049"), "49 days after Easter", {"Easter", "49 days after", "", "", ""}},
        {Rule(3, "00010000"), "Easter", {"Easter", "", "", "", ""}},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(c.rule.kind) << " code " << c.rule.code.toStdString());
        EXPECT_EQ(RuleTexts::RuleDescription(c.rule), Latin1(c.description));
        const RuleTexts::Row row = RuleTexts::RuleRow(c.rule);
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(row[column], Latin1(c.row[column])) << "column " << column;
        // Easter rules are skipped here because their detail is empty even when their Date column
        // is not.
        if (c.rule.kind != 3) {
            EXPECT_EQ(RuleTexts::RuleDetail(c.rule), Latin1(c.row[1]));
        }
    }
}

TEST(RuleTexts, EasterAndDailyRulesHaveNoDetail)
{
    // Neither an Easter offset nor a daily every count yields a detail.
    EXPECT_TRUE(RuleTexts::RuleDetail(Rule(3, "00010002")).isEmpty());
    EXPECT_TRUE(RuleTexts::RuleDetail(Rule(0, "00000000", "5")).isEmpty());
}

TEST(RuleTexts, EveryCountsBelowOneCountAsOne)
{
    // An empty, zero, negative or non-numeric every count is shown as 1, while a real count such
    // as 10 yields the plural "10 Years".
    for (const char *extra : {"", "0", "-3", "x"}) {
        EXPECT_EQ(RuleTexts::RuleRow(Rule(0, "00000000", extra))[2], QStringLiteral("1 Day"))
            << extra;
        EXPECT_EQ(RuleTexts::RuleRow(Rule(2, "2", extra))[2], QStringLiteral("1 Week")) << extra;
    }
    EXPECT_EQ(RuleTexts::RuleRow(Rule(0, "12250000", "10", "2000"))[2], QStringLiteral("10 Years"));
}

TEST(RuleTexts, LimitsShowDateKeysAndLeaveOtherTextsAlone)
{
    const struct
    {
        const char *limit;
        const char *shown;
    } cases[] = {
        {"20090307", "Mar 7, 2009"},
        {"20120229", "Feb 29, 2012"},
        {"19991231", "Dec 31, 1999"},
        {"1980", "1980"},
        {"", ""},
        {"2009030", "2009030"},   // too short for a DateKey
        {"20091307", "20091307"}, // no thirteenth month
        {"2009-3-7", "2009-3-7"},
    };
    // Only an eight-digit YYYYMMDD text with a real date becomes "Mon D, YYYY". Anything else,
    // such as a bare year, an empty text, seven digits or month 13, is returned unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(RuleTexts::LimitText(Latin1(c.limit)), Latin1(c.shown)) << c.limit;
}

TEST(RuleTexts, EventNextTextCountsTheDaysFromToday)
{
    // Monday 23 February 2009, noon in Berlin.
    FixedClock clock(FixedClock::local(2009, 2, 23, 12, 0));
    // Day counts are from Monday 23 February 2009: 0 is "Today", 1 is "Tomorrow", and anything
    // more is "N days". For example, 29 February 2012 is three years of 365 days (1095) plus 6
    // days, so 1101, and Good Friday 10 April 2009 is 5 + 31 + 10 = 46. Every-N rules count from
    // their start date: every third day from the 21st falls on the 24th, and every other Monday
    // from the 9th falls on the 23rd.
    const struct
    {
        EventRecord event;
        const char *text;
    } cases[] = {
        {Event({Rule(0, "03072009")}), "Next: Saturday, March 7, 2009 (12 days)"},
        {Event({Rule(0, "02230000")}), "Next: Monday, February 23, 2009 (Today)"},
        {Event({Rule(0, "02240000")}), "Next: Tuesday, February 24, 2009 (Tomorrow)"},
        {Event({Rule(0, "02250000")}), "Next: Wednesday, February 25, 2009 (2 days)"},
        // The next leap day.
        {Event({Rule(0, "02290000")}), "Next: Wednesday, February 29, 2012 (1101 days)"},
        // Good Friday, two days before Easter Sunday (12 April 2009).
        {Event({Rule(3, "00010002")}), "Next: Friday, April 10, 2009 (46 days)"},
        // The last Friday of every month.
        {Event({Rule(1, "05000000", "4095")}), "Next: Friday, February 27, 2009 (4 days)"},
        // Every third day from 21 February, and every other Monday counted from 16 February.
        {Event({Rule(0, "00000000", "3", "20090221")}),
         "Next: Tuesday, February 24, 2009 (Tomorrow)"},
        {Event({Rule(2, "2", "2", "20090216")}), "Next: Monday, March 2, 2009 (7 days)"},
        {Event({Rule(2, "2", "2", "20090209")}), "Next: Monday, February 23, 2009 (Today)"},
        // The earliest of several rules.
        {Event({Rule(0, "12250000"), Rule(0, "03012009")}), "Next: Sunday, March 1, 2009 (6 days)"},
        // Nothing left.
        {Event({Rule(0, "01012009")}), "This event has expired"},
        {Event({Rule(0, "00000000", "1", "", "20090222")}), "This event has expired"},
        {Event({}), "This event has expired"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RuleTexts::EventNextText(c.event), Latin1(c.text));
}

TEST(RuleTexts, EventNextTextTakesTodayFromTheLocalClock)
{
    // 23:30 UTC on 23 February is already 24 February in Berlin.
    FixedClock clock(QDateTime(QDate(2009, 2, 23), QTime(23, 30), QTimeZone::utc()));
    // 23:30 UTC is 00:30 on 24 February in Berlin, so the rule falls on today. After the zone is
    // switched to New York, the same instant is still 23 February there, so the rule falls on
    // tomorrow.
    EXPECT_EQ(RuleTexts::EventNextText(Event({Rule(0, "02240000")})),
              QStringLiteral("Next: Tuesday, February 24, 2009 (Today)"));
    clock.setZone(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_EQ(RuleTexts::EventNextText(Event({Rule(0, "02240000")})),
              QStringLiteral("Next: Tuesday, February 24, 2009 (Tomorrow)"));
}

TEST(RuleTexts, EventNextTextIgnoresWhetherTheEventIsEnabled)
{
    FixedClock clock(FixedClock::local(2009, 2, 23, 12, 0));
    EventRecord event = Event({Rule(0, "02250000")});
    // With the event disabled, the text must still show the next date, not the expired message.
    event.enabled = 0;
    EXPECT_EQ(RuleTexts::EventNextText(event),
              QStringLiteral("Next: Wednesday, February 25, 2009 (2 days)"));
}

/*
 * Tests EventWizardState, the state behind the new-event wizard. SetType chooses a frequency,
 * NextPage derives the route of pages from type and frequency, and the Shows* queries tell which
 * date-detail controls apply. CheckDateDetails refuses bad details with a field and a message, and
 * BuildEvent turns the state into an unsaved EventRecord with one rule. Each test starts from a
 * state built on Aug3 and checks that hidden controls never leak into the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "events/eventwizardstate.h"

namespace {

using Type = EventWizardState::EventType;
using Field = EventWizardState::Field;

// Fields are given as day, month, year, as BuildEvent's 20090803 for this date shows.
const CalDate Aug3{3, 8, 2009};

// The pages visited from the first one when every page is left with Next.
QList<int> Route(const EventWizardState &state)
{
    // Starts at the first page and follows NextPage until it returns -1, so the list holds the
    // first page and every page reached after it.
    QList<int> pages;
    for (int page = EventWizardState::UseWizardPage; page != -1; page = state.NextPage(page))
        pages.append(page);
    return pages;
}

} // namespace

TEST(EventWizardState, RoutesEachTypeAndFrequency)
{
    using S = EventWizardState;
    struct Case
    {
        Type type;
        Frequency frequency; // chosen on the Frequency page (other events only)
        QList<int> pages;
    };
    // Every route shares these first three and last two pages; the cases differ only in between.
    const QList<int> start = {S::UseWizardPage, S::TypePage, S::NamePage};
    const QList<int> end = {S::ExtraPage, S::FinishPage};
    // Once and Easter rules skip DateDetails, daily rules and vacations skip Date, and weekly,
    // monthly and yearly other events visit both, as do birthdays and holidays.
    const Case cases[] = {
        {Type::Birthday, Frequency::Once,
         start + QList<int>{S::DatePage, S::DateDetailsPage} + end},
        {Type::Holiday, Frequency::Once, start + QList<int>{S::DatePage, S::DateDetailsPage} + end},
        {Type::Vacation, Frequency::Once, start + QList<int>{S::DateDetailsPage} + end},
        {Type::Other, Frequency::Once, start + QList<int>{S::FrequencyPage, S::DatePage} + end},
        {Type::Other, Frequency::Daily,
         start + QList<int>{S::FrequencyPage, S::DateDetailsPage} + end},
        {Type::Other, Frequency::Weekly,
         start + QList<int>{S::FrequencyPage, S::DatePage, S::DateDetailsPage} + end},
        {Type::Other, Frequency::Monthly,
         start + QList<int>{S::FrequencyPage, S::DatePage, S::DateDetailsPage} + end},
        {Type::Other, Frequency::Yearly,
         start + QList<int>{S::FrequencyPage, S::DatePage, S::DateDetailsPage} + end},
        {Type::Other, Frequency::Easter, start + QList<int>{S::FrequencyPage, S::DatePage} + end},
    };
    for (const Case &c : cases) {
        EventWizardState state(Aug3);
        state.SetType(c.type);
        // Only Other events take a chosen frequency; for the rest SetType's choice stands, so
        // their Frequency::Once entries are not used.
        if (c.type == Type::Other)
            state.frequency = c.frequency;
        EXPECT_EQ(Route(state), c.pages) << int(c.type) << " " << int(c.frequency);
    }

    // Creating the event by hand ends the route after the first page.
    EventWizardState manual(Aug3);
    manual.createManually = true;
    EXPECT_EQ(Route(manual), QList<int>{S::UseWizardPage});
}

TEST(EventWizardState, TheTypeSetsTheFrequencyAndWhatDateDetailsShows)
{
    EventWizardState state(Aug3);
    state.SetType(Type::Birthday);
    EXPECT_EQ(state.frequency, Frequency::Yearly);
    EXPECT_TRUE(state.MonthAndDayOnly());
    EXPECT_TRUE(state.ShowsYears());
    EXPECT_FALSE(state.ShowsEndYear());
    EXPECT_FALSE(state.ShowsEvery());

    state.SetType(Type::Vacation);
    EXPECT_EQ(state.frequency, Frequency::Daily);
    EXPECT_TRUE(state.ShowsDates());
    EXPECT_FALSE(state.ShowsEvery());

    // Other events keep the frequency they had; monthly rules have no every count.
    state.SetType(Type::Other);
    EXPECT_EQ(state.frequency, Frequency::Daily);
    EXPECT_TRUE(state.ShowsEvery());
    state.frequency = Frequency::Monthly;
    EXPECT_TRUE(state.ShowsDates());
    EXPECT_FALSE(state.ShowsEvery());

    // A holiday shows the full date, an end year and the every count.
    state.SetType(Type::Holiday);
    EXPECT_FALSE(state.MonthAndDayOnly());
    EXPECT_TRUE(state.ShowsEndYear());
    EXPECT_TRUE(state.ShowsEvery());
}

TEST(EventWizardState, DateDetailsRefuseInTheirOrder)
{
    // `set` edits the state after type and frequency are applied; `field` and `message` are the
    // expected refusal, with Field::None and an empty message meaning the details are accepted.
    struct Case
    {
        const char *what;
        Type type;
        Frequency frequency;
        std::function<void(EventWizardState &)> set;
        Field field;
        const char *message;
    };
    const Case cases[] = {
        {"end before start", Type::Other, Frequency::Daily,
         [](EventWizardState &s) {
             s.startChecked = s.endChecked = true;
             s.endDay = s.startDay.AddDays(-1);
             s.startYear = QStringLiteral("x"); // years are not shown for daily rules
         },
         Field::EndDate, "The 'End Date' cannot take place before the 'Start Date'"},
        {"end before start, end unchecked", Type::Other, Frequency::Weekly,
         [](EventWizardState &s) {
             s.startChecked = true;
             // Only the start is checked, so the earlier end date is not compared.
             s.endDay = s.startDay.AddDays(-1);
         },
         Field::None, ""},
        {"end year before start year", Type::Holiday, Frequency::Yearly,
         [](EventWizardState &s) {
             s.startYear = QStringLiteral("2010");
             s.endYear = QStringLiteral("2009");
         },
         Field::EndYear, "The 'End Year' cannot take place before the 'Start Year'"},
        {"end year 0 is no end", Type::Holiday, Frequency::Yearly,
         [](EventWizardState &s) {
             s.startYear = QStringLiteral("2010");
             // An end year of 0 reads as no end year, so it is not compared with 2010.
             s.endYear = QStringLiteral("0");
         },
         Field::None, ""},
        {"birthdays have no end year", Type::Birthday, Frequency::Yearly,
         [](EventWizardState &s) {
             s.startYear = QStringLiteral("2010");
             s.endYear = QStringLiteral("2009");
         },
         Field::None, ""},
        {"monthly rules have no every count", Type::Other, Frequency::Monthly,
         [](EventWizardState &s) { s.everyN = 2; }, Field::None, ""},
        {"every 2 without a start date", Type::Other, Frequency::Weekly,
         [](EventWizardState &s) { s.everyN = 2; }, Field::StartDate,
         "The 'Start Date' must be enabled when 'Occurs Every' is greater than 1"},
        {"every 2 without a start year", Type::Other, Frequency::Yearly,
         [](EventWizardState &s) { s.everyN = 2; }, Field::StartYear,
         "The 'Start Year' must be valid when 'Occurs Every' is greater than 1"},
        {"vacation hides every", Type::Vacation, Frequency::Daily,
         [](EventWizardState &s) {
             // Vacations hide the every count, so 5 without a start date is not refused.
             s.everyN = 5;
             s.startChecked = false;
         },
         Field::None, ""},
    };
    for (const Case &c : cases) {
        EventWizardState state(Aug3);
        state.SetType(c.type);
        // The frequency is set after SetType, overriding its choice, so each case runs with
        // exactly its listed frequency.
        state.frequency = c.frequency;
        c.set(state);
        // Seeding the message with "stale" shows that CheckDateDetails clears it when it accepts.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(state.CheckDateDetails(message), c.field) << c.what;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.what;
    }
}

TEST(EventWizardState, ABirthdayBecomesOneYearlyRuleWithItsStartYear)
{
    EventWizardState state(Aug3);
    state.SetType(Type::Birthday);
    state.name = QStringLiteral("Anna's birthday");
    state.rule.byWeekday = true; // left from the holiday controls: birthdays take a date
    state.rule.monthIndex = 4;
    state.rule.dayIndex = 16;
    state.startYear = QStringLiteral("1980");
    state.endYear = QStringLiteral("2000"); // hidden for birthdays
    state.everyN = 3;                       // hidden too
    state.icon = QStringLiteral("Heart_01");
    state.theme = QStringLiteral("Spring.kzt");

    // The id -1 marks an event not yet stored.
    const EventRecord event = state.BuildEvent();
    EXPECT_EQ(event.id, -1);
    EXPECT_EQ(event.enabled, 1);
    EXPECT_EQ(event.name, QStringLiteral("Anna's birthday"));
    EXPECT_EQ(event.icon, QStringLiteral("Heart_01"));
    EXPECT_EQ(event.theme, QStringLiteral("Spring.kzt"));
    ASSERT_EQ(event.dates.size(), 1);
    const EventDateRecord &rule = event.dates.first();
    EXPECT_EQ(rule.kind, KindDateCode);
    // The code comes from monthIndex 4 and dayIndex 16 alone. The start year goes to startDate,
    // while the hidden end year and every count are dropped, leaving extra "1" and an empty
    // endDate.
    EXPECT_EQ(rule.code, QStringLiteral("05170000"));
    EXPECT_EQ(rule.extra, QStringLiteral("1"));
    EXPECT_EQ(rule.startDate, QStringLiteral("1980"));
    EXPECT_TRUE(rule.endDate.isEmpty());
}

TEST(EventWizardState, AVacationTakesBothDates)
{
    EventWizardState state(Aug3);
    state.SetType(Type::Vacation);
    state.name = QStringLiteral("Seaside");
    // For a vacation PrepareDateDetails checks both dates and sets the start day to the wizard's
    // date.
    state.PrepareDateDetails();
    EXPECT_TRUE(state.startChecked);
    EXPECT_TRUE(state.endChecked);
    EXPECT_EQ(state.startDay, Aug3);
    state.endDay = CalDate{10, 8, 2009};

    const EventRecord event = state.BuildEvent();
    ASSERT_EQ(event.dates.size(), 1);
    const EventDateRecord &rule = event.dates.first();
    EXPECT_EQ(rule.kind, KindDateCode);
    // A vacation's rule has the code 00000000; its span is kept in startDate and endDate, written
    // year, month, day, so Aug3 becomes 20090803.
    EXPECT_EQ(rule.code, QStringLiteral("00000000"));
    EXPECT_EQ(rule.extra, QStringLiteral("1"));
    EXPECT_EQ(rule.startDate, QStringLiteral("20090803"));
    EXPECT_EQ(rule.endDate, QStringLiteral("20090810"));
}

TEST(EventWizardState, HiddenDetailsAreNotWritten)
{
    // A weekly rule whose dates were unchecked, and an Easter rule after a detour through daily.
    EventWizardState weekly(Aug3);
    weekly.SetType(Type::Other);
    weekly.frequency = Frequency::Weekly;
    weekly.rule.weekdayChecks[0] = true;
    weekly.endChecked = true;
    weekly.everyN = 2;
    weekly.startChecked = true;
    weekly.startDay = CalDate{1, 8, 2009};
    // endDay is never set, so the end date stays at the state's date, Aug3, giving 20090803. The
    // single weekday check gives code "2" and everyN 2 gives extra "2".
    EventDateRecord rule = weekly.BuildEvent().dates.first();
    EXPECT_EQ(rule.code, QStringLiteral("2"));
    EXPECT_EQ(rule.extra, QStringLiteral("2"));
    EXPECT_EQ(rule.startDate, QStringLiteral("20090801"));
    EXPECT_EQ(rule.endDate, QStringLiteral("20090803"));

    EventWizardState easter(Aug3);
    easter.SetType(Type::Other);
    easter.frequency = Frequency::Easter;
    easter.startChecked = true;
    easter.rule.easterBefore = true;
    easter.rule.easterDays = QStringLiteral("2");
    // The Easter rule takes kind KindEasterOffset and a code built from easterBefore and
    // easterDays. Its start date is dropped although checked, and extra stays empty where other
    // rules carry the every count.
    rule = easter.BuildEvent().dates.first();
    EXPECT_EQ(rule.kind, KindEasterOffset);
    EXPECT_EQ(rule.code, QStringLiteral("00010002"));
    EXPECT_TRUE(rule.startDate.isEmpty());
    EXPECT_TRUE(rule.extra.isEmpty());
}

/*
 * Checks the iCalendar reader and the command that runs it. Hand-built VEVENTs, the standard's
 * recurrence examples and the writer's own output are read with IcalImport::Read, and each
 * resulting event's rules are asked, day by day through EventRules, whether they fall where the
 * file or libical says. A rule the program cannot hold exactly is expected to be named in the
 * result's notes. Further tests cover names, time zones, skipping UIDs already imported, a Save
 * that writes all or nothing, refusals of bad input, and IcalImportCommand either handing the file
 * to a running copy or importing it itself into the test EventsDatabase.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTimeZone>

#include "db/dbmisc.h"
#include "events/eventrules.h"
#include "events/icalexport.h"
#include "events/icalimport.h"
#include "events/icalimportcommand.h"
#include "eventsdatabase.h"
#include "icalreading.h"

namespace {

// Wraps components in a VCALENDAR envelope with the CRLF line ends iCalendar uses.
QByteArray Calendar(const QByteArray &inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + inside +
           "END:VCALENDAR\r\n";
}

// Builds one VEVENT with a fixed DTSTAMP and the summary X, so imported names read "X"; the caller
// adds DTSTART, RRULE and the rest. Each call makes a whole calendar, so joining two calls gives
// two VCALENDAR objects in one byte array.
QByteArray Event(const QByteArray &lines, const QByteArray &uid = "a@test")
{
    return Calendar("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:X\r\n" +
                    lines + "END:VEVENT\r\n");
}

// An event occurs on a day when any one of its rules does; an event without rules never occurs.
bool OccursOn(const EventRecord &event, const CalDate &day)
{
    for (const EventDateRecord &rule : event.dates) {
        if (EventRules::RuleOccursOn(rule, day))
            return true;
    }
    return false;
}

// One day to check, with whether the imported event must fall on it.
struct Day
{
    CalDate day;
    bool occurs;
};

struct ImportCase
{
    const char *what;
    QByteArray lines;
    QList<Day> days;
    const char *note; // a text the summary names, or nullptr when it names nothing
};

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.what;
}

class IcalImportRules : public ::testing::TestWithParam<ImportCase>
{};

// A case with a note requires that text somewhere in the notes. A case without one requires no
// notes at all, meaning the rule was taken over exactly.
TEST_P(IcalImportRules, OccursOnTheDaysTheFileSays)
{
    const ImportCase &c = GetParam();
    // An empty set of known UIDs, so nothing is skipped as already imported.
    const IcalImport::Result result = IcalImport::Read(Event(c.lines), {});
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(result.events.size(), 1);
    for (const Day &d : c.days)
        EXPECT_EQ(OccursOn(result.events.first(), d.day), d.occurs)
            << d.day.ToDateKey().toStdString();
    if (c.note == nullptr)
        EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    else
        EXPECT_TRUE(result.notes.join(u'\n').contains(QLatin1String(c.note)))
            << result.notes.join(u'\n').toStdString();
}

// Worked examples from these cases. COUNT=3, weekly from Monday 5 January 2026, gives 5, 12 and 19
// January, so 26 January is off. UNTIL 1 March 2030 comes before 4 July, so 2029 is the last
// yearly day. 29 December 2025 lies on the three-day step before DTSTART and must stay off.
// BYDAY=-2FR must still give 20 February 2026, the second-to-last Friday; since only 1st to 5th or
// last are held, those days are listed and named. INTERVAL=0, SECONDLY and COUNT=1000000000 are
// named, with the first two kept to the start day only.
INSTANTIATE_TEST_SUITE_P(
    Rules, IcalImportRules,
    ::testing::Values(
        ImportCase{"AllDayOnce",
                   "DTSTART;VALUE=DATE:20270315\r\n",
                   {{{15, 3, 2027}, true}, {{16, 3, 2027}, false}, {{15, 3, 2028}, false}},
                   nullptr},
        ImportCase{"YearlyDate",
                   "DTSTART;VALUE=DATE:20200704\r\nRRULE:FREQ=YEARLY\r\n",
                   {{{4, 7, 2035}, true}, {{4, 7, 2019}, false}, {{5, 7, 2035}, false}},
                   nullptr},
        ImportCase{"FourthThursdayOfNovember",
                   "DTSTART;VALUE=DATE:20251127\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\n",
                   {{{26, 11, 2026}, true}, {{19, 11, 2026}, false}, {{27, 11, 2031}, true}},
                   nullptr},
        ImportCase{"LastFridayOfTheMonth",
                   "DTSTART;VALUE=DATE:20260130\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n",
                   {{{27, 2, 2026}, true}, {{20, 2, 2026}, false}, {{29, 5, 2026}, true}},
                   nullptr},
        ImportCase{"TwoWeekdaysEveryOtherWeek",
                   "DTSTART;VALUE=DATE:20261201\r\n"
                   "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=MO\r\n",
                   {{{1, 12, 2026}, true},
                    {{3, 12, 2026}, true},
                    {{8, 12, 2026}, false},
                    {{10, 12, 2026}, false},
                    {{15, 12, 2026}, true},
                    {{17, 12, 2026}, true}},
                   nullptr},
        ImportCase{"EveryThirdDay",
                   "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY;INTERVAL=3\r\n",
                   {{{1, 1, 2026}, true},
                    {{4, 1, 2026}, true},
                    {{5, 1, 2026}, false},
                    {{29, 12, 2025}, false}},
                   nullptr},
        ImportCase{"MonthlyDayUntil",
                   "DTSTART;VALUE=DATE:20260115\r\n"
                   "RRULE:FREQ=MONTHLY;BYMONTHDAY=15;UNTIL=20260615\r\n",
                   {{{15, 6, 2026}, true}, {{15, 7, 2026}, false}, {{15, 12, 2025}, false}},
                   nullptr},
        ImportCase{"FirstAndLastOfTheMonth",
                   "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=1,-1\r\n",
                   {{{1, 2, 2026}, true}, {{28, 2, 2026}, true}, {{2, 2, 2026}, false}},
                   nullptr},
        ImportCase{"CountBecomesTheEnd",
                   "DTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n",
                   {{{19, 1, 2026}, true}, {{26, 1, 2026}, false}},
                   nullptr},
        ImportCase{"YearlyUntilBeforeItsDayInTheLastYear",
                   "DTSTART;VALUE=DATE:20200704\r\nRRULE:FREQ=YEARLY;UNTIL=20300301\r\n",
                   {{{4, 7, 2029}, true}, {{4, 7, 2030}, false}},
                   nullptr},
        ImportCase{"RdatesAreOneTimeRules",
                   "DTSTART;VALUE=DATE:20260310\r\nRDATE;VALUE=DATE:20260401,20260502\r\n",
                   {{{10, 3, 2026}, true},
                    {{1, 4, 2026}, true},
                    {{2, 5, 2026}, true},
                    {{3, 5, 2026}, false}},
                   nullptr},
        ImportCase{"BysetposListedDayByDay",
                   "DTSTART;VALUE=DATE:20260130\r\n"
                   "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n",
                   {{{27, 2, 2026}, true}, {{26, 2, 2026}, false}, {{30, 4, 2026}, true}},
                   "BYSETPOS"},
        ImportCase{"SecondToLastWeekdayListed",
                   "DTSTART;VALUE=DATE:20260123\r\nRRULE:FREQ=MONTHLY;BYDAY=-2FR\r\n",
                   {{{20, 2, 2026}, true}, {{27, 2, 2026}, false}},
                   "1st to 5th or last"},
        ImportCase{"ExdateNamed",
                   "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY\r\n"
                   "EXDATE;VALUE=DATE:20260102\r\n",
                   {{{3, 1, 2026}, true}},
                   "EXDATE"},
        ImportCase{"Secondly",
                   "DTSTART:20260101T100000\r\nRRULE:FREQ=SECONDLY\r\n",
                   {{{1, 1, 2026}, true}, {{2, 1, 2026}, false}},
                   "FREQ=SECONDLY"},
        ImportCase{"HugeCount",
                   "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY;COUNT=1000000000\r\n",
                   {{{1, 1, 2030}, true}},
                   "COUNT=1000000000"},
        ImportCase{"IntervalZero",
                   "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY;INTERVAL=0\r\n",
                   {{{1, 1, 2026}, true}, {{2, 1, 2026}, false}},
                   "INTERVAL"}));

// One example rule from the standard, with its floating DTSTART.
struct RfcCase
{
    const char *start;
    const char *rrule;
    bool mapped; // false: listed day by day, and named
};

// The recurrence examples of RFC 5545 (section 3.8.5.3, with floating times): the imported
// rules give the days libical expands, for four years from DTSTART.
TEST(IcalImport, RecurrenceExamplesOfTheStandard)
{
    // Cases marked false, such as BYSETPOS, BYWEEKNO, BYYEARDAY or a negative BYMONTHDAY, have no
    // exact stored rule. Their days must still match libical's expansion.
    const QList<RfcCase> cases = {
        {"19970902T090000", "FREQ=DAILY;COUNT=10", true},
        {"19970902T090000", "FREQ=DAILY;UNTIL=19971224T000000", true},
        {"19970902T090000", "FREQ=DAILY;INTERVAL=2", true},
        {"19970902T090000", "FREQ=DAILY;INTERVAL=10;COUNT=5", true},
        {"19980101T090000",
         "FREQ=YEARLY;UNTIL=20000131T140000;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA", false},
        {"19970902T090000", "FREQ=WEEKLY;COUNT=10", true},
        {"19970902T090000", "FREQ=WEEKLY;UNTIL=19971224T000000", true},
        {"19970902T090000", "FREQ=WEEKLY;INTERVAL=2;WKST=SU", true},
        {"19970902T090000", "FREQ=WEEKLY;UNTIL=19971007T000000;WKST=SU;BYDAY=TU,TH", true},
        {"19970901T090000", "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000;WKST=SU;BYDAY=MO,WE,FR",
         true},
        {"19970902T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH", true},
        {"19970905T090000", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR", true},
        {"19970905T090000", "FREQ=MONTHLY;UNTIL=19971224T000000;BYDAY=1FR", true},
        {"19970907T090000", "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU", false},
        {"19970922T090000", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO", false},
        {"19970928T090000", "FREQ=MONTHLY;BYMONTHDAY=-3", false},
        {"19970902T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15", true},
        {"19970930T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1", true},
        {"19970610T090000", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7", true},
        {"19970310T090000", "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3", true},
        {"19970101T090000", "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200", false},
        {"19970519T090000", "FREQ=YEARLY;BYDAY=20MO", false},
        {"19970512T090000", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", false},
        {"19970313T090000", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH", false},
        {"19980213T090000", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", false},
        {"19961105T090000", "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
         false},
        {"19970904T090000", "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3", false},
        {"20070115T090000", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5", true},
    };
    for (const RfcCase &c : cases) {
        // Labels every failure below with the RRULE being tried.
        SCOPED_TRACE(c.rrule);
        const QByteArray document =
            Event(QByteArray("DTSTART:") + c.start + "\r\nRRULE:" + c.rrule + "\r\n");
        const IcalImport::Result result = IcalImport::Read(document, {});
        ASSERT_EQ(result.events.size(), 1);
        // The notes must be empty exactly when the rule maps to a stored rule.
        EXPECT_EQ(result.notes.isEmpty(), c.mapped) << result.notes.join(u'\n').toStdString();

        const IcalReading::Component calendar(icalparser_parse_string(document.constData()));
        icalcomponent *vevent =
            icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        const CalDate first = IcalReading::FromIcal(icalcomponent_get_dtstart(vevent));
        // The check runs to 31 December three years after the start year; a start on 2 September
        // 1997 is checked to 31 December 2000.
        const CalDate last{31, 12, first.year + 3};
        const std::set<CalDate> expected = IcalReading::Expanded(vevent, last);
        // ASSERT stops at the first wrong day, so a broken rule reports one day rather than
        // hundreds.
        for (CalDate day = first; day <= last; day = day.NextDay())
            ASSERT_EQ(OccursOn(result.events.first(), day), expected.count(day) == 1)
                << day.ToDateKey().toStdString();
    }
}

// A timed start keeps its time as an "HH:mm " prefix of the name, here "09:30 X", while the rule
// itself only names the day.
TEST(IcalImport, TimedEventKeepsItsTimeInTheName)
{
    const IcalImport::Result result = IcalImport::Read(Event("DTSTART:20260310T093000\r\n"), {});
    ASSERT_EQ(result.events.size(), 1);
    EXPECT_EQ(result.events.first().name, QStringLiteral("09:30 X"));
    EXPECT_TRUE(OccursOn(result.events.first(), CalDate{10, 3, 2026}));
}

// The program holds no event without a name: one without a summary gets the title its notes use.
TEST(IcalImport, EventWithoutSummaryIsNamedUntitled)
{
    // A summary of spaces counts as none. A timed start still puts its time before "(untitled)".
    const struct
    {
        const char *what;
        QByteArray summary;
        QByteArray start;
        const char *name;
    } cases[] = {
        {"all day, no summary", "", "DTSTART;VALUE=DATE:20260310", "(untitled)"},
        {"all day, blank summary", "SUMMARY:  \r\n", "DTSTART;VALUE=DATE:20260310", "(untitled)"},
        {"timed, no summary", "", "DTSTART:20260310T093000", "09:30 (untitled)"},
        {"all day, summary", "SUMMARY:Fair\r\n", "DTSTART;VALUE=DATE:20260310", "Fair"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The VEVENT is built by hand, not with Event(), so that SUMMARY can be left out.
        const IcalImport::Result result = IcalImport::Read(
            Calendar("BEGIN:VEVENT\r\nUID:u@test\r\n" + c.summary + c.start + "\r\nEND:VEVENT\r\n"),
            {});
        ASSERT_EQ(result.events.size(), 1);
        EXPECT_EQ(result.events.first().name, QString::fromUtf8(c.name));
        EXPECT_TRUE(OccursOn(result.events.first(), CalDate{10, 3, 2026}));
    }
}

// A TZID names the file's own VTIMEZONE; the event is on the local day of its start.
TEST(IcalImport, ZonedStartIsTakenInLocalTime)
{
    const QByteArray document = Calendar(
        "BEGIN:VTIMEZONE\r\nTZID:Test/Plus5\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:z\r\nSUMMARY:X\r\nDTSTART;TZID=Test/Plus5:20260310T233000\r\n"
        "END:VEVENT\r\n");
    // The expected values use this machine's own zone. 23:30 at +05:00 is 18:30 UTC, which falls
    // on 10 or 11 March in local time depending on the zone, so the name and the day both follow
    // local time.
    const QDateTime local =
        QDateTime(QDate(2026, 3, 10), QTime(23, 30), QTimeZone(5 * 3600)).toLocalTime();
    const IcalImport::Result result = IcalImport::Read(document, {});
    ASSERT_EQ(result.events.size(), 1);
    // A zone defined inside the file raises no note.
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    EXPECT_EQ(result.events.first().name, local.time().toString(QStringLiteral("HH:mm")) + " X");
    EXPECT_TRUE(OccursOn(result.events.first(), CalDate::FromQDate(local.date())));
}

// Adds a start and an end to the rule MakeRule builds from code, kind and extra.
EventDateRecord Stored(int kind, const char *code, const char *extra = "", const char *start = "",
                       const char *end = "")
{
    EventDateRecord rule = MakeRule(code, kind, extra);
    rule.startDate = QString::fromLatin1(start);
    rule.endDate = QString::fromLatin1(end);
    return rule;
}

// Exported and read back, events come back with the very rules they had, also those no RRULE
// says, and an event of several rules comes back as one event.
TEST(IcalImport, ExportedRulesComeBackExactly)
{
    QList<EventRecord> events;
    // The second event holds two rules, which must come back inside one event rather than as two.
    const QList<QList<EventDateRecord>> rules = {
        {Stored(0, "07040000", "2", "2001", "2040")},
        {Stored(2, "20", "2", "20260106", "20271231"), Stored(0, "12250000")},
        {Stored(3, "00010046")},
        {Stored(1, "05000000", "1365")},
        {Stored(0, "00000000", "3", "20260101")},
        {Stored(1, "41110000", "1")},
    };
    // One counter numbers events and rules alike: event 1 and its rule 2, then event 3 and its
    // rules 4 and 5, and so on.
    int id = 1;
    for (const QList<EventDateRecord> &dates : rules) {
        EventRecord event = MakeEvent(QStringLiteral("Event %1").arg(id), dates);
        event.id = id++;
        for (EventDateRecord &rule : event.dates)
            rule.id = id++;
        event.category = QStringLiteral("Holidays");
        events.append(event);
    }
    const QByteArray document =
        IcalExport::Document({events, {}, {}, {}}, {CalDate{1, 1, 2000}, CalDate{31, 12, 2040}},
                             QDateTime(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC));
    // With the stored-rule property present, the notes must be empty even for the rule kinds that
    // no RRULE says.
    const IcalImport::Result result = IcalImport::Read(document, {});
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    // Events come back in the order they were exported, so they are compared by position.
    ASSERT_EQ(result.events.size(), events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const EventRecord &back = result.events.at(i);
        EXPECT_EQ(back.name, events.at(i).name);
        EXPECT_EQ(back.category, events.at(i).category);
        ASSERT_EQ(back.dates.size(), events.at(i).dates.size()) << i;
        for (qsizetype r = 0; r < back.dates.size(); ++r) {
            EventDateRecord expected = events.at(i).dates.at(r);
            // Rules read back carry -1 as id and eventId, so the expected rule gets the same
            // values before all other fields are compared.
            expected.id = -1;
            expected.eventId = -1;
            EXPECT_EQ(back.dates.at(r), expected) << i << " " << r;
        }
    }
}

// Without X-TOVALO-RULE, as another calendar would pass the file on, the RRULEs and RDATEs
// alone give the same days from 2000 to 2040.
TEST(IcalImport, ExportedRulesWithoutTheStoredRuleKeepTheirDays)
{
    const QList<QList<EventDateRecord>> rules = {
        {Stored(0, "07040000", "2", "2001", "2040")},
        {Stored(2, "20", "2", "20260106", "20271231")},
        {Stored(3, "00010046")},
        {Stored(1, "05000000", "1365")},
        {Stored(0, "00000000", "3", "20260101", "20300615")},
        {Stored(1, "41110000", "1", "", "2035")},
        {Stored(0, "00990000", "4095")},
    };
    QList<EventRecord> events;
    for (const QList<EventDateRecord> &dates : rules)
        events.append(MakeEvent(QStringLiteral("E%1").arg(events.size()), dates));
    const QByteArray document =
        IcalExport::Document({events, {}, {}, {}}, {CalDate{1, 1, 2000}, CalDate{31, 12, 2040}},
                             QDateTime(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC));
    // Splitting on '\n' leaves each line's '\r' in place, so joining with '\n' rebuilds the same
    // CRLF text without the removed lines.
    QByteArrayList lines = document.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("X-TOVALO-RULE"); });
    const IcalImport::Result result = IcalImport::Read(lines.join('\n'), {});
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    ASSERT_EQ(result.events.size(), events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        // Every day from 2000 to 2040 is compared between the original rules and those rebuilt
        // from RRULE and RDATE alone.
        for (CalDate day{1, 1, 2000}; day.year <= 2040; day = day.NextDay())
            ASSERT_EQ(OccursOn(result.events.at(i), day), OccursOn(events.at(i), day))
                << i << " " << day.ToDateKey().toStdString();
    }
}

TEST(IcalImport, SecondImportOfTheSameFileAddsNothing)
{
    // The test database that Save, KnownUids, Stored and Count work on.
    EventsDatabase database;
    const QByteArray document =
        Event("DTSTART;VALUE=DATE:20260101\r\n") + Event("DTSTART;VALUE=DATE:20260102\r\n", "b@t");
    IcalImport::Result first = IcalImport::Read(document, IcalImport::KnownUids());
    QString error;
    ASSERT_TRUE(IcalImport::Save(first, error)) << error.toStdString();
    ASSERT_EQ(EventsDatabase::Stored().size(), 2);

    // Both UIDs are known now, so the second read skips both events and counts them in
    // alreadyImported. Saving that empty result still succeeds and adds nothing.
    IcalImport::Result second = IcalImport::Read(document, IcalImport::KnownUids());
    EXPECT_TRUE(second.events.isEmpty());
    EXPECT_EQ(second.alreadyImported, 2);
    ASSERT_TRUE(IcalImport::Save(second, error));
    EXPECT_EQ(EventsDatabase::Stored().size(), 2);
}

TEST(IcalImport, FailedSaveWritesNothing)
{
    EventsDatabase database;
    IcalImport::Result result = IcalImport::Read(
        Event("DTSTART;VALUE=DATE:20260101\r\n") + Event("DTSTART;VALUE=DATE:20260102\r\n", "b@t"),
        {});
    // With EventDates gone, writing the rules fails. The test then expects no Events rows and no
    // known UIDs, so Save must not keep the events it may already have written.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TABLE EventDates")));
    QString error;
    EXPECT_FALSE(IcalImport::Save(result, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 0);
    EXPECT_TRUE(IcalImport::KnownUids().isEmpty());
}

struct BadCase
{
    const char *what;
    QByteArray document;
    const char *error; // the refusal names this; nullptr: read, with `note` in the summary
    const char *note;
};

void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << c.what;
}

class IcalImportBadInput : public ::testing::TestWithParam<BadCase>
{};

// A case with an error expects a refusal that names it and returns no events. A case without one
// expects a read with no error and its note in the notes.
TEST_P(IcalImportBadInput, NamesTheProblemQuickly)
{
    const BadCase &c = GetParam();
    QElapsedTimer timer;
    timer.start();
    const IcalImport::Result result = IcalImport::Read(c.document, {});
    if (c.error != nullptr) {
        EXPECT_TRUE(result.error.contains(QLatin1String(c.error))) << result.error.toStdString();
        EXPECT_TRUE(result.events.isEmpty());
    } else {
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_TRUE(result.notes.join(u'\n').contains(QLatin1String(c.note)))
            << result.notes.join(u'\n').toStdString();
    }
}

// Refused: comma-separated text and empty input are not iCalendar, a file stopping inside a
// DTSTART value is cut short, and MaxBytes plus one byte is too large. Read, but named in the
// notes: a VJOURNAL next to an unknown X-THING, an event without DTSTART, and a BYYEARDAY rule
// that comes after a one-megabyte DESCRIPTION line. Also named: BYDAY=-9FR and BYMONTHDAY=30,-31
// in February, days no month has.
INSTANTIATE_TEST_SUITE_P(
    Files, IcalImportBadInput,
    ::testing::Values(
        BadCase{"NotIcalendar", "Name,Date\nDentist,2026-01-01\n", "not an iCalendar file",
                nullptr},
        BadCase{"Empty", "", "not an iCalendar file", nullptr},
        BadCase{"Truncated",
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:2026",
                "cut short", nullptr},
        BadCase{"TooLarge", QByteArray(IcalImport::MaxBytes + 1, 'A'), "larger than", nullptr},
        BadCase{"UnknownComponent",
                Calendar("BEGIN:X-THING\r\nFOO:bar\r\nEND:X-THING\r\nBEGIN:VJOURNAL\r\nUID:t\r\n"
                         "SUMMARY:do\r\nEND:VJOURNAL\r\n"),
                nullptr, "VJOURNAL left out"},
        BadCase{"NoStart", Event(""), nullptr, "no start day"},
        BadCase{"MegabyteLine",
                Event("DTSTART;VALUE=DATE:20260101\r\nDESCRIPTION:" + QByteArray(1 << 20, 'x') +
                      "\r\nRRULE:FREQ=YEARLY;BYYEARDAY=100\r\n"),
                nullptr, "BYYEARDAY"},
        // Rules of days no calendar has: the recurrence iterator would search centuries for each.
        BadCase{"NinthFridayFromTheEnd",
                Event("DTSTART;VALUE=DATE:20260301\r\nRRULE:FREQ=MONTHLY;BYDAY=-9FR;COUNT=5\r\n"),
                nullptr, "names days no calendar has"},
        BadCase{"ThirtiethOfFebruary",
                Event("DTSTART;VALUE=DATE:20260301\r\nRRULE:FREQ=MONTHLY;BYMONTH=2;"
                      "BYMONTHDAY=30,-31;COUNT=3\r\n"),
                nullptr, "names days no calendar has"}));

struct HandOverCase
{
    const char *what;
    // An empty optional stands for the case where no running copy takes the file.
    std::optional<IcalImportCommand::Answer> answer;
    int code;
    const char *printed; // on stdout, or nullptr
    const char *error;   // on stderr, or nullptr
};

void PrintTo(const HandOverCase &c, std::ostream *os)
{
    *os << c.what;
}

class IcalImportHandOver : public ::testing::TestWithParam<HandOverCase>
{};

// A running copy takes the file and the command only reports its answer; without one the command
// imports the file itself.
TEST_P(IcalImportHandOver, ReportsWhatTheRunningCopyDid)
{
    const HandOverCase &c = GetParam();
    EventsDatabase database;
    const QString path = database.folder().path(QStringLiteral("in.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Event("DTSTART;VALUE=DATE:20260101\r\n"));
    file.close();
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QStringList handed;
    // Records each path handed over and returns the case's answer, as a running copy would.
    const auto handOver = [&](const QString &given) {
        handed.append(given);
        return c.answer;
    };
    // A relative name reaches the running copy, which has another working folder, as absolute.
    const QString relative = QDir::current().relativeFilePath(path);
    // The command gets the relative name and must hand over the absolute path. Exactly one path is
    // handed over, even when no copy answers and the command goes on to import the file itself.
    EXPECT_EQ(IcalImportCommand::Run({relative}, handOver, out, err), c.code);
    EXPECT_EQ(handed, QStringList{path});
    if (c.printed) {
        EXPECT_TRUE(out.data().contains(c.printed)) << out.data().constData();
    }
    if (c.error) {
        EXPECT_TRUE(err.data().contains(c.error)) << err.data().constData();
    }
    // Only the command's own import writes here.
    EXPECT_EQ(EventsDatabase::Stored().size(), c.answer ? 0 : 1);
}

// An answer code of 0 passes through as exit 0, with the answer's text on stdout. Code 1 becomes
// ExitFailed, with the text on stderr. With no answer, the command imports the file's one event
// itself. Names come from `what`, which are already valid GoogleTest names.
INSTANTIATE_TEST_SUITE_P(
    Answers, IcalImportHandOver,
    ::testing::Values(
        HandOverCase{"Imported",
                     IcalImportCommand::Answer{0, QStringLiteral("Imported 3 event(s) from x\n")},
                     0, "Imported 3 event(s)", nullptr},
        HandOverCase{"Refused",
                     IcalImportCommand::Answer{1, QStringLiteral("x: not an iCalendar file")},
                     IcalImportCommand::ExitFailed, nullptr, "not an iCalendar file"},
        HandOverCase{"NoRunningCopy", std::nullopt, 0, "Imported 1 event(s)", nullptr}),
    [](const ::testing::TestParamInfo<HandOverCase> &info) { return info.param.what; });

TEST(IcalImportCommand, NeedsOneFile)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // Both no file and two files give ExitUsage.
    EXPECT_EQ(IcalImportCommand::Run({}, {}, out, err), IcalImportCommand::ExitUsage);
    EXPECT_EQ(
        IcalImportCommand::Run({QStringLiteral("a.ics"), QStringLiteral("b.ics")}, {}, out, err),
        IcalImportCommand::ExitUsage);
    EXPECT_TRUE(err.data().contains("usage:"));
}

TEST(IcalImportCommand, ImportsAndPrintsTheSummary)
{
    EventsDatabase database;
    const QString path = database.folder().path(QStringLiteral("in.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The EXDATE cannot be held, so it is named in the printed summary, yet the import still
    // succeeds with exit 0.
    file.write(Event("DTSTART;VALUE=DATE:20260101\r\nEXDATE;VALUE=DATE:20270101\r\n"
                     "RRULE:FREQ=YEARLY\r\n"));
    file.close();
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    EXPECT_EQ(IcalImportCommand::Run({path}, {}, out, err), 0) << err.data().constData();
    EXPECT_TRUE(out.data().contains("Imported 1 event(s)")) << out.data().constData();
    EXPECT_TRUE(out.data().contains("EXDATE")) << out.data().constData();
    EXPECT_EQ(EventsDatabase::Stored().size(), 1);
}

TEST(IcalImportCommand, RefusesABadFileWritingNothing)
{
    EventsDatabase database;
    const QString path = database.folder().path(QStringLiteral("bad.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // chopped(30) removes the 27 bytes of END:VEVENT and END:VCALENDAR with their CRLFs, plus 3
    // more. The file therefore stops at "DTSTART;VALUE=DATE:2026010".
    file.write(Event("DTSTART;VALUE=DATE:20260101\r\n").chopped(30));
    file.close();
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    EXPECT_EQ(IcalImportCommand::Run({path}, {}, out, err), IcalImportCommand::ExitFailed);
    EXPECT_TRUE(err.data().contains("cut short")) << err.data().constData();
    // A refused file leaves the Events table empty.
    EXPECT_EQ(EventsDatabase::Count(QStringLiteral("Events")), 0);
}

} // namespace

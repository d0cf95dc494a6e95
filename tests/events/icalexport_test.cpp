/*
 * Checks the iCalendar writer by parsing its output with libical. For each sample rule, the days
 * libical expands from the exported VEVENT must match, day for day from 2000 to 2040, the days
 * EventRules says the rule falls on. Other tests check what the export leaves out, the program's
 * own X- properties, the UID and the RRULE text. A final test checks how to-do items and day notes
 * become VTODO and VJOURNAL components. IcalReading supplies the parse wrapper, the date
 * conversion and the expansion used on the reading side.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDateTime>

#include "db/noterecord.h"
#include "db/todoitem.h"
#include "events/eventrules.h"
#include "events/icalexport.h"
#include "icalreading.h"

namespace {

// Span is both the export range and the end of libical's expansion, so writer and reader cover the
// same 41 years, 2000 through 2040, about 15,000 days.
const IcalExport::Range Span{CalDate{1, 1, 2000}, CalDate{31, 12, 2040}};
// A fixed time handed to Document, so every run gets the same stamp.
const QDateTime Stamp(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC);

// Wraps one rule in an event. The event id 3 and rule id 7 reappear in the UID checked below. The
// name holds a comma, a semicolon and a backslash, which iCalendar text must escape, so the
// SUMMARY check shows they come back unchanged.
EventRecord OneRule(int kind, const QString &code, const QString &extra = {},
                    const QString &start = {}, const QString &end = {})
{
    EventDateRecord rule;
    rule.id = 7;
    rule.eventId = 3;
    rule.kind = quint8(kind);
    rule.code = code;
    rule.extra = extra;
    rule.startDate = start;
    rule.endDate = end;
    EventRecord event;
    event.id = 3;
    event.name = QStringLiteral("Day, with; marks\\");
    event.category = QStringLiteral("Holidays");
    event.dates = {rule};
    return event;
}

struct RuleCase
{
    const char *what;
    EventRecord event;
    bool recurrenceRule; // said by an RRULE rather than listed
};

// Lets GoogleTest print a failing case by its label instead of by the raw bytes of the struct.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.what;
}

class IcalExportRules : public ::testing::TestWithParam<RuleCase>
{};

// Another reader of the file finds exactly the days the program shows, every day of 41 years.
TEST_P(IcalExportRules, ReaderExpandsTheSameDaysAsTheProgram)
{
    const RuleCase &c = GetParam();
    // The first member of Contents takes the events; the other three stay empty, so the document
    // can hold only this one event.
    const QByteArray document = IcalExport::Document({{c.event}, {}, {}, {}}, Span, Stamp);
    const IcalReading::Component calendar(icalparser_parse_string(document.constData()));
    // A null parse result means libical could not read the document, and the whole text is printed
    // with the failure.
    ASSERT_TRUE(calendar) << document.constData();
    icalcomponent *vevent =
        icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_NE(vevent, nullptr) << c.what;
    // One rule must give exactly one VEVENT, no more.
    EXPECT_EQ(icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(vevent), "Day, with; marks\\");
    // A DATE-valued DTSTART carries no time or zone, so the exported day is all-day.
    EXPECT_TRUE(icalcomponent_get_dtstart(vevent).is_date);
    // Each case fixes whether an RRULE appears. A change in how a rule is written then fails here
    // even when the expanded days still match.
    EXPECT_EQ(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY) != nullptr,
              c.recurrenceRule)
        << c.what << "\n"
        << document.constData();

    std::set<CalDate> expected;
    // The expected set is built by brute force: RuleOccursOn is asked about every day of Span,
    // without the writer's own recurrence logic.
    for (CalDate day = Span.from; day <= Span.to; day = day.NextDay()) {
        if (EventRules::RuleOccursOn(c.event.dates.first(), day))
            expected.insert(day);
    }
    // Both sets are ordered by CalDate's comparison, which std::set_difference needs for its
    // sorted-range inputs.
    const std::set<CalDate> found = IcalReading::Expanded(vevent, Span.to);
    EXPECT_EQ(found.size(), expected.size()) << c.what << "\n" << document.constData();
    std::vector<CalDate> missing;
    std::vector<CalDate> extra;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    // GoogleTest builds the streamed message only when the expectation fails, so front() is read
    // only when the vector has an element.
    EXPECT_TRUE(missing.empty()) << c.what << ": first missing "
                                 << qPrintable(missing.front().ToDateKey());
    EXPECT_TRUE(extra.empty()) << c.what << ": first extra "
                               << qPrintable(extra.front().ToDateKey());
}

// Tests are named by index, because GoogleTest parameter names may hold only letters, digits and
// underscores, and the labels have spaces. The last four cases expect no RRULE, yet the reader
// must still find every one of their days.
INSTANTIATE_TEST_SUITE_P(
    Rules, IcalExportRules,
    ::testing::Values(
        RuleCase{"yearly date", OneRule(0, "12250000", "1"), true},
        RuleCase{"yearly 29 February", OneRule(0, "02290000", "1"), true},
        RuleCase{"yearly last of February", OneRule(0, "02990000"), true},
        RuleCase{"yearly every 4 years with limits", OneRule(0, "07040000", "4", "2001", "2030"),
                 true},
        RuleCase{"third Monday of January", OneRule(1, "31010000", "1"), true},
        RuleCase{"last Monday of May", OneRule(1, "01050000"), true},
        RuleCase{"fifth Sunday of March every 3 years", OneRule(1, "50030000", "3", "2002"), true},
        RuleCase{"monthly 31st", OneRule(0, "00310000", "4095"), true},
        RuleCase{"last day of January and June", OneRule(0, "00990000", "33"), true},
        RuleCase{"fifth Friday of every month", OneRule(1, "55000000", "4095"), true},
        RuleCase{"last Wednesday of spring months",
                 OneRule(1, "03000000", "28", "20030101", "20351231"), true},
        RuleCase{"weekdays", OneRule(2, "62", "1"), true},
        RuleCase{"Tuesdays and Thursdays every 3 weeks from a Wednesday",
                 OneRule(2, "20", "3", "20050105", "20300101"), true},
        RuleCase{"Sundays every 2 weeks from a Sunday", OneRule(2, "1", "2", "20000102"), true},
        RuleCase{"every 10 days", OneRule(0, "00000000", "10", "20010315", "20200101"), true},
        RuleCase{"every day from a start", OneRule(0, "00000000", "1", "20380101"), true},
        RuleCase{"once", OneRule(0, "03152010"), false},
        RuleCase{"Pentecost", OneRule(3, "00000049"), false},
        RuleCase{"Good Friday", OneRule(3, "00010002"), false},
        RuleCase{"every 2 weeks without its start", OneRule(2, "2", "2"), false}),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return std::to_string(info.index); });

// A disabled event and one-time rules labelled as falling before 2000 and after 2040 give no
// VEVENT. The VCALENDAR envelope with VERSION:2.0 is still written around nothing.
TEST(IcalExport, LeavesOutDisabledEventsAndRulesWithoutADayInTheRange)
{
    EventRecord disabled = OneRule(0, "12250000");
    disabled.enabled = 0;
    const EventRecord before = OneRule(0, "03151999");
    const EventRecord after = OneRule(0, "03152041");
    const QByteArray document =
        IcalExport::Document({{disabled, before, after}, {}, {}, {}}, Span, Stamp);
    EXPECT_FALSE(document.contains("BEGIN:VEVENT")) << document.constData();
    EXPECT_TRUE(document.contains("BEGIN:VCALENDAR"));
    EXPECT_TRUE(document.contains("VERSION:2.0"));
}

TEST(IcalExport, KeepsTheStoredRuleAndTheEventsLooks)
{
    EventRecord event = OneRule(1, "44110000", "2", "2001", "2031");
    event.icon = QStringLiteral("Turkey_01");
    event.theme = QStringLiteral("Autumn.kzt");
    const IcalReading::Component calendar(icalparser_parse_string(
        IcalExport::Document({{event}, {}, {}, {}}, Span, Stamp).constData()));
    icalcomponent *vevent =
        icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_NE(vevent, nullptr);
    QStringList found;
    // Collects every X- property in file order as NAME=value, so the check below covers their
    // order as well as their values.
    for (icalproperty *x = icalcomponent_get_first_property(vevent, ICAL_X_PROPERTY); x;
         x = icalcomponent_get_next_property(vevent, ICAL_X_PROPERTY))
        found.append(QString::fromUtf8(icalproperty_get_x_name(x)) + u'=' +
                     QString::fromUtf8(icalproperty_get_x(x)));
    // The stored rule is written as kind/code/extra/start/end joined by slashes, here
    // 1/44110000/2/2001/2031. Icon and theme follow in their own properties, so a reader of the
    // same program can rebuild the event as it was.
    EXPECT_EQ(found, (QStringList{QStringLiteral("X-TOVALO-RULE=1/44110000/2/2001/2031"),
                                  QStringLiteral("X-TOVALO-ICON=Turkey_01"),
                                  QStringLiteral("X-TOVALO-THEME=Autumn.kzt")}));
    // The UID joins the event id 3 and the rule id 7 set by OneRule, so each rule of an event gets
    // a UID of its own.
    EXPECT_STREQ(icalcomponent_get_uid(vevent), "tovalo-event-3-rule-7@tovalo");
    // Traced from the stored rule: extra 2 becomes INTERVAL=2, and the year-only end 2031 becomes
    // UNTIL=20311231, the last day of that year.
    EXPECT_EQ(IcalExport::RecurrenceRule(event.dates.first()),
              QStringLiteral("FREQ=YEARLY;INTERVAL=2;BYMONTH=11;BYDAY=4TH;UNTIL=20311231"));
}

} // namespace

// The percent strings map to PERCENT-COMPLETE and to a status: "100%" gives COMPLETED, "40%"
// IN-PROCESS and "0%" NEEDS-ACTION. Notes are keyed by their date key, and only dates inside Span
// are expected.
TEST(IcalExport, WritesTheTodoListInItsOrderAndTheNotesOfTheRange)
{
    IcalExport::Contents contents;
    // The second item's notes use a CRLF line break, which must come back as a single LF.
    contents.todos = {TodoItem{12, 0, QStringLiteral("100%"), QStringLiteral("Buy stamps"), {}},
                      TodoItem{5, 1, QStringLiteral("40%"), QStringLiteral("Paint, fence; back"),
                               QStringLiteral("Two coats\r\nwhite")},
                      TodoItem{-1, -1, QStringLiteral("0%"), QStringLiteral("Call home"), {}}};
    contents.notes[QStringLiteral("20090301")] =
        NoteRecord{QStringLiteral("20090301"), QStringLiteral("Dentist\r\n10:00"), {}, {}};
    contents.notes[QStringLiteral("20090302")] = NoteRecord{QStringLiteral("20090302"), {}, {}, {}};
    const IcalReading::Component calendar(
        icalparser_parse_string(IcalExport::Document(contents, Span, Stamp).constData()));
    ASSERT_TRUE(calendar);

    struct Seen
    {
        QString summary;
        QString notes;
        int percent;
        icalproperty_status status;
        QString order;
    };
    QList<Seen> seen;
    QStringList uids;
    for (icalcomponent *vtodo =
             icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
         vtodo; vtodo = icalcomponent_get_next_component(calendar.get(), ICAL_VTODO_COMPONENT)) {
        icalproperty *percent =
            icalcomponent_get_first_property(vtodo, ICAL_PERCENTCOMPLETE_PROPERTY);
        // The first X- property of each VTODO holds the item's position in the list, which keeps
        // the list order for a reader.
        icalproperty *order = icalcomponent_get_first_property(vtodo, ICAL_X_PROPERTY);
        ASSERT_TRUE(percent && order);
        seen.append({QString::fromUtf8(icalcomponent_get_summary(vtodo)),
                     QString::fromUtf8(icalcomponent_get_description(vtodo)),
                     icalproperty_get_percentcomplete(percent), icalcomponent_get_status(vtodo),
                     QString::fromUtf8(icalproperty_get_x(order))});
        uids.append(QString::fromUtf8(icalcomponent_get_uid(vtodo)));
    }
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].summary, QStringLiteral("Buy stamps"));
    EXPECT_EQ(seen[0].percent, 100);
    EXPECT_EQ(seen[0].status, ICAL_STATUS_COMPLETED);
    EXPECT_EQ(seen[1].summary, QStringLiteral("Paint, fence; back"));
    EXPECT_EQ(seen[1].notes, QStringLiteral("Two coats\nwhite"));
    EXPECT_EQ(seen[1].status, ICAL_STATUS_INPROCESS);
    EXPECT_EQ(seen[2].status, ICAL_STATUS_NEEDSACTION);
    // Positions 0, 1 and 2 follow the list order as given, not the item ids 12, 5 and -1.
    EXPECT_EQ((QStringList{seen[0].order, seen[1].order, seen[2].order}),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The UID is built from the item id 12. The item with id -1 still gets a UID that differs from
    // the first.
    EXPECT_EQ(uids[0], QStringLiteral("tovalo-todo-12@tovalo"));
    EXPECT_NE(uids[2], uids[0]);

    // A day whose note was emptied has no journal entry.
    icalcomponent *journal =
        icalcomponent_get_first_component(calendar.get(), ICAL_VJOURNAL_COMPONENT);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(icalcomponent_get_next_component(calendar.get(), ICAL_VJOURNAL_COMPONENT), nullptr);
    // The journal's DTSTART is the note's date key 20090301, read back as 1 March 2009.
    EXPECT_EQ(IcalReading::FromIcal(icalcomponent_get_dtstart(journal)), (CalDate{1, 3, 2009}));
    EXPECT_STREQ(icalcomponent_get_description(journal), "Dentist\n10:00");
}

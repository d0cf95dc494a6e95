/*
 * Checks that to-do items and alarms survive the trip through iCalendar text, with
 * IcalImport::Read parsing a document into a Result, IcalExport::Document writing one, and
 * IcalImport::Save storing a Result in the database. Documents are built by hand from
 * CRLF-terminated lines, or come straight from an export, so a test can check import alone or a
 * full round trip. The tests that save open an EventsDatabase first, and then read the tables back
 * through DbTodo, DbReminders and EventsDatabase::Stored.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "db/dbreminders.h"
#include "db/dbtodo.h"
#include "events/icalexport.h"
#include "events/icalimport.h"
#include "eventsdatabase.h"

namespace {

// The export range runs from 1 January 2026 to 31 December 2030 and covers every rule date used
// here; Stamp is a fixed export time, so output does not depend on the clock.
const IcalExport::Range Span{CalDate{1, 1, 2026}, CalDate{31, 12, 2030}};
const QDateTime Stamp(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC);

// Wraps VEVENT or VTODO text in the minimal VCALENDAR envelope that the parser accepts; `inside`
// must already end in CRLF.
QByteArray Calendar(const QByteArray &inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + inside +
           "END:VCALENDAR\r\n";
}

// Every to-do gets a UID, because imports are tracked per UID, and a fixed DTSTAMP; `lines`
// supplies the remaining properties and must end in CRLF.
QByteArray Todo(const QByteArray &uid, const QByteArray &lines)
{
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines +
           "END:VTODO\r\n";
}

// eventId 3 matches the event.id the alarm tests give their event, so export treats these
// reminders as linked to it.
ReminderRecord Linked(int nDays, int hour, int minute, const QString &text)
{
    ReminderRecord reminder;
    reminder.id = 7;
    reminder.enabled = 1;
    reminder.recur = 100;
    reminder.eventId = 3;
    reminder.nDays = nDays;
    reminder.hour = quint8(hour);
    reminder.minute = quint8(minute);
    reminder.text = text;
    reminder.flags = 1;
    return reminder;
}

// What a reminder holds apart from its ids and the bookkeeping of the schedule.
ReminderRecord Held(ReminderRecord reminder)
{
    // Import assigns new ids and has no schedule history, so these fields are reset before content
    // is compared.
    reminder.id = -1;
    reminder.eventId = -1;
    reminder.lastTime = 0;
    return reminder;
}

TEST(IcalTodoImport, TakesTextNotesCompletionAndOrder)
{
    // Out of order in the file; X-TOVALO-ORDER puts them back, unplaced items come last.
    const QByteArray document = Calendar(
        Todo("c", "SUMMARY:Third\r\nPERCENT-COMPLETE:40\r\nX-TOVALO-ORDER:2\r\n") +
        Todo("loose", "SUMMARY:From elsewhere\r\nSTATUS:COMPLETED\r\n") +
        Todo("a", "SUMMARY:First\r\nDESCRIPTION:Two coats\\nwhite\r\nX-TOVALO-ORDER:0\r\n") +
        Todo("b", "SUMMARY:Second\r\nPERCENT-COMPLETE:250\r\nX-TOVALO-COMPLETION:nearly\r\n"
                  "X-TOVALO-ORDER:1\r\n") +
        Todo("bare", "SUMMARY:Nothing said\r\n"));
    // No UID in the file is "known", so none of the five items is skipped as already imported, and
    // all five UIDs are collected.
    const IcalImport::Result result = IcalImport::Read(document, {QStringLiteral("known")});
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    struct Expected
    {
        const char *desc, *notes, *completion;
    };
    // Expected order after sorting: orders 0, 1 and 2 come first, and the two unordered items
    // follow in file order; "Two coats\\nwhite" is an escaped iCalendar newline; the
    // X-TOVALO-COMPLETION text "nearly" comes back instead of the out-of-range 250;
    // STATUS:COMPLETED alone gives "100%", and no completion data gives "0%".
    const Expected expected[] = {{"First", "Two coats\nwhite", "0%"},
                                 {"Second", "", "nearly"},
                                 {"Third", "", "40%"},
                                 {"From elsewhere", "", "100%"},
                                 {"Nothing said", "", "0%"}};
    ASSERT_EQ(result.todos.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(result.todos[i].desc, QString::fromUtf8(expected[i].desc)) << i;
        EXPECT_EQ(result.todos[i].notes, QString::fromUtf8(expected[i].notes)) << i;
        EXPECT_EQ(result.todos[i].completion, QString::fromUtf8(expected[i].completion)) << i;
    }
    EXPECT_EQ(result.uids.size(), 5);
}

TEST(IcalTodoImport, ExportedListComesBackInItsOrder)
{
    IcalExport::Contents contents;
    // Ids 12, 5 and 9 are not in ascending order, so the result has to follow the order field and
    // not the id; the semicolons, quotes and newline in notes must be escaped on export and
    // restored on import.
    contents.todos = {TodoItem{12, 0, QStringLiteral("100%"), QStringLiteral("Buy stamps"), {}},
                      TodoItem{5, 1, QStringLiteral("about half"), QStringLiteral("Paint; fence"),
                               QStringLiteral("Two coats\nwhite, then; \"trim\"")},
                      TodoItem{9, 2, QStringLiteral("33%"), QStringLiteral("Call home"), {}}};
    const IcalImport::Result result =
        IcalImport::Read(IcalExport::Document(contents, Span, Stamp), {});
    ASSERT_EQ(result.todos.size(), contents.todos.size());
    for (std::size_t i = 0; i < contents.todos.size(); ++i) {
        EXPECT_EQ(result.todos[i].desc, contents.todos[i].desc);
        EXPECT_EQ(result.todos[i].notes, contents.todos[i].notes);
        EXPECT_EQ(result.todos[i].completion, contents.todos[i].completion);
    }
}

TEST(IcalTodoImport, SavedAfterTheListInOneTransactionAndOnlyOnce)
{
    EventsDatabase database;
    ASSERT_TRUE(DbTodo().CreateTable());
    // The existing item has order 0, so imported items must be appended after it, at orders 1 and
    // 2.
    TodoItem existing{-1, 0, QStringLiteral("0%"), QStringLiteral("Already here"), {}};
    ASSERT_TRUE(DbTodo().Save(existing));
    const QByteArray document =
        Calendar(Todo("a", "SUMMARY:One\r\n") + Todo("b", "SUMMARY:Two\r\n"));

    IcalImport::Result result = IcalImport::Read(document, IcalImport::KnownUids());
    QString error;
    ASSERT_TRUE(IcalImport::Save(result, error)) << error.toStdString();
    TodoSequence stored;
    DbTodo().LoadAll(stored);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].desc, QStringLiteral("One"));
    EXPECT_EQ(stored[2].desc, QStringLiteral("Two"));
    EXPECT_EQ(stored[2].order, 2);

    // KnownUids now includes "a" and "b" from the save, so a second read of the same file yields
    // nothing new and counts both as already imported.
    IcalImport::Result again = IcalImport::Read(document, IcalImport::KnownUids());
    EXPECT_TRUE(again.todos.empty());
    EXPECT_EQ(again.alreadyImported, 2);

    // A failure stores neither the events nor the to-do items of the file.
    IcalImport::Result failing = IcalImport::Read(
        Calendar(Todo("c", "SUMMARY:Three\r\n") +
                 "BEGIN:VEVENT\r\nUID:e\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:E\r\n"
                 "END:VEVENT\r\n"),
        IcalImport::KnownUids());
    // Without the EventDates table, saving the VEVENT fails; the to-do count staying at 3 shows
    // that "Three" was rolled back with it.
    ASSERT_TRUE(DbBase::Execute(QStringLiteral("DROP TABLE EventDates")));
    EXPECT_FALSE(IcalImport::Save(failing, error));
    stored.clear();
    DbTodo().LoadAll(stored);
    EXPECT_EQ(stored.size(), 3u);
}

// The reminders linked to an event leave as VALARMs and come back as they were, once per event
// even though each of its rules is a VEVENT of its own.
TEST(IcalAlarms, EventLinkedRemindersComeBackExactly)
{
    // The two rules become two VEVENTs, but the reminders must be attached once to the single
    // imported event.
    EventRecord event =
        MakeEvent(QStringLiteral("Anniversary"), {MakeRule("06120000"), MakeRule("12240000")});
    event.id = 3;
    event.dates[0].id = 10;
    event.dates[1].id = 11;
    ReminderRecord withSound = Linked(2, 9, 30, QStringLiteral("Buy flowers"));
    withSound.soundFile = QStringLiteral("Sounds/bell one.wav");
    withSound.program = QStringLiteral("/usr/bin/notify-send");
    withSound.priority = 2;
    withSound.dateEnd = QStringLiteral("20281231");
    ReminderRecord after = Linked(-1, 18, 5, QStringLiteral("Thank-you notes"));
    after.enabled = 0;
    after.flags = 0;
    const ReminderRecord empty = Linked(0, 0, 0, QString());
    // eventId 4 is not this event, so this reminder is not exported, which is why three reminders
    // come back and not four.
    ReminderRecord other = Linked(1, 8, 0, QStringLiteral("Not this event's"));
    other.eventId = 4;
    IcalExport::Contents contents;
    contents.events = {event};
    contents.reminders = {withSound, after, empty, other};

    const IcalImport::Result result =
        IcalImport::Read(IcalExport::Document(contents, Span, Stamp), {});
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join(u'\n').toStdString();
    ASSERT_EQ(result.events.size(), 1);
    const QList<ReminderRecord> &back = result.events.first().reminders;
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(Held(back[0]), Held(withSound));
    EXPECT_EQ(Held(back[1]), Held(after));
    EXPECT_EQ(Held(back[2]), Held(empty));
}

TEST(IcalAlarms, ExportedTriggerIsTheAlertFromTheStartOfTheDay)
{
    EventRecord event = MakeEvent(QStringLiteral("Trip"), {MakeRule("06120000")});
    event.id = 3;
    event.dates[0].id = 10;
    IcalExport::Contents contents;
    contents.events = {event};
    contents.reminders = {Linked(2, 9, 30, QStringLiteral("Pack"))};
    const QByteArray document = IcalExport::Document(contents, Span, Stamp);
    // Two days before the day at 09:30 is one day, 14 hours and 30 minutes before it begins.
    EXPECT_TRUE(document.contains("TRIGGER:-P1DT14H30M")) << document.constData();
    // Linked reminders are exported as display alarms whose description is the reminder text.
    EXPECT_TRUE(document.contains("ACTION:DISPLAY"));
    EXPECT_TRUE(document.contains("DESCRIPTION:Pack"));
}

// One foreign-alarm scenario: the DTSTART line, the TRIGGER line, and the reminder fields the
// alarm is expected to produce.
struct AlarmCase
{
    const char *what;
    QByteArray start;
    QByteArray trigger;
    int nDays; // -99: left out, named in the notes
    int hour;
    int minute;
};

// Lets gtest print a case by its short name instead of its raw bytes.
void PrintTo(const AlarmCase &c, std::ostream *os)
{
    *os << c.what;
}

class IcalForeignAlarms : public ::testing::TestWithParam<AlarmCase>
{};

// Alarms of other calendars, set off from the event's start, become reminders so many days
// before the event's day at a time of day.
TEST_P(IcalForeignAlarms, BecomeRemindersOfTheEvent)
{
    // Each case wraps one VALARM in a VEVENT with UID x; the parameter supplies only the start and
    // the trigger lines.
    const AlarmCase &c = GetParam();
    const QByteArray document =
        Calendar("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Dentist\r\n" + c.start +
                 "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Go\r\n" + c.trigger +
                 "\r\nEND:VALARM\r\nEND:VEVENT\r\n");
    const IcalImport::Result result = IcalImport::Read(document, {});
    ASSERT_EQ(result.events.size(), 1);
    const QList<ReminderRecord> &reminders = result.events.first().reminders;
    // Cases marked -99 must produce no reminder, and the notes must mention the dropped alarm.
    if (c.nDays == -99) {
        EXPECT_TRUE(reminders.isEmpty());
        EXPECT_TRUE(result.notes.join(u'\n').contains(QStringLiteral("alarm")))
            << result.notes.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(reminders.size(), 1) << result.notes.join(u'\n').toStdString();
    const ReminderRecord &r = reminders.first();
    EXPECT_EQ(r.nDays, c.nDays);
    EXPECT_EQ(r.hour, c.hour);
    EXPECT_EQ(r.minute, c.minute);
    EXPECT_EQ(r.text, QStringLiteral("Go"));
    // Imported alarms get the same recur and enabled values that Linked gives exported ones.
    EXPECT_EQ(r.recur, 100);
    EXPECT_EQ(r.enabled, 1);
}

// Worked cases for day 2026-03-10: 15 minutes before an all-day start (00:00) is 23:45 on the 9th,
// one day before; -P1D from 09:30 is the 9th at 09:30; -PT1H is 08:30 the same day; P2DT8H after
// midnight is the 12th at 08:00, so nDays is -2. End-related triggers, absolute-time triggers and
// the 40-day lead are not converted.
INSTANTIATE_TEST_SUITE_P(
    Triggers, IcalForeignAlarms,
    ::testing::Values(
        AlarmCase{"QuarterHourBeforeAnAllDayEvent", "DTSTART;VALUE=DATE:20260310", "TRIGGER:-PT15M",
                  1, 23, 45},
        AlarmCase{"DayBeforeATimedEvent", "DTSTART:20260310T093000", "TRIGGER:-P1D", 1, 9, 30},
        AlarmCase{"HourBeforeATimedEventSameDay", "DTSTART:20260310T093000", "TRIGGER:-PT1H", 0, 8,
                  30},
        AlarmCase{"AtTheStart", "DTSTART:20260310T093000", "TRIGGER:PT0S", 0, 9, 30},
        AlarmCase{"AfterTheDay", "DTSTART;VALUE=DATE:20260310", "TRIGGER:P2DT8H", -2, 8, 0},
        AlarmCase{"RelatedToTheEnd", "DTSTART:20260310T093000\r\nDTEND:20260310T103000",
                  "TRIGGER;RELATED=END:-PT5M", -99, 0, 0},
        AlarmCase{"AtAFixedTime", "DTSTART:20260310T093000",
                  "TRIGGER;VALUE=DATE-TIME:20260309T120000Z", -99, 0, 0},
        AlarmCase{"FarBefore", "DTSTART;VALUE=DATE:20260310", "TRIGGER:-P40D", -99, 0, 0}),
    [](const ::testing::TestParamInfo<AlarmCase> &info) { return info.param.what; });

// After the save, the reminder must carry the id the database assigned to the new event, not an id
// from the import.
TEST(IcalAlarms, SavedLinkedToTheNewEvent)
{
    EventsDatabase database;
    IcalImport::Result result = IcalImport::Read(
        Calendar("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Dentist\r\nDTSTART;VALUE=DATE:20260310\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Go\r\nTRIGGER:-PT15M\r\n"
                 "END:VALARM\r\nEND:VEVENT\r\n"),
        {});
    QString error;
    ASSERT_TRUE(IcalImport::Save(result, error)) << error.toStdString();
    const QList<EventRecord> events = EventsDatabase::Stored();
    ASSERT_EQ(events.size(), 1);
    ReminderMap reminders;
    DbReminders().LoadAll(reminders);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders.begin()->second.eventId, events.first().id);
    EXPECT_EQ(reminders.begin()->second.text, QStringLiteral("Go"));
}

} // namespace

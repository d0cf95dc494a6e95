#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include "app/appconstants.h"
#include "app/notifications.h"
#include "app/widgets/messageboxprompt.h"
#include "db/dbevents.h"
#include "db/dbreminders.h"
#include "db/todolist.h"
#include "display/themedata.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "ui/icalcommands.h"
#include "ui/mainframe.h"
#include "uitestdatabase.h"
#include "weather/widgets/trayavailability.h"

namespace {

// The body is pasted between the calendar header and the closing line, so it must end with its own
// CRLF or `END:VCALENDAR` would join its last line.
QByteArray Calendar(const QByteArray &inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + inside +
           "END:VCALENDAR\r\n";
}

// Holds two events and one to-do, three items in all. The second import below counts these three
// as skipped. Trip is a single day, and Gym is a weekly Monday rule with one excluded date, which
// makes the summary mention EXDATE.
const QByteArray TwoEventsAndATodo =
    Calendar("BEGIN:VEVENT\r\nUID:trip@test\r\nSUMMARY:Trip\r\nDTSTART;VALUE=DATE:20090310\r\n"
             "END:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:gym@test\r\nSUMMARY:Gym\r\nDTSTART;VALUE=DATE:20090302\r\n"
             "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nEXDATE;VALUE=DATE:20090309\r\nEND:VEVENT\r\n"
             "BEGIN:VTODO\r\nUID:t@test\r\nSUMMARY:Pack\r\nEND:VTODO\r\n");

// The Events menu's iCalendar items on a main window over a fresh database, with the file
// dialogs and message boxes answered from scripts.
class IcalCommandsTest : public ::testing::Test
{
protected:
    // `EventList` and `ReminderSchedule` are destroyed so their next use loads from this test's
    // fresh tables rather than a previous test's. The tray is forced available so the window's
    // behaviour does not depend on the offscreen desktop.
    void SetUp() override
    {
        TrayAvailability::setForTests(true);
        DbEvents::SetSeedHook({});
        ASSERT_TRUE(DbEvents().CreateTable());
        ASSERT_TRUE(DbReminders().CreateTable());
        EventList::Destroy();
        ReminderSchedule::Destroy();
    }
    // The window goes first, while the singletons it uses still exist. Passing `nullopt` removes
    // the tray override for later suites.
    void TearDown() override
    {
        m_frame.reset();
        TrayAvailability::setForTests(std::nullopt);
        ReminderSchedule::Destroy();
        EventList::Destroy();
        ThemeData::Destroy();
    }

    // The window is built only on first use, so the parametrised test runs with no window at all.
    // Sending posted events lets work queued during construction finish before a test triggers an
    // action.
    MainFrame &Frame()
    {
        if (!m_frame) {
            m_frame = std::make_unique<MainFrame>();
            QCoreApplication::sendPostedEvents();
        }
        return *m_frame;
    }

    // A failed open is reported but the path is still returned, so the test goes on and fails at
    // its own checks. The file is flushed and closed when `file` leaves scope, before any command
    // reads it.
    QString Write(const char *name, const QByteArray &text) const
    {
        const QString path = m_database.folder() + u'/' + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Names come in the list's own order, which the import test compares against the order in the
    // file.
    static QStringList EventNames()
    {
        QStringList names;
        for (const EventRecord &event : EventList::instance().Events())
            names.append(event.name);
        return names;
    }

    // The clock is fixed at 5 March 2009, 10:00:30 local time.
    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    UiTestDatabase m_database;
    std::unique_ptr<MainFrame> m_frame;
};

TEST_F(IcalCommandsTest, ImportFromTheMenuTakesTheFileAndRefreshesTheLists)
{
    const QString path = Write("trip.ics", TwoEventsAndATodo);
    ScriptedFileChooser chooser({path});
    // No scripted answers are given, so every message box gets the default Ok.
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    MainFrame &frame = Frame();
    QSignalSpy notified(&Notifications::instance(), &Notifications::notified);
    frame.action(int(CommandId::ImportIcal))->trigger();

    ASSERT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.asked().first().title, QStringLiteral("Import iCalendar..."));
    EXPECT_EQ(chooser.asked().first().filters.first().text,
              QStringLiteral("iCalendar files (*.ics)"));
    // Nothing is asked before the import; the summary comes after it.
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &summary = prompt.asked().first();
    EXPECT_EQ(summary.icon, PromptIcon::Information);
    EXPECT_TRUE(summary.text.startsWith(
        QStringLiteral("Imported 2 event(s) and 1 to-do item(s) from ") + path))
        << summary.text.toStdString();
    // The summary also mentions EXDATE, which comes from the Gym event's excluded date.
    EXPECT_TRUE(summary.text.contains(QStringLiteral("EXDATE"))) << summary.text.toStdString();

    // The program's lists hold what was stored, as after any event edit.
    EXPECT_EQ(EventNames(), QStringList({QStringLiteral("Trip"), QStringLiteral("Gym")}));
    ASSERT_EQ(TodoList::instance().Count(), 1);
    EXPECT_EQ(TodoList::instance().Items().front().desc, QStringLiteral("Pack"));
    // Pending events are processed before the spy is read, so notifications queued by the reload
    // are counted.
    QCoreApplication::processEvents();
    QList<int> codes;
    // The first signal argument is the notification code.
    for (const QList<QVariant> &call : notified)
        codes.append(call.at(0).toInt());
    EXPECT_TRUE(codes.contains(int(Notify::DataChanged)));
    EXPECT_TRUE(codes.contains(int(Notify::TodoListChanged)));

    // The same file again adds nothing and says why.
    {
        // This chooser lives only for the repeat import and answers it with the same path. The
        // summary shows up as the prompt's last text.
        ScriptedFileChooser again({path});
        frame.action(int(CommandId::ImportIcal))->trigger();
    }
    // 3 is the two events plus the to-do stored by the first import, and the event count stays at
    // 2.
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("3 imported before were skipped")))
        << prompt.lastText().toStdString();
    EXPECT_EQ(EventList::instance().Count(), 2);
}

TEST_F(IcalCommandsTest, CancelledDialogsDoNothing)
{
    // Both scripts are empty, so the open and save dialogs are each answered as cancelled. The
    // chooser records them separately: `asked` holds the open dialog and `savesAsked` the save
    // dialog.
    ScriptedFileChooser chooser;
    ScriptedPrompt prompt;
    MainFrame &frame = Frame();
    frame.action(int(CommandId::ImportIcal))->trigger();
    frame.action(int(CommandId::ExportIcal))->trigger();
    EXPECT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.savesAsked().size(), 1);
    EXPECT_TRUE(prompt.asked().isEmpty());
}

// One bad-input case: its test name, the file's bytes, the expected message icon, a phrase the
// message must contain, and how many events must end up stored.
struct BadFile
{
    const char *what;
    QByteArray text;
    PromptIcon icon;
    const char *said;
    int stored;
};

// gtest prints parameters through this overload, so only the case name is shown instead of
// megabytes of file text.
void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.what;
}

class IcalMenuBadInput : public IcalCommandsTest, public ::testing::WithParamInterface<BadFile>
{};

// Files the menu is given that cannot be imported as they are: a message names the problem,
// nothing is half-imported, and the program answers at once.
TEST_P(IcalMenuBadInput, SaysWhatIsWrongAndStoresAllOrNothing)
{
    const BadFile &c = GetParam();
    const QString path = Write("bad.ics", c.text);
    ScriptedFileChooser chooser({path});
    ScriptedPrompt prompt({}, PromptAnswer::Ok);
    QElapsedTimer timer;
    timer.start();
    // Runs with no parent window and no main window built.
    IcalCommands::ImportFromMenu(nullptr);
    // The 20 s bound is what "answers at once" checks. The rule cases ask for a billion
    // occurrences.
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().icon, c.icon);
    EXPECT_TRUE(prompt.lastText().contains(QLatin1String(c.said)))
        << prompt.lastText().toStdString();
    // The in-memory list and the table are both checked, so a reload that hid a partial write
    // would still fail.
    EXPECT_EQ(EventList::instance().Count(), c.stored);
    QList<EventRecord> stored;
    DbEvents().LoadAll(stored);
    EXPECT_EQ(stored.size(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IcalMenuBadInput,
    ::testing::Values(
        BadFile{"NotIcalendar", "Subject,Start Date\nDentist,03/10/2009\n", PromptIcon::Stop,
                "not an iCalendar file", 0},
        BadFile{"Truncated", TwoEventsAndATodo.left(TwoEventsAndATodo.size() / 2), PromptIcon::Stop,
                "cut short", 0},
        BadFile{"TooLarge", Calendar(QByteArray(16 * 1024 * 1024, 'x') + "\r\n"), PromptIcon::Stop,
                "larger than 16 MB", 0},
        BadFile{"AbsurdRules",
                Calendar("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Tick\r\nDTSTART;VALUE=DATE:20090310\r\n"
                         "RRULE:FREQ=SECONDLY;COUNT=1000000000\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Still\r\n"
                         "DTSTART;VALUE=DATE:20090311\r\nRRULE:FREQ=DAILY;INTERVAL=0\r\n"
                         "END:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Many\r\n"
                         "DTSTART;VALUE=DATE:20090312\r\nRRULE:FREQ=YEARLY;COUNT=1000000000\r\n"
                         "END:VEVENT\r\n"),
                PromptIcon::Information, "only its first day is imported", 3}),
    [](const ::testing::TestParamInfo<BadFile> &info) { return info.param.what; });

TEST_F(IcalCommandsTest, ExportFromTheMenuWritesTheWholeCalendarAtomically)
{
    EventRecord event;
    event.name = QStringLiteral("Anniversary");
    EventDateRecord rule;
    rule.code = QStringLiteral("06120000");
    event.dates = {rule};
    // The rule code is saved straight through `DbEvents`, and the export is expected to turn it
    // into the yearly RRULE checked below.
    ASSERT_TRUE(DbEvents().Save(event));
    TodoItem item{-1, -1, QStringLiteral("0%"), QStringLiteral("Book a table"), {}};
    ASSERT_TRUE(TodoList::instance().Add(item));
    // Reloaded so the list the export reads includes the event saved directly to the table.
    EventList::instance().Load();

    const QString path = m_database.folder() + QStringLiteral("/out.ics");
    ScriptedFileChooser chooser({path});
    ScriptedPrompt prompt;
    Frame().action(int(CommandId::ExportIcal))->trigger();
    ASSERT_EQ(chooser.savesAsked().size(), 1);
    EXPECT_EQ(chooser.savesAsked().first().title, QStringLiteral("Export iCalendar..."));
    EXPECT_EQ(chooser.savesAsked().first().defaultSuffix, QStringLiteral("ics"));
    // A successful export shows no message at all.
    EXPECT_TRUE(prompt.asked().isEmpty()) << prompt.lastText().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith("BEGIN:VCALENDAR"));
    EXPECT_TRUE(written.contains("SUMMARY:Anniversary"));
    EXPECT_TRUE(written.contains("RRULE:FREQ=YEARLY;BYMONTHDAY=12;BYMONTH=6"))
        << written.constData();
    EXPECT_TRUE(written.contains("SUMMARY:Book a table"));
    file.close();

    // A file that cannot be written is reported (here a folder has the name).
    const QString blocked = m_database.folder() + QStringLiteral("/folder.ics");
    // A folder with the chosen name makes the write fail.
    ASSERT_TRUE(QDir().mkpath(blocked));
    {
        ScriptedFileChooser again({blocked});
        IcalCommands::ExportFromMenu(nullptr);
    }
    // There is exactly one prompt because the first export asked nothing.
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("The calendar could not be exported")))
        << prompt.lastText().toStdString();
}

TEST_F(IcalCommandsTest, AFileGivenToTheProgramIsImportedOnlyOnYes)
{
    const QString path = Write("trip.ics", TwoEventsAndATodo);
    // No comes first, so the zero count proves the refusal imported nothing before Yes imports.
    // The default Ok answers the summary that follows a Yes, which is why a Yes leaves two
    // prompts.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        ScriptedPrompt prompt({answer}, PromptAnswer::Ok);
        IcalCommands::OfferImport(path);
        ASSERT_FALSE(prompt.asked().isEmpty());
        const PromptRequest &question = prompt.asked().first();
        EXPECT_EQ(question.text,
                  QStringLiteral("Import the events of trip.ics into your calendar?"));
        EXPECT_EQ(question.buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompt.asked().size(), answer == PromptAnswer::Yes ? 2 : 1);
        EXPECT_EQ(EventList::instance().Count(), answer == PromptAnswer::Yes ? 2 : 0);
    }
}

// The question and the summary as the user sees them, in the program's message boxes; a
// question closed without an answer imports nothing.
TEST_F(IcalCommandsTest, QuestionAndSummaryBoxes)
{
    // Real message boxes replace the scripted prompt here, and the fixture's prompt is unset again
    // before the final check.
    MessageBoxPrompt boxes;
    Prompt::setInstance(&boxes);
    // The timer has to be armed before each blocking call, because the call returns only once its
    // box closes. The timer fires inside the box's own event loop, saves a picture of the active
    // modal box, and closes it without an answer.
    const auto closeAfterPicture = [&boxes](const QString &name) {
        QTimer::singleShot(100, [&boxes, name] {
            if (QWidget *box = QApplication::activeModalWidget())
                SaveScreenshot(box, name);
            boxes.closeOpen();
        });
    };
    const QString path = Write("trip.ics", TwoEventsAndATodo);
    closeAfterPicture(QStringLiteral("ical-import-offer"));
    IcalCommands::OfferImport(path);
    // The offer closed without an answer leaves the calendar empty.
    EXPECT_EQ(EventList::instance().Count(), 0);
    closeAfterPicture(QStringLiteral("ical-import-summary"));
    // Imports directly, bypassing the question, and then shows the summary box for its picture.
    IcalCommands::ShowOutcome(IcalCommands::ImportAndReload(path));
    Prompt::setInstance(nullptr);
    EXPECT_EQ(EventList::instance().Count(), 2);
}

} // namespace

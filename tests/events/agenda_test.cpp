/*
 * Tests the Agenda, which gathers the events, reminders and day notes that fall on each day of a
 * date range into Agenda::Day values, and renders those days as indented text or as JSON. Each
 * test builds an Agenda from the fixture's event list, reminder schedule and note map, asks it for
 * Days over a range, and checks either the days themselves or the output of Agenda::Text or
 * Agenda::Json. The fixture fills the lists in SetUp, so every test sees the same birthday,
 * cancelled party, Easter, pay day, three reminders and two notes.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "db/dbnotes.h"
#include "events/agenda.h"
#include "events/datetimetext.h"
#include "events/reminderrules.h"
#include "scheduletesting.h"

namespace {

using R = ReminderRules;

// Builds an enabled-or-not event with a single date rule in the "Family" category. The code is
// read as month, day, year, so "03060000" falls on 6 March of every year. A start year such as
// "1929" is what lets the agenda print an age.
EventRecord Event(int id, const char *name, const char *code, int kind, int enabled = 1,
                  const char *startYear = "")
{
    EventRecord e;
    e.id = id;
    e.enabled = enabled;
    e.name = QString::fromUtf8(name);
    e.category = QStringLiteral("Family");
    EventDateRecord r;
    r.eventId = id;
    r.code = QString::fromLatin1(code);
    r.kind = static_cast<quint8>(kind);
    r.startDate = QString::fromLatin1(startYear);
    e.dates.append(r);
    return e;
}

QString Time(int hour, int minute)
{
    // A second of -1 leaves the seconds out. The time follows the default clock style, so the
    // expected text matches on any locale the tests run in.
    return DateTimeText::TimeOfDayText(hour, minute, -1);
}

} // namespace

// The clock stands at Thursday 5 March 2009: reminders show from that day on.
class AgendaTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        OpenWith();
        // Gran's birthday on 6 March shows "80 years" in 2009, since 2009 - 1929 = 80. The
        // cancelled party shares her day but is disabled, so it never appears. Easter has kind 3
        // and no offset.
        m_events = {Event(1, "Gran's birthday", "03060000", 0, 1, "1929"),
                    Event(2, "Cancelled party", "03060000", 0, 0),
                    Event(3, "Easter", "00000000", 3), Event(4, "Pay day", "00050000", 0)};
        // Pay day repeats on day 5 of any month its mask selects. 4095 sets the twelve low bits,
        // so every month is selected.
        m_events[3].dates[0].extra = QStringLiteral("4095");
        // Easter is left without a category so the JSON test can check that an empty category is
        // still written.
        m_events[2].category.clear();
        ReminderRecord pills = Reminder(R::Daily, 9, 30, "Pills");
        ReminderRecord flowers = OnceAt(2009, 3, 6, 7, 5, "Flowers for Gran,\r\nwith a card");
        ReminderRecord off = Reminder(R::Daily, 8, 0, "switched off");
        for (ReminderRecord *r : {&pills, &flowers, &off})
            ASSERT_TRUE(m_schedule.Add(*r));
        // The reminder is added first and disabled afterwards, so it exists in the schedule but
        // its 08:00 line must never show.
        ASSERT_TRUE(m_schedule.SetEnabled(off.id, 0));
        // The CRLF and the trailing space are stored as typed; the agenda has to turn them into a
        // clean two-line note. The 2 March note lies outside every range asked for.
        m_notes[DbNotes::DayKey(2009, 3, 6)].text = QStringLiteral("Café at 3\r\nbring cake ");
        m_notes[DbNotes::DayKey(2009, 3, 2)].text = QStringLiteral("before the range");
    }

    Agenda agenda() const { return Agenda(m_events, &m_schedule, m_notes); }

    NoteMap m_notes;
};

TEST_F(AgendaTest, TextListsEachDayThatHoldsAnythingAndSkipsTheRest)
{
    // CalDate takes day, month, year. Days returns one entry for each day of the range, empty ones
    // included: 4 to 7 March gives 4.
    const QList<Agenda::Day> days = agenda().Days({4, 3, 2009}, {7, 3, 2009});
    ASSERT_EQ(days.size(), 4);
    const QString expected =
        // Before today: events only, no reminders.
        QStringLiteral("2009-03-05 Thursday\n"
                       "  Pay day\n"
                       "  %1  Pills\n"
                       "\n"
                       "2009-03-06 Friday\n"
                       "  Gran's birthday (80 years)\n"
                       "  %2  Flowers for Gran,\n"
                       "  %3with a card\n"
                       "  %4  Pills\n"
                       "  Note: Café at 3\n"
                       "        bring cake\n"
                       "\n"
                       "2009-03-07 Saturday\n"
                       "  %4  Pills\n")
            .arg(Time(9, 30), Time(7, 5), QString(Time(7, 5).size() + 2, u' '), Time(9, 30));
    // Text skips empty days, so 4 March is missing from the output. A reminder's continuation line
    // is indented by the width of its time plus two spaces, so it lines up under the first line of
    // text.
    EXPECT_EQ(Agenda::Text(days), expected);

    // 4 March holds nothing that shows: no reminders before today, and Pay day is on the 5th.
    EXPECT_TRUE(days.first().IsEmpty());
    EXPECT_EQ(Agenda::Text(agenda().Days({4, 3, 2009}, {4, 3, 2009})), QString());
}

TEST_F(AgendaTest, JsonHoldsEveryDayOfTheRange)
{
    const CalDate from{6, 3, 2009};
    const CalDate to{12, 4, 2009};
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(Agenda::Json(from, to, agenda().Days(from, to)), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value("from").toString(), "2009-03-06");
    EXPECT_EQ(root.value("to").toString(), "2009-04-12");
    const QJsonArray days = root.value("days").toArray();
    // 6 to 31 March is 26 days and 1 to 12 April is 12 more, so the array holds 38 days.
    ASSERT_EQ(days.size(), 38);

    const QJsonObject first = days.at(0).toObject();
    EXPECT_EQ(first.value("date").toString(), "2009-03-06");
    EXPECT_EQ(first.value("weekday").toString(), "Friday");
    const QJsonArray events = first.value("events").toArray();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.at(0).toObject(),
              QJsonObject({{"name", "Gran's birthday"}, {"category", "Family"}, {"years", 80}}));
    const QJsonArray reminders = first.value("reminders").toArray();
    ASSERT_EQ(reminders.size(), 2);
    // Reminders are sorted by time, so 07:05 comes before 09:30. The text keeps its line break as
    // a plain "\n".
    EXPECT_EQ(reminders.at(0).toObject(),
              QJsonObject({{"time", "07:05"}, {"text", "Flowers for Gran,\nwith a card"}}));
    EXPECT_EQ(reminders.at(1).toObject().value("time").toString(), "09:30");
    EXPECT_EQ(first.value("note").toString(), QStringLiteral("Café at 3\nbring cake"));

    // Easter Sunday 2009 has no age and no note.
    const QJsonObject easter = days.at(37).toObject();
    EXPECT_EQ(easter.value("date").toString(), "2009-04-12");
    EXPECT_EQ(easter.value("events").toArray().at(0).toObject(),
              QJsonObject({{"name", "Easter"}, {"category", ""}}));
    // A day without a note still has the "note" key, written as JSON null. An event without a
    // start year has no "years" key at all.
    EXPECT_TRUE(easter.value("note").isNull());
}

TEST_F(AgendaTest, WithoutRemindersOnlyEventsAndNotesShow)
{
    // A null schedule is allowed and simply yields no reminders, not even the daily pills.
    const Agenda noReminders(m_events, nullptr, m_notes);
    const QList<Agenda::Day> days = noReminders.Days({6, 3, 2009}, {6, 3, 2009});
    ASSERT_EQ(days.size(), 1);
    EXPECT_TRUE(days.first().reminders.isEmpty());
    EXPECT_EQ(days.first().events.size(), 1);
    EXPECT_EQ(days.first().note, QStringLiteral("Café at 3\nbring cake"));
}

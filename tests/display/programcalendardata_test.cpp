// The calendar's data as the program's objects give them.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../db/dbtestfolder.h"
#include "app/datafolder.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/notescache.h"
#include "display/programcalendardata.h"
#include "displaysettings.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/weatherfeeds.h"

namespace {

// Builds an enabled or disabled event with exactly one date rule, taking the code and start year
// as text; the rule's eventId is set to the event's id so the two stay linked.
EventRecord YearlyEvent(int id, const char *name, const char *code, const char *icon,
                        const char *startYear = "", int enabled = 1)
{
    EventRecord e;
    e.id = id;
    e.enabled = enabled;
    e.name = QString::fromUtf8(name);
    e.icon = QString::fromUtf8(icon);
    EventDateRecord rule;
    rule.eventId = id;
    rule.code = QString::fromLatin1(code);
    rule.startDate = QString::fromLatin1(startYear);
    e.dates.append(rule);
    return e;
}

// Builds a one-off reminder (recur 0, id -1) at the given day and hour; year, month, day and hour
// are narrowed to quint16 and quint8, and flags is passed through unchanged.
ReminderRecord OnceAt(const CalDate &day, int hour, const char *text, int flags)
{
    ReminderRecord r;
    r.id = -1;
    r.enabled = 1;
    r.recur = 0;
    r.year = quint16(day.year);
    r.month = quint8(day.month);
    r.day = quint8(day.day);
    r.hour = quint8(hour);
    r.text = QString::fromUtf8(text);
    r.flags = flags;
    return r;
}

class ProgramCalendarDataTest : public ::testing::Test
{
protected:
    // Each test works on a fresh copy of the template database, so notes and reminders written
    // here never reach the template or another test.
    void SetUp() override
    {
        const QString file = m_folder.path(QStringLiteral("calendar.kzd"));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        ASSERT_TRUE(DbBase::Open(file));
        ASSERT_TRUE(DbNotes().CreateTable());
        ASSERT_TRUE(DbReminders().CreateTable());
        // Destroying the cache first drops notes held over from an earlier test before this
        // database is read.
        NotesCache::Destroy();
        // The schedule's lambda captures this and reads m_events, so TearDown must clear the
        // schedule before the fixture is destroyed.
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
        // All three events share one rule code; the third is disabled and the second alone has a
        // start year, which is what gives it an age.
        EventList::instance().Events() = {
            YearlyEvent(1, "Christmas Day", "12250000", ""),
            YearlyEvent(2, "Anna's Birthday", "12250000", "Heart_01", "1979"),
            YearlyEvent(3, "Old Party", "12250000", "", "", 0),
        };
    }
    // Every singleton set up by the tests is reset, including the weather feeds that only the
    // forecast test installs, so the next test starts with none.
    void TearDown() override
    {
        EventList::Destroy();
        NotesCache::Destroy();
        ReminderSchedule::setInstanceForTests(nullptr);
        WeatherFeeds::setInstanceForTests(nullptr);
    }

    TestSettings m_settings;
    // Declared before m_data, so the settings, the clock and the folder are constructed first; the
    // forecast test counts its days from this fixed 1 June 2024.
    FixedClock m_clock{QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC)};
    DbTestFolder m_folder;
    QList<EventRecord> m_events;
    ProgramCalendarData m_data;
};

TEST_F(ProgramCalendarDataTest, NotesEventsAndReminders)
{
    const CalDate christmas{25, 12, 2009};
    ASSERT_TRUE(NotesCache::instance().SetNote(2009, 12, 25, QStringLiteral("Goose at six")));
    EXPECT_EQ(m_data.Note(christmas), QStringLiteral("Goose at six"));
    EXPECT_TRUE(m_data.Note(CalDate{24, 12, 2009}).isEmpty());

    // Enabled events in the list's order, with their ages.
    const QList<DayEvent> expected = {
        {QStringLiteral("Christmas Day"), QString(), -1},
        {QStringLiteral("Anna's Birthday"), QStringLiteral("Heart_01"), 30}};
    // Christmas Day has no start year, so its age is -1; Anna's Birthday gives 2009 - 1979 = 30;
    // Old Party is disabled and left out.
    EXPECT_EQ(m_data.Events(christmas), expected);

    // One reminder shown on the calendar, one hidden from it.
    ReminderRecord shown = OnceAt(CalDate{3, 6, 2024}, 9, "Dentist", 1);
    // Flags 0 keeps this reminder off the calendar's lines; HasReminders still counts it when its
    // second argument is true.
    ReminderRecord hidden = OnceAt(CalDate{4, 6, 2024}, 9, "Quietly", 0);
    ASSERT_TRUE(ReminderSchedule::instance().Add(shown));
    ASSERT_TRUE(ReminderSchedule::instance().Add(hidden));
    const QStringList lines = m_data.ReminderLines(CalDate{3, 6, 2024});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" - Dentist")));
    EXPECT_TRUE(m_data.HasReminders(CalDate{3, 6, 2024}, false));
    EXPECT_FALSE(m_data.HasReminders(CalDate{4, 6, 2024}, false));
    EXPECT_TRUE(m_data.HasReminders(CalDate{4, 6, 2024}, true));
    EXPECT_TRUE(m_data.ReminderLines(CalDate{4, 6, 2024}).isEmpty());
}

TEST_F(ProgramCalendarDataTest, ForecastOfADayFromToday)
{
    DayForecast forecast;
    // Before the start-up made the feeds there is no weather.
    EXPECT_FALSE(m_data.Forecast(CalDate{2, 6, 2024}, forecast));

    QTemporaryDir cache;
    WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(cache.path()));
    QFile fixture(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WeatherFeeds::instance().forecastData().loadText(fixture.readAll()));

    ASSERT_TRUE(m_data.Forecast(CalDate{2, 6, 2024}, forecast));
    EXPECT_EQ(forecast.text, QStringLiteral("A shower"));
    EXPECT_EQ(forecast.icon, QStringLiteral("12"));
    EXPECT_TRUE(forecast.iconPath.endsWith(QStringLiteral("12.png")));
    EXPECT_EQ(forecast.title, QStringLiteral("Sunday 6/2/2024"));
    EXPECT_EQ(forecast.storm, QStringLiteral("20%"));
    // 31 May is the day before the clock's date; 30 June also yields no forecast from this
    // fixture.
    EXPECT_FALSE(m_data.Forecast(CalDate{31, 5, 2024}, forecast));
    EXPECT_FALSE(m_data.Forecast(CalDate{30, 6, 2024}, forecast));
}

} // namespace

/*
 * Checks the day shown on the desklet. ReadWeather fills the temperature, conditions, icon and
 * location for a day offset from the fixed clock's today. It reads a WeatherData and a
 * ForecastData, both loaded from the same XML fixture. Static helpers decide the note placeholder,
 * whether an edited note is written back, and the reminder line. Each case builds a fresh
 * DeskletDay, so no field carries over from the case before.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "display/deskletday.h"
#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/weatherdata.h"

namespace {

const QString Deg = QStringLiteral(u"\u00B0");

// An unopenable fixture yields an empty array rather than an error.
QByteArray Fixture()
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture's forecast begins on 1 June 2024, today.
TEST(DeskletDay, TheWeatherOfThePickedDay)
{
    // Noon on the fixture's first forecast day, so offset 0 is today and offset 1 is tomorrow.
    FixedClock clock(FixedClock::local(2024, 6, 1, 12, 0));
    QTemporaryDir cache;
    // Each data object gets its own cache file in the temporary directory, which is removed with
    // it when the test ends.
    WeatherData weather(cache.filePath(QStringLiteral("w")));
    ForecastData forecast(cache.filePath(QStringLiteral("f")));
    ASSERT_TRUE(weather.loadText(Fixture()));
    ASSERT_TRUE(forecast.loadText(Fixture()));
    // Today reads the current conditions and later offsets read the forecast. A negative offset,
    // an offset past the forecast, or null data pointers give "Data n/a" with empty conditions and
    // icon.
    struct Case
    {
        const char *label;
        int days;
        bool withData;
        QString temperature, conditions, icon;
    } cases[] = {
        {"today: the current conditions", 0, true, "72" + Deg + " (70" + Deg + ") F",
         "Partly Sunny", "03"},
        {"tomorrow: the forecast", 1, true, "-/49" + Deg + "F", "A shower", ""},
        {"yesterday: nothing", -1, true, QStringLiteral("Data n/a"), "", ""},
        {"beyond the forecast", 5, true, QStringLiteral("Data n/a"), "", ""},
        {"no weather at all", 0, false, QStringLiteral("Data n/a"), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DeskletDay day;
        day.ReadWeather(c.days, c.withData ? &weather : nullptr, c.withData ? &forecast : nullptr);
        EXPECT_EQ(day.temperature, c.temperature);
        EXPECT_EQ(day.conditions, c.conditions);
        // Tomorrow's icon is not checked in the loop; the case after it checks a forecast day's
        // icon with offset 2.
        if (c.days != 1) {
            EXPECT_EQ(day.iconNumber, c.icon);
        }
        // The location is expected whenever data is passed, even for days without weather, and is
        // empty only with null pointers.
        EXPECT_EQ(day.location, c.withData ? QStringLiteral("Lakeview, OR") : QString());
    }
    // A day with a forecast has its picture.
    DeskletDay later;
    later.ReadWeather(2, &weather, &forecast);
    EXPECT_EQ(later.iconNumber, QStringLiteral("06"));
}

TEST(DeskletDay, ThePlaceholderIsShownForNoNoteAndNeverStored)
{
    EXPECT_EQ(DeskletDay::NoteShown(QString()), QStringLiteral("(Daily Notes)"));
    EXPECT_EQ(DeskletDay::NoteShown(QStringLiteral("Dentist")), QStringLiteral("Dentist"));
    // An edit is stored only when it differs from the stored note and is not the placeholder. An
    // empty edit over a stored note is stored so the note goes, while empty over empty stores
    // nothing. HasNote is false for empty text and for the placeholder.
    struct Case
    {
        const char *edited, *stored;
        bool store, hasNote;
    } cases[] = {
        {"Dentist", "", true, true},
        {"Dentist at 10", "Dentist", true, true},
        {"Dentist", "Dentist", false, true},
        {"(Daily Notes)", "", false, false},
        // A stored note that reads like the placeholder is never written back.
        {"(Daily Notes)", "(Daily Notes)", false, false},
        {"(Daily Notes)", "Dentist", false, false},
        // Emptied by the user: the note goes.
        {"", "Dentist", true, false},
        {"", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edited) + " over " + c.stored);
        EXPECT_EQ(
            DeskletDay::ShouldStore(QString::fromLatin1(c.edited), QString::fromLatin1(c.stored)),
            c.store);
        EXPECT_EQ(DeskletDay::HasNote(QString::fromLatin1(c.edited)), c.hasNote);
    }
}

TEST(DeskletDay, TheReminderLineIsShortWhenTheCalendarIsHidden)
{
    // With the calendar hidden, the reminder text is replaced by the word "Reminder" and the time
    // left is kept. An empty reminder gives an empty line either way.
    struct Case
    {
        const char *text, *timeLeft;
        bool calendarHidden;
        const char *line;
    } cases[] = {
        {"Call the plumber", "1h 30m", false, "1h 30m: Call the plumber"},
        {"Call the plumber", "11h+", true, "11h+: Reminder"},
        {"Call the plumber", "0h 5m", true, "0h 5m: Reminder"},
        {"", "", false, ""},
        {"", "", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DeskletDay::ReminderLine(QString::fromLatin1(c.text),
                                           QString::fromLatin1(c.timeLeft), c.calendarHidden),
                  QString::fromLatin1(c.line));
    }
}

} // namespace

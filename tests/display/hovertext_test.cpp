/*
 * Checks the hover texts built for the parts of a calendar day cell: the date and its distance
 * from today, the reminders under the day number, the note, the events, the forecast and the moon
 * phase. The fixture fixes the clock at 10:00 UTC on 17 March 2009 and fills a FakeCalendarData
 * with each day's data. It passes that data, a theme, a moon table and two switches to
 * HoverText::Build. The output lines are joined with CR LF and may begin with inline codes such as
 * the one held in Black.
 */
#include <gtest/gtest.h>

#include "display/hovertext.h"
#include "display/moontable.h"
#include "display/themedata.h"
#include "fakecalendardata.h"
#include "fixedclock.h"

namespace {

const QString Break = QStringLiteral("\r\n");
const QString Black = QStringLiteral("\\c000000\\b");

// CalDate takes day, month and year in that order, while Day takes the year first.
CalDate Day(int year, int month, int day)
{
    return CalDate{day, month, year};
}

class HoverTextTest : public ::testing::Test
{
protected:
    // The moon table is computed on each call, so it follows the m_moonLocal value the test has
    // set. Today is 17 March 2009 for every build, and wrap receives whether the text asks to be
    // wrapped.
    QString Build(CellPart part, const CalDate &day, bool &wrap)
    {
        m_moon.Compute(Day(2009, 3, 1), m_moonLocal);
        const HoverText::Context context{m_data,           m_theme,         m_moon,
                                         Day(2009, 3, 17), m_showReminders, m_moonLocal};
        return HoverText::Build(part, day, context, wrap);
    }
    QString Build(CellPart part, const CalDate &day)
    {
        bool wrap = false;
        return Build(part, day, wrap);
    }
    // Gives the day count lines of the form "N:00 - Task N", numbered from 1.
    void SetReminders(const CalDate &day, int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines.append(QStringLiteral("%1:00 - Task %1").arg(i));
        m_data.reminders[FakeCalendarData::Key(day)] = lines;
    }

    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    FakeCalendarData m_data;
    ThemeData m_theme;
    MoonTable m_moon;
    bool m_showReminders = true;
    // When true, moon times are shown in local time without the UTC suffix.
    bool m_moonLocal = false;
};

TEST_F(HoverTextTest, DatesAndDistances)
{
    EXPECT_EQ(HoverText::DateText(Day(2009, 1, 5)), QStringLiteral("January 5, 2009"));
    const CalDate today = Day(2009, 3, 17);
    const struct
    {
        CalDate day;
        const char *text;
    } cases[] = {
        {today, "Today"},
        {Day(2009, 3, 18), "Tomorrow"},
        {Day(2009, 3, 16), "Yesterday"},
        {Day(2009, 4, 1), "15 days from today"},
        {Day(2008, 3, 17), "365 days ago"},
    };
    // 1 April is 14 + 1 = 15 days after 17 March. 17 March 2008 is 365 days back because the leap
    // day of 2008 falls before that span.
    for (const auto &c : cases)
        EXPECT_EQ(HoverText::DistanceText(c.day, today), QLatin1String(c.text));
}

TEST_F(HoverTextTest, DayNumberListsFifteenRemindersThenAnEllipsis)
{
    bool wrap = true;
    // Day of year 79 is 31 + 28 + 20 for 20 March 2009. With no reminders, the day-number text
    // asks for no wrapping.
    EXPECT_EQ(Build(CellPart::DayNumber, Day(2009, 3, 20), wrap),
              Black + QStringLiteral("March 20, 2009") + Break +
                  QStringLiteral("3 days from today") + Break + QStringLiteral("Day of Year: 79"));
    EXPECT_FALSE(wrap);

    SetReminders(Day(2009, 3, 20), 20);
    const QStringList lines = Build(CellPart::DayNumber, Day(2009, 3, 20)).split(Break);
    // Three header lines, a blank line, the heading, fifteen of the twenty reminders, and an
    // ellipsis line.
    ASSERT_EQ(lines.size(), 3 + 2 + 15 + 1);
    EXPECT_EQ(lines.at(3), QString());
    EXPECT_EQ(lines.at(4), Black + QStringLiteral("Reminders"));
    EXPECT_EQ(lines.at(5), QStringLiteral("\\c000080") + QStringLiteral("1:00 - Task 1"));
    EXPECT_EQ(lines.at(19), QStringLiteral("\\c000080") + QStringLiteral("15:00 - Task 15"));
    EXPECT_EQ(lines.last(), QStringLiteral("..."));
}

TEST_F(HoverTextTest, NotePartWithAndWithoutNote)
{
    const CalDate day = Day(2009, 3, 5);
    EXPECT_TRUE(Build(CellPart::NoteText, day).isEmpty());

    SetReminders(day, 20);
    bool wrap = false;
    // With only reminders, the note part asks for wrapping and lists fifteen reminders under its
    // dated heading.
    QStringList lines = Build(CellPart::NoteText, day, wrap).split(Break);
    EXPECT_TRUE(wrap);
    EXPECT_EQ(lines.first(), Black + QStringLiteral("Reminders for March 5, 2009"));
    EXPECT_EQ(lines.size(), 1 + 15); // no "..." in the note part

    m_data.notes[FakeCalendarData::Key(day)] = QStringLiteral("Dentist\r\nParcel");
    lines = Build(CellPart::NoteText, day).split(Break);
    EXPECT_EQ(lines.mid(0, 5), QStringList({Black + QStringLiteral("Notes for March 5, 2009"),
                                            QStringLiteral("Dentist"), QStringLiteral("Parcel"),
                                            QString(), Black + QStringLiteral("Reminders")}));

    // With the reminders switched off only the note is shown.
    m_showReminders = false;
    // Only the heading and the two note lines remain; the blank line and the reminders are gone.
    EXPECT_EQ(Build(CellPart::NoteText, day).split(Break).size(), 3);
}

TEST_F(HoverTextTest, EventsListEveryEventWithIconAndAge)
{
    const CalDate day = Day(2009, 3, 20);
    // Ages of −1 and 0 add no "(N years)" suffix, and an icon name is written before the title, as
    // the expected text shows.
    m_data.events[FakeCalendarData::Key(day)] = {
        {QStringLiteral("Spring begins"), QStringLiteral("Flower_16"), -1},
        {QStringLiteral("Anna's Birthday"), QString(), 30},
        {QStringLiteral("Book club"), QString(), 0},
    };
    EXPECT_EQ(Build(CellPart::EventsStrip, day),
              Black + QStringLiteral("Events for March 20, 2009") + Break +
                  QStringLiteral("\\cAA0000\\m12\\g009Flower_16Spring begins") + Break +
                  QStringLiteral("\\cAA0000\\m12Anna's Birthday (30 years)") + Break +
                  QStringLiteral("\\cAA0000\\m12Book club"));
}

TEST_F(HoverTextTest, ForecastOnlyWithData)
{
    const CalDate day = Day(2009, 3, 18);
    // Without a forecast entry, the part is empty.
    EXPECT_TRUE(Build(CellPart::Forecast, day).isEmpty());
    DayForecast forecast;
    forecast.title = QStringLiteral("Wednesday 3/18/2009");
    forecast.iconPath = QStringLiteral("/icons/12.png");
    forecast.text = QStringLiteral("Showers");
    forecast.wind = QStringLiteral("W 12mph");
    forecast.storm = QStringLiteral("20%");
    m_data.forecasts[FakeCalendarData::Key(day)] = forecast;
    EXPECT_EQ(Build(CellPart::Forecast, day),
              Black + QStringLiteral("Weather forecast for March 18, 2009") + Break +
                  QStringLiteral("\\c222280Wednesday 3/18/2009") + Break +
                  QStringLiteral("\\g10D/icons/12.pngShowers") + Break +
                  QStringLiteral("Wind: W 12mph") + Break + QStringLiteral("Thunderstorm: 20%"));
}

TEST_F(HoverTextTest, MoonNamesThePhaseAndItsTime)
{
    // The full moon of 11 March 2009 came at 02:37:52 UTC, 03:37:52 in Berlin.
    const QString utc = Build(CellPart::Moon, Day(2009, 3, 11));
    EXPECT_TRUE(utc.startsWith(Black + QStringLiteral("Full Moon") + Break + Break))
        << qPrintable(utc);
    EXPECT_TRUE(utc.endsWith(QStringLiteral(" UTC")));
    // Only the hour and minute are matched, so the check holds whatever padding the time is given.
    EXPECT_TRUE(utc.contains(QStringLiteral("2:37"))) << qPrintable(utc);
    m_moonLocal = true;
    const QString local = Build(CellPart::Moon, Day(2009, 3, 11));
    EXPECT_TRUE(local.contains(QStringLiteral("3:37"))) << qPrintable(local);
    EXPECT_FALSE(local.endsWith(QStringLiteral(" UTC")));
    // The next day has no phase in the moon table, so the moon part is empty.
    EXPECT_TRUE(Build(CellPart::Moon, Day(2009, 3, 12)).isEmpty());
}

} // namespace

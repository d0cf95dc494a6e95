/*
 * Tests ForecastData, which parses the provider's day-by-day forecast XML and answers questions
 * about a day given as an offset from today under a fixed clock. Each document is loaded into a
 * fresh object whose cache path lies in a temporary folder. dayNumber matches the offset against
 * each day's obsdate in month/day/year form and returns that day's number attribute, and every day
 * accessor gives empty text when no day matches. The last tests share a cache folder with
 * WeatherData: the forecast reads the main feed's Current.xml but must neither write it nor remove
 * a newer one.
 */
#include <memory>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/weatherdata.h"
#include "weathertestsupport.h"

namespace {

// The degree sign as the accessors write it between a temperature and its unit.
const QString Deg = QStringLiteral(u"\u00B0");

class ForecastDataTest : public testing::Test
{
protected:
    // A failed load is flagged but the object is still returned, so the case goes on and reports
    // its own mismatches.
    std::unique_ptr<ForecastData> loaded(const QByteArray &text)
    {
        auto data = std::make_unique<ForecastData>(m_temp.filePath("cache"));
        EXPECT_TRUE(data->loadText(text));
        return data;
    }

    QTemporaryDir m_temp;
};

// A forecast whose days carry these dates.
QByteArray Days(std::initializer_list<const char *> dates)
{
    // Days are numbered 1, 2, 3 in the given order and each date is written verbatim, so tests can
    // place unreadable or impossible dates.
    QByteArray xml = "<adc_database><forecast>";
    int number = 1;
    for (const char *date : dates)
        xml += "<day number=\"" + QByteArray::number(number++) + "\"><obsdate>" + date +
               "</obsdate></day>";
    return xml + "</forecast></adc_database>";
}

TEST_F(ForecastDataTest, DayNumberFindsTheDayForAnOffsetFromToday)
{
    struct Case
    {
        const char *label;
        QDateTime now;
        QByteArray document;
        int offset;
        int expected;
    } cases[] = {
        {"today is day 1", FixedClock::local(2024, 6, 1, 12, 0), WeatherFixture("current.xml"), 0,
         1},
        {"the last day, its year in two digits", FixedClock::local(2024, 6, 1, 12, 0),
         WeatherFixture("current.xml"), 4, 5},
        {"beyond the forecast", FixedClock::local(2024, 6, 1, 12, 0), WeatherFixture("current.xml"),
         5, -1},
        {"yesterday", FixedClock::local(2024, 6, 1, 12, 0), WeatherFixture("current.xml"), -1, -1},
        {"just after midnight the first day is yesterday", FixedClock::local(2024, 6, 2, 0, 5),
         WeatherFixture("current.xml"), 0, 2},
        {"forecast starts two days ahead: today", FixedClock::local(2024, 5, 30, 9, 0),
         WeatherFixture("current.xml"), 0, -1},
        {"forecast starts two days ahead: tomorrow", FixedClock::local(2024, 5, 30, 9, 0),
         WeatherFixture("current.xml"), 1, -1},
        {"forecast starts two days ahead: that day", FixedClock::local(2024, 5, 30, 9, 0),
         WeatherFixture("current.xml"), 2, 1},
        {"an unreadable date is skipped", FixedClock::local(2024, 6, 1, 9, 0),
         Days({"6/1/2024", "June 2", "6/3/2024"}), 2, 3},
        {"the day with the unreadable date is not found", FixedClock::local(2024, 6, 1, 9, 0),
         Days({"6/1/2024", "6/2", "6/3/2024"}), 1, -1},
        {"an impossible date is skipped", FixedClock::local(2024, 6, 1, 9, 0),
         Days({"6/1/2024", "2/31/2024", "6/2/2024"}), 1, 3},
        {"no forecast", FixedClock::local(2024, 6, 1, 9, 0), "<adc_database/>", 0, -1},
    };
    // hasDay must agree with dayNumber: true exactly when a number of 0 or more comes back.
    for (const Case &c : cases) {
        // Each case makes its clock before loading, so offsets are measured from c.now; at 00:05
        // on June 2 the day dated 6/1 is yesterday and offset 0 finds day 2.
        FixedClock clock(c.now);
        const auto data = loaded(c.document);
        EXPECT_EQ(data->dayNumber(c.offset), c.expected) << c.label;
        EXPECT_EQ(data->hasDay(c.offset), c.expected >= 0) << c.label;
    }
}

TEST_F(ForecastDataTest, DayNumberFollowsTheClocksZone)
{
    // 23:30 in Berlin on June 1 is already June 2 in Tokyo.
    FixedClock clock(FixedClock::local(2024, 6, 1, 23, 30));
    const auto data = loaded(WeatherFixture("current.xml"));
    EXPECT_EQ(data->dayNumber(0), 1);
    // dayNumber reads today from the clock at each call: 23:30 at UTC+2 is 21:30 UTC, which is
    // 06:30 on June 2 at UTC+9, so the same object now answers 2.
    clock.setZone(QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(data->dayNumber(0), 2);
}

TEST_F(ForecastDataTest, ReadDate)
{
    // Month/day/year with slashes; spaces around any part are ignored and a two-digit year falls
    // in the 2000s (24 gives 2024), while two parts, words or empty text give an invalid date.
    EXPECT_EQ(ForecastData::readDate("6/1/2024"), QDate(2024, 6, 1));
    EXPECT_EQ(ForecastData::readDate("06/05/24"), QDate(2024, 6, 5));
    EXPECT_EQ(ForecastData::readDate(" 12 / 31 / 2024"), QDate(2024, 12, 31));
    EXPECT_FALSE(ForecastData::readDate("6/1").isValid());
    EXPECT_FALSE(ForecastData::readDate("June 1 2024").isValid());
    EXPECT_FALSE(ForecastData::readDate("").isValid());
}

TEST_F(ForecastDataTest, DayAccessorsOfTheFixtureForecast)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 12, 0));
    const auto data = loaded(WeatherFixture("current.xml"));
    const ForecastData &f = *data;
    // The line-break forms put <br> where the one-line form has a space; the two-line high and low
    // repeats the unit with a space before it, a missing high shows as '-', and detail or wind
    // drop whatever part the day lacks.
    const std::pair<QString, QString> cases[] = {
        {f.dayTitle(0, false), "Saturday 6/1/2024"},
        {f.dayTitle(0, true), "Saturday<br>6/1/2024"},
        {f.dayIcon(0), "01"},
        {f.dayIcon(2), "06"},
        {f.dayText(1), "A shower"},
        // The provider's italics stay; its entities are decoded, then escaped.
        {f.dayDetail(0), "<b>Day: </b>Sunshine and <i>warm</i> all day<br><b>Night: </b>Clear"},
        {f.dayDetail(1), "<b>Day: </b>A shower in the afternoon; breezy &amp; cooler<br><b>Night: "
                         "</b>Mostly cloudy"},
        {f.dayDetail(2), "<b>Day: </b>Clouds and a little sun"},
        {f.dayDetail(3), "<b>Night: </b>Rain late"},
        {f.dayPrecipitation(1), "0.12IN"},
        {f.dayPrecipitation(2), "Trace"},
        {f.dayPrecipitation(3), ""},
        {f.dayStormChance(1), "20%"},
        {f.dayStormChance(3), ""},
        {f.dayWind(1, false), "W 12MPH"},
        {f.dayWind(1, true), "W<br>12MPH"},
        {f.dayWind(2, false), "N/A"},
        {f.dayWind(3, false), "SW"},
        {f.daySun(0), "5:32 AM / 8:41 PM"},
        {f.dayHighLow(0, false), "84/51" + Deg + "F"},
        {f.dayHighLow(0, true), "84" + Deg + " F<br>51" + Deg + " F"},
        {f.dayHighLow(1, false), "-/49" + Deg + "F"},
        {f.dayHighLow(1, true), "-<br>49" + Deg + " F"},
        {f.dayHighLow(3, false), ""},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // The parts are the one-line high and low split into pieces, the '-' for a missing high
    // included; a day with neither gives an empty list.
    EXPECT_EQ(f.dayHighLowParts(1), (QStringList{"-", "/", "49", Deg, "F"}));
    EXPECT_EQ(f.dayHighLowParts(3), QStringList());
}

TEST_F(ForecastDataTest, ADayOutsideTheForecastIsEmpty)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 12, 0));
    const auto data = loaded(WeatherFixture("current.xml"));
    const ForecastData &f = *data;
    // Before today, one past the last day and far beyond all give empty text from every accessor.
    for (const int offset : {-1, 5, 9}) {
        for (const QString &text :
             {f.dayTitle(offset, false), f.dayTitle(offset, true), f.dayIcon(offset),
              f.dayText(offset), f.dayDetail(offset), f.dayPrecipitation(offset),
              f.dayStormChance(offset), f.dayWind(offset, true), f.daySun(offset),
              f.dayHighLow(offset, false)})
            EXPECT_EQ(text, "") << offset;
        EXPECT_TRUE(f.dayHighLowParts(offset).isEmpty());
    }
}

class ForecastSharedCache : public WeatherServerTest
{};

// The forecast copy shares the main feed's cache file; forgetting it must never delete a file
// the main feed wrote afterwards.
TEST_F(ForecastSharedCache, ResetDoesNotLaterDeleteTheMainFeedsNewCache)
{
    m_server.serve("/widget/tovalo/weather-data.asp", WeatherFixture("current.xml"));
    m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
    FixedClock clock(FixedClock::local(2024, 6, 1, 12, 0));
    // Both objects use the same folder, so they refer to the same Current.xml.
    auto main = std::make_unique<WeatherData>(cacheFolder());
    auto forecast = std::make_unique<ForecastData>(cacheFolder());
    ASSERT_TRUE(main->fetchMain("97630", false));
    ASSERT_TRUE(main->saveCache());

    // Both are reset before the next fetch; after the resets the cached file is gone, and the main
    // feed then writes a fresh one.
    main->reset();
    forecast->reset();
    EXPECT_FALSE(QFileInfo::exists(cacheFile("Current.xml")));
    ASSERT_TRUE(main->fetchMain("97630", false));
    ASSERT_TRUE(main->saveCache()); // the session ends: caches written early

    // Main feed destroyed first and forecast last: whatever the forecast does on destruction must
    // leave the new file's bytes intact.
    main.reset();
    forecast.reset();
    EXPECT_EQ(FileBytes(cacheFile("Current.xml")), WeatherFixture("current.xml"));
}

TEST_F(ForecastSharedCache, LoadsTheMainFeedsCacheAndNeverWritesIt)
{
    FixedClock clock(FixedClock::local(2024, 6, 1, 12, 0));
    const QByteArray cached = WeatherFixture("current.xml");
    {
        m_server.serve("/widget/tovalo/weather-data.asp", cached);
        WeatherData main(cacheFolder());
        ASSERT_TRUE(main.fetchMain("", false));
    }
    ForecastData forecast(cacheFolder());
    EXPECT_EQ(forecast.dayText(0), "Sunny and warm");
    QByteArray other = cached;
    other.replace("Sunny and warm", "Changed");
    // Loading other text changes what the forecast shows but does not mark it dirty, so saveCache
    // succeeds while the file keeps the fetched bytes.
    ASSERT_TRUE(forecast.loadText(other));
    EXPECT_EQ(forecast.dayText(0), "Changed");
    EXPECT_FALSE(forecast.isDirty());
    EXPECT_TRUE(forecast.saveCache());
    EXPECT_EQ(FileBytes(cacheFile("Current.xml")), cached);
}

} // namespace

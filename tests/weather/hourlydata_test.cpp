/*
 * Tests HourlyData, which reads a DWML forecast into time layouts keyed by layout-key and looks up
 * parameter values at a given instant. Start times are read with their own UTC offsets and shown
 * in the zone of the fixed clock, which these tests place in Berlin. valueAt finds the layout
 * period holding the instant and either draws a line between neighbouring values or holds the
 * earlier one. The hour accessors format values in imperial or metric units, use the main
 * WeatherData feed before the forecast starts, and derive an icon from sky cover, chance of
 * precipitation, temperature and day or night at the place. The last tests fetch through a local
 * test server and check the request, the cache and bad replies.
 */
#include <atomic>
#include <memory>
#include <thread>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/hourlydata.h"
#include "weather/weatherdata.h"
#include "weathertestsupport.h"

namespace {

// The degree sign as the accessors write it between a temperature and its unit.
const QString Deg = QStringLiteral(u"\u00B0");

// Every time built here is local to the fixed clock's zone, which the tests treat as Berlin, UTC+2
// in summer.
QDateTime Berlin(int year, int month, int day, int hour, int minute = 0)
{
    return FixedClock::local(year, month, day, hour, minute);
}

// A small DWML document: layouts of start times and parameters whose values follow them.
QByteArray Layout(const QByteArray &key, std::initializer_list<const char *> times)
{
    // The times go in verbatim, so tests can write any offset, leave it out, or put in text that
    // cannot be read.
    QByteArray xml = "<time-layout time-coordinate=\"local\"><layout-key>" + key + "</layout-key>";
    for (const char *time : times)
        xml += QByteArray("<start-valid-time>") + time + "</start-valid-time>";
    return xml + "</time-layout>";
}

// A value written "nil" becomes an empty element, as the service writes missing values.
QByteArray Parameter(const QByteArray &element, const QByteArray &type, const QByteArray &layout,
                     std::initializer_list<const char *> values)
{
    // An empty type leaves the type attribute out; values are tied to a layout only through the
    // time-layout attribute, by position.
    QByteArray xml = "<" + element + (type.isEmpty() ? "" : " type=\"" + type + "\"") +
                     " time-layout=\"" + layout + "\"><name>x</name>";
    for (const char *value : values)
        xml += QByteArray(value) == "nil" ? QByteArray("<value xsi:nil=\"true\"/>")
                                          : "<value>" + QByteArray(value) + "</value>";
    return xml + "</" + element + ">";
}

QByteArray Dwml(const QByteArray &layouts, const QByteArray &parameters)
{
    // Layouts come before the parameters inside data, and either part may be empty.
    return "<?xml version=\"1.0\"?><dwml><data>" + layouts + "<parameters>" + parameters +
           "</parameters></data></dwml>";
}

class HourlyDataTest : public testing::Test
{
protected:
    // main, when given, is the feed the hour accessors read before the forecast's first hour.
    std::unique_ptr<HourlyData> loaded(const QByteArray &text, const WeatherData *main = nullptr)
    {
        auto data = std::make_unique<HourlyData>(main, m_temp.filePath("cache"));
        EXPECT_TRUE(data->loadText(text));
        return data;
    }

    std::unique_ptr<WeatherData> mainFeed(const QByteArray &text)
    {
        auto data = std::make_unique<WeatherData>(m_temp.filePath("cache"));
        EXPECT_TRUE(data->loadText(text));
        return data;
    }

    QTemporaryDir m_temp;
    // As a member the clock stays at 19:25 on June 1 for the whole of each test, and setZone on it
    // changes the zone the objects report in.
    FixedClock m_clock{Berlin(2024, 6, 1, 19, 25)};
};

TEST_F(HourlyDataTest, StartTimesAreReadWithTheirOffsets)
{
    const auto utc = [](int day, int hour, int minute) {
        return QDateTime(QDate(2024, 6, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
    };
    // 14:00 at -07:00 is 21:00 UTC, and 23:00 at -07:00 crosses into June 2 at 06:00 UTC; without
    // an offset the user's zone is used, so 14:00 Berlin summer time is 12:00 UTC. Surrounding
    // spaces are ignored, but a space in place of T, an impossible day or hour, or empty text give
    // InvalidTime.
    struct Case
    {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"2024-06-01T14:00:00-07:00", utc(1, 21, 0)},
        {"2024-06-01T23:00:00-07:00", utc(2, 6, 0)},
        {"2024-06-01T14:00:00+05:30", utc(1, 8, 30)},
        {"2024-06-01T14:00:00Z", utc(1, 14, 0)},
        {" 2024-06-01T14:00:00-07:00\n", utc(1, 21, 0)},
        {"2024-06-01T14:00:00", utc(1, 12, 0)}, // no offset: the user's zone (Berlin, summer)
        {"2024-06-01 14:00:00-07:00", HourlyData::InvalidTime},
        {"2024-02-30T00:00:00Z", HourlyData::InvalidTime},
        {"2024-06-01T25:00:00Z", HourlyData::InvalidTime},
        {"", HourlyData::InvalidTime},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HourlyData::readStartTime(c.text), c.expected) << c.text;
}

TEST_F(HourlyDataTest, LayoutsOfTheFixtureInTheUsersZone)
{
    const auto data = loaded(WeatherFixture("hourly.xml"));
    const auto layouts = data->layouts();
    // keys() comes back sorted, so k-p12h precedes k-p1h because '2' sorts before 'h'.
    ASSERT_EQ(layouts.keys(), (QStringList{"k-p12h-n2-2", "k-p1h-n24-1", "k-p3h-n8-3"}));
    EXPECT_EQ(layouts["k-p1h-n24-1"].size(), 24);
    EXPECT_EQ(layouts["k-p3h-n8-3"].size(), 8);
    ASSERT_EQ(layouts["k-p12h-n2-2"].size(), 2);
    // 11:00 seven hours behind UTC is 20:00 in Berlin; the last hour is 19:00 next day.
    EXPECT_EQ(layouts["k-p1h-n24-1"].first(), Berlin(2024, 6, 1, 20));
    EXPECT_EQ(layouts["k-p1h-n24-1"].first().time(), QTime(20, 0));
    EXPECT_EQ(layouts["k-p1h-n24-1"].last(), Berlin(2024, 6, 2, 19));
    EXPECT_EQ(layouts["k-p12h-n2-2"][1], Berlin(2024, 6, 2, 2));

    // Layouts are converted to the clock's zone when asked for, so after the change the first
    // start reads 11:00, its time at -07:00.
    m_clock.setZone(QTimeZone("America/Los_Angeles"));
    EXPECT_EQ(data->layouts()["k-p1h-n24-1"].first().time(), QTime(11, 0));
}

TEST_F(HourlyDataTest, ALaterLayoutWithTheSameKeyReplacesTheEarlier)
{
    // A layout with an empty key is not kept, and the second layout keyed k replaces the first
    // whole rather than merging with it.
    const auto data = loaded(Dwml(
        Layout("k", {"2024-06-01T12:00:00+02:00"}) + Layout("", {"2024-06-01T13:00:00+02:00"}) +
            Layout("k", {"2024-06-01T14:00:00+02:00", "2024-06-01T15:00:00+02:00"}),
        {}));
    const auto layouts = data->layouts();
    ASSERT_EQ(layouts.keys(), QStringList{"k"});
    EXPECT_EQ(layouts["k"], (QList<QDateTime>{Berlin(2024, 6, 1, 14), Berlin(2024, 6, 1, 15)}));
}

// A non-empty fallback is returned for times before the layout's first start; interpolate chooses
// a line between neighbours over holding the earlier value.
struct ValueCase
{
    const char *label;
    QDateTime t;
    bool interpolate;
    const char *fallback;
    const char *expected;
};

TEST_F(HourlyDataTest, ValueAtInterpolatesAlongAStraightLine)
{
    const QByteArray layout =
        Layout("k3", {"2024-06-01T12:00:00+02:00", "2024-06-01T15:00:00+02:00"});
    const auto rising =
        loaded(Dwml(layout, Parameter("temperature", "hourly", "k3", {"60", "69"})));
    // From 60 at 12:00 to 69 at 15:00 each hour adds 3. Stepwise lookups hold the earlier value
    // and keep the last one past the end, where the line gives empty text; 12:59 is two whole
    // hours before 15:00, giving 69 - 6 = 63.
    const ValueCase cases[] = {
        {"at the first time", Berlin(2024, 6, 1, 12), true, "", "60"},
        {"one hour on", Berlin(2024, 6, 1, 13), true, "", "63"},
        {"two hours on", Berlin(2024, 6, 1, 14), true, "", "66"},
        {"at the second time", Berlin(2024, 6, 1, 15), true, "", "69"},
        {"part hours are dropped", Berlin(2024, 6, 1, 12, 59), true, "", "63"},
        {"after the last time", Berlin(2024, 6, 1, 15, 1), true, "", ""},
        {"before the first time with a fall-back", Berlin(2024, 6, 1, 11), true, "55", "55"},
        {"before the first time without one", Berlin(2024, 6, 1, 11), true, "", "60"},
        {"stepwise: inside the first period", Berlin(2024, 6, 1, 14), false, "", "60"},
        {"stepwise: after the last time", Berlin(2024, 6, 2, 3), false, "", "69"},
        {"stepwise: before the first time", Berlin(2024, 6, 1, 11), false, "55", "55"},
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(rising->valueAt("temperature//type=hourly", c.t, c.interpolate, c.fallback),
                  c.expected)
            << c.label;

    // The expected 64 at 13:00 and 67 at 14:00 are 70 less two and one steps of 3: the step 10/3
    // loses its fraction and is counted back from the later value.
    const auto ten = loaded(Dwml(layout, Parameter("temperature", "hourly", "k3", {"60", "70"})));
    EXPECT_EQ(ten->valueAt("temperature//type=hourly", Berlin(2024, 6, 1, 14), true, ""), "67");
    EXPECT_EQ(ten->valueAt("temperature//type=hourly", Berlin(2024, 6, 1, 13), true, ""), "64");

    // An unknown type or parameter gives empty text even with a fallback, so the fallback only
    // covers times before a known layout.
    EXPECT_EQ(ten->valueAt("temperature//type=apparent", Berlin(2024, 6, 1, 13), true, "1"), "");
    EXPECT_EQ(ten->valueAt("cloud-amount", Berlin(2024, 6, 1, 13), true, "1"), "");
}

TEST_F(HourlyDataTest, InterpolationCountsRealHoursAcrossTheClockChange)
{
    // 02:00 summer time to 04:00 winter time in Berlin is three hours, not two.
    const auto data = loaded(Dwml(Layout("k", {"2024-10-27T00:00:00Z", "2024-10-27T03:00:00Z"}),
                                  Parameter("temperature", "hourly", "k", {"60", "69"})));
    const QDateTime threeInWinter(QDate(2024, 10, 27), QTime(3, 0), QTimeZone("Europe/Berlin"));
    // 00:00Z is 02:00 summer time and 03:00Z is 04:00 winter time; 03:00 winter time is 02:00Z,
    // two real hours after the first point, so 60 + 2 × 3 = 66, where wall-clock hours would give
    // 63.
    EXPECT_EQ(data->valueAt("temperature//type=hourly", threeInWinter, true, ""), "66");
    const auto layout = data->layouts()["k"];
    EXPECT_EQ(layout[0].time(), QTime(2, 0));
    EXPECT_EQ(layout[1].time(), QTime(4, 0));
}

TEST_F(HourlyDataTest, MissingValuesAndUnreadableTimes)
{
    const auto data = loaded(WeatherFixture("hourly.xml"));
    // The temperature at 01:00 on June 2 is missing: a time on it or heading towards it gives
    // empty text, and a time after it gives 68 with no line drawn from the gap.
    const ValueCase cases[] = {
        {"the missing hour", Berlin(2024, 6, 2, 1), true, "", ""},
        {"on the way to the missing hour", Berlin(2024, 6, 2, 0, 30), true, "", ""},
        {"after the missing hour: no line from it", Berlin(2024, 6, 2, 1, 30), true, "", "68"},
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(data->valueAt("temperature//type=hourly", c.t, c.interpolate, c.fallback),
                  c.expected)
            << c.label;
    EXPECT_EQ(data->hourTemperature(Berlin(2024, 6, 2, 1)), "");
    EXPECT_EQ(data->hourDewPoint(Berlin(2024, 6, 2, 1)), "");
    // Dew point formats with a space before the unit, as the temperature does.
    EXPECT_EQ(data->hourDewPoint(Berlin(2024, 6, 2, 3)), "44" + Deg + " F");

    // A time that cannot be read keeps its place, so the values stay with their times.
    const auto odd =
        loaded(Dwml(Layout("k", {"2024-06-01T12:00:00+02:00", "soon", "2024-06-01T14:00:00+02:00"}),
                    Parameter("cloud-amount", "total", "k", {"10", "20", "30"})));
    // The unreadable middle time keeps index 1, so 30 stays with 14:00; being no boundary, it
    // leaves 13:00 in the first period holding 10, and 20 is never returned.
    EXPECT_EQ(odd->valueAt("cloud-amount", Berlin(2024, 6, 1, 14), true, ""), "30");
    EXPECT_EQ(odd->valueAt("cloud-amount", Berlin(2024, 6, 1, 13), false, ""), "10");
}

TEST_F(HourlyDataTest, TwelveHourChanceAppliesToEveryHourOfItsPeriod)
{
    const auto data = loaded(WeatherFixture("hourly.xml"));
    // Periods start at 14:00 and 02:00 Berlin time.
    const std::pair<QDateTime, const char *> cases[] = {
        {Berlin(2024, 6, 1, 10), "20%"}, // before the first period: its value
        {Berlin(2024, 6, 1, 14), "20%"},    {Berlin(2024, 6, 1, 22), "20%"},
        {Berlin(2024, 6, 2, 1, 59), "20%"}, {Berlin(2024, 6, 2, 2), "75%"},
        {Berlin(2024, 6, 2, 23), "75%"},
    };
    for (const auto &[t, expected] : cases)
        EXPECT_EQ(data->hourPrecipChance(t), expected) << t.toString().toStdString();
}

TEST_F(HourlyDataTest, HourAccessorsInTheUsersUnits)
{
    const auto main = mainFeed(WeatherFixture("current.xml"));
    const auto data = loaded(WeatherFixture("hourly.xml"), main.get());
    const QDateTime tenPm = Berlin(2024, 6, 1, 22);
    const QTime sunrise(6, 12), sunset(19, 58);
    int hour = 0;
    // Moving sunset to 12:00 turns the same hour into night, giving 35 instead of 03; the icon
    // text pads the number to two digits.
    const std::pair<QString, QString> imperial[] = {
        {data->hourTemperature(tenPm), "66" + Deg + " F"},
        {data->hourFeelsLike(tenPm), "66" + Deg + " F"},
        {data->hourDewPoint(tenPm), "41" + Deg + " F"},
        {data->hourHumidity(tenPm), "31%"},
        {data->hourPrecipChance(tenPm), "20%"},
        {data->hourWind(tenPm, false), "NW 9mph"},
        {data->hourWind(tenPm, true), "NW<br>9mph"},
        {data->hourLabel(tenPm, hour), "10 PM"},
        // 22:00 in Berlin is 13:00 at the forecast's place (-07:00), where the sun is up.
        {data->hourConditionText(tenPm, sunrise, sunset), "Partly Sunny"},
        {data->hourIconText(tenPm, sunrise, sunset), "03"},
        {data->hourIconText(tenPm, sunrise, QTime(12, 0)), "35"},
    };
    for (const auto &[actual, expected] : imperial)
        EXPECT_EQ(actual, expected);
    // hourLabel writes the hour of day it labelled into its second argument.
    EXPECT_EQ(hour, 22);

    // Units change when read, not at load: 66 °F is 18.9 °C and shows as 18, 41 °F is 5 °C, and 9
    // mph is 14.5 km/h shown as 14.
    data->setMetric(true);
    EXPECT_EQ(data->hourTemperature(tenPm), "18" + Deg + " C");
    EXPECT_EQ(data->hourDewPoint(tenPm), "5" + Deg + " C");
    EXPECT_EQ(data->hourWind(tenPm, false), "NW 14kph");
}

TEST_F(HourlyDataTest, HourLabels)
{
    const auto data = loaded(WeatherFixture("hourly.xml"));
    struct Case
    {
        QDateTime t;
        const char *label;
        int hour;
    } cases[] = {
        {Berlin(2024, 6, 1, 20), "8 PM", 20},
        {Berlin(2024, 6, 2, 0), "12 AM", 0},
        {Berlin(2024, 6, 2, 1), "1 AM", 1}, // no temperature, but a chance of precipitation
        {Berlin(2024, 6, 2, 11), "11 AM", 11},
        {Berlin(2024, 6, 2, 12), "12 PM", 12},
        {Berlin(2024, 6, 2, 19), "7 PM", 19},
        {Berlin(2024, 6, 2, 20), "", -1}, // past the last hour
    };
    for (const Case &c : cases) {
        // Seeded with 99 so the check proves hourLabel writes the hour even when it finds nothing.
        int hour = 99;
        EXPECT_EQ(data->hourLabel(c.t, hour), c.label) << c.label;
        EXPECT_EQ(hour, c.hour) << c.label;
    }
    // A document with no layouts at all also gives no label and -1.
    const auto empty = loaded(Dwml({}, {}));
    int hour = 99;
    EXPECT_EQ(empty->hourLabel(Berlin(2024, 6, 1, 20), hour), "");
    EXPECT_EQ(hour, -1);
}

TEST_F(HourlyDataTest, HoursBeforeTheForecastShowTheMainFeedsValuesUnchanged)
{
    const QDateTime sevenPm = Berlin(2024, 6, 1, 19); // the forecast starts at 20:00
    const auto imperialMain = mainFeed(WeatherFixture("current.xml"));
    const auto data = loaded(WeatherFixture("hourly.xml"), imperialMain.get());
    EXPECT_EQ(data->hourTemperature(sevenPm), "72" + Deg + " F");
    EXPECT_EQ(data->hourFeelsLike(sevenPm), "72" + Deg + " F");
    EXPECT_EQ(data->hourDewPoint(sevenPm), "46" + Deg + " F");
    EXPECT_EQ(data->hourHumidity(sevenPm), "40%");
    EXPECT_EQ(data->hourWind(sevenPm, false), "NW 8mph");
    int hour = 0;
    EXPECT_EQ(data->hourLabel(sevenPm, hour), "7 PM");

    // A metric main feed already speaks Celsius and km/h: no second change of units.
    QByteArray metric = WeatherFixture("current.xml");
    // Makes the main feed declare Celsius and KM/H with matching values, so the hour before the
    // forecast must pass 22 and 13 through as they are.
    metric.replace("<temp>F</temp>", "<temp>C</temp>")
        .replace("<temperature>72</temperature>", "<temperature>22</temperature>")
        .replace("<speed>MPH</speed>", "<speed>KM/H</speed>")
        .replace("<windspeed>8</windspeed>", "<windspeed>13</windspeed>");
    const auto metricMain = mainFeed(metric);
    const auto metricData = loaded(WeatherFixture("hourly.xml"), metricMain.get());
    metricData->setMetric(true);
    EXPECT_EQ(metricData->hourTemperature(sevenPm), "22" + Deg + " C");
    EXPECT_EQ(metricData->hourWind(sevenPm, false), "NW 13kph");
}

TEST_F(HourlyDataTest, DerivedIconsFromSkyChanceAndTemperature)
{
    struct Case
    {
        int sky, pop, temperature;
        bool day;
        int expected;
    } cases[] = {
        {0, 0, 70, true, 1},      {12, 29, 70, true, 1},   {13, 0, 70, true, 2},
        {24, 0, 70, true, 2},     {25, 0, 70, true, 3},    {50, 20, 70, true, 3},
        {62, 0, 70, true, 3},     {63, 0, 70, true, 6},    {87, 0, 70, true, 6},
        {88, 0, 70, true, 7},     {100, 0, 70, false, 7},  {101, 0, 70, true, 1},
        {0, 0, 70, false, 33},    {13, 0, 70, false, 34},  {50, 20, 70, false, 35},
        {63, 0, 70, false, 38},   {50, 75, 33, true, 29},  {50, 75, 33, false, 29},
        {50, 30, 31, true, 29},   {50, 30, 35, false, 29}, {50, 30, 30, true, 19},
        {50, 40, 30, true, 21},   {50, 60, 30, true, 20},  {50, 70, 30, true, 23},
        {50, 30, 30, false, 19},  {50, 40, 30, false, 19}, {50, 60, 30, false, 43},
        {50, 100, 30, false, 44}, {50, 39, 36, true, 12},  {50, 59, 36, true, 14},
        {50, 69, 36, true, 13},   {50, 70, 36, true, 18},  {50, 30, 36, false, 12},
        {50, 40, 36, false, 39},  {50, 60, 36, false, 40}, {50, 70, 36, false, 18},
        {50, 101, 30, true, 3},   {-5, -5, -40, true, 1},
    };
    // Read as tables: by day sky cover 0-12 gives 1, 13-24 gives 2, 25-62 gives 3, 63-87 gives 6
    // and 88 up gives 7. A chance of 30 or more replaces the sky icon with precipitation chosen by
    // temperature: 31-35 gives 29, 30 and below snow icons, 36 and above rain icons, each stepping
    // with the chance and with night. A sky or chance past 100, or negative inputs, fall back to
    // the plain sky icons.
    for (const Case &c : cases)
        EXPECT_EQ(HourlyData::derivedIconNumber(c.sky, c.pop, c.temperature, c.day), c.expected)
            << c.sky << " " << c.pop << " " << c.temperature << " " << c.day;
}

// Day or night is the place's: its sunrise and sunset against its own clock, which the start
// times' offsets give, not the user's.
TEST_F(HourlyDataTest, DayOrNightByThePlacesOwnClock)
{
    // Every period has 50% cloud, a 20% chance and 70 °F, so only day or night decides between 3,
    // Partly Sunny, and 35, Partly Cloudy.
    const auto place = [&](std::initializer_list<const char *> times) {
        return loaded(
            Dwml(Layout("k", times),
                 Parameter("cloud-amount", "total", "k", {"50", "50", "50"}) +
                     Parameter("probability-of-precipitation", "12 hour", "k", {"20", "20", "20"}) +
                     Parameter("temperature", "hourly", "k", {"70", "70", "70"})));
    };
    const QTime rise(6, 0), set(19, 0);
    struct Case
    {
        const char *name;
        std::initializer_list<const char *> times;
        QDateTime t; // the user's clock is in Berlin
        int expected;
    };
    // Berlin is UTC+2: 14:00 is 12:00Z, 05:00 at -07:00 and before the 06:00 sunrise; 22:00 is
    // 20:00Z, 13:00 there; 23:00 is 21:00Z, 06:00 at +09:00, which is day.
    const Case cases[] = {
        {"14:00 in Berlin is 05:00 in the west",
         {"2024-06-01T00:00:00-07:00", "2024-06-01T12:00:00-07:00", "2024-06-02T00:00:00-07:00"},
         Berlin(2024, 6, 1, 14),
         35},
        {"22:00 in Berlin is 13:00 in the west",
         {"2024-06-01T00:00:00-07:00", "2024-06-01T12:00:00-07:00", "2024-06-02T00:00:00-07:00"},
         Berlin(2024, 6, 1, 22),
         3},
        {"23:00 in Berlin is 06:00 next morning in the far east",
         {"2024-06-01T12:00:00+09:00", "2024-06-02T00:00:00+09:00", "2024-06-02T12:00:00+09:00"},
         Berlin(2024, 6, 1, 23),
         3},
        // The offset of the period holding t counts: here the place moved its clocks.
        {"after a change of offset",
         {"2024-06-01T00:00:00-07:00", "2024-06-01T12:00:00-08:00", "2024-06-02T00:00:00-08:00"},
         Berlin(2024, 6, 2, 4, 30),
         3}, // 18:30 at -08:00 (19:30, night, at -07:00)
        {"before the first time: its offset",
         {"2024-06-01T12:00:00-07:00", "2024-06-02T00:00:00-07:00", "2024-06-02T12:00:00-07:00"},
         Berlin(2024, 6, 1, 13),
         35}, // 04:00 there
        {"times without an offset: the user's clock",
         {"2024-06-01T00:00:00", "2024-06-01T12:00:00", "2024-06-02T00:00:00"},
         Berlin(2024, 6, 1, 14),
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own document, so the place's offsets come only from that case's
        // start times.
        EXPECT_EQ(place(c.times)->hourIconNumber(c.t, rise, set), c.expected);
    }
}

TEST_F(HourlyDataTest, DerivedIconOfAnHour)
{
    const QByteArray layout =
        Layout("k", {"2024-06-01T00:00:00+02:00", "2024-06-02T00:00:00+02:00"});
    const auto hour = [&](const char *sky, const char *pop, const char *temp) {
        return loaded(
            Dwml(layout, Parameter("cloud-amount", "total", "k", {sky, sky}) +
                             Parameter("probability-of-precipitation", "12 hour", "k", {pop, pop}) +
                             Parameter("temperature", "hourly", "k", {temp, temp})));
    };
    const QTime rise(6, 0), set(19, 0);
    const auto partly = hour("50", "20", "70");
    EXPECT_EQ(partly->hourIconNumber(Berlin(2024, 6, 1, 14), rise, set), 3);
    EXPECT_EQ(partly->hourConditionText(Berlin(2024, 6, 1, 14), rise, set), "Partly Sunny");
    EXPECT_EQ(partly->hourIconNumber(Berlin(2024, 6, 1, 22), rise, set), 35);
    EXPECT_EQ(partly->hourIconNumber(Berlin(2024, 6, 1, 6), rise, set), 3);   // sunrise is day
    EXPECT_EQ(partly->hourIconNumber(Berlin(2024, 6, 1, 19), rise, set), 35); // sunset is night
    // Unknown sun times read as 6:00 and 19:00.
    EXPECT_EQ(partly->hourIconNumber(Berlin(2024, 6, 1, 5), QTime(), QTime()), 35);

    const auto mixed = hour("50", "75", "33");
    EXPECT_EQ(mixed->hourConditionText(Berlin(2024, 6, 1, 14), rise, set), "Rain/Snow Mix");
    EXPECT_EQ(mixed->hourIconNumber(Berlin(2024, 6, 1, 23), rise, set), 29);

    // Without a sky cover value no icon is derived: the number is -1, its text an unpadded '-1',
    // and there is no condition text.
    const auto noSky = hour("nil", "20", "70");
    EXPECT_EQ(noSky->hourIconNumber(Berlin(2024, 6, 1, 14), rise, set), -1);
    EXPECT_EQ(noSky->hourIconText(Berlin(2024, 6, 1, 14), rise, set), "-1");
    EXPECT_EQ(noSky->hourConditionText(Berlin(2024, 6, 1, 14), rise, set), "");
}

TEST_F(HourlyDataTest, DerivedIconBeforeTheForecastReadsAMetricMainFeedInFahrenheit)
{
    QByteArray metric = WeatherFixture("current.xml");
    metric.replace("<temp>F</temp>", "<temp>C</temp>")
        .replace("<temperature>72</temperature>", "<temperature>10</temperature>");
    const auto main = mainFeed(metric);
    const QByteArray late = Layout("late", {"2024-06-01T20:00:00+02:00"});
    const QByteArray early =
        Layout("early", {"2024-06-01T00:00:00+02:00", "2024-06-02T00:00:00+02:00"});
    // Temperature has only the late layout, starting at 20:00, so at 14:00 the main feed's 10 °C
    // is used; sky and chance come from the early layout, which covers 14:00.
    const auto data =
        loaded(Dwml(late + early, Parameter("temperature", "hourly", "late", {"40"}) +
                                      Parameter("cloud-amount", "total", "early", {"50", "50"}) +
                                      Parameter("probability-of-precipitation", "12 hour", "early",
                                                {"75", "75"})),
               main.get());
    // 10 °C is 50 °F: rain, not snow.
    EXPECT_EQ(data->hourIconNumber(Berlin(2024, 6, 1, 14), QTime(6, 0), QTime(19, 0)), 18);
}

TEST_F(HourlyDataTest, CompassPoints)
{
    // Each of the 16 points covers 22.5 degrees around its bearing; the cases sit on and just past
    // the borders, such as 11.25 and 11.26 between N and NNE.
    const std::pair<double, const char *> cases[] = {
        {0, "N"},        {11.25, "N"},    {11.26, "NNE"},  {33.75, "NNE"},  {33.76, "NE"},
        {56.25, "NE"},   {78.75, "ENE"},  {90, "E"},       {101.26, "ESE"}, {146.25, "SE"},
        {168.75, "SSE"}, {180, "S"},      {213.75, "SSW"}, {236.25, "SW"},  {258.75, "WSW"},
        {270, "W"},      {303.75, "WNW"}, {326.25, "NW"},  {326.26, "NNW"}, {348.74, "NNW"},
        {348.75, "N"},   {359.9, "N"},
    };
    for (const auto &[degrees, point] : cases)
        EXPECT_EQ(HourlyData::compassPoint(degrees), point) << degrees;
}

TEST_F(HourlyDataTest, ConditionTexts)
{
    // Numbers the table has no text for, such as 9 and 28, give n/a, while 0, 45 and -1 give empty
    // text; several numbers share a text, such as 4 and 36.
    const std::pair<int, const char *> cases[] = {
        {0, ""},
        {1, "Sunny"},
        {3, "Partly Sunny"},
        {4, "Intermittent Clouds"},
        {36, "Intermittent Clouds"},
        {9, "n/a"},
        {28, "n/a"},
        {12, "Poss. Showers"},
        {18, "Rain"},
        {39, "Lt Rain"},
        {41, "T-Storm"},
        {42, "Heavy T-Storm"},
        {21, "Lt Snow"},
        {43, "Snow"},
        {24, "Ice"},
        {26, "Freezing Rain"},
        {29, "Rain/Snow Mix"},
        {30, "Hot!"},
        {31, "Cold!"},
        {32, "Windy"},
        {33, "Clear"},
        {35, "Partly Cloudy"},
        {44, "Snow"},
        {45, ""},
        {-1, ""},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(HourlyData::conditionText(number), text) << number;
}

TEST_F(HourlyDataTest, ResetEmptiesTheLayouts)
{
    const auto data = loaded(WeatherFixture("hourly.xml"));
    // reset drops the layouts as well as the document, so a lookup that needs a period returns
    // empty text.
    data->reset();
    EXPECT_TRUE(data->layouts().isEmpty());
    EXPECT_EQ(data->hourPrecipChance(Berlin(2024, 6, 1, 22)), "");
}

// Pages read while the worker replaces the document and rebuilds the layouts. Between the two
// a read may pair the new document with the old times (the windows redraw once the worker is
// done); it must never crash, and once the worker is done every read is consistent.
TEST_F(HourlyDataTest, ReadsWhileTheWorkerReplacesTheDocument)
{
    const QByteArray layout =
        Layout("k", {"2024-06-01T12:00:00+02:00", "2024-06-01T15:00:00+02:00"});
    // Document a gives 63 at 13:00 and b has a single point there with 10; 60 and empty text come
    // from pairing one document's values with the other's times.
    const QByteArray a = Dwml(layout, Parameter("temperature", "hourly", "k", {"60", "69"}));
    const QByteArray b = Dwml(Layout("k", {"2024-06-01T13:00:00+02:00"}),
                              Parameter("temperature", "hourly", "k", {"10"}));
    const auto data = loaded(a);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // i ends at 300, which is even, so the last document loaded is a and the final read must
        // give 63.
        for (int i = 0; i < 301; ++i)
            data->loadText(i % 2 ? b : a);
        done = true;
    });
    const QDateTime t = Berlin(2024, 6, 1, 13);
    int reads = 0;
    // The reader keeps going while the worker runs and makes at least 100 reads in any case.
    while (!done || reads < 100) {
        const QString value = data->valueAt("temperature//type=hourly", t, true, "");
        ASSERT_TRUE(value == "63" || value == "10" || value == "60" || value.isEmpty())
            << value.toStdString();
        int hour = 0;
        // Its result is not checked; the call only has to survive the concurrent loads.
        data->hourLabel(t, hour);
        ++reads;
    }
    worker.join();
    EXPECT_EQ(data->valueAt("temperature//type=hourly", t, true, ""), "63");
}

class HourlyDataFetch : public WeatherServerTest
{
protected:
    // Every test here starts with the hourly fixture served on the forecast path and the clock at
    // 19:25 on June 1.
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        m_server.serve("/forecasts/xml/SOAP_server/ndfdXMLclient.php",
                       WeatherFixture("hourly.xml"));
    }
    FixedClock m_clock{Berlin(2024, 6, 1, 19, 25)};
};

TEST_F(HourlyDataFetch, RequestForTheNext24HoursEndToEnd)
{
    {
        // The object lives only in this block, so the cache below is read by a new object.
        HourlyData data(nullptr, cacheFolder());
        ASSERT_TRUE(data.fetchHourly("42.18", "-120.34", true));
        EXPECT_TRUE(data.metric());
        ASSERT_EQ(m_server.requestCount(), 1);
        const QByteArray target = m_server.requests()[0].target;
        EXPECT_EQ(TargetPath(target), "/forecasts/xml/SOAP_server/ndfdXMLclient.php");
        // The window starts at 19:00, the clock's 19:25 cut to the hour, and ends 24 hours later,
        // written without an offset; the colons are percent-encoded in the target.
        EXPECT_TRUE(target.contains("&begin=2024-06-01T19%3A00%3A00&end=2024-06-02T19%3A00%3A00&"));
        const QList<std::pair<QString, QString>> expected{{"whichClient", "NDFDgen"},
                                                          {"lat", "42.18"},
                                                          {"lon", "-120.34"},
                                                          {"product", "time-series"},
                                                          {"begin", "2024-06-01T19:00:00"},
                                                          {"end", "2024-06-02T19:00:00"},
                                                          {"temp", "temp"},
                                                          {"appt", "appt"},
                                                          {"dew", "dew"},
                                                          {"pop12", "pop12"},
                                                          {"rh", "rh"},
                                                          {"wdir", "wdir"},
                                                          {"wspd", "wspd"},
                                                          {"sky", "sky"}};
        // Parameters follow the client, coordinates, product and window in this fixed order, each
        // with its own name as the value.
        EXPECT_EQ(QueryItems(target), expected);
        EXPECT_EQ(data.layouts().size(), 3);
        // The true third argument of fetchHourly made the object metric, so 66 °F reads as 18 °C.
        EXPECT_EQ(data.hourTemperature(Berlin(2024, 6, 1, 22)), "18" + Deg + " C");
    }
    // The next start reads the cache and its layouts.
    HourlyData cached(nullptr, cacheFolder());
    EXPECT_EQ(FileBytes(cacheFile("Hourly.xml")), WeatherFixture("hourly.xml"));
    // Constructing the object reads Hourly.xml from the cache folder and rebuilds the layouts from
    // it without a request.
    EXPECT_EQ(cached.layouts().size(), 3);
    EXPECT_EQ(cached.hourPrecipChance(Berlin(2024, 6, 2, 2)), "75%");
}

TEST_F(HourlyDataFetch, NoCoordinatesStillAsks)
{
    HourlyData data(nullptr, cacheFolder());
    m_server.serve("/forecasts/xml/SOAP_server/ndfdXMLclient.php", "<dwml><data/></dwml>");
    // Empty coordinates are still sent as empty lat and lon items, and a data element with no
    // layouts is accepted, so the fetch succeeds with nothing to show.
    EXPECT_TRUE(data.fetchHourly("", "", false));
    const auto items = QueryItems(m_server.requests()[0].target);
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[1], (std::pair<QString, QString>{"lat", ""}));
    EXPECT_EQ(items[2], (std::pair<QString, QString>{"lon", ""}));
    EXPECT_TRUE(data.layouts().isEmpty());
    int hour = 0;
    EXPECT_EQ(data.hourLabel(Berlin(2024, 6, 1, 20), hour), "");
}

TEST_F(HourlyDataFetch, BadResponsesKeepThePreviousForecast)
{
    HourlyData data(nullptr, cacheFolder());
    ASSERT_TRUE(data.fetchHourly("42.18", "-120.34", false));
    // The good document, compared against after each failed fetch.
    const QByteArray good = data.textCopy();
    struct Case
    {
        const char *label;
        QByteArray body;
        int status;
    } cases[] = {
        {"server error page", WeatherFixture("error500.html"), 500},
        {"another document", "<error><h2>Point outside the grid</h2></error>", 200},
        {"empty body", "", 200},
    };
    for (const Case &c : cases) {
        m_server.serve("/forecasts/xml/SOAP_server/ndfdXMLclient.php", c.body, c.status);
        // A 500 status, a document of another kind and an empty body each make fetchHourly return
        // false and leave the text, layouts and values of the last good fetch in place.
        EXPECT_FALSE(data.fetchHourly("42.18", "-120.34", false)) << c.label;
        EXPECT_EQ(data.textCopy(), good) << c.label;
        EXPECT_EQ(data.layouts().size(), 3) << c.label;
        EXPECT_EQ(data.hourTemperature(Berlin(2024, 6, 1, 22)), "66" + Deg + " F") << c.label;
    }
}

} // namespace

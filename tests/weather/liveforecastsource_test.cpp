/*
 * Checks the steps that turn JSON weather answers into the feeds the program reads. These are:
 * weather codes mapped to icon numbers and texts, coordinate-based location identifiers, the
 * locale default for metric units, LiveForecastSource reading an answer and writing its main and
 * hourly feeds, and LiveFetch's refusal of unusable HTTP bodies. The feed written by mainFeed is
 * loaded back through WeatherData and ForecastData, and the tests compare the texts those readers
 * produce, so one test covers both writing and reading the document. The fixture pins the clock to
 * a fixed local time so day titles and the current hour stay stable. Changed edits one value of
 * the fahrenheit fixture to build the refusal cases.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/liveairquality.h"
#include "weather/livefetch.h"
#include "weather/liveforecastsource.h"
#include "weather/livelocation.h"
#include "weather/weatherdata.h"
#include "weather/weathersource.h"
#include "weather/wmocodes.h"
#include "weathertestsupport.h"

namespace {

// The degree sign, used to build the expected temperature texts.
const QString Deg = QStringLiteral(u"\u00B0");

QJsonObject FixtureObject(const char *name)
{
    // A fixture that is not valid JSON yields an empty object, so the later read fails instead of
    // the test crashing here.
    return QJsonDocument::fromJson(WeatherFixture(QLatin1StringView(name))).object();
}

// EXPECT rather than ASSERT, so a bad identifier is reported while the place is still returned.
// The country is taken from the last part of the name, in the way the CountryOf cases in
// LiveLocationTest show.
LiveLocation Place(const char *id, const char *name)
{
    LiveLocation place;
    EXPECT_TRUE(LiveLocation::Parse(QLatin1StringView(id), place));
    place.name = QString::fromUtf8(name);
    place.country = LiveLocation::CountryOf(place.name);
    return place;
}

TEST(WmoCodesTest, EveryCodeHasADayAndNightIconTheSetsDrawAndAText)
{
    struct Case
    {
        int code;
        int day;
        int night;
        const char *text;
    } cases[] = {
        {0, 1, 33, "Clear sky"},
        {1, 2, 34, "Mainly clear"},
        {2, 3, 35, "Partly cloudy"},
        {3, 7, 7, "Overcast"},
        {45, 11, 11, "Fog"},
        {48, 11, 11, "Depositing rime fog"},
        {51, 14, 39, "Light drizzle"},
        {53, 12, 12, "Moderate drizzle"},
        {55, 13, 40, "Dense drizzle"},
        {56, 26, 26, "Light freezing drizzle"},
        {57, 26, 26, "Dense freezing drizzle"},
        {61, 14, 39, "Slight rain"},
        {63, 18, 18, "Moderate rain"},
        {65, 18, 18, "Heavy rain"},
        {66, 26, 26, "Light freezing rain"},
        {67, 26, 26, "Heavy freezing rain"},
        {71, 21, 43, "Slight snow fall"},
        {73, 22, 22, "Moderate snow fall"},
        {75, 22, 44, "Heavy snow fall"},
        {77, 24, 24, "Snow grains"},
        {80, 14, 39, "Slight rain showers"},
        {81, 13, 40, "Moderate rain showers"},
        {82, 18, 18, "Violent rain showers"},
        {85, 21, 43, "Slight snow showers"},
        {86, 23, 44, "Heavy snow showers"},
        {95, 17, 41, "Thunderstorm"},
        {96, 16, 42, "Thunderstorm with slight hail"},
        {99, 16, 42, "Thunderstorm with heavy hail"},
    };
    // Collects the codes in table order for comparison with Codes(). A code added to WmoCodes
    // without a row here, or listed in a different order, fails that check.
    QList<int> listed;
    for (const Case &c : cases) {
        listed.append(c.code);
        EXPECT_EQ(WmoCodes::IconNumber(c.code, true), c.day) << c.code;
        EXPECT_EQ(WmoCodes::IconNumber(c.code, false), c.night) << c.code;
        EXPECT_EQ(WmoCodes::Text(c.code), QLatin1StringView(c.text)) << c.code;
        // Night icons are the clear-sky series (33 to 44) or icons without sun or moon.
        EXPECT_FALSE(HourlyData::conditionText(c.night).isEmpty()) << c.code;
        // Enforces the rule in the comment above for every code. For example, code 3 may keep 7 at
        // night, while code 0 must use 33.
        EXPECT_TRUE(c.night >= 33 || c.night == c.day) << c.code;
    }
    EXPECT_EQ(WmoCodes::Codes(), listed);
    // Codes outside the table give icon -1, and an unlisted code such as 42 gives an empty text.
    for (int unknown : {-1, 4, 50, 100})
        EXPECT_EQ(WmoCodes::IconNumber(unknown, true), -1) << unknown;
    EXPECT_TRUE(WmoCodes::Text(42).isEmpty());
}

TEST(LiveLocationTest, IdentifiersAreTwoCoordinatesWithAtMostFourDecimals)
{
    LiveLocation place;
    EXPECT_TRUE(LiveLocation::Parse("42.1888,-120.3458", place));
    EXPECT_DOUBLE_EQ(place.latitude, 42.1888);
    // Id rounds to four decimals, so 42.18877 becomes 42.1888 and -120.34579 becomes -120.3458.
    EXPECT_EQ(LiveLocation::Id(42.18877, -120.34579), "42.1888,-120.3458");
    // Trailing zeros are dropped: 13.0 prints as 13.
    EXPECT_EQ(LiveLocation::Id(52.5, 13.0), "52.5,13");
    // -0.00001 rounds to zero and is printed without a minus sign.
    EXPECT_EQ(LiveLocation::Id(-0.00001, 0), "0,0");
    // The refused cases are: empty text, a single value, three values, latitude 91, longitude 181,
    // non-numbers, and nan.
    for (const char *bad : {"", "0", "97630", "91,0", "0,181", "a,b", "1,2,3", "nan,1"})
        EXPECT_FALSE(LiveLocation::Parse(QLatin1StringView(bad), place)) << bad;
    EXPECT_EQ(LiveLocation::CountryOf("Lakeview, Oregon, US"), "US");
    // A lower-case code at the end is upper-cased, while an end part that is not a plain code
    // gives an empty country.
    EXPECT_EQ(LiveLocation::CountryOf("Berlin, Land Berlin, de"), "DE");
    EXPECT_EQ(LiveLocation::CountryOf("Lakeview, OR (97630)"), "");
    EXPECT_EQ(LiveLocation::CountryOf("Lakeview"), "");
}

TEST(WeatherSourceTest, UnitsWithoutAStoredValueFollowTheLocale)
{
    struct Case
    {
        const char *stored;
        QLocale locale;
        bool metric;
    } cases[] = {
        {"", QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"", QLocale(QLocale::German, QLocale::Germany), true},
        {"  ", QLocale(QLocale::English, QLocale::UnitedKingdom), true},
        {"0", QLocale(QLocale::German, QLocale::Germany), false},
        {"1", QLocale(QLocale::English, QLocale::UnitedStates), true},
    };
    // An empty or blank stored value follows the locale: United States gives false, Germany and
    // United Kingdom give true. A stored 0 or 1 overrides the locale either way.
    for (const Case &c : cases)
        EXPECT_EQ(WeatherSource::MetricFor(QLatin1StringView(c.stored), c.locale), c.metric)
            << c.stored << " " << c.locale.name().toStdString();
}

class LiveForecastTest : public testing::Test
{
protected:
    // The main feed made from a fixture, read as the program reads it.
    void load(const char *fixture, const LiveLocation &place, const LiveAirQuality *air, int alerts)
    {
        ASSERT_TRUE(m_source.read(FixtureObject(fixture))) << m_source.error().toStdString();
        m_main = m_source.mainFeed(place, air, alerts, "https://example.invalid/alerts?a=1&b=2");
        ASSERT_TRUE(m_weather.loadText(m_main));
        ASSERT_TRUE(m_forecast.loadText(m_main));
    }

    QTemporaryDir m_temp;
    // Members are built in declaration order. The clock is fixed before the readers exist, and
    // m_temp comes before the readers so their cache path lies inside a folder that outlives them.
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 10, 50)};
    LiveForecastSource m_source;
    QByteArray m_main;
    WeatherData m_weather{m_temp.filePath("cache")};
    ForecastData m_forecast{m_temp.filePath("cache")};
};

TEST_F(LiveForecastTest, FahrenheitAnswerGivesTheDesignedTexts)
{
    LiveAirQuality air;
    ASSERT_TRUE(air.read(FixtureObject("openmeteo-air-quality-us.json")));
    load("openmeteo-forecast-fahrenheit.json", Place("42.1888,-120.3458", "Lakeview, Oregon, US"),
         &air, 0);

    EXPECT_EQ(m_weather.placeName(), "Lakeview, Oregon, US");
    EXPECT_EQ(m_weather.latitude(), "42.1888");
    EXPECT_EQ(m_weather.longitude(), "-120.3458");
    // The current temperature is followed by the feels-like value in parentheses, then the unit.
    EXPECT_EQ(m_weather.temperature(true, false), "72" + Deg + " (70" + Deg + ") F");
    EXPECT_EQ(m_weather.feelsLike(), "70" + Deg + " F");
    EXPECT_EQ(m_weather.dewPoint(), "46" + Deg + " F");
    EXPECT_EQ(m_weather.humidity(), "40%");
    EXPECT_EQ(m_weather.conditionText(), "Partly cloudy");
    EXPECT_EQ(m_weather.iconNumber(), "03");
    EXPECT_EQ(m_weather.wind(), "NW 8MPH");
    EXPECT_EQ(m_weather.pressure(), "30.12IN (Rising)");
    EXPECT_EQ(m_weather.visibility(), "10 MI");
    EXPECT_EQ(m_weather.uvIndex(), "5 (Moderate)");
    EXPECT_EQ(m_weather.sunrise(), "5:32 AM");
    EXPECT_EQ(m_weather.sunset(), "8:41 PM");
    EXPECT_EQ(m_weather.sunsetTime(), QTime(20, 41));
    EXPECT_EQ(m_weather.alertActive(), 0);
    // With an alert count of 0 no URL is stored, even though load always passes one.
    EXPECT_EQ(m_weather.alertUrl(), "");
    EXPECT_EQ(m_weather.airQuality(), "Good (US AQI 35)");
    // The US air answer carries no pollen, so the text is empty. The European answer in the next
    // test does fill the pollen levels.
    EXPECT_EQ(m_weather.treePollen(), "");
    EXPECT_EQ(m_weather.unit("prec"), "IN");

    // Ten days, today first.
    EXPECT_TRUE(m_forecast.hasDay(9));
    EXPECT_FALSE(m_forecast.hasDay(10));
    EXPECT_EQ(m_forecast.dayTitle(0, false), "Saturday 6/1/2024");
    EXPECT_EQ(m_forecast.dayText(0), "Partly cloudy");
    EXPECT_EQ(m_forecast.dayIcon(0), "03");
    EXPECT_EQ(m_forecast.dayHighLow(0, false), "84/51" + Deg + "F");
    EXPECT_EQ(m_forecast.dayPrecipitation(1), "0.12IN");
    EXPECT_EQ(m_forecast.dayStormChance(1), "0%");
    EXPECT_EQ(m_forecast.dayStormChance(5), "70%");
    EXPECT_EQ(m_forecast.dayWind(1, false), "W 12MPH");
    EXPECT_EQ(m_forecast.daySun(0), "5:32 AM / 8:41 PM");
    EXPECT_EQ(m_forecast.dayDetail(3), "<b>Day: </b>Moderate rain; chance of precipitation 80%");
}

TEST_F(LiveForecastTest, CelsiusAnswerGivesTheDesignedTextsAndEuropeanAir)
{
    LiveAirQuality air;
    ASSERT_TRUE(air.read(FixtureObject("openmeteo-air-quality.json")));
    load("openmeteo-forecast-celsius.json", Place("52.5244,13.4105", "Berlin, Land Berlin, DE"),
         &air, 0);

    EXPECT_EQ(m_weather.placeName(), "Berlin, Land Berlin, DE");
    EXPECT_EQ(m_weather.temperature(true, false), "19" + Deg + " (17" + Deg + ") C");
    EXPECT_EQ(m_weather.conditionText(), "Overcast");
    EXPECT_EQ(m_weather.iconNumber(), "07");
    EXPECT_EQ(m_weather.wind(), "WSW 15KM/H");
    EXPECT_EQ(m_weather.pressure(), "1013MB (Steady)");
    EXPECT_EQ(m_weather.visibility(), "24 KM");
    EXPECT_EQ(m_weather.uvIndex(), "3 (Moderate)");
    EXPECT_EQ(m_weather.sunrise(), "4:46 AM");
    EXPECT_EQ(m_weather.airQuality(), "Fair (European AQI 31)");
    EXPECT_EQ(m_weather.treePollen(), "Low");
    EXPECT_EQ(m_weather.grassPollen(), "High");
    EXPECT_EQ(m_weather.weedPollen(), "None");
    EXPECT_EQ(m_forecast.dayHighLow(0, false), "21/12" + Deg + "C");
    EXPECT_EQ(m_forecast.dayPrecipitation(1), "2.5MM");
    EXPECT_EQ(m_forecast.dayStormChance(6), "80%");
}

TEST_F(LiveForecastTest, AlertsRaiseTheFlagWithTheirPage)
{
    load("openmeteo-forecast-fahrenheit.json", Place("42.1888,-120.3458", "Lakeview, Oregon, US"),
         nullptr, 2);
    // An alert count of 2 raises the flag to 1. The URL is stored verbatim, ampersands included.
    EXPECT_EQ(m_weather.alertActive(), 1);
    EXPECT_EQ(m_weather.alertUrl(), "https://example.invalid/alerts?a=1&b=2");
    EXPECT_EQ(m_weather.alertTitle(), "Severe Weather Warning");
    // Without an air-quality answer the air quality text is empty.
    EXPECT_EQ(m_weather.airQuality(), "");
}

TEST_F(LiveForecastTest, HourlyDocumentStartsAtTheCurrentHourInFahrenheitAndKnots)
{
    for (const char *fixture :
         {"openmeteo-forecast-fahrenheit.json", "openmeteo-forecast-celsius.json"}) {
        LiveForecastSource source;
        ASSERT_TRUE(source.read(FixtureObject(fixture))) << fixture;
        // The hourly reader is given the answer's own unit system, so its output can be compared
        // with the source's values directly.
        const bool metric = !source.fahrenheit();
        HourlyData hourly(nullptr, m_temp.filePath("cache"));
        hourly.setMetric(metric);
        ASSERT_TRUE(hourly.loadText(source.hourlyFeed())) << fixture;
        const QList<QDateTime> times = hourly.layouts().first();
        // The first layout holds exactly HourlyHours times.
        ASSERT_EQ(times.size(), LiveForecastSource::HourlyHours) << fixture;
        // With the clock at 10:50, entry 10 of the source's hours is the one the hourly document
        // must begin with.
        const LiveForecastSource::Hour &first = source.hours().at(10);
        EXPECT_EQ(times.first().toUTC(), first.time.toUTC()) << fixture;
        // Back in the user's units within the rounding of the document.
        const QString shown = hourly.hourTemperature(first.time);
        // The text before the degree sign is compared within 1.0 to allow for rounding in the
        // document.
        EXPECT_NEAR(shown.section(Deg, 0, 0).toDouble(), first.temperature, 1.0) << fixture;
        EXPECT_TRUE(shown.endsWith(metric ? "C" : "F")) << fixture;
        const QString wind = hourly.hourWind(first.time, false);
        EXPECT_TRUE(wind.endsWith(metric ? "kph" : "mph")) << wind.toStdString();
        // The second space-separated word minus its three-letter unit is the speed. The wider 1.5
        // tolerance covers the round trip through knots and back.
        EXPECT_NEAR(wind.section(u' ', 1).chopped(3).toDouble(), first.windSpeed, 1.5) << fixture;
        // Humidity is expected as the value rounded with qRound, followed by a percent sign.
        EXPECT_EQ(hourly.hourHumidity(first.time), QString::number(qRound(first.humidity)) + "%");
    }
}

// Replaces one value of the fahrenheit answer.
QJsonObject Changed(const QString &block, const QString &key, const QJsonValue &value)
{
    // Each call starts from a fresh copy of the fixture. An empty block edits a top-level key, and
    // an undefined value removes the key instead of setting it.
    QJsonObject answer = FixtureObject("openmeteo-forecast-fahrenheit.json");
    if (block.isEmpty()) {
        if (value.isUndefined())
            answer.remove(key);
        else
            answer.insert(key, value);
        return answer;
    }
    QJsonObject inner = answer.value(block).toObject();
    if (value.isUndefined())
        inner.remove(key);
    else
        inner.insert(key, value);
    // toObject returned a copy, so the edited inner object has to be written back for the change
    // to reach the answer.
    answer.insert(block, inner);
    return answer;
}

TEST(LiveForecastBadInputTest, UnusableAnswersAreRefusedWithAReason)
{
    // The daily maximum temperatures with the last value removed, giving 9 values against 10
    // times.
    QJsonArray shortList = FixtureObject("openmeteo-forecast-fahrenheit.json")
                               .value("daily")
                               .toObject()
                               .value("temperature_2m_max")
                               .toArray();
    shortList.removeLast();
    struct Case
    {
        const char *what;
        QJsonObject answer;
        const char *reason;
    } cases[] = {
        {"no current block", Changed({}, "current", QJsonValue::Undefined), "no current"},
        {"no days", Changed({}, "daily", QJsonValue::Undefined), "no days"},
        {"arrays of different lengths", Changed("daily", "temperature_2m_max", shortList),
         "has 9 values for 10 times"},
        {"absurd temperature", Changed("current", "temperature_2m", 900), "impossible temperature"},
        {"absurd humidity", Changed("current", "relative_humidity_2m", -4), "impossible humidity"},
        {"absurd pressure", Changed("current", "pressure_msl", 12), "impossible pressure"},
        {"text for a number", Changed("current", "wind_speed_10m", "fast"), "not a number"},
        {"bad time", Changed("current", "time", "yesterday"), "no time"},
        {"absurd offset", Changed({}, "utc_offset_seconds", 1e9), "offset from UTC"},
        {"no units", Changed({}, "current_units", QJsonValue::Undefined), "temperature unit"},
    };
    // Not const because the no-units case also strips the daily temperature unit, so both unit
    // blocks lack it before the read.
    for (Case &c : cases) {
        if (QLatin1StringView(c.what) == u"no units") {
            QJsonObject units = c.answer.value("daily_units").toObject();
            units.remove("temperature_2m_max");
            c.answer.insert("daily_units", units);
        }
        LiveForecastSource source;
        EXPECT_FALSE(source.read(c.answer)) << c.what;
        EXPECT_TRUE(source.error().contains(QLatin1StringView(c.reason)))
            << c.what << ": " << source.error().toStdString();
        // A refused answer leaves no days behind, so nothing partial reaches a feed.
        EXPECT_TRUE(source.days().isEmpty()) << c.what;
    }
}

TEST(LiveForecastBadInputTest, NullAndMissingValuesBecomeEmptyTexts)
{
    // One answer combines every gap at once: a null temperature, a missing pressure, a null
    // weather code, a null first sunrise and a missing precipitation list.
    QJsonObject answer = Changed("current", "temperature_2m", QJsonValue::Null);
    QJsonObject current = answer.value("current").toObject();
    current.remove("pressure_msl");
    current.insert("weather_code", QJsonValue::Null);
    answer.insert("current", current);
    QJsonObject daily = answer.value("daily").toObject();
    QJsonArray rises = daily.value("sunrise").toArray();
    rises[0] = QJsonValue::Null;
    daily.insert("sunrise", rises);
    daily.remove("precipitation_sum");
    answer.insert("daily", daily);

    LiveForecastSource source;
    ASSERT_TRUE(source.read(answer)) << source.error().toStdString();
    QTemporaryDir temp;
    // Kept alive through the reads, like the fixture's m_clock.
    FixedClock clock(FixedClock::local(2024, 6, 1, 10, 50));
    WeatherData weather(temp.filePath("cache"));
    ForecastData forecast(temp.filePath("cache"));
    // A default location, no air quality, no alerts and no alerts URL.
    const QByteArray main = source.mainFeed(LiveLocation(), nullptr, 0, {});
    ASSERT_TRUE(weather.loadText(main));
    ASSERT_TRUE(forecast.loadText(main));
    // With the temperature null, only the feels-like part in parentheses and the unit remain.
    EXPECT_EQ(weather.temperature(true, false), "(70" + Deg + ") F");
    EXPECT_EQ(weather.pressure(), "");
    EXPECT_EQ(weather.conditionText(), "");
    EXPECT_EQ(weather.iconNumber(), "");
    EXPECT_EQ(weather.sunrise(), "");
    // With the sunrise text empty, sunriseTime falls back to 6:00.
    EXPECT_EQ(weather.sunriseTime(), QTime(6, 0));
    EXPECT_EQ(forecast.dayPrecipitation(0), "");
    // The default location's name falls back to the identifier of coordinates 0,0.
    EXPECT_EQ(weather.placeName(), "0,0");
}

TEST(LiveFetchTest, ErrorsNonJsonAndCutAnswersAreRefusedWithTheServicesReason)
{
    struct Case
    {
        QByteArray body;
        long status;
        const char *reason;
    } cases[] = {
        {R"({"error":true,"reason":"Latitude must be in range of -90 to 90°. Given: 391.0."})", 400,
         "HTTP 400): Latitude must be in range"},
        {"<html>Bad gateway</html>", 502, "(HTTP 502)"},
        {"<html>not json</html>", 200, "not JSON"},
        {R"({"latitude": 42.1, "current": {"temperature_2m": 7)", 200, "cut short"},
        {"", 200, "not JSON"},
        {"[1, 2]", 200, "not a JSON object"},
    };
    // A JSON error body yields the HTTP status and the service's reason. A non-JSON body with an
    // error status yields the status. A 200 body that is empty, not JSON, cut off, or a JSON array
    // is refused with a reason naming that case.
    for (const Case &c : cases) {
        LiveFetch fetch;
        EXPECT_FALSE(fetch.read(c.body, c.status)) << c.body.constData();
        EXPECT_TRUE(fetch.reason().contains(QString::fromUtf8(c.reason)))
            << fetch.reason().toStdString();
    }
}

} // namespace

namespace {

// Just after midnight the answer holds no three past hours: the tendency looks ahead instead
// of leaving the pressure's brackets empty.
TEST_F(LiveForecastTest, PressureTendencyLooksAheadWhenTheSeriesBeginsNow)
{
    QJsonObject answer = FixtureObject("openmeteo-forecast-fahrenheit.json");
    QJsonObject current = answer.value(QStringLiteral("current")).toObject();
    // Moved to 00:30 so the series holds no earlier hours. The expected tendency matches the one
    // at 10:50.
    current.insert(QStringLiteral("time"), QStringLiteral("2024-06-01T00:30"));
    answer.insert(QStringLiteral("current"), current);
    ASSERT_TRUE(m_source.read(answer)) << m_source.error().toStdString();
    ASSERT_TRUE(m_weather.loadText(m_source.mainFeed(
        Place("42.1888,-120.3458", "Lakeview, Oregon, US"), nullptr, 0, QString())));
    EXPECT_EQ(m_weather.pressure(), "30.12IN (Rising)");
}

} // namespace

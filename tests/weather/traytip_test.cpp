/*
 * Tests how TrayTip turns a format string into tray tooltip text from TrayTipValues, cuts that
 * text to a capacity, and converts between formats and the Boxes checkbox set. It also tests
 * TrayTipValues::fromDocument, which reads the values from a parsed main feed. Codes are replaced
 * one at a time in a fixed order, so text inserted for one code is searched only by codes handled
 * later. The tests pin that order, the stored escapes \t and \n (\n becomes CR LF), and the empty
 * result when hasData is false.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "weather/traytip.h"
#include "weather/traytipvalues.h"
#include "weather/xmldocument.h"

namespace {

// The degree sign that FormatFromBoxes puts in temperature formats.
const QString Deg(QChar(0x00B0));

// Every field gets a distinct value, so a code mapped to the wrong field shows up in the output.
TrayTipValues Sample()
{
    TrayTipValues v;
    v.hasData = true;
    v.temperature = "72";
    v.realFeel = "70";
    v.weatherText = "Partly Sunny";
    v.humidity = "40%";
    v.pressure = "30.12";
    v.pressureState = "Rising";
    v.visibility = "10";
    v.uvIndex = "5";
    v.uvText = "Moderate";
    v.dewPoint = "46";
    v.windDirection = "NW";
    v.windSpeed = "8";
    v.sunRise = "6:12 AM";
    v.sunSet = "7:58 PM";
    v.city = "Lakeview";
    v.state = "OR";
    v.unitTemp = "F";
    v.unitDist = "MI";
    v.unitSpeed = "MPH";
    v.unitPrec = "IN";
    v.unitPres = "INHG";
    return v;
}

struct TipCase
{
    const char *format;
    QString expected;
};

TEST(TrayTipText, EveryCode)
{
    // Each code alone, followed by text that must pass through untouched.
    const TipCase cases[] = {
        {"%T", "72"},
        {"%F", "70"},
        {"%C", "Partly Sunny"},
        {"%H", "40%"},
        {"%B", "30.12"},
        {"%b", "Rising"},
        {"%V", "10"},
        {"%U", "5"},
        {"%u", "Moderate"},
        {"%D", "46"},
        {"%Wd", "NW"},
        {"%Ws", "8"},
        {"%Sr", "6:12 AM"},
        {"%Ss", "7:58 PM"},
        {"%L", "Lakeview, OR"},
        {"%t", "F"},
        {"%d", "MI"},
        {"%s", "MPH"},
        {"%p", "IN"},
        {"%r", "INHG"},
        {"%%", "%"},
        {"\\t", "\t"},
        {"\\n", "\r\n"},
        // Not codes: left as they are.
        {"%W %S %x %c", "%W %S %x %c"},
        {"plain", "plain"},
        {"", ""},
    };
    const TrayTipValues values = Sample();
    for (const TipCase &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TrayTip::tipText(QString::fromUtf8(c.format), values), c.expected);
    }
}

TEST(TrayTipText, ComposedFormats)
{
    const TipCase cases[] = {
        {"Humidity: %H\\nBarometer: %B%r (%b)", "Humidity: 40%\r\nBarometer: 30.12INHG (Rising)"},
        {"Wind: %Wd %Ws%s\\tSun: %Sr / %Ss", "Wind: NW 8MPH\tSun: 6:12 AM / 7:58 PM"},
        // "%T" is replaced before "%%", so this is a percent sign and the temperature.
        {"%%T", "%72"},
        {"100%% %%%%", "100% %%"},
        {"%T%T%T", "727272"},
        // A real line feed passes through; only the stored backslash-n becomes CR LF.
        {"a\nb\\nc", "a\nb\r\nc"},
        {"%Wd%Ws", "NW8"},
    };
    const TrayTipValues values = Sample();
    for (const TipCase &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TrayTip::tipText(QString::fromUtf8(c.format), values), c.expected);
    }
    // The expected text has a plain line feed, not CR LF, so the default format holds a real
    // newline rather than the stored backslash-n.
    EXPECT_EQ(TrayTip::tipText(TrayTip::DefaultFormat(), values),
              "72" + Deg + "F  (70" + Deg + "F)\nPartly Sunny");
}

// Trace: %T inserts "%T", which stays because %T is done. %C inserts "%t-%%". %L inserts "%C, ",
// and that %C stays. Then %t gives "F" and %% gives "%". The result is "%T|F-%|%C, ", which shows
// the order T, C, L, t, %%.
TEST(TrayTipText, InsertedValuesAreNotSearchedAgainForTheSameCodeButForLaterOnes)
{
    TrayTipValues v = Sample();
    v.temperature = "%T";    // the same code: stays
    v.weatherText = "%t-%%"; // later codes: replaced
    v.city = "%C";           // an earlier code: stays
    v.state = "";
    EXPECT_EQ(TrayTip::tipText("%T|%C|%L", v), "%T|F-%|%C, ");
}

// Without data even a format with no codes gives empty text, and a default-constructed
// TrayTipValues has no data.
TEST(TrayTipText, EmptyWithoutWeatherData)
{
    TrayTipValues v = Sample();
    v.hasData = false;
    EXPECT_EQ(TrayTip::tipText(TrayTip::DefaultFormat(), v), "");
    EXPECT_EQ(TrayTip::tipText("plain text", v), "");
    EXPECT_EQ(TrayTip::tipText("plain text", TrayTipValues()), "");
}

TEST(TrayTipText, LocationWritesTheSeparatorEvenForAnEmptyPart)
{
    TrayTipValues v = Sample();
    v.state.clear();
    // %L always joins city and state with ", ", so empty parts leave the separator alone.
    EXPECT_EQ(TrayTip::tipText("%L", v), "Lakeview, ");
    v.city.clear();
    EXPECT_EQ(TrayTip::tipText("%L", v), ", ");
}

// The default capacity leaves 127 characters, so a 127-character tip is unchanged. A capacity of 0
// gives an empty string.
TEST(TrayTipLimit, CutsToOneLessThanTheCapacity)
{
    const QString longTip(200, u'x');
    EXPECT_EQ(TrayTip::Limit(longTip).size(), 127);
    EXPECT_EQ(TrayTip::Limit(longTip, 64).size(), 63);
    EXPECT_EQ(TrayTip::Limit(QString(127, u'y')), QString(127, u'y'));
    EXPECT_EQ(TrayTip::Limit("short"), "short");
    EXPECT_EQ(TrayTip::Limit("abc", 0), "");
    // A character outside the basic plane straddling the cut goes whole.
    const QString astral = QString(126, u'z') + QString::fromUcs4(U"\U0001F327");
    EXPECT_EQ(TrayTip::Limit(astral), QString(126, u'z'));
}

TEST(TrayTipFormat, BuiltFromTheCheckBoxes)
{
    // A default Boxes has every box cleared, as the empty format for {} shows.
    TrayTip::Boxes conditionsOnly;
    conditionsOnly.conditions = true;
    EXPECT_EQ(TrayTip::FormatFromBoxes(conditionsOnly), "%C");

    TrayTip::Boxes temperatures;
    temperatures.temperature = temperatures.feelsLike = true;
    // Temperature and feels-like share one line, with feels-like in parentheses after two spaces.
    EXPECT_EQ(TrayTip::FormatFromBoxes(temperatures), "%T" + Deg + "%t  (%F" + Deg + "%t)");

    TrayTip::Boxes feelsLike;
    feelsLike.feelsLike = true;
    feelsLike.location = true;
    // Feels-like without temperature gets a label. Lines are joined with the stored backslash-n,
    // not a real newline.
    EXPECT_EQ(TrayTip::FormatFromBoxes(feelsLike), "Feels Like: %F" + Deg + "%t\\n%L");

    TrayTip::Boxes all;
    all.temperature = all.feelsLike = all.conditions = all.humidity = all.barometer = true;
    all.visibility = all.uvIndex = all.dewPoint = all.wind = all.sun = all.location = true;
    // The line order is fixed whichever boxes are ticked: temperature, conditions, humidity,
    // barometer, visibility, UV, dew point, wind, sun, location.
    EXPECT_EQ(TrayTip::FormatFromBoxes(all),
              "%T" + Deg + "%t  (%F" + Deg +
                  "%t)\\n%C\\nHumidity: %H\\nBarometer: %B%r (%b)\\nVisibility: %V%d\\n"
                  "UV: %U (%u)\\nDew Point: %D" +
                  Deg + "%t\\nWind: %Wd %Ws%s\\nSun: %Sr / %Ss\\n%L");

    EXPECT_EQ(TrayTip::FormatFromBoxes({}), "");
}

TEST(TrayTipFormat, BoxesTickedByTheCodesAFormatContains)
{
    // The default format ticks temperature, feels-like and conditions and nothing else.
    const TrayTip::Boxes def = TrayTip::BoxesFromFormat(TrayTip::DefaultFormat());
    EXPECT_TRUE(def.temperature);
    EXPECT_TRUE(def.feelsLike);
    EXPECT_TRUE(def.conditions);
    EXPECT_FALSE(def.humidity || def.barometer || def.visibility || def.uvIndex || def.dewPoint ||
                 def.wind || def.sun || def.location);

    const TrayTip::Boxes other = TrayTip::BoxesFromFormat("Wind %Wd, sun %Ss, at %L");
    EXPECT_TRUE(other.wind);
    EXPECT_TRUE(other.sun);
    EXPECT_TRUE(other.location);
    EXPECT_FALSE(other.temperature);
}

TEST(TrayTipValuesTest, ReadFromTheMainFeedDocument)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    XmlDocument document;
    document.parse(file.readAll());
    const TrayTipValues v = TrayTipValues::fromDocument(document);
    EXPECT_TRUE(v.hasData);
    EXPECT_EQ(v.temperature, "72");
    EXPECT_EQ(v.realFeel, "70");
    EXPECT_EQ(v.weatherText, "Partly Sunny");
    EXPECT_EQ(v.humidity, "40%");
    EXPECT_EQ(v.pressure, "30.12");
    EXPECT_EQ(v.pressureState, "Rising");
    EXPECT_EQ(v.visibility, "10");
    EXPECT_EQ(v.uvIndex, "5");
    EXPECT_EQ(v.uvText, "Moderate");
    EXPECT_EQ(v.dewPoint, "46");
    EXPECT_EQ(v.windDirection, "NW");
    EXPECT_EQ(v.windSpeed, "8");
    EXPECT_EQ(v.sunRise, "6:12 AM");
    EXPECT_EQ(v.sunSet, "7:58 PM");
    EXPECT_EQ(v.city, "Lakeview");
    EXPECT_EQ(v.state, "OR");
    EXPECT_EQ(v.unitTemp, "F");
    EXPECT_EQ(v.unitDist, "MI");
    EXPECT_EQ(v.unitSpeed, "MPH");
    EXPECT_EQ(v.unitPrec, "IN");
    // The document's pressure unit is "IN", unlike the "INHG" in Sample.
    EXPECT_EQ(v.unitPres, "IN");
    EXPECT_EQ(TrayTip::tipText(TrayTip::DefaultFormat(), v),
              "72" + Deg + "F  (70" + Deg + "F)\nPartly Sunny");

    XmlDocument empty;
    // A document with nothing parsed yields hasData false, so any format gives empty text.
    EXPECT_FALSE(TrayTipValues::fromDocument(empty).hasData);
    EXPECT_EQ(TrayTip::tipText("%T", TrayTipValues::fromDocument(empty)), "");
}

} // namespace

/*
 * Table-driven tests of the weather text helpers: number checks, unit suffixes,
 * Fahrenheit-to-Celsius text, wind text, time-of-day formatting and parsing, query escaping and
 * HTML escaping of provider text. Units builds a small parsed XML document whose units element
 * supplies the suffixes that withTemperatureUnits and windText read. Each row is checked on its
 * own, with its input streamed into the failure message so a failing row can be found. The
 * clock-style test installs an override and removes it again, because the other tests expect the
 * C-locale style.
 */
#include <memory>

#include <QTime>
#include <gtest/gtest.h>

#include "weather/clockstyle.h"
#include "weather/weathertext.h"
#include "weather/xmldocument.h"

namespace {

// Built once so expected strings read as number, degree sign, space, unit.
const QString Deg = QStringLiteral(u"\u00B0");

std::unique_ptr<XmlDocument> Units(const QByteArray &units)
{
    auto doc = std::make_unique<XmlDocument>();
    // The fragment is wrapped in adc_database and units, the shape the text helpers look up.
    doc->parse("<adc_database><units>" + units + "</units></adc_database>");
    // Returned by unique_ptr and bound to a const reference in each test, so the document outlives
    // every call that borrows it.
    return doc;
}

TEST(WeatherText, NumericTextsAreDigitsAndPointsWithAnOptionalSign)
{
    struct Case
    {
        const char *text;
        bool numeric;
    } cases[] = {{"72", true},   {"30.12", true}, {"", true},     {"-5", true},
                 {"+3", true},   {"-", false},    {"N/A", false}, {"10 mi", false},
                 {"40%", false}, {"1e3", false},  {"--5", false}, {"5-", false}};
    // The table shows the rules: an empty string counts as numeric, and a sign is allowed once and
    // only in front. A lone sign, an exponent, a unit or a percent sign is not numeric.
    for (const Case &c : cases)
        EXPECT_EQ(WeatherText::isNumeric(c.text), c.numeric) << c.text;
}

TEST(WeatherText, UnitsAreAppendedOnlyToNumbers)
{
    const auto units = Units("<temp>F</temp><speed>MPH</speed>");
    const XmlDocument &doc = *units;
    EXPECT_EQ(withTemperatureUnits("72", doc), "72" + Deg + " F");
    EXPECT_EQ(withTemperatureUnits("-4", doc), "-4" + Deg + " F");
    EXPECT_EQ(withTemperatureUnits("-", doc), "-");
    // The empty string passes isNumeric yet gets no unit, so emptiness is handled apart from the
    // number check.
    EXPECT_EQ(withTemperatureUnits("", doc), "");
    EXPECT_EQ(withTemperatureUnits("N/A", doc), "N/A");

    EXPECT_EQ(withPercent("20"), "20%");
    EXPECT_EQ(withPercent(""), "");
    // Text that already ends in a percent sign is returned unchanged rather than given a second
    // one.
    EXPECT_EQ(withPercent("40%"), "40%");
}

TEST(WeatherText, FahrenheitTextConvertsTruncatingTowardZero)
{
    struct Case
    {
        QString value;
        bool toCelsius;
        QString expected;
    } cases[] = {
        {"72", false, "72" + Deg + " F"},
        {"72", true, "22" + Deg + " C"},  // 22.2
        {"33", true, "0" + Deg + " C"},   // 0.56
        {"31", true, "0" + Deg + " C"},   // -0.56 truncates toward zero
        {"-4", true, "-20" + Deg + " C"}, // sub-zero Fahrenheit is still a temperature
        {"98.6", true, "37" + Deg + " C"},
        // No value stays no value, rather than becoming -17° C.
        {"", true, ""},
        {"", false, ""},
        {"N/A", true, "N/A"},
        {"46" + Deg + " F", true, "46" + Deg + " F"},
    };
    // Each Celsius result is (F − 32) × 5 / 9 cut toward zero. 72 gives 40 × 5 / 9 = 22.2 → 22,
    // 98.6 gives 66.6 × 5 / 9 = 37.0 → 37, and -4 gives -36 × 5 / 9 = -20 exactly. Text that
    // already carries a unit is not numeric and passes through.
    for (const Case &c : cases)
        EXPECT_EQ(fahrenheitText(c.value, c.toCelsius), c.expected) << c.value.toStdString();
}

TEST(WeatherText, WindTextJoinsDirectionAndSpeed)
{
    const auto units = Units("<speed>MPH</speed>");
    const XmlDocument &doc = *units;
    // The third argument picks the separator: false joins with a space, true with <br> for the
    // HTML view.
    EXPECT_EQ(windText("NW", "8", false, &doc), "NW 8MPH");
    EXPECT_EQ(windText("NW", "8", true, &doc), "NW<br>8MPH");
    EXPECT_EQ(windText("NW", "calm", false, &doc), "NW calm");
    EXPECT_EQ(windText("NW", "", false, &doc), "NW");
    // A direction of N/A in either case hides the speed. An empty speed drops the separator, and a
    // non-numeric speed such as calm gets no unit.
    EXPECT_EQ(windText("N/A", "5", false, &doc), "N/A");
    EXPECT_EQ(windText("n/a", "5", true, &doc), "n/a");
    // With no units document, the speed is joined as given, here already carrying its own unit.
    EXPECT_EQ(windText("NNE", "9mph", true, nullptr), "NNE<br>9mph");
    // Provider text on an HTML page is text, never mark-up.
    EXPECT_EQ(windText("<b>W</b>", "a&amp;b", true, &doc), "&lt;b&gt;W&lt;/b&gt;<br>a&amp;b");
}

TEST(WeatherText, FormatTimeOfDayFollowsTheClockStyle)
{
    // The first flag picks the 12-hour form with AM/PM, the second pads the hour to two digits; a
    // second of -1 leaves the seconds out.
    const ClockStyle twelve{true, false};
    const ClockStyle twelveZero{true, true};
    const ClockStyle day{false, true};
    const ClockStyle dayBare{false, false};
    struct Case
    {
        int hour, minute, second;
        ClockStyle style;
        const char *expected;
    } cases[] = {
        {0, 5, -1, twelve, "12:05 AM"},     {12, 0, -1, twelve, "12:00 PM"},
        {13, 7, -1, twelve, "1:07 PM"},     {11, 59, 30, twelve, "11:59:30 AM"},
        {9, 3, -1, twelveZero, "09:03 AM"}, {23, 45, -1, twelveZero, "11:45 PM"},
        {0, 5, -1, day, "00:05"},           {7, 8, 9, day, "07:08:09"},
        {7, 8, -1, dayBare, "7:08"},        {19, 0, 0, dayBare, "19:00:00"},
    };
    // In the 12-hour styles hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
    for (const Case &c : cases)
        EXPECT_EQ(formatTimeOfDay(c.hour, c.minute, c.second, c.style), c.expected) << c.expected;
}

TEST(WeatherText, ClockStyleIsReadFromTheLocaleFormat)
{
    // A single hour letter means no padding and a doubled one padding; an AP marker in either case
    // picks the 12-hour form.
    EXPECT_EQ(ClockStyle::fromTimeFormat("h:mm AP"), (ClockStyle{true, false}));
    EXPECT_EQ(ClockStyle::fromTimeFormat("hh:mm ap"), (ClockStyle{true, true}));
    EXPECT_EQ(ClockStyle::fromTimeFormat("HH:mm"), (ClockStyle{false, true}));
    EXPECT_EQ(ClockStyle::fromTimeFormat("H:mm:ss"), (ClockStyle{false, false}));
    // Quoted letters are literal text, not an AM/PM marker.
    EXPECT_EQ(ClockStyle::fromTimeFormat("HH'h'mm 'Uhr'"), (ClockStyle{false, true}));

    // The test environment runs in the C locale ("HH:mm:ss"); a test may fix another style.
    EXPECT_EQ(formatTimeOfDay(7, 5), "07:05");
    // The two-argument call above printed no seconds even though the C locale's format has them.
    // The override replaces the locale's style until it is set back to nullopt, which this test
    // does so later tests get the C-locale style again.
    ClockStyle::setOverrideForTests(ClockStyle{true, false});
    EXPECT_EQ(formatTimeOfDay(19, 5), "7:05 PM");
    ClockStyle::setOverrideForTests(std::nullopt);
}

TEST(WeatherText, SunTimesAreReadInTheUsualFormsOrFallBack)
{
    const QTime fallback(6, 0);
    struct Case
    {
        const char *text;
        QTime expected;
    } cases[] = {{"6:12 AM", QTime(6, 12)},
                 {"7:58 PM", QTime(19, 58)},
                 {"7:58pm", QTime(19, 58)},
                 {" 12:01 AM ", QTime(0, 1)},
                 {"19:04", QTime(19, 4)},
                 {"05:30:15", QTime(5, 30, 15)},
                 {"", fallback},
                 {"dawn", fallback},
                 {"25:00", fallback}};
    // Twelve-hour times are read with or without a space and in either case, and surrounding
    // blanks are trimmed. 24-hour times may carry seconds. Empty text, words and an out-of-range
    // hour such as 25 all give the fallback.
    for (const Case &c : cases)
        EXPECT_EQ(WeatherText::readTimeOfDay(c.text, fallback), c.expected) << c.text;
}

TEST(WeatherText, QueryValuesAreEscapedWhereTheyCouldBreakTheQuery)
{
    struct Case
    {
        const char *value;
        const char *expected;
    } cases[] = {
        {"97630", "97630"},
        {"Portland, OR", "Portland,%20OR"},
        {"LAKE VIEW", "LAKE%20VIEW"},
        {"OCN|AU|NSW|LAKE%20VIEW", "OCN%7CAU%7CNSW%7CLAKE%20VIEW"},
        {"a&metric=0#x", "a%26metric%3D0%23x"},
        {"100%", "100%25"},
        {"M\xC3\xBCnchen", "M%C3%BCnchen"},
        {"-120.34", "-120.34"},
    };
    // Space, |, &, = and # are escaped and UTF-8 bytes are percent-encoded; comma, minus and point
    // are left alone. An escape already present, like %20, is kept, while the lone % in 100%
    // becomes %25.
    for (const Case &c : cases)
        EXPECT_EQ(WeatherText::queryValue(QString::fromUtf8(c.value)), c.expected) << c.value;
}

TEST(WeatherText, HtmlTextDecodesEntitiesThenEscapes)
{
    EXPECT_EQ(WeatherText::decodeEntities("breezy &amp; cool &#176; &#xB0; &lt;x&gt; &bogus; &"),
              QStringLiteral(u"breezy & cool \u00B0 \u00B0 <x> &bogus; &"));
    EXPECT_EQ(WeatherText::htmlText("Sun <i>warm</i> &amp; dry"),
              "Sun &lt;i&gt;warm&lt;/i&gt; &amp; dry");
    // Code points 0 and D800 are not decoded, so their ampersand is what gets escaped and the
    // reference shows as text.
    EXPECT_EQ(WeatherText::htmlText("&#0; &#xD800;"), "&amp;#0; &amp;#xD800;");
}

TEST(WeatherText, ProseHtmlKeepsOnlyPairedPlainInlineTags)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"Sun <i>warm</i> &amp; dry", "Sun <i>warm</i> &amp; dry"},
        {"&lt;b&gt;Windy&lt;/b&gt;", "<b>Windy</b>"},
        {"<B>a <em>b</em></b><br/>c<BR >", "<B>a <em>b</em></B><br>c<br>"},
        // A tag left open would run on into the rest of the page.
        {"<i>warm all day", "&lt;i&gt;warm all day"},
        {"warm</i>", "warm&lt;/i&gt;"},
        {"<i onclick=\"x()\">a</i>", "&lt;i onclick=&quot;x()&quot;&gt;a&lt;/i&gt;"},
        {"<script>x()</script>", "&lt;script&gt;x()&lt;/script&gt;"},
        {"<img src=x>", "&lt;img src=x&gt;"},
    };
    // Encoded tags are decoded before the check, so &lt;b&gt;Windy&lt;/b&gt; comes out as real
    // bold. A closing tag is rewritten to the case of its opener, and <br/> or <BR > becomes <br>.
    // Unpaired tags, tags with attributes and any other tag are escaped.
    for (const auto &c : cases)
        EXPECT_EQ(WeatherText::proseHtml(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace

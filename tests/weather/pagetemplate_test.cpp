/*
 * Tests PageTemplate, which fills the %name% tokens of an HTML template from a weather record and
 * a PageContext of links, folders and font size. It repeats the %repeat%...%/repeat% block once
 * per forecast day or hour and writes the page to disk. The fixture gives each record a cache in a
 * temporary folder and pins the clock, which decides the first forecast day and hour.
 * ShippedTemplate reads the installed templates, and LeftTokens finds any token a fill left
 * behind.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixedclock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/pagecontext.h"
#include "weather/pagetemplate.h"
#include "weather/weatherdata.h"
#include "weathertestsupport.h"

namespace {

const QString Deg = QStringLiteral(u"\u00B0");

QString ShippedTemplate(const QString &name)
{
    // The folder comes from the build macro; a missing file gives an empty string, which the tests
    // assert against.
    QFile file(QStringLiteral(TOVALO_RUNTIME_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every "%name%" left in a page (the repeat markers included).
QStringList LeftTokens(const QString &page)
{
    QStringList left;
    // Lowercase letters, digits and underscores between '%' signs, with an optional '/' for the
    // closing repeat marker; an unclosed "%flik" does not match.
    static const QRegularExpression token(QStringLiteral("%/?[a-z0-9_]+%"));
    for (const QRegularExpressionMatch &match : token.globalMatch(page))
        left << match.captured();
    return left;
}

class PageTemplateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_context.providerSite = "https://provider.example";
        m_context.providerName = "Example Weather";
        m_context.locId = "97630";
        m_context.metric = "0";
        m_context.icons32Dir = "file:///opt/tovalo/Images/Weather/Option_04/32/";
        m_context.icons64Dir = "file:///opt/tovalo/Images/Weather/Option_04/64/";
        m_context.logoDir = "file:///opt/tovalo/Images/Logo/";
        m_context.fontSize = "small";
    }

    // Appends the cache path after any given arguments, so feed<HourlyData>(main.get()) constructs
    // HourlyData(main, path).
    template <typename Feed, typename... Args> std::unique_ptr<Feed> feed(Args &&...args)
    {
        return std::make_unique<Feed>(std::forward<Args>(args)..., m_temp.filePath("cache"));
    }
    // Empty text skips loading and gives an empty record, which some tests need.
    std::unique_ptr<WeatherData> weather(const QByteArray &text)
    {
        auto data = feed<WeatherData>();
        if (!text.isEmpty()) {
            EXPECT_TRUE(data->loadText(text));
        }
        return data;
    }

    QTemporaryDir m_temp;
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 19, 25)};
    PageContext m_context;
};

// In "%temp% / %flik%" the value "72%flik%" is put in but never scanned again, so only the second
// %flik% becomes 70. Unknown tokens and stray '%' signs are kept, and an empty value simply
// removes its token.
TEST(PageTemplateSubstitute, ReplacesKnownTokensInOnePass)
{
    const PageTemplate::Tokens tokens{
        {"temp", "72%flik%"}, {"flik", "70"}, {"wind", "NW"}, {"wind_gust", ""}};
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"%temp% / %flik%", "72%flik% / 70"}, // a value is never searched itself
        {"%wind%%wind_gust%|", "NW|"},
        {"width: 100%%temp%", "width: 100%72%flik%"},
        {"50% and %unknown% %flik%", "50% and %unknown% 70"},
        {"%flik", "%flik"},
        {"%%", "%%"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageTemplate::Substitute(c.text, tokens), c.expected) << c.text;
}

// Every shared token and every token of the page must appear in each installed template.
TEST_F(PageTemplateTest, ShippedTemplatesUseEveryTokenOfTheirPage)
{
    // The credit line carries the source's link and name (%weather_url%, %weather_provider%).
    const QStringList common{"%weather_credit%", "%theme_style%", "%fontsize%",
                             "%icons64dir%",     "%icons32dir%",  "%logodir%"};
    const struct
    {
        const char *file;
        QStringList tokens;
    } pages[] = {
        {"current.wmt",
         {"%temp%",      "%flik%",      "%cond%",     "%hmid%",       "%vis%",  "%uv%",
          "%dewp%",      "%time%",      "%loc%",      "%sunr%",       "%suns%", "%wind%",
          "%wind_gust%", "%icon%",      "%iconfile%", "%bar%",        "%swa%",  "%air_tree%",
          "%air_weed%",  "%air_grass%", "%air_mold%", "%air_quality%"}},
        {"forecast.wmt",
         {"%repeat%", "%/repeat%", "%day%", "%cond%", "%icon%", "%hilo%", "%precip%", "%wind%",
          "%iconfile%", "%detail%"}},
        {"hourly.wmt",
         {"%repeat%", "%/repeat%", "%hour%", "%cond%", "%icon%", "%temp%", "%flik%", "%dewp%",
          "%precip%", "%humid%", "%wind%", "%iconfile%"}},
    };
    for (const auto &page : pages) {
        const QString text = ShippedTemplate(page.file);
        ASSERT_FALSE(text.isEmpty()) << page.file;
        for (const QString &token : common + page.tokens)
            EXPECT_TRUE(text.contains(token)) << page.file << " lacks " << token.toStdString();
        // The hourly-forecast link replaces the first table: it must be the hourly table.
        if (QString(page.file) == "hourly.wmt") {
            // replaceFirstTable takes out the first table, so a table has to start before the
            // repeated hour rows.
            EXPECT_LT(text.indexOf("<table"), text.indexOf("%repeat%"));
        }
    }
}

// Filling the shipped current page leaves no token. It gives the temperature with its degree sign,
// the pressure with its trend, the UV with its word, the 64-pixel icon, the credit link with
// "&amp;", the font size and the background.
TEST_F(PageTemplateTest, CurrentPageFromTheFixtureFeed)
{
    const auto data = weather(WeatherFixture("current.xml"));
    data->severeFeed().loadText(WeatherFixture("severe.xml"));
    PageTemplate page(ShippedTemplate("current.wmt"));
    page.fillCurrent(*data, m_context);
    const QString text = page.pageText();

    EXPECT_EQ(LeftTokens(text), QStringList());
    for (const QString &expected :
         {QString("<div class=\"cTemp\">72" + Deg + " F</div>"),
          QString("<div class=\"cSwa\">Red Flag Warning</div>"),
          QString("<div class=\"cLoc\">Lakeview, OR</div>"),
          QString("<td class=\"cBarV\">30.12IN (Rising)</td>"),
          QString("<td class=\"cUvV\">5 (Moderate)</td>"),
          QString("src=\"file:///opt/tovalo/Images/Weather/Option_04/64/03.png\""),
          QString("href=\"https://provider.example/world-index-forecast.asp?partner=tovalo&amp;"
                  "locCode=97630&amp;metric=0\">Example Weather</a>"),
          QString("font-size: small;"), QString(".cBody { background-color:#FFFFFF;")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

// With live set, every page credits Open-Meteo and drops the provider's site.
TEST_F(PageTemplateTest, EveryPageCreditsTheLiveSourceLinked)
{
    const auto data = weather(WeatherFixture("current.xml"));
    m_context.live = true;
    for (const char *file : {"current.wmt", "forecast.wmt", "hourly.wmt"}) {
        PageTemplate page(ShippedTemplate(file));
        page.fillCurrent(*data, m_context);
        const QString text = page.pageText();
        EXPECT_TRUE(text.contains(
            "<div>Weather data by <a href=\"https://open-meteo.com/\">Open-Meteo.com</a></div>"))
            << file;
        EXPECT_FALSE(text.contains("provider.example")) << file;
    }
}

// Decoded provider text is escaped again on the way out, and a token inside a value stays literal.
// The icon file is percent-encoded before ".png" while the plain icon is HTML-escaped.
TEST_F(PageTemplateTest, ProviderTextsGoInAsText)
{
    QByteArray hostile = WeatherFixture("current.xml");
    hostile.replace("<weathertext>Partly Sunny</weathertext>",
                    "<weathertext>&lt;script&gt;alert(1)&lt;/script&gt; %loc%</weathertext>");
    hostile.replace("<city>Lakeview</city>", "<city><![CDATA[<b>Lake</b>]]></city>");
    hostile.replace("<weathericon>03</weathericon>", "<weathericon>3' onerror=\"x</weathericon>");
    const auto data = weather(hostile);
    PageTemplate page(QStringLiteral("%cond%|%loc%|%iconfile%|%icon%"));
    page.fillCurrent(*data, m_context);
    EXPECT_EQ(page.pageText(), "&lt;script&gt;alert(1)&lt;/script&gt; %loc%|&lt;b&gt;Lake&lt;/b&gt;"
                               ", OR|3%27%20onerror%3D%22x.png|3' onerror=&quot;x");
}

TEST_F(PageTemplateTest, ForecastRowsFollowTheDaysFromToday)
{
    const auto forecast = feed<ForecastData>();
    ASSERT_TRUE(forecast->loadText(WeatherFixture("current.xml")));
    PageTemplate page(QStringLiteral("<h1>%weather_provider%</h1>%repeat%[%day%|%cond%|%icon%|"
                                     "%iconfile%|%hilo%|%precip%|%wind%|%detail%]\n%/repeat%"
                                     "<img src=\"%logodir%x.png\">"));

    // The fixture's days are 1 to 5 June; on the 2nd the first row is Sunday the 2nd.
    m_clock.set(FixedClock::local(2024, 6, 2, 8, 0));
    page.fillForecast(*forecast, m_context);
    const QStringList rows = page.pageText().split('\n');
    // Four day rows and the tail after the last newline.
    ASSERT_EQ(rows.size(), 5) << page.pageText().toStdString(); // four rows and the tail
    EXPECT_EQ(rows[0], "<h1>Example Weather</h1>[Sunday<br>6/2/2024|A shower|12|12.png|-<br>49" +
                           Deg +
                           " F|0.12IN|W<br>12MPH|<b>Day: </b>A shower in the afternoon; "
                           "breezy &amp; cooler<br><b>Night: </b>Mostly cloudy]");
    EXPECT_TRUE(rows[1].startsWith("[Monday<br>6/3/2024|Mostly cloudy|06|06.png|"))
        << rows[1].toStdString();
    EXPECT_EQ(rows[4], "<img src=\"file:///opt/tovalo/Images/Logo/x.png\">");

    // Before the forecast starts no day is found; a template without a block keeps its text.
    m_clock.set(FixedClock::local(2024, 5, 20, 8, 0));
    page.fillForecast(*forecast, m_context);
    EXPECT_EQ(page.pageText(),
              "<h1>Example Weather</h1><img src=\"file:///opt/tovalo/Images/Logo/x.png\">");
    // Without the repeat pair, %day% and %repeat% stay as they are while %fontsize% is still
    // filled.
    PageTemplate plain(QStringLiteral("%fontsize% %day% %repeat% only"));
    plain.fillForecast(*forecast, m_context);
    EXPECT_EQ(plain.pageText(), "small %day% %repeat% only");
}

// Twelve days in the document give ten rows, and each day's code is used as its name.
TEST_F(PageTemplateTest, ForecastShowsAtMostTenDays)
{
    QByteArray days;
    for (int n = 1; n <= 12; ++n)
        days += "<day number=\"" + QByteArray::number(n) + "\"><obsdate>6/" +
                QByteArray::number(n) + "/2024</obsdate><daycode>D" + QByteArray::number(n) +
                "</daycode></day>";
    const auto forecast = feed<ForecastData>();
    ASSERT_TRUE(
        forecast->loadText("<adc_database><forecast>" + days + "</forecast></adc_database>"));
    PageTemplate page(QStringLiteral("%repeat%%day%;%/repeat%"));
    page.fillForecast(*forecast, m_context);
    EXPECT_EQ(page.pageText(), "D1<br>6/1/2024;D2<br>6/2/2024;D3<br>6/3/2024;D4<br>6/4/2024;"
                               "D5<br>6/5/2024;D6<br>6/6/2024;D7<br>6/7/2024;D8<br>6/8/2024;"
                               "D9<br>6/9/2024;D10<br>6/10/2024;");
}

TEST_F(PageTemplateTest, HourlyRowsForTheHoursThatHaveData)
{
    const auto main = weather(WeatherFixture("current.xml"));
    const auto hourly = feed<HourlyData>(main.get());
    ASSERT_TRUE(hourly->loadText(WeatherFixture("hourly.xml")));
    PageTemplate page(QStringLiteral("%repeat%%hour%|%cond%|%icon%|%iconfile%|%temp%|%flik%|"
                                     "%dewp%|%precip%|%humid%|%wind%\n%/repeat%"));

    // At 10:40 the first row is 11 AM; the forecast's last hour is 19:00 (Berlin).
    m_clock.set(FixedClock::local(2024, 6, 2, 10, 40));
    // fillHourly returns false when hours were filled; from 11 AM to 7 PM that gives nine rows.
    EXPECT_FALSE(page.fillHourly(*hourly, *main, m_context));
    QStringList rows = page.pageText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_TRUE(rows.first().startsWith("11 AM|")) << rows.first().toStdString();
    EXPECT_TRUE(rows.last().startsWith("7 PM|")) << rows.last().toStdString();
    for (const QString &row : rows) {
        const QStringList cells = row.split('|');
        ASSERT_EQ(cells.size(), 10) << row.toStdString();
        EXPECT_EQ(cells[3], cells[2] + ".png") << row.toStdString();
        EXPECT_TRUE(cells[4].endsWith(Deg + " F")) << row.toStdString();
        EXPECT_TRUE(cells[9].contains("<br>")) << row.toStdString();
    }

    // No hour has data: the page says the forecast is not available.
    const auto none = feed<HourlyData>(nullptr);
    // With no hour to show it returns true and the block leaves nothing.
    EXPECT_TRUE(page.fillHourly(*none, *weather({}), m_context));
    EXPECT_EQ(page.pageText(), "");
    // Without a repeated block nothing is missing.
    PageTemplate plain(QStringLiteral("<p>%weather_url%</p>"));
    // Without a block nothing counts as missing, and %weather_url% is the provider site with the
    // partner key.
    EXPECT_FALSE(plain.fillHourly(*none, *weather({}), m_context));
    EXPECT_EQ(plain.pageText(), "<p>https://provider.example/?partner=tovalo</p>");
}

TEST_F(PageTemplateTest, ShippedHourlyPageCanGiveWayToTheProvidersLink)
{
    const auto main = weather(WeatherFixture("current.xml"));
    const auto hourly = feed<HourlyData>(main.get());
    ASSERT_TRUE(hourly->loadText(WeatherFixture("hourly.xml")));
    PageTemplate page(ShippedTemplate("hourly.wmt"));
    ASSERT_FALSE(page.fillHourly(*hourly, *main, m_context));
    EXPECT_EQ(LeftTokens(page.pageText()), QStringList());
    // The installed hourly page fills 24 hour cells.
    EXPECT_EQ(page.pageText().count("class=\"cHour\""), 24);

    const QString link = "<a href=\"x\">Display hourly forecast from Weather Provider</a>";
    // The table's content up to its closing tag becomes the link, so "</table>" directly follows
    // it.
    ASSERT_TRUE(page.replaceFirstTable(link));
    EXPECT_FALSE(page.pageText().contains("class=\"cHour\""));
    EXPECT_TRUE(page.pageText().contains(link + "</table>"));

    PageTemplate noTable(QStringLiteral("<p>none</p>"));
    // After reset() a page without a table refuses the replacement and keeps its text.
    noTable.reset();
    EXPECT_FALSE(noTable.replaceFirstTable(link));
    EXPECT_EQ(noTable.pageText(), "<p>none</p>");
}

TEST_F(PageTemplateTest, WritePageSpellsTheDegreeSign)
{
    PageTemplate page(QStringLiteral("<p>72") + Deg + QStringLiteral(" F</p>"));
    const QString path = m_temp.filePath("current.html");
    // The degree sign is written to the file as "&deg;".
    ASSERT_TRUE(page.writePage(path));
    EXPECT_EQ(FileBytes(path), "<p>72&deg; F</p>");

    // A path that cannot become a file leaves nothing behind.
    const QString folder = m_temp.filePath("taken");
    // A folder in the way makes the write fail, and only that folder is left behind.
    ASSERT_TRUE(QDir().mkpath(folder + "/page.html"));
    EXPECT_FALSE(page.writePage(folder + "/page.html"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"page.html"});
}

TEST_F(PageTemplateTest, MissingTemplateGivesAnEmptyPage)
{
    PageTemplate page;
    EXPECT_FALSE(page.load(m_temp.filePath("nothing.wmt")));
    // A template that failed to load fills to an empty page.
    page.fillCurrent(*weather(WeatherFixture("current.xml")), m_context);
    EXPECT_EQ(page.pageText(), "");
}

TEST(PageContextFolders, AreFileUrlsSafeInCssStrings)
{
    // A space becomes %20, an apostrophe %27, a single trailing slash is ensured, and an empty
    // path gives an empty URL.
    EXPECT_EQ(PageContext::FolderUrl("/opt/my tovalo/Images/Logo"),
              "file:///opt/my%20tovalo/Images/Logo/");
    EXPECT_EQ(PageContext::FolderUrl("/home/o'neil/32/"), "file:///home/o%27neil/32/");
    EXPECT_EQ(PageContext::FolderUrl(""), "");
}

} // namespace

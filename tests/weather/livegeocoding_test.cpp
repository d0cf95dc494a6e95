/*
 * Tests location search through LocationFeed. LocationFeed sends the query to the local test
 * server, keeps the answer as a location list, and fillList hands its rows to a LocationListSink.
 * RecordingList is that sink: it records each row's text, identifier and short name, plus the
 * selected row, for comparison. The fixture selects the live source before each test, and
 * individual tests change settings to reach the provider-without-host and unreachable-service
 * paths. LiveGeocoding is also driven directly with hand-written answers, to check names with
 * quotes, markup characters and non-Latin text, and the rounding of very large elevations and
 * populations.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "weather/livegeocoding.h"
#include "weather/locationfeed.h"
#include "weather/locationlistsink.h"
#include "weathertestsupport.h"

namespace {

struct Row
{
    QString text;
    QString id;
    QString name;
};

class RecordingList : public LocationListSink
{
public:
    void clearRows() override { rows.clear(); }
    // Returns the new row's index, which fillList then passes to setRowName and selectRow.
    int addRow(const QString &text, const QString &identifier) override
    {
        rows.append({text, identifier, {}});
        return int(rows.size()) - 1;
    }
    void setRowName(int row, const QString &name) override { rows[row].name = name; }
    void selectRow(int row) override { selected = row; }
    int rowCount() const override { return int(rows.size()); }

    QList<Row> rows;
    int selected = -1;
};

class LiveGeocodingTest : public WeatherServerTest
{
protected:
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        // Every test here starts with the live source; the provider test overrides it afterwards.
        AppSettings::instance().SetString("Weather", "Source", "live");
    }
};

TEST_F(LiveGeocodingTest, SearchListsCityRegionCountryWithDetailsAndKeepsTheShortName)
{
    m_server.serve("/v1/search", WeatherFixture("openmeteo-search.json"), 200, "application/json");
    LocationFeed feed(cacheFolder());
    ASSERT_TRUE(feed.search("Lakeview, OR & co")) << feed.lastError().toStdString();
    const LocalHttpServer::Request request = m_server.requests().at(0);
    // The decoded query lists four parameters in this order, and the search text arrives whole,
    // comma and ampersand included.
    EXPECT_EQ(QueryItems(request.target),
              (QList<std::pair<QString, QString>>{{"name", "Lakeview, OR & co"},
                                                  {"count", "10"},
                                                  {"language", "en"},
                                                  {"format", "json"}}));

    RecordingList list;
    // Given this identifier, row 1 is expected to end up selected.
    ASSERT_TRUE(feed.fillList(list, "43.442,-85.2742"));
    ASSERT_EQ(list.rows.size(), 4);
    // The full text gives city, region and country name, then coordinates with hemisphere letters,
    // elevation and population. Row 2 shows that the details missing from its answer are simply
    // left out.
    EXPECT_EQ(list.rows.at(0).text, QString::fromUtf8("Lakeview, Oregon, United States - "
                                                      "42.19°N 120.35°W; 1456 m; pop. 2294"));
    EXPECT_EQ(list.rows.at(0).id, "42.1888,-120.3458");
    // The short name kept for the row uses the two-letter country code instead of the country
    // name.
    EXPECT_EQ(list.rows.at(0).name, "Lakeview, Oregon, US");
    EXPECT_EQ(list.rows.at(2).text, QString::fromUtf8("Lakeview, Ontario, Canada - 44.6°N 79.9°W"));
    EXPECT_EQ(list.rows.at(2).name, "Lakeview, Ontario, CA");
    EXPECT_EQ(list.rows.at(3).name, "Lake View, New South Wales, AU");
    EXPECT_EQ(list.selected, 1);
}

TEST_F(LiveGeocodingTest, NoResultsIsAnEmptyListAndAFailureKeepsTheLastOne)
{
    m_server.serve("/v1/search", WeatherFixture("openmeteo-search.json"), 200, "application/json");
    {
        LocationFeed feed(cacheFolder());
        ASSERT_TRUE(feed.search("Lakeview"));
    }
    m_server.serve("/v1/search", WeatherFixture("openmeteo-search-none.json"), 200,
                   "application/json");
    LocationFeed feed(cacheFolder());
    RecordingList list;
    ASSERT_TRUE(feed.search("Xq"));
    // A search with no results still succeeds, but fillList reports false for the empty list.
    EXPECT_FALSE(feed.fillList(list, {}));

    m_server.serve("/v1/search",
                   R"({"error":true,"reason":"Parameter count must be between 1 and 100."})", 400,
                   "application/json");
    LocationFeed failing(cacheFolder());
    EXPECT_FALSE(failing.search("Berlin"));
    // The service did answer, so this is not an unreachable case, and the error carries the
    // service's own reason.
    EXPECT_FALSE(failing.unreachable());
    EXPECT_TRUE(failing.lastError().contains("Parameter count must be between"));
}

TEST_F(LiveGeocodingTest, TheProviderSearchWithoutAHostSaysWhyInsteadOfADash)
{
    AppSettings::instance().SetString("Weather", "Source", "provider");
    AppSettings::instance().SetString("Weather", "ProviderHost", "");
    LocationFeed feed(cacheFolder());
    EXPECT_FALSE(feed.search("Berlin"));
    // A provider source with an empty host fails with an error naming the setting, and no request
    // is sent.
    EXPECT_TRUE(feed.lastError().contains("ProviderHost")) << feed.lastError().toStdString();
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(LiveGeocodingTest, AServiceThatCannotBeReachedSaysSo)
{
    // Points the geocoding service at a loopback address the test server does not use.
    AppSettings::instance().SetString("Weather", "GeocodingHost", "http://127.0.0.1:1");
    LocationFeed feed(cacheFolder());
    EXPECT_FALSE(feed.search("Berlin"));
    EXPECT_TRUE(feed.unreachable());
    // This failure is flagged as unreachable, with a message that starts with a fixed sentence.
    EXPECT_TRUE(feed.lastError().startsWith("The weather service cannot be reached"));
}

TEST(LiveGeocodingNamesTest, QuotesAmpersandsAndNonLatinNamesSurviveTheDocument)
{
    const QByteArray answer =
        QString::fromUtf8(
            R"({"results":[{"name":"Bad \"Ort\" & <Söhne>","latitude":1,"longitude":2,
            "country_code":"de","country":"Deutschland","admin1":"Sachsen"},
           {"name":"東京","latitude":35.6895,"longitude":139.6917,"country_code":"JP",
            "country":"日本","admin1":"東京都"},
           {"name":"No coordinates","country_code":"XX"}]})")
            .toUtf8();
    LiveGeocoding places;
    ASSERT_TRUE(places.read(QJsonDocument::fromJson(answer).object()));
    // The third result has no coordinates and is dropped, leaving two places.
    ASSERT_EQ(places.places().size(), 2);
    QTemporaryDir temp;
    LocationFeed feed(temp.filePath("cache"));
    // The list document is loaded back, so the quotes, ampersand and angle brackets must survive
    // being written and read.
    ASSERT_TRUE(feed.loadText(places.locationList()));
    RecordingList list;
    ASSERT_TRUE(feed.fillList(list, {}));
    EXPECT_EQ(list.rows.at(0).name, QString::fromUtf8("Bad \"Ort\" & <Söhne>, Sachsen, DE"));
    EXPECT_EQ(list.rows.at(1).name, QString::fromUtf8("東京, 東京都, JP"));
    EXPECT_TRUE(list.rows.at(1).text.startsWith(QString::fromUtf8("東京, 東京都, 日本 - ")));
}

// Elevation and population are rounded as numbers of any size: an absurd one from the service
// must not overflow an int (undefined behaviour) nor turn negative.
TEST(LiveGeocodingNamesTest, AbsurdElevationAndPopulationStayNumbers)
{
    const struct
    {
        const char *elevation;
        const char *population;
        const char *details;
    } cases[] = {
        {"146.6", "1200.0", "; 147 m; pop. 1200"},
        {"-0.3", "0", "; 0 m"},
        {"1e22", "1e20", "; 10000000000000000000000 m; pop. 100000000000000000000"},
        {"-1e12", "3e9", "; -1000000000000 m; pop. 3000000000"},
    };
    // 146.6 rounds to 147 and -0.3 to 0. A population of 0 adds no part, and 1e22 is printed in
    // full digits rather than wrapping.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elevation);
        const QByteArray answer =
            QByteArray(R"({"results":[{"name":"Lakeview","latitude":42.18877,)") +
            R"("longitude":-119.34579,"elevation":)" + c.elevation + R"(,"population":)" +
            c.population + "}]}";
        LiveGeocoding places;
        ASSERT_TRUE(places.read(QJsonDocument::fromJson(answer).object()));
        ASSERT_EQ(places.places().size(), 1);
        EXPECT_TRUE(places.places().first().details.endsWith(QLatin1String(c.details)))
            << places.places().first().details.toStdString();
    }
}

} // namespace

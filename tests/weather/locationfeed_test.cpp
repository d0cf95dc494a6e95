/*
 * Tests LocationFeed: loading a search document, filling a LocationListSink with rows and a
 * selection, searching through the local server, and keeping the last accepted document in the
 * cache folder. RecordingList stands in for the dialog's list and keeps the rows and the selected
 * index for the checks.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "weather/locationfeed.h"
#include "weather/locationlistsink.h"
#include "weathertestsupport.h"

namespace {

// What the "Find Location" dialog's list would show.
class RecordingList : public LocationListSink
{
public:
    // Starts a fill over, so the selection goes back to -1 along with the rows.
    void clearRows() override
    {
        texts.clear();
        ids.clear();
        selected = -1;
    }
    int addRow(const QString &text, const QString &identifier) override
    {
        texts.append(text);
        ids.append(identifier);
        // The index of the row just added.
        return int(texts.size()) - 1;
    }
    void selectRow(int row) override { selected = row; }
    int rowCount() const override { return int(texts.size()); }

    QStringList texts;
    QStringList ids;
    int selected = -1;
};

class LocationFeedTest : public WeatherServerTest
{
protected:
    // A feed on the fixture's cache folder that has already accepted text.
    std::unique_ptr<LocationFeed> loaded(const QByteArray &text)
    {
        auto feed = std::make_unique<LocationFeed>(cacheFolder());
        EXPECT_TRUE(feed->loadText(text));
        return feed;
    }
};

// With a US count in the document, US entries read "city, state (id)" and others read "city,
// state, country". The selection is the row whose id matches, here row 1 for 48850.
TEST_F(LocationFeedTest, FillListShowsUnitedStatesEntriesWithTheirIdentifiers)
{
    const auto feed = loaded(WeatherFixture("location.xml"));
    RecordingList list;
    ASSERT_TRUE(feed->fillList(list, "48850"));
    EXPECT_EQ(list.texts,
              (QStringList{"Lakeview, OR (97630)", "Lakeview, MI (48850)",
                           "Lakeview, Ontario, Canada", "Lake View, New South Wales, Australia"}));
    EXPECT_EQ(list.ids,
              (QStringList{"97630", "48850", "NAM|CA|ON|LAKEVIEW", "OCN|AU|NSW|LAKE VIEW"}));
    EXPECT_EQ(list.selected, 1);

    // Filling again replaces the rows; an identifier not in the list selects nothing.
    ASSERT_TRUE(feed->fillList(list, "00000"));
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.selected, -1);
}

TEST_F(LocationFeedTest, FillListCases)
{
    struct Case
    {
        const char *label;
        QByteArray document;
        QStringList texts;
    } cases[] = {
        {"no United States entries",
         "<adc_database><citylist us=\"0\" intl=\"1\"><location city=\"Berlin\" state=\"Germany\" "
         "location=\"EUR|DE|BERLIN\"/></citylist></adc_database>",
         {"Berlin, Germany"}},
        {"count missing",
         "<adc_database><citylist><location city=\"Bend\" state=\"OR\" location=\"97701\"/>"
         "</citylist></adc_database>",
         {"Bend, OR"}},
        {"an entry without identifier ends the list",
         "<adc_database><citylist us=\"3\"><location city=\"A\" state=\"B\" location=\"1\"/>"
         "<location city=\"C\" state=\"D\"/><location city=\"E\" state=\"F\" location=\"3\"/>"
         "</citylist></adc_database>",
         {"A, B (1)"}},
        {"no results", "<adc_database><citylist us=\"0\" intl=\"0\"/></adc_database>", {}},
    };
    // The "stale" row shows that fillList clears first; its result is true only when rows were
    // added.
    for (const Case &c : cases) {
        const auto feed = loaded(c.document);
        RecordingList list;
        list.addRow("stale", "x");
        EXPECT_EQ(feed->fillList(list, ""), !c.texts.isEmpty()) << c.label;
        EXPECT_EQ(list.texts, c.texts) << c.label;
    }
}

// A search stores its query and clears the selected id. The space goes out as %20 while the commas
// stay as they are.
TEST_F(LocationFeedTest, SearchEndToEndAndTheLastResultsSurvive)
{
    m_server.serve("/widget/tovalo/city-find.asp", WeatherFixture("location.xml"));
    {
        LocationFeed feed(cacheFolder());
        feed.setSelectedId("97630");
        ASSERT_TRUE(feed.search("Lake View, OR"));
        EXPECT_EQ(feed.query(), "Lake View, OR");
        EXPECT_EQ(feed.selectedId(), "");
        ASSERT_EQ(m_server.requestCount(), 1);
        const QByteArray target = m_server.requests()[0].target;
        EXPECT_EQ(target, "/widget/tovalo/city-find.asp?location=Lake%20View,%20OR");
        EXPECT_EQ(QueryItems(target),
                  (QList<std::pair<QString, QString>>{{"location", "Lake View, OR"}}));

        // A rejected search keeps the results of the accepted one.
        m_server.serve("/widget/tovalo/city-find.asp", WeatherFixture("failure.xml"));
        EXPECT_FALSE(feed.search("zzzz"));
        RecordingList list;
        EXPECT_TRUE(feed.fillList(list, ""));
        EXPECT_EQ(list.rowCount(), 4);
    }
    // The next opening of the dialog starts from the last accepted search.
    EXPECT_EQ(FileBytes(cacheFile("Location.xml")), WeatherFixture("location.xml"));
    LocationFeed reopened(cacheFolder());
    RecordingList list;
    EXPECT_TRUE(reopened.fillList(list, "97630"));
    EXPECT_EQ(list.selected, 0);
}

// '&' and '#' are encoded inside the value, so the typed text stays one "location" key.
TEST_F(LocationFeedTest, SearchTextCannotAddQueryKeys)
{
    m_server.serve("/widget/tovalo/city-find.asp", WeatherFixture("location.xml"));
    LocationFeed feed(cacheFolder());
    ASSERT_TRUE(feed.search("x&metric=1#y"));
    EXPECT_EQ(QueryItems(m_server.requests()[0].target),
              (QList<std::pair<QString, QString>>{{"location", "x&metric=1#y"}}));
}

} // namespace

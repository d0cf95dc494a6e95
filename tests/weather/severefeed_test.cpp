/*
 * Tests SevereFeed, which reads an alert RSS document and reports its first item's title, trimmed,
 * as title(). It also tests fetchAlerts, which asks the test server's alert path for one zone. The
 * fetch tests check three things: an empty zone sends no request, the zone stays a single
 * percent-encoded query value, and a response that is not the alert feed returns false and keeps
 * the previous title.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "weather/severefeed.h"
#include "weathertestsupport.h"

namespace {

// A title is used even when it says nothing is active. A channel title outside any item gives an
// empty result, though loadText still succeeds.
TEST(SevereFeed, TitleIsTheFirstItemsWarningName)
{
    struct Case
    {
        QByteArray document;
        const char *expected;
    } cases[] = {
        {WeatherFixture("severe.xml"), "Red Flag Warning"},
        {"<rss><channel><item><title>  Flood Watch  </title></item></channel></rss>",
         "Flood Watch"},
        {"<rss><channel><item><title>Wind-Chill Advisory</title></item></channel></rss>",
         "Wind-Chill Advisory"},
        {"<rss><channel><item><title>There are no active watches, warnings or advisories"
         "</title></item></channel></rss>",
         "There are no active watches, warnings or advisories"},
        {"<rss><channel><title>Channel only</title></channel></rss>", ""},
    };
    QTemporaryDir temp;
    for (const Case &c : cases) {
        // A new feed for each case, so no title is left over from a previous document.
        SevereFeed feed(temp.filePath("cache"));
        ASSERT_TRUE(feed.loadText(c.document));
        EXPECT_EQ(feed.title(), c.expected) << c.document.constData();
    }
}

class SevereFeedFetch : public WeatherServerTest
{};

TEST_F(SevereFeedFetch, FetchAlertsForAZone)
{
    m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
    SevereFeed feed(cacheFolder());
    // An empty zone fails before any request is made.
    EXPECT_FALSE(feed.fetchAlerts(""));
    EXPECT_EQ(m_server.requestCount(), 0);

    ASSERT_TRUE(feed.fetchAlerts("ORZ031"));
    ASSERT_EQ(m_server.requestCount(), 1);
    EXPECT_EQ(m_server.requests()[0].target, "/alerts/wwarssget.php?zone=ORZ031");
    EXPECT_EQ(feed.title(), "Red Flag Warning");

    // Something other than the alert feed (a portal, an error page) keeps the last alert.
    m_server.serve("/alerts/wwarssget.php", "<html><body>Service unavailable</body></html>");
    // An HTML body is rejected even with a successful status.
    EXPECT_FALSE(feed.fetchAlerts("ORZ031"));
    m_server.serve("/alerts/wwarssget.php", WeatherFixture("error500.html"), 500, "text/html");
    EXPECT_FALSE(feed.fetchAlerts("ORZ031"));
    EXPECT_EQ(feed.title(), "Red Flag Warning");
}

TEST_F(SevereFeedFetch, ZoneCannotAddQueryKeys)
{
    m_server.serve("/alerts/wwarssget.php", WeatherFixture("severe.xml"));
    SevereFeed feed(cacheFolder());
    // Encoding space, ampersand and equals sign (%20, %26, %3D) keeps "x=1" inside the zone value
    // instead of adding a query key.
    ASSERT_TRUE(feed.fetchAlerts("OR Z&x=1"));
    EXPECT_EQ(m_server.requests()[0].target, "/alerts/wwarssget.php?zone=OR%20Z%26x%3D1");
}

} // namespace

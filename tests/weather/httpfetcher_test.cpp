/*
 * Runs HttpFetcher against a LocalHttpServer in the same process. Each test checks three things:
 * the returned body, the status code and lastError text, and which requests actually reached the
 * server. The fixture forces ConnectionState to report online before each test. TearDown clears
 * that override, the global abort flag and any CurlLibrary file name, since all three are
 * process-wide and would otherwise carry into later tests. A failure is judged by an empty body
 * plus a non-empty or exact error text, and by the server's request count staying at zero when
 * nothing should be sent. The last two tests cover ConnectionState's status line and its test
 * override on their own.
 */
#include <chrono>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "localhttpserver.h"
#include "weather/connectionstate.h"
#include "weather/curllibrary.h"
#include "weather/httpfetcher.h"

namespace {

// Each line carries its index and 40 copies of a letter cycling through a to z. Every line is at
// least 60 bytes, so 2000 lines come to well over 120000 bytes, which the assertion in the first
// test relies on.
QByteArray NumberedLines(int count)
{
    QByteArray body = "<list>\n";
    for (int i = 0; i < count; ++i)
        body += "<line n=\"" + QByteArray::number(i) + "\">" + QByteArray(40, char('a' + i % 26)) +
                "</line>\n";
    return body + "</list>\n";
}

class HttpFetcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Forces the online answer so fetches do not depend on the real network state;
        // OfflineMakesNoRequest sets false itself.
        ConnectionState::setOverrideForTests(true);
        // A server that failed to bind ends the test here instead of producing misleading fetch
        // failures.
        ASSERT_TRUE(m_server.isListening());
    }
    void TearDown() override
    {
        // Resets all three process-wide settings a test may have changed, so later tests start
        // from the defaults.
        ConnectionState::setOverrideForTests(std::nullopt);
        HttpFetcher::setAbortAll(false);
        CurlLibrary::SetFileName({});
    }

    LocalHttpServer m_server;
};

TEST_F(HttpFetcherTest, ReturnsTheWholeBodyWithTheDesignedRequestHeaders)
{
    const QByteArray body = NumberedLines(2000); // well over one 8 kB read
    // Guards the premise that the body spans several reads, so a fetcher keeping only one chunk
    // would fail the equality below.
    ASSERT_GT(body.size(), 8192 * 4);
    m_server.serve("/feed.xml", body);

    HttpFetcher fetcher;
    bool connected = false;
    // The connected out-parameter reports whether the online check passed; here it must come back
    // true.
    EXPECT_EQ(fetcher.fetch(m_server.url("/feed.xml"), connected), body);
    EXPECT_TRUE(connected);
    EXPECT_EQ(fetcher.statusCode(), 200);
    EXPECT_TRUE(fetcher.lastError().isEmpty());

    const auto requests = m_server.requests();
    // Exactly one recorded request means the fetcher neither retried nor sent a second request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("User-Agent"), HttpFetcher::UserAgent);
    EXPECT_EQ(requests[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(requests[0].header("Pragma"), "no-cache");
}

TEST_F(HttpFetcherTest, ErrorPageBodyIsReturnedWithItsStatus)
{
    const QByteArray page = "<html><body><h1>Internal Server Error</h1></body></html>";
    m_server.serve("/broken", page, 500, "text/html");
    HttpFetcher fetcher;
    // An error status does not discard the body: the 500 page comes back whole and the status is
    // kept alongside it.
    EXPECT_EQ(fetcher.fetch(m_server.url("/broken")), page);
    EXPECT_EQ(fetcher.statusCode(), 500);
}

TEST_F(HttpFetcherTest, FollowsRedirects)
{
    m_server.serve("/final.xml", "<final/>");
    // The redirect points at an absolute URL on the same server; the status checked afterwards is
    // the final response's 200, not the redirect's.
    m_server.serveRedirect("/old.xml", m_server.url("/final.xml").toUtf8());
    HttpFetcher fetcher;
    EXPECT_EQ(fetcher.fetch(m_server.url("/old.xml")), "<final/>");
    EXPECT_EQ(fetcher.statusCode(), 200);
}

TEST_F(HttpFetcherTest, QueryAndUnsafeCharactersReachTheServer)
{
    m_server.serve("/find", "<ok/>");
    HttpFetcher fetcher;
    EXPECT_EQ(fetcher.fetch(m_server.url("/find?location=New York&metric=1")), "<ok/>");
    ASSERT_EQ(m_server.requestCount(), 1);
    // The space in the query is sent as %20, while ?, = and & reach the server unchanged.
    EXPECT_EQ(m_server.requests()[0].target, "/find?location=New%20York&metric=1");
}

TEST_F(HttpFetcherTest, SilentServerEndsAtTheTotalTimeout)
{
    m_server.serveSilently("/silent");
    HttpFetcher fetcher;
    // Shortened time-outs let the silent server, which never answers, end the fetch through a
    // time-out rather than the defaults.
    fetcher.setTimeouts(1000, 1500);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(fetcher.fetch(m_server.url("/silent")).isEmpty());
    EXPECT_LT(timer.elapsed(), 20'000); // a guard against hanging, not a speed goal
    EXPECT_FALSE(fetcher.lastError().isEmpty());
}

TEST_F(HttpFetcherTest, AbortFromAnotherThreadEndsTheTransfer)
{
    m_server.serveSilently("/silent");
    HttpFetcher fetcher; // the full time-outs: only the abort can end it early
    // Polling the server's request count makes the abort land on a transfer already in flight, not
    // on one that has not started yet.
    std::thread stopper([this, &fetcher] {
        // Abort only once the request is under way at the server.
        while (m_server.requestCount() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fetcher.abort();
    });
    QElapsedTimer timer;
    timer.start();
    const QByteArray body = fetcher.fetch(m_server.url("/silent"));
    // Joined before the checks; destroying a joinable std::thread would terminate the process.
    stopper.join();
    EXPECT_TRUE(body.isEmpty());
    EXPECT_LT(timer.elapsed(), 20'000);
    EXPECT_EQ(fetcher.lastError(), "Transfer aborted");
}

TEST_F(HttpFetcherTest, AbortAllStopsEveryFetcherUntilCleared)
{
    m_server.serve("/feed.xml", "<a/>");
    // Set before the fetcher exists, so the flag stops fetchers created afterwards, not only ones
    // already running.
    HttpFetcher::setAbortAll(true);
    HttpFetcher stopped;
    EXPECT_TRUE(stopped.fetch(m_server.url("/feed.xml")).isEmpty());
    EXPECT_EQ(stopped.lastError(), "Transfer aborted");
    HttpFetcher::setAbortAll(false);
    HttpFetcher running;
    EXPECT_EQ(running.fetch(m_server.url("/feed.xml")), "<a/>");
}

TEST_F(HttpFetcherTest, TruncatedBodyIsAFailureNotAPartialDocument)
{
    // The server sends only part of the declared body; the fetcher must report an error and return
    // nothing instead of the part it got.
    m_server.serveTruncated("/cut.xml", NumberedLines(200));
    HttpFetcher fetcher;
    EXPECT_TRUE(fetcher.fetch(m_server.url("/cut.xml")).isEmpty());
    EXPECT_FALSE(fetcher.lastError().isEmpty());
}

TEST_F(HttpFetcherTest, BodyOverTheSizeCapFailsCleanly)
{
    m_server.serve("/big.xml", QByteArray(5000, 'x'));
    HttpFetcher fetcher;
    fetcher.setMaxBodySize(1000);
    EXPECT_TRUE(fetcher.fetch(m_server.url("/big.xml")).isEmpty());
    // The cap of 1000 is smaller than the 5000-byte body, and the error text embeds the cap
    // itself.
    EXPECT_EQ(fetcher.lastError(), "Response larger than 1000 bytes");
}

TEST_F(HttpFetcherTest, OfflineMakesNoRequest)
{
    m_server.serve("/feed.xml", "<a/>");
    ConnectionState::setOverrideForTests(false);
    HttpFetcher fetcher;
    bool connected = true;
    // Starts as true so the test proves the fetcher writes false when the override says offline.
    EXPECT_TRUE(fetcher.fetch(m_server.url("/feed.xml"), connected).isEmpty());
    EXPECT_FALSE(connected);
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(HttpFetcherTest, UnusableUrlsAreRefusedBeforeAnyRequest)
{
    struct Case
    {
        QString url;
        QString error;
    };
    // Each address is refused with a parse-failure text that echoes the input in brackets and the
    // fields it extracted. The request count after the loop covers all four cases at once.
    const Case cases[] = {
        {"", "ParseURL Failed: [] (0) () () (0)"},
        {"no scheme at all", "ParseURL Failed: [no scheme at all] (0) () () (0)"},
        {"ftp://127.0.0.1/file.xml", "ParseURL Failed: [ftp://127.0.0.1/file.xml] (0) "
                                     "(127.0.0.1) (/file.xml) (21)"},
        {"file:///etc/passwd", "ParseURL Failed: [file:///etc/passwd] (0) () (/etc/passwd) (0)"},
    };
    for (const Case &c : cases) {
        HttpFetcher fetcher;
        EXPECT_TRUE(fetcher.fetch(c.url).isEmpty()) << c.url.toStdString();
        EXPECT_EQ(fetcher.lastError(), c.error);
    }
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(HttpFetcherTest, HttpsUrlIsSpokenOverTls)
{
    // The plain test server cannot complete a TLS handshake, so the request never arrives whole.
    m_server.serve("/feed.xml", "<a/>");
    HttpFetcher fetcher;
    fetcher.setTimeouts(1000, 1500);
    // An https address aimed at the plain server's port, with short time-outs so the failed
    // handshake ends quickly.
    const QString url = QStringLiteral("https://127.0.0.1:%1/feed.xml").arg(m_server.port());
    EXPECT_TRUE(fetcher.fetch(url).isEmpty());
    EXPECT_FALSE(fetcher.lastError().isEmpty());
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(HttpFetcherTest, RefusedConnectionFailsCleanly)
{
    // The server is created and destroyed inside the block, so the port it held is no longer
    // listened on when the fetch runs.
    quint16 closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    HttpFetcher fetcher;
    EXPECT_TRUE(fetcher.fetch(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)).isEmpty());
    EXPECT_FALSE(fetcher.lastError().isEmpty());
    // No response arrived, so the status stays 0.
    EXPECT_EQ(fetcher.statusCode(), 0);
}

// libcurl is loaded by the first fetch. Without it a fetch fails like a failed transfer (no text,
// the library named in the error) and nothing is sent; once it can be loaded, fetches work again.
TEST_F(HttpFetcherTest, WithoutTheHttpLibraryFetchesFailAndNameIt)
{
    m_server.serve("/feed.xml", "<a/>");
    // A 3000-byte file of 'x' bytes stands in for a library file that exists but cannot be loaded.
    const QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.so"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
    }
    const QString cases[] = {
        dir.filePath(QStringLiteral("libcurl.so.4")), // missing
        damaged,
        QStringLiteral("libsqlite3.so.0"), // a library, but not the HTTP one
    };
    for (const QString &library : cases) {
        SCOPED_TRACE(library.toStdString());
        CurlLibrary::SetFileName(library);
        // Two fresh fetchers per name show that the load failure is reported again on the next
        // fetch, not only the first time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            HttpFetcher fetcher;
            bool connected = false;
            EXPECT_TRUE(fetcher.fetch(m_server.url("/feed.xml"), connected).isEmpty());
            // Connected stays true: the online check passes before the library load fails.
            EXPECT_TRUE(connected);
            EXPECT_TRUE(fetcher.lastError().startsWith(
                QStringLiteral("Could not load the HTTP library ") + library))
                << fetcher.lastError().toStdString();
            EXPECT_EQ(fetcher.statusCode(), 0);
        }
    }
    EXPECT_EQ(m_server.requestCount(), 0);

    // An empty name restores the default library, and the next fetch succeeds, so an earlier
    // failed load does not stick.
    CurlLibrary::SetFileName({});
    HttpFetcher fetcher;
    EXPECT_EQ(fetcher.fetch(m_server.url("/feed.xml")), "<a/>");
    EXPECT_TRUE(fetcher.lastError().isEmpty());
}

TEST(ConnectionState, StatusLineNamesTheFlagsInOrder)
{
    using CS = ConnectionState;
    // With no flags the parentheses are left out. With several flags they appear in the fixed
    // order Modem, LAN, Offline, whatever order they were combined in.
    EXPECT_EQ(CS::StatusLine(true, 0), "Online Status: On");
    EXPECT_EQ(CS::StatusLine(true, CS::Lan), "Online Status: On (LAN)");
    EXPECT_EQ(CS::StatusLine(false, CS::Offline | CS::Modem | CS::Lan),
              "Online Status: Off (Modem LAN Offline)");
}

TEST(ConnectionState, OverrideDecidesTheAnswer)
{
    ConnectionState::setOverrideForTests(false);
    // Preset to 99 so the check proves IsConnected overwrites the flags with 0 when the override
    // says offline.
    unsigned flags = 99;
    EXPECT_FALSE(ConnectionState::IsConnected(&flags));
    EXPECT_EQ(flags, 0u);
    ConnectionState::setOverrideForTests(true);
    EXPECT_TRUE(ConnectionState::IsConnected());
    // Cleared so any later test sees the real connection state again.
    ConnectionState::setOverrideForTests(std::nullopt);
}

} // namespace

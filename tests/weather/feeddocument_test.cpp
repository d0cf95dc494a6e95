/*
 * Tests FeedDocument, which fetches a feed over HTTP, parses it as XML, and keeps the raw text,
 * the document and the fetch time. It saves the text to a cache file named after the feed, and the
 * file's modification time is the fetch time. The fixture forces the connection state online and
 * serves the main-feed fixture from a local server. savedFeed returns a feed that fetched and
 * saved at ten o'clock, and later tests move the clock or serve new answers against it. The
 * refusal cases check that a failed fetch leaves everything as it was. TearDown restores the
 * process-wide fetcher and connection settings that tests change.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "fixedclock.h"
#include "localhttpserver.h"
#include "weather/connectionstate.h"
#include "weather/feeddocument.h"
#include "weather/httpfetcher.h"

namespace {

// Returns an empty array when the fixture is missing; SetUp turns that into a failure for
// current.xml.
QByteArray Fixture(const QString &name)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cut to whole seconds to compare with fetchTime, which the tests show holds seconds since the
// epoch.
qint64 ModifiedSecs(const QString &path)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

// A local-time instant from which every fetch time below is counted.
const QDateTime TenOClock = FixedClock::local(2024, 6, 1, 10, 0);

class FeedDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_server.isListening());
        // Forces the online state, so fetches reach the local server whatever the machine's
        // network reports.
        ConnectionState::setOverrideForTests(true);
        m_current = Fixture("current.xml");
        ASSERT_FALSE(m_current.isEmpty());
        m_server.serve("/current.xml", m_current);
    }
    // These settings are process-wide. Without restoring them, later tests would inherit offline
    // mode, aborted fetches or short timeouts.
    void TearDown() override
    {
        ConnectionState::setOverrideForTests(std::nullopt);
        HttpFetcher::setAbortAll(false);
        HttpFetcher::setDefaultTimeouts(HttpFetcher::DefaultConnectTimeoutMs,
                                        HttpFetcher::DefaultTotalTimeoutMs);
    }

    // A subfolder that does not exist at the start, so tests can see whether saving creates it or
    // leaves it absent.
    QString cacheFolder() const { return m_temp.filePath("cache"); }
    QString cacheFile() const { return QDir(cacheFolder()).filePath("Current.xml"); }

    // A feed that fetched current.xml at ten o'clock and saved its cache.
    std::unique_ptr<FeedDocument> savedFeed()
    {
        // Scoped to this function, so both the fetch and the save happen at ten o'clock.
        FixedClock clock(TenOClock);
        auto feed = std::make_unique<FeedDocument>("Current", cacheFolder());
        EXPECT_TRUE(feed->fetch(m_server.url("/current.xml")));
        EXPECT_TRUE(feed->saveCache());
        return feed;
    }

    QTemporaryDir m_temp;
    LocalHttpServer m_server;
    QByteArray m_current;
};

TEST_F(FeedDocumentTest, NewFeedWithoutCacheIsEmptyAndLeavesNoFolder)
{
    {
        FeedDocument feed("Hourly", cacheFolder());
        // The cache file name is the feed name plus ".xml".
        EXPECT_EQ(feed.cacheFileName(), "Hourly.xml");
        EXPECT_EQ(feed.fetchTime(), 0);
        // -1 stands for never fetched, distinct from 0, which would mean fetched less than a
        // minute ago.
        EXPECT_EQ(feed.minutesSinceFetch(), -1);
        EXPECT_TRUE(feed.textCopy().isEmpty());
        EXPECT_TRUE(feed.document().isEmpty());
        EXPECT_FALSE(feed.isDirty());
        // Saving with nothing fetched succeeds without making the folder. This is checked after
        // the feed is destroyed, so the destructor did not make it either.
        EXPECT_TRUE(feed.saveCache());
    }
    EXPECT_FALSE(QFileInfo::exists(cacheFolder()));
}

TEST_F(FeedDocumentTest, FetchSaveAndReloadRoundTrip)
{
    FixedClock clock(TenOClock);
    {
        FeedDocument feed("Current", cacheFolder());
        ASSERT_TRUE(feed.fetch(m_server.url("/current.xml")));
        EXPECT_EQ(feed.url(), m_server.url("/current.xml"));
        EXPECT_EQ(feed.textCopy(), m_current);
        EXPECT_EQ(feed.fetchTime(), TenOClock.toSecsSinceEpoch());
        EXPECT_TRUE(feed.isDirty());
        EXPECT_EQ(feed.document().text({"adc_database", "local", "city"}), "Lakeview");

        // The folder does not exist yet: saving creates it.
        ASSERT_FALSE(QFileInfo::exists(cacheFolder()));
        ASSERT_TRUE(feed.saveCache());
        EXPECT_FALSE(feed.isDirty());
    }
    EXPECT_EQ(FileBytes(cacheFile()), m_current);
    EXPECT_EQ(ModifiedSecs(cacheFile()), TenOClock.toSecsSinceEpoch());
    // Nothing but the cache file is left behind (no temporary file).
    EXPECT_EQ(QDir(cacheFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Current.xml"});

    // 45 minutes 59 seconds after the fetch reads as 45, so partial minutes are dropped.
    clock.set(TenOClock.addSecs(45 * 60 + 59));
    // A new feed reads the cache when constructed and gets back the ten o'clock fetch time, though
    // the clock has moved on.
    FeedDocument reloaded("Current", cacheFolder());
    EXPECT_EQ(reloaded.textCopy(), m_current);
    EXPECT_EQ(reloaded.fetchTime(), TenOClock.toSecsSinceEpoch());
    EXPECT_EQ(reloaded.minutesSinceFetch(), 45);
    EXPECT_FALSE(reloaded.isDirty());
    EXPECT_EQ(reloaded.document().text({"adc_database", "units", "temp"}), "F");
}

// The new text is shorter than the old, so a write that left the old file's tail in place would be
// caught.
TEST_F(FeedDocumentTest, SavingOverAnOlderCacheReplacesItWhole)
{
    auto feed = savedFeed();
    const QByteArray shorter = "<adc_database><local><city>B</city></local></adc_database>";
    m_server.serve("/short.xml", shorter);
    FixedClock later(TenOClock.addSecs(3600));
    ASSERT_TRUE(feed->fetch(m_server.url("/short.xml")));
    ASSERT_TRUE(feed->saveCache());
    EXPECT_EQ(FileBytes(cacheFile()), shorter);
    EXPECT_EQ(ModifiedSecs(cacheFile()), TenOClock.addSecs(3600).toSecsSinceEpoch());
}

// A fetched but unsaved feed writes its cache when destroyed.
TEST_F(FeedDocumentTest, DestructorSavesWhenDirty)
{
    {
        FixedClock clock(TenOClock);
        FeedDocument feed("Current", cacheFolder());
        ASSERT_TRUE(feed.fetch(m_server.url("/current.xml")));
    }
    EXPECT_EQ(FileBytes(cacheFile()), m_current);
}

TEST_F(FeedDocumentTest, EmptyUrlFetchesTheStoredOneAgain)
{
    auto feed = savedFeed();
    EXPECT_TRUE(feed->fetch());
    // fetch() with no URL reuses the last one, so the server sees a second request for the same
    // path.
    EXPECT_EQ(m_server.requestCount(), 2);
    EXPECT_EQ(m_server.requests()[1].target, "/current.xml");
}

// Every refused response leaves text, time, document and cache file exactly as they were.
struct RefusedCase
{
    const char *label;
    // Sets the server's answer at /next; a function that serves nothing leaves /next unknown to
    // the server.
    void (*serve)(LocalHttpServer &server);
    const char *expectedRoot;
};

// Names each instance by its label in the test output.
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.label;
}

class FeedDocumentRefuses : public FeedDocumentTest, public testing::WithParamInterface<RefusedCase>
{};

TEST_P(FeedDocumentRefuses, KeepsThePreviousGoodData)
{
    auto feed = savedFeed();
    GetParam().serve(m_server);
    feed->setExpectedRoot(GetParam().expectedRoot);
    // Short timeouts, so the silent-server case ends in about a second and a half instead of
    // waiting for the defaults.
    HttpFetcher::setDefaultTimeouts(1000, 1500);

    // Ten minutes later, so a wrongly accepted fetch would show up as a new fetch time or file
    // time.
    FixedClock later(TenOClock.addSecs(600));
    EXPECT_FALSE(feed->fetch(m_server.url("/next")));
    EXPECT_FALSE(feed->lastError().isEmpty());
    EXPECT_EQ(feed->textCopy(), m_current);
    EXPECT_EQ(feed->fetchTime(), TenOClock.toSecsSinceEpoch());
    EXPECT_EQ(feed->document().text({"adc_database", "local", "city"}), "Lakeview");
    // Not dirty, so the save that follows leaves the cache file as it was.
    EXPECT_FALSE(feed->isDirty());
    EXPECT_TRUE(feed->saveCache());
    EXPECT_EQ(FileBytes(cacheFile()), m_current);
    EXPECT_EQ(ModifiedSecs(cacheFile()), TenOClock.toSecsSinceEpoch());
}

INSTANTIATE_TEST_SUITE_P(
    Responses, FeedDocumentRefuses,
    testing::Values(
        RefusedCase{"provider_failure_element",
                    [](LocalHttpServer &s) { s.serve("/next", Fixture("failure.xml")); }, ""},
        RefusedCase{"server_error_page",
                    [](LocalHttpServer &s) {
                        // A 500 status carrying an HTML body.
                        s.serve("/next", Fixture("error500.html"), 500, "text/html");
                    },
                    ""},
        RefusedCase{"not_found", [](LocalHttpServer &) {}, ""},
        RefusedCase{"empty_body", [](LocalHttpServer &s) { s.serve("/next", ""); }, ""},
        RefusedCase{"plain_text", [](LocalHttpServer &s) { s.serve("/next", "Service down"); }, ""},
        RefusedCase{"binary_garbage",
                    [](LocalHttpServer &s) {
                        s.serve("/next", QByteArray::fromHex("00ff13e9c3000102fefd"));
                    },
                    ""},
        RefusedCase{"other_document_element",
                    [](LocalHttpServer &s) { s.serve("/next", "<html><p>portal</p></html>"); },
                    "adc_database"},
        RefusedCase{"truncated_body",
                    [](LocalHttpServer &s) { s.serveTruncated("/next", Fixture("current.xml")); },
                    ""},
        RefusedCase{"cut_short_without_a_length",
                    [](LocalHttpServer &s) { s.serveCutShort("/next", Fixture("current.xml")); },
                    "adc_database"},
        RefusedCase{"deeply_nested",
                    [](LocalHttpServer &s) {
                        // The root plus MaxDepth nested levels below it, a document the feed must
                        // refuse.
                        const int levels = FeedDocument::MaxDepth;
                        s.serve("/next", "<adc_database>" + QByteArray("<a>").repeated(levels) +
                                             QByteArray("</a>").repeated(levels) +
                                             "</adc_database>");
                    },
                    "adc_database"},
        RefusedCase{"silent_server", [](LocalHttpServer &s) { s.serveSilently("/next"); }, ""}));

TEST_F(FeedDocumentTest, OfflineFetchMakesNoRequestAndChangesNothing)
{
    auto feed = savedFeed();
    // Offline, fetch fails before any request is made, so the count stays at the one made by
    // savedFeed.
    ConnectionState::setOverrideForTests(false);
    EXPECT_FALSE(feed->fetch());
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_EQ(feed->textCopy(), m_current);
    EXPECT_EQ(ModifiedSecs(cacheFile()), TenOClock.toSecsSinceEpoch());
}

TEST_F(FeedDocumentTest, AbortAllEndsAFeedFetch)
{
    auto feed = savedFeed();
    // With the abort flag set beforehand, the fetch ends without replacing the text; TearDown
    // clears the flag.
    HttpFetcher::setAbortAll(true);
    EXPECT_FALSE(feed->fetch());
    EXPECT_EQ(feed->textCopy(), m_current);
}

TEST_F(FeedDocumentTest, EmptyFailureElementIsNotAFailure)
{
    // A failure element with no text inside counts as success, and the document is taken.
    m_server.serve("/empty-failure.xml", Fixture("failure-empty.xml"));
    FeedDocument feed("Current", cacheFolder());
    EXPECT_TRUE(feed.fetch(m_server.url("/empty-failure.xml")));
    EXPECT_TRUE(feed.failureText().isEmpty());
    EXPECT_EQ(feed.document().text({"adc_database", "local", "city"}), "Elsewhere");
}

TEST_F(FeedDocumentTest, FailureTextReadsTheGivenDocumentOrTheFeedsOwn)
{
    auto feed = savedFeed();
    XmlDocument failed;
    failed.parse(Fixture("failure.xml"));
    // Given a document, failureText reads that one; without one it reads the feed's own, which
    // holds no failure.
    EXPECT_EQ(feed->failureText(&failed), "Invalid location code");
    EXPECT_EQ(feed->failureText(), "");
}

TEST_F(FeedDocumentTest, Latin1ResponseIsCachedAsReceivedAndReadAsUnicode)
{
    // The received bytes are cached unchanged, while the parsed document gives Unicode text.
    const QByteArray latin1 = Fixture("current-latin1.xml");
    m_server.serve("/latin1.xml", latin1);
    FixedClock clock(TenOClock);
    FeedDocument feed("Current", cacheFolder());
    ASSERT_TRUE(feed.fetch(m_server.url("/latin1.xml")));
    EXPECT_EQ(feed.document().text({"adc_database", "local", "city"}),
              QStringLiteral(u"M\u00FCnchen"));
    ASSERT_TRUE(feed.saveCache());
    EXPECT_EQ(FileBytes(cacheFile()), latin1);
}

TEST_F(FeedDocumentTest, ResetThenSaveDeletesTheCacheFile)
{
    auto feed = savedFeed();
    ASSERT_TRUE(QFileInfo::exists(cacheFile()));
    // reset empties the text, time and document and marks the feed dirty, so the next save deletes
    // the file instead of writing an empty one.
    feed->reset();
    EXPECT_EQ(feed->fetchTime(), 0);
    EXPECT_EQ(feed->minutesSinceFetch(), -1);
    EXPECT_TRUE(feed->textCopy().isEmpty());
    EXPECT_TRUE(feed->document().isEmpty());
    EXPECT_TRUE(feed->isDirty());
    EXPECT_TRUE(feed->saveCache());
    EXPECT_FALSE(QFileInfo::exists(cacheFile()));
    EXPECT_FALSE(feed->isDirty());
}

TEST_F(FeedDocumentTest, LoadTextIsAcceptedButNotWrittenToThisFeedsCache)
{
    FixedClock clock(TenOClock);
    FeedDocument forecast("Current", cacheFolder());
    // Both an empty text and a failure document are refused and leave the feed empty.
    EXPECT_FALSE(forecast.loadText({}));
    EXPECT_FALSE(forecast.loadText(Fixture("failure.xml")));
    EXPECT_TRUE(forecast.textCopy().isEmpty());

    ASSERT_TRUE(forecast.loadText(m_current));
    EXPECT_EQ(forecast.fetchTime(), TenOClock.toSecsSinceEpoch());
    EXPECT_EQ(forecast.document().text({"adc_database", "forecast", "day//number=2", "daycode"}),
              "Sunday");
    // loadText sets the fetch time from the clock but leaves the feed clean, so the save writes
    // nothing to this feed's cache file.
    EXPECT_FALSE(forecast.isDirty());
    EXPECT_TRUE(forecast.saveCache());
    EXPECT_FALSE(QFileInfo::exists(cacheFile()));
}

TEST_F(FeedDocumentTest, SaveFailsWhenTheCacheFolderCannotBeMade)
{
    // A plain file stands where the cache folder's parent should be, so the folder cannot be
    // created.
    QFile blocker(m_temp.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FixedClock clock(TenOClock);
    FeedDocument feed("Current", m_temp.filePath("blocker/cache"));
    ASSERT_TRUE(feed.fetch(m_server.url("/current.xml")));
    EXPECT_FALSE(feed.saveCache());
    // A failed save keeps the feed dirty and its data in memory.
    EXPECT_TRUE(feed.isDirty());
    EXPECT_EQ(feed.textCopy(), m_current);
    feed.reset(); // let the destructor's save find nothing worth keeping
}

TEST_F(FeedDocumentTest, EmptyCacheFileCountsAsNoData)
{
    ASSERT_TRUE(QDir().mkpath(cacheFolder()));
    QFile empty(cacheFile());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    FeedDocument feed("Current", cacheFolder());
    // A zero-byte cache file gives no fetch time, the same as no file.
    EXPECT_EQ(feed.fetchTime(), 0);
    EXPECT_EQ(feed.minutesSinceFetch(), -1);
}

TEST_F(FeedDocumentTest, NameOnlyConstructorUsesTheConfiguredCacheFolder)
{
    const QString settingsPath = m_temp.filePath("settings.ini");
    // Settings stored in the temporary folder; as the expected path shows, the relative CacheDir
    // "mycache" resolves beside them.
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(settingsPath));
    AppSettings::instance().SetString("General", "CacheDir", "mycache");
    {
        FixedClock clock(TenOClock);
        FeedDocument feed("Severe");
        ASSERT_TRUE(feed.fetch(m_server.url("/current.xml")));
        EXPECT_TRUE(feed.saveCache());
        EXPECT_EQ(QDir::cleanPath(feed.cachePath()),
                  QDir::cleanPath(m_temp.filePath("mycache/Severe.xml")));
    }
    EXPECT_EQ(FileBytes(m_temp.filePath("mycache/Severe.xml")), m_current);
    // Puts the program-wide settings back for later tests.
    AppSettings::setInstanceForTests(nullptr);
}

} // namespace

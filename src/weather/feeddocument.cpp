/*
 * Holds a weather feed's last accepted response and mirrors it in a cache file. fetch, loadText
 * and loadFetched each parse into a local XmlDocument, vet it with refusal, and only then hand it
 * to accept. accept swaps it into m_document and records the text, time and dirtiness under
 * m_stateLock. The three differ in where the text comes from and whether the cache is to be
 * rewritten. The constructor reads the cache and the destructor writes it back when dirty;
 * saveCache dates the file to fetchTime so that loadCache can restore the age.
 */
#include "weather/feeddocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

#include "app/applog.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "weather/httpfetcher.h"

namespace {

constexpr qint64 ReadPiece = 16384;

} // namespace

FeedDocument::FeedDocument(const QString &name)
    : FeedDocument(name, DataFolder::CacheFolder())
{}

FeedDocument::FeedDocument(const QString &name, const QString &cacheFolder)
    : m_cacheFileName(name + QStringLiteral(".xml"))
    , m_cacheFolder(cacheFolder)
{
    // A missing or oversized file leaves the feed empty and not dirty, so the destructor's save
    // leaves the disk alone.
    loadCache();
}

FeedDocument::~FeedDocument()
{
    saveCache();
}

QString FeedDocument::cachePath() const
{
    return QDir(m_cacheFolder).filePath(m_cacheFileName);
}

bool FeedDocument::loadCache()
{
    const QString path = cachePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMutexLocker locker(&m_stateLock);
        m_dirty = false;
        return false;
    }
    // A cache file is trusted, but one larger than any response we would accept is not ours.
    if (file.size() > HttpFetcher::DefaultMaxBodySize) {
        QMutexLocker locker(&m_stateLock);
        m_dirty = false;
        return false;
    }
    QByteArray bytes;
    bytes.reserve(file.size());
    while (true) {
        const QByteArray piece = file.read(ReadPiece);
        if (piece.isEmpty())
            break;
        bytes.append(piece);
    }
    const qint64 modified = QFileInfo(path).lastModified().toSecsSinceEpoch();

    // The cache is parsed without refusal, so whatever it holds becomes the document.
    XmlDocument parsed;
    parsed.parse(bytes);
    m_document.swap(parsed);
    QMutexLocker locker(&m_stateLock);
    m_text = bytes;
    // An empty file holds no data, and data never fetched have no age.
    m_fetchTime = bytes.isEmpty() ? 0 : modified;
    m_dirty = false;
    return true;
}

QString FeedDocument::refusal(const XmlDocument &candidate) const
{
    // The provider's failure text is checked first: with expected root "dwml", an adc_database
    // whose failure reads "x" is refused as "Provider error: x", not as a document of the wrong
    // kind.
    const QString failure = failureText(&candidate);
    if (!failure.isEmpty())
        return QStringLiteral("Provider error: %1").arg(failure);
    if (candidate.isEmpty())
        return QStringLiteral("Response holds no XML element");
    // The reader keeps what it built from a cut text; taking that would show half a forecast.
    if (!candidate.isComplete())
        return QStringLiteral("Response is incomplete");
    if (candidate.depth() > MaxDepth)
        return QStringLiteral("Response is nested more than %1 levels deep").arg(MaxDepth);
    // The expected root is copied under the lock, which is released before the candidate is
    // searched.
    const QString expected = [this] {
        QMutexLocker locker(&m_stateLock);
        return m_expectedRoot;
    }();
    if (!expected.isEmpty() && !candidate.contains({expected}))
        return QStringLiteral("Response is not a \"%1\" document").arg(expected);
    return {};
}

void FeedDocument::accept(const QByteArray &text, XmlDocument &parsed, bool dirty)
{
    // The two locks are never held together, so a reader holding the document's lock may ask
    // for the feed's state without risk of deadlock.
    m_document.swap(parsed);
    QMutexLocker locker(&m_stateLock);
    m_text = text;
    // Every accepted text is dated now, including one from loadText, which is not written to the
    // cache.
    m_fetchTime = Clock::instance().secondsSinceEpoch();
    m_dirty = dirty;
    m_lastError.clear();
}

bool FeedDocument::fetch(const QString &url)
{
    // The URL is read under the lock and the transfer runs without it, so readers are not blocked
    // while it lasts.
    QString target;
    {
        QMutexLocker locker(&m_stateLock);
        if (!url.isEmpty())
            m_url = url;
        target = m_url;
    }

    HttpFetcher fetcher;
    bool connected = false;
    const QByteArray body = fetcher.fetch(target, connected);
    QString problem;
    // The first problem found wins: no connection, then an empty body, then a status outside 200
    // to 299. A 404 with a body gives "HTTP status 404", but a 404 without one gives the fetcher's
    // error or "Empty response".
    if (!connected)
        problem = QStringLiteral("Not connected");
    else if (body.isEmpty())
        problem =
            fetcher.lastError().isEmpty() ? QStringLiteral("Empty response") : fetcher.lastError();
    else if (fetcher.statusCode() < 200 || fetcher.statusCode() > 299)
        problem = QStringLiteral("HTTP status %1").arg(fetcher.statusCode());

    XmlDocument parsed;
    if (problem.isEmpty()) {
        parsed.parse(body);
        problem = refusal(parsed);
    }
    // A refused response leaves text, document and time as they were, though m_url already holds
    // any url passed in.
    if (!problem.isEmpty()) {
        AppLog::instance().Add(QStringLiteral("FeedDocument::fetch()"),
                               QStringLiteral("%1: %2").arg(m_cacheFileName, problem));
        QMutexLocker locker(&m_stateLock);
        m_lastError = problem;
        return false;
    }
    accept(body, parsed, true);
    return true;
}

QString FeedDocument::parseChecked(const QByteArray &text, XmlDocument &parsed) const
{
    if (text.isEmpty())
        return QStringLiteral("Empty text");
    parsed.parse(text);
    return refusal(parsed);
}

bool FeedDocument::loadText(const QByteArray &text)
{
    XmlDocument parsed;
    const QString problem = parseChecked(text, parsed);
    if (!problem.isEmpty()) {
        setLastError(problem);
        return false;
    }
    // Not dirty, so the cache file keeps its previous text.
    accept(text, parsed, false);
    return true;
}

bool FeedDocument::loadFetched(const QByteArray &text, const QString &url)
{
    XmlDocument parsed;
    const QString problem = parseChecked(text, parsed);
    if (!problem.isEmpty()) {
        setLastError(problem);
        return false;
    }
    {
        // The URL changes only once the text has passed the checks.
        QMutexLocker locker(&m_stateLock);
        m_url = url;
    }
    accept(text, parsed, true);
    return true;
}

void FeedDocument::setLastError(const QString &reason)
{
    QMutexLocker locker(&m_stateLock);
    m_lastError = reason;
}

void FeedDocument::reset()
{
    // m_url and m_lastError are kept; setting dirty makes the next saveCache delete the file.
    m_document.clear();
    QMutexLocker locker(&m_stateLock);
    m_fetchTime = 0;
    m_text.clear();
    m_dirty = true;
}

bool FeedDocument::saveCache()
{
    // The lock is held through the write, so an accept waits, and m_dirty is cleared only for the
    // text that was written.
    QMutexLocker locker(&m_stateLock);
    if (!m_dirty)
        return true;
    const QString path = cachePath();
    // An empty text means the file goes; a file that is already absent counts as saved.
    if (m_text.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            return false;
        m_dirty = false;
        return true;
    }
    // Made only when there is something to keep, so a run without weather leaves no folder.
    if (!PathRules::CreateFolderPath(m_cacheFolder) && !QFileInfo(m_cacheFolder).isDir())
        return false;

    // Written beside the old file and renamed over it: a crash or a full disk keeps the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write or a failed flush cancels the save, which discards the temporary file and
    // keeps the old one.
    if (file.write(m_text) != m_text.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // The age of the data survives a restart through the file's modification time.
    file.setFileTime(QDateTime::fromSecsSinceEpoch(m_fetchTime, Qt::UTC),
                     QFileDevice::FileModificationTime);
    // On any failure m_dirty stays true, so the next save tries again.
    if (!file.commit())
        return false;
    m_dirty = false;
    return true;
}

int FeedDocument::minutesSinceFetch() const
{
    QMutexLocker locker(&m_stateLock);
    if (m_fetchTime == 0)
        return -1;
    // Whole minutes, rounded down: 119 seconds give 1.
    return int((Clock::instance().secondsSinceEpoch() - m_fetchTime) / 60);
}

QString FeedDocument::failureText(const XmlDocument *doc) const
{
    const XmlDocument &source = doc ? *doc : m_document;
    return source.text({QStringLiteral("adc_database"), QStringLiteral("failure")});
}

QByteArray FeedDocument::textCopy() const
{
    QMutexLocker locker(&m_stateLock);
    return m_text;
}

QString FeedDocument::url() const
{
    QMutexLocker locker(&m_stateLock);
    return m_url;
}

qint64 FeedDocument::fetchTime() const
{
    QMutexLocker locker(&m_stateLock);
    return m_fetchTime;
}

bool FeedDocument::isDirty() const
{
    QMutexLocker locker(&m_stateLock);
    return m_dirty;
}

QString FeedDocument::lastError() const
{
    QMutexLocker locker(&m_stateLock);
    return m_lastError;
}

void FeedDocument::setExpectedRoot(const QString &element)
{
    QMutexLocker locker(&m_stateLock);
    m_expectedRoot = element;
}

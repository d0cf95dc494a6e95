#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include "weather/xmldocument.h"

// The base of every weather feed: the URL, the text of the last good response, its time and its
// parsed document, mirrored in a cache file (the feed's name + ".xml" in the cache folder) so that
// the last good data survive a restart and show while offline.
//
// A response replaces the data only when it is whole and usable: a failed transfer, an HTTP error
// status, a body without any element, a document cut short or absurdly deep, a document with
// another top element than the feed expects, or a provider error document
// ("adc_database"/"failure" non-empty) leaves everything as it was.
//
// The weather worker writes a feed while the user-interface thread reads it: the document has its
// own lock, and url, text, fetchTime and dirty are guarded by the feed's lock.
class FeedDocument
{
public:
    // Feeds nest a few levels; a response nested deeper than this is not one of them.
    static constexpr int MaxDepth = 64;

    // The cache folder is DataFolder::CacheFolder().
    explicit FeedDocument(const QString &name);
    FeedDocument(const QString &name, const QString &cacheFolder);
    // Saves the cache when something changed.
    virtual ~FeedDocument();
    FeedDocument(const FeedDocument &) = delete;
    FeedDocument &operator=(const FeedDocument &) = delete;

    // Reads the cache file into text (trusted, not validated); fetchTime becomes its
    // modification time. False when the file cannot be opened.
    bool loadCache();
    // One GET of url (an empty url fetches the stored one again). True when the response was
    // accepted.
    bool fetch(const QString &url = {});
    // Accepts a document obtained elsewhere; the cache file is not rewritten for it.
    bool loadText(const QByteArray &text);
    // Accepts a document made from a fresh answer of another service (a live source translates
    // its answers into this feed's document): checked as a fetched one, dated now, and cached.
    bool loadFetched(const QByteArray &text, const QString &url);
    // Records why an update of this feed failed without a fetch of its own.
    void setLastError(const QString &reason);
    // Forgets the data; the next save deletes the cache file.
    void reset();
    // Writes the cache when dirty: to a temporary file renamed into place, its modification time
    // set to fetchTime; an empty feed deletes the file.
    bool saveCache();

    // -1 when never fetched, else whole minutes since fetchTime.
    int minutesSinceFetch() const;
    // The provider's error text ("adc_database"/"failure") of doc, or of this feed's document.
    QString failureText(const XmlDocument *doc = nullptr) const;
    QByteArray textCopy() const;

    const XmlDocument &document() const { return m_document; }
    QString url() const;
    // Seconds since 1970 (UTC); 0 = never.
    qint64 fetchTime() const;
    bool isDirty() const;
    QString cacheFileName() const { return m_cacheFileName; }
    QString cacheFolder() const { return m_cacheFolder; }
    QString cachePath() const;
    // Why the last fetch or loadText was refused; empty after an accepted one.
    QString lastError() const;

    // The top element a usable response must have ("adc_database", "dwml", "rss"); empty accepts
    // any element.
    void setExpectedRoot(const QString &element);

private:
    // Empty when the document may replace the current one, else the reason it may not.
    QString refusal(const XmlDocument &candidate) const;
    // Parses text into parsed; the reason it is refused, or empty.
    QString parseChecked(const QByteArray &text, XmlDocument &parsed) const;
    void accept(const QByteArray &text, XmlDocument &parsed, bool dirty);

    const QString m_cacheFileName;
    const QString m_cacheFolder;
    XmlDocument m_document;

    mutable QMutex m_stateLock;
    QString m_url;
    QByteArray m_text;
    qint64 m_fetchTime = 0;
    bool m_dirty = false;
    QString m_lastError;
    QString m_expectedRoot;
};

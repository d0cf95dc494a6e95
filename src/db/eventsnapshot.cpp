/*
 * Turns a list of EventRecords into one cache file per database path and reads it back. Write
 * encodes the records with a Writer that collects every text into a table, then writes a body of
 * the state fields, the path key, the text table and the records, and puts magic, version and a
 * checksum of the body in front. Read checks those three, then that the stored state and key equal
 * the ones asked for, and decodes the records with a Reader whose first failure fails every later
 * read. The caller's list is replaced only when the whole file decoded with no bytes left over.
 */
#include "eventsnapshot.h"

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace {

constexpr quint32 Magic = 0x53564554; // "TEVS" little-endian
constexpr quint32 Version = 1;
constexpr int HeaderBytes = 16; // magic, version, checksum

// 64-bit FNV-1a: finds a damaged file, which is all it is asked to do.
quint64 Checksum(const char *data, qsizetype size)
{
    quint64 hash = 14695981039346656037ULL;
    for (qsizetype i = 0; i < size; ++i) {
        hash ^= quint8(data[i]);
        hash *= 1099511628211ULL;
    }
    return hash;
}

class Writer
{
public:
    void u8(quint8 value) { m_bytes.append(char(value)); }
    // Numbers are written little-endian whatever the host order, and Reader converts them back the
    // same way.
    void u32(quint32 value)
    {
        const quint32 little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void i64(qint64 value)
    {
        const qint64 little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void text(const QString &value)
    {
        // A text is its UTF-8 byte count as a u32 followed by those bytes; the count is of bytes,
        // not characters.
        const QByteArray utf8 = value.toUtf8();
        u32(quint32(utf8.size()));
        m_bytes.append(utf8);
    }
    // The index of `value` in the table of texts, added to it when new.
    quint32 index(const QString &value)
    {
        const auto found = m_indexes.constFind(value);
        if (found != m_indexes.constEnd())
            return *found;
        // Indexes are given in order of first use, so each is the position of its text in m_texts:
        // names "A", "B", "A" get 0, 1, 0 and the table holds A, B.
        const auto next = quint32(m_texts.size());
        m_indexes.insert(value, next);
        m_texts.append(value);
        return next;
    }
    const QList<QString> &texts() const { return m_texts; }
    QByteArray &bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
    QHash<QString, quint32> m_indexes;
    QList<QString> m_texts;
};

// Reads what Writer wrote; any read past the end or out of range fails the whole read.
class Reader
{
public:
    Reader(const char *data, qsizetype size)
        : m_at(data)
        , m_end(data + size)
    {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_end; }
    // take moves m_at past the byte, so m_at[-1] is the byte just taken.
    quint8 u8() { return take(1) ? quint8(m_at[-1]) : 0; }
    quint32 u32() { return number<quint32>(); }
    qint64 i64() { return number<qint64>(); }
    QString text()
    {
        const quint32 size = u32();
        if (!take(size))
            return {};
        return QString::fromUtf8(m_at - size, qsizetype(size));
    }
    // At most what the bytes left could hold, so that a damaged count cannot ask for more.
    quint32 count(int smallestItem)
    {
        const quint32 value = u32();
        // Example: a count of 1000 events needs at least 28000 bytes; with 100 left the read fails
        // and 0 is returned, so the list is allocated empty.
        if (qsizetype(value) * smallestItem > m_end - m_at)
            m_ok = false;
        return m_ok ? value : 0;
    }
    const QString &textAt(const QList<QString> &texts)
    {
        // Returned on failure so that the reference stays valid.
        static const QString none;
        const quint32 at = u32();
        if (at >= quint32(texts.size())) {
            m_ok = false;
            return none;
        }
        return texts.at(at);
    }

private:
    bool take(qsizetype size)
    {
        // Once a read has failed every later take fails too, so reads after a fault give 0 or
        // empty text and ok() need only be checked at the end.
        if (!m_ok || size < 0 || size > m_end - m_at) {
            m_ok = false;
            return false;
        }
        m_at += size;
        return true;
    }
    template <typename T> T number()
    {
        if (!take(sizeof(T)))
            return 0;
        T value;
        // memcpy, because the bytes may not be aligned for T.
        std::memcpy(&value, m_at - sizeof(T), sizeof(T));
        return qFromLittleEndian(value);
    }

    const char *m_at;
    const char *m_end;
    bool m_ok = true;
};

// The fewest bytes an event takes is seven u32 fields; a rule takes six u32 fields and the kind
// byte.
constexpr int EventBytes = 4 * 7;
constexpr int RuleBytes = 4 * 6 + 1;

} // namespace

EventSnapshot::EventSnapshot()
    : m_files(QStringLiteral("events"), QStringLiteral(".events"), KeptFiles)
{}

QString EventSnapshot::Key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool EventSnapshot::Write(const QString &path, const DbFileState &state,
                          const QList<EventRecord> &events) const
{
    if (!state.isValid())
        return false;
    // The records first, so that the table of texts they use is complete.
    Writer records;
    records.u32(quint32(events.size()));
    for (const EventRecord &event : events) {
        records.u32(quint32(event.id));
        records.u32(quint32(event.enabled));
        records.u32(records.index(event.name));
        records.u32(records.index(event.category));
        records.u32(records.index(event.icon));
        records.u32(records.index(event.theme));
        records.u32(quint32(event.dates.size()));
        for (const EventDateRecord &rule : event.dates) {
            records.u32(quint32(rule.id));
            records.u32(quint32(rule.eventId));
            records.u32(records.index(rule.code));
            records.u32(records.index(rule.extra));
            records.u8(rule.kind);
            records.u32(records.index(rule.startDate));
            records.u32(records.index(rule.endDate));
        }
    }
    // The body is what the checksum covers, in the order Read takes it.
    Writer body;
    for (const qint64 field : state.fields())
        body.i64(field);
    const QString key = Key(path);
    // Storing the key lets Read refuse a file kept for another path.
    body.text(key);
    body.u32(quint32(records.texts().size()));
    for (const QString &text : records.texts())
        body.text(text);
    body.bytes().append(records.bytes());

    Writer file;
    file.u32(Magic);
    file.u32(Version);
    const quint64 sum = Checksum(body.bytes().constData(), body.bytes().size());
    file.i64(qint64(sum));
    file.bytes().append(body.bytes());
    return m_files.Write(
        key, [&file](QIODevice &out) { return out.write(file.bytes()) == file.bytes().size(); });
}

bool EventSnapshot::Read(const QString &path, const DbFileState &state,
                         QList<EventRecord> &events) const
{
    if (!state.isValid())
        return false;
    const QString key = Key(path);
    QFile in(m_files.fileFor(key));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (bytes.size() < HeaderBytes)
        return false;
    Reader header(bytes.constData(), HeaderBytes);
    if (header.u32() != Magic || header.u32() != Version)
        return false;
    const auto sum = quint64(header.i64());
    const char *body = bytes.constData() + HeaderBytes;
    const qsizetype bodySize = bytes.size() - HeaderBytes;
    if (Checksum(body, bodySize) != sum)
        return false;

    Reader reader(body, bodySize);
    // Copied only for its length: one i64 per state field, each then overwritten from the file.
    QList<qint64> fields = state.fields();
    for (qint64 &field : fields)
        field = reader.i64();
    // The fields are compared as a whole state, so a database file that changed after the snapshot
    // was written makes the snapshot unusable.
    if (!reader.ok() || DbFileState::fromFields(fields) != state || reader.text() != key)
        return false;
    // Each text takes at least its 4-byte length.
    QList<QString> texts(reader.count(4));
    for (QString &text : texts)
        text = reader.text();
    QList<EventRecord> read(reader.count(EventBytes));
    for (EventRecord &event : read) {
        event.id = int(reader.u32());
        event.enabled = int(reader.u32());
        event.name = reader.textAt(texts);
        event.category = reader.textAt(texts);
        event.icon = reader.textAt(texts);
        event.theme = reader.textAt(texts);
        event.dates.resize(reader.count(RuleBytes));
        for (EventDateRecord &rule : event.dates) {
            rule.id = int(reader.u32());
            rule.eventId = int(reader.u32());
            rule.code = reader.textAt(texts);
            rule.extra = reader.textAt(texts);
            rule.kind = reader.u8();
            rule.startDate = reader.textAt(texts);
            rule.endDate = reader.textAt(texts);
        }
        // Stops at the first damaged event instead of decoding the rest as zeros.
        if (!reader.ok())
            return false;
    }
    // Trailing bytes mean the file is not what Write produced.
    if (!reader.ok() || !reader.atEnd())
        return false;
    events = std::move(read);
    return true;
}

/*
 * Tests two pieces that work together. DbFileState is a fingerprint of a database file that
 * changes with each commit and with the file's identity, but not with reads. EventSnapshot writes
 * a list of events to a file under the cache root and returns it only for the same database path
 * and the same state. A snapshot must be refused after a commit, for another path, for an invalid
 * state, and whenever its bytes are cut or altered. Each fixture points the cache root at its own
 * temporary folder; writing more than KeptFiles snapshots keeps only the newest ones.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../common/rewritefile.h"
#include "../events/eventsdatabase.h"
#include "app/cachefiles.h"
#include "db/dbfilestate.h"
#include "db/eventsnapshot.h"

namespace {

// One event is filled in: a non-Latin name with an emoji, two rules with set ids, a start date, an
// end date, a category and an icon. The other has no name, no rules, is disabled and has a theme.
// A round trip must keep empty and filled fields alike.
QList<EventRecord> SomeEvents()
{
    QList<EventRecord> events;
    EventRecord birthday = MakeEvent(QStringLiteral("Ömer's birthday 🎂"),
                                     {MakeRule("03150000", 2), MakeRule("00000000", 3, "12")});
    birthday.id = 7;
    birthday.category = QStringLiteral("Birthdays");
    birthday.icon = QStringLiteral("cake.png");
    birthday.dates[0].id = 11;
    birthday.dates[0].eventId = 7;
    birthday.dates[0].startDate = QStringLiteral("1990");
    birthday.dates[1].id = 12;
    birthday.dates[1].eventId = 7;
    birthday.dates[1].endDate = QStringLiteral("20301231");
    events.append(birthday);
    EventRecord bare = MakeEvent(QString(), {});
    bare.id = 9;
    bare.enabled = 0;
    bare.category = QStringLiteral("Birthdays");
    bare.theme = QStringLiteral("Zoo.kzt");
    events.append(bare);
    return events;
}

// Gives file names only, without the folder, of the snapshot files.
QStringList Snapshots(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.events")}, QDir::Files);
}

} // namespace

// The state follows every commit and the file itself, and nothing else.
TEST(DbFileState, ChangesWithACommitOrAnotherFileOnly)
{
    // A read through Stored leaves the state equal, while a save changes it, and fields() and
    // fromFields() rebuild the same state.
    EventsDatabase database;
    const QString path = database.file();
    const DbFileState before = DbFileState::Of(path);
    ASSERT_TRUE(before.isValid());
    EventsDatabase::Stored();
    EXPECT_EQ(DbFileState::Of(path), before) << "a read changes nothing";

    EventRecord event = MakeEvent(QStringLiteral("Picnic"));
    ASSERT_TRUE(DbEvents().Save(event));
    const DbFileState saved = DbFileState::Of(path);
    EXPECT_NE(saved, before);
    EXPECT_EQ(DbFileState::fromFields(saved.fields()), saved);

    // The same bytes put in its place are another file.
    DbBase::Close();
    // After the swap the path names a different file with identical bytes, and its state must
    // differ from the saved one.
    const QString copy = database.folder().path(QStringLiteral("copy.kzd"));
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(copy, path));
    EXPECT_NE(DbFileState::Of(path), saved);

    // Bytes 18 and 19 of an SQLite header are the write and read format versions, and 2 in both
    // marks a WAL-mode file. The state is invalid for that file, for a file of all 'x', and for a
    // path with no file.
    const QString wal = database.folder().path(QStringLiteral("wal.kzd"));
    ASSERT_TRUE(QFile::copy(path, wal));
    RewriteFile(wal, [](QByteArray &b) { b[18] = b[19] = 2; });
    const QString text = database.folder().path(QStringLiteral("text.kzd"));
    ASSERT_TRUE(QFile::copy(path, text));
    RewriteFile(text, [](QByteArray &b) { b.fill('x'); });
    for (const QString &invalid : {wal, text, database.folder().path(QStringLiteral("none.kzd"))})
        EXPECT_FALSE(DbFileState::Of(invalid).isValid()) << invalid.toStdString();
}

// Snapshots go to the events folder under the temporary root, and the root is cleared on
// destruction. m_state is taken once, while the fixture's database is still unchanged.
class EventSnapshotTest : public ::testing::Test
{
protected:
    EventSnapshotTest() { CacheFiles::SetRoot(m_dir.path()); }
    ~EventSnapshotTest() override { CacheFiles::SetRoot({}); }
    QString folder() const { return m_dir.path() + QStringLiteral("/events"); }

    QTemporaryDir m_dir;
    EventsDatabase m_database;
    DbFileState m_state = DbFileState::Of(m_database.file());
};

// Read replaces the list's contents rather than appending to them, as the vanished "replaced"
// entry shows. An empty list also round-trips.
TEST_F(EventSnapshotTest, GivesTheEventsOnlyForTheirFileInTheirState)
{
    const EventSnapshot snapshot;
    const QString path = m_database.file();
    ASSERT_TRUE(snapshot.Write(path, m_state, SomeEvents()));
    QList<EventRecord> read{MakeEvent(QStringLiteral("replaced"))};
    ASSERT_TRUE(snapshot.Read(path, m_state, read));
    EXPECT_EQ(read, SomeEvents());
    ASSERT_TRUE(snapshot.Write(path, m_state, {}));
    ASSERT_TRUE(snapshot.Read(path, m_state, read));
    EXPECT_TRUE(read.isEmpty());

    EventRecord event = MakeEvent(QStringLiteral("Picnic"));
    ASSERT_TRUE(DbEvents().Save(event));
    // After a commit, the file's current state no longer matches the one the snapshot was written
    // under. An invalid state can be neither read nor written, and another path finds nothing.
    EXPECT_FALSE(snapshot.Read(path, DbFileState::Of(path), read));
    EXPECT_FALSE(snapshot.Read(path, DbFileState(), read));
    EXPECT_FALSE(snapshot.Write(path, DbFileState(), SomeEvents()));
    EXPECT_FALSE(
        snapshot.Read(m_database.folder().path(QStringLiteral("other.kzd")), m_state, read));
}

// Cut anywhere or changed anywhere, a snapshot is not taken, and nothing else happens.
TEST_F(EventSnapshotTest, ADamagedSnapshotIsIgnored)
{
    const EventSnapshot snapshot;
    const QString path = m_database.file();
    ASSERT_TRUE(snapshot.Write(path, m_state, SomeEvents()));
    const QString file = folder() + u'/' + Snapshots(folder()).first();
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    original.close();
    // Each position is tried twice: once with the file cut there, and once with bit 0x20 of that
    // byte flipped. Read must fail and leave the single "kept" entry. ASSERT stops at the first
    // bad position, so only that one is reported.
    for (qsizetype at = 0; at < whole.size(); ++at) {
        for (const bool cut : {true, false}) {
            RewriteFile(file, [&](QByteArray &b) {
                b = whole;
                if (cut)
                    b.truncate(at);
                else
                    b[at] = char(b[at] ^ 0x20);
            });
            QList<EventRecord> read{MakeEvent(QStringLiteral("kept"))};
            ASSERT_FALSE(snapshot.Read(path, m_state, read)) << at << (cut ? " cut" : " changed");
            ASSERT_EQ(read.size(), 1);
        }
    }
    // One trailing extra byte is refused too.
    RewriteFile(file, [&](QByteArray &b) { b = whole + "x"; });
    QList<EventRecord> read;
    EXPECT_FALSE(snapshot.Read(path, m_state, read));
}

// Each write uses a new path. The newest file, always the one just written, is then given a
// modification time one minute after the previous file's, starting a day back, so age follows
// write order. After KeptFiles + 2 writes only KeptFiles files remain, and paths 0 and 1, the two
// oldest, can no longer be read.
TEST_F(EventSnapshotTest, KeepsOnlyTheNewestFiles)
{
    const EventSnapshot snapshot;
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    const int written = EventSnapshot::KeptFiles + 2;
    for (int i = 0; i < written; ++i) {
        ASSERT_TRUE(snapshot.Write(QStringLiteral("/calendars/%1.kzd").arg(i), m_state, {}));
        const QFileInfoList newest = QDir(folder()).entryInfoList(QDir::Files, QDir::Time);
        QFile file(newest.first().absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(start.addSecs(i * 60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Snapshots(folder()).size(), EventSnapshot::KeptFiles);
    QList<EventRecord> read;
    for (int i = 0; i < written; ++i)
        EXPECT_EQ(snapshot.Read(QStringLiteral("/calendars/%1.kzd").arg(i), m_state, read), i >= 2)
            << i;
}

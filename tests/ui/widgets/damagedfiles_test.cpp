#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "../../db/dbtestfolder.h"
#include "app/appsettings.h"
#include "app/calendarapp.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "db/dbcompact.h"
#include "db/dbnotes.h"
#include "db/notescache.h"
#include "programstartupfixture.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/mainframe.h"
#include "ui/programstartup.h"

namespace {

const QDate NoteDay(2010, 5, 17);

// A small file system of its own (tmpfs) for the settings folder, so that a test can fill it
// or make it read-only. Root only; without the right to mount, tests that need it are skipped.
class SmallDisk
{
public:
    SmallDisk() = default;
    ~SmallDisk()
    {
        if (!m_path.isEmpty())
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // An empty string when mounted, else why not.
    QString mount(const QString &path, int kilobytes)
    {
        if (!QDir().mkpath(path))
            return QStringLiteral("cannot create ") + path;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0,
                    options.constData()) != 0)
            return QStringLiteral("cannot mount a tmpfs here (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_path = path;
        return {};
    }

    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Takes every free byte with a file of its own.
    bool fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // What is left is less than a block: take it byte by byte.
        while (filler.write("f", 1) == 1 && filler.flush()) {
        }
        return true;
    }

private:
    QString m_path;
};

// The program's start-up on a settings folder holding a damaged database or on a disk that
// refuses writes. The settings folder lies in the portable installation's program folder.
class DamagedFilesTest : public ProgramStartupFixture
{
protected:
    QString settingsFolder() const { return programFile("Settings"); }

    // One start-up and shut-down, the settings read again from the file at the next.
    bool run(const QString &screenshot = {}, const std::function<void()> &during = {})
    {
        const bool started = ProgramStartupFixture::run({}, screenshot, during);
        AppSettings::Destroy();
        return started;
    }

    // A calendar as the program makes it, with a note and enough notes to span some pages.
    QByteArray realCalendar()
    {
        {
            ScriptedPrompt prompt;
            EXPECT_TRUE(run());
        }
        EXPECT_TRUE(DbBase::Open(database()));
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(DbNotes().SetNote(NoteDay.addDays(i), QString(700, QChar(u'a' + i % 26))));
        DbBase::Close();
        return DbTestFolder::ReadFile(database());
    }

    static int PageSize(const QByteArray &database)
    {
        const int size = (uchar(database.at(16)) << 8) | uchar(database.at(17));
        return size == 1 ? 65536 : size;
    }

    QStringList databaseFiles() const
    {
        return QDir(settingsFolder()).entryList({QStringLiteral("*.kzd*")}, QDir::Files);
    }

    // A start-up that ends with its one message: the database could not be initialised.
    void expectInitError()
    {
        ScriptedPrompt prompt;
        EXPECT_FALSE(run());
        ASSERT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(prompt.lastText(), CalendarApp::DatabaseInitErrorText());
        EXPECT_EQ(prompt.asked().last().icon, PromptIcon::Stop);
    }

    // The start-up refuses the file as the design says and leaves it exactly as it was.
    void expectRefused(const QByteArray &bytes)
    {
        ASSERT_TRUE(DbTestFolder::WriteFile(database(), bytes));
        const QDateTime written = QFileInfo(database()).lastModified();
        expectInitError();
        EXPECT_TRUE(DbTestFolder::ReadFile(database()) == bytes);
        EXPECT_EQ(QFileInfo(database()).lastModified(), written);
        EXPECT_EQ(databaseFiles(), QStringList({QStringLiteral("datacomp.kzd")}));
    }

    static int NoteCount(const QString &file)
    {
        SqlConnection db;
        if (!db.open(file, SqlConnection::OpenMode::ReadOnly))
            return -1;
        SqlStatement rows = db.query(QStringLiteral("SELECT count(*) AS n FROM Notes"));
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    static QString IntegrityOf(const QString &file)
    {
        SqlConnection db;
        if (!db.open(file, SqlConnection::OpenMode::ReadOnly))
            return db.lastErrorText();
        SqlStatement check = db.query(QStringLiteral("PRAGMA integrity_check"));
        return check.next() ? check.text(QStringLiteral("integrity_check")) : QString();
    }

    SmallDisk m_disk;
};

// A state a kill leaves behind: the files as they lie on the disk while a second connection
// holds a write open, copied to `folder`.
class KilledWriter
{
public:
    KilledWriter(const QString &file, const char *setup)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        m_ok = sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~KilledWriter() { sqlite3_close(m_db); }
    KilledWriter(const KilledWriter &) = delete;
    KilledWriter &operator=(const KilledWriter &) = delete;

    bool ok() const { return m_ok; }

private:
    sqlite3 *m_db = nullptr;
    bool m_ok = false;
};

} // namespace

// A database cut short at any page: the start-up refuses it with its message and writes nothing.
TEST_F(DamagedFilesTest, ADatabaseCutAtAnyPageIsRefusedAndLeftAlone)
{
    const QByteArray whole = realCalendar();
    const int pageSize = PageSize(whole);
    ASSERT_GE(pageSize, 512);
    const int pages = int(whole.size() / pageSize);
    ASSERT_GT(pages, 5);
    for (int kept = 0; kept < pages; ++kept) {
        SCOPED_TRACE(kept);
        expectRefused(whole.left(qsizetype(kept) * pageSize));
    }
}

TEST_F(DamagedFilesTest, GarbageInTheHeaderIsRefusedAndLeftAlone)
{
    const QByteArray whole = realCalendar();
    const int pageSize = PageSize(whole);
    QRandomGenerator generator(7);
    const auto random = [&generator](qsizetype size) {
        QByteArray bytes(size, '\0');
        for (char &c : bytes)
            c = char(generator.bounded(256));
        return bytes;
    };
    const struct
    {
        const char *name;
        qsizetype offset;
        QByteArray bytes;
    } cases[] = {
        {"another file's magic", 0, QByteArray("Tovalo format 3\0", 16)},
        {"a page size that is no power of two", 16, QByteArray("\x03\x01", 2)},
        {"a newer write version", 18, QByteArray("\x03", 1)},
        {"a newer read version", 19, QByteArray("\x03", 1)},
        {"wrong payload fractions", 21, QByteArray("\x41\x21\x21", 3)},
        {"an unknown schema format", 44, QByteArray("\0\0\0\x09", 4)},
        {"random bytes for the whole header", 0, random(100)},
        {"random bytes for the schema page", 100, random(pageSize - 100)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = whole;
        damaged.replace(c.offset, c.bytes.size(), c.bytes);
        expectRefused(damaged);
    }
}

// What a kill in the middle of a write leaves: the next start rolls the write back or takes
// the committed part in, and the calendar keeps every committed note.
TEST_F(DamagedFilesTest, FilesLeftByAKilledWriteAreTakenBackOnStart)
{
    const QByteArray whole = realCalendar();
    const int notes = NoteCount(database());
    ASSERT_GT(notes, 0);
    const QString scratch = m_root.filePath(QStringLiteral("scratch"));
    ASSERT_TRUE(QDir().mkpath(scratch));

    const struct
    {
        const char *name;
        const char *setup;
        QStringList sideFiles;
        int notesAfter;
    } cases[] = {
        // A transaction that wrote pages into the file before it was killed: rolled back.
        {"hot journal",
         "PRAGMA cache_size = 1; BEGIN; "
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO Notes (_date, _text) SELECT '2020-01-01 00:00:00' || i, "
         "printf('%.3000c', 'x') FROM n;",
         {QStringLiteral("-journal")},
         notes},
        // Another program's write-ahead log with a committed note not yet in the file.
        {"write-ahead log",
         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
         "INSERT INTO Notes (_date, _text) VALUES ('2021-02-03 00:00:00', 'in the log');",
         {QStringLiteral("-wal")},
         notes + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = scratch + QStringLiteral("/datacomp.kzd");
        for (const QString &name : QDir(scratch).entryList(QDir::Files))
            QFile::remove(scratch + QLatin1Char('/') + name);
        ASSERT_TRUE(DbTestFolder::WriteFile(copy, whole));
        {
            KilledWriter writer(copy, c.setup);
            ASSERT_TRUE(writer.ok());
            for (const QString &suffix : QStringList{QString()} + c.sideFiles) {
                QFile::remove(database() + suffix);
                ASSERT_TRUE(QFile::copy(copy + suffix, database() + suffix))
                    << suffix.toStdString();
            }
        }

        ScriptedPrompt prompt;
        EXPECT_TRUE(run(QStringLiteral("damagedfiles-after-a-kill")));
        EXPECT_TRUE(prompt.asked().isEmpty()) << prompt.lastText().toStdString();
        EXPECT_EQ(databaseFiles(), QStringList({QStringLiteral("datacomp.kzd")}));
        EXPECT_EQ(IntegrityOf(database()), QStringLiteral("ok"));
        EXPECT_EQ(NoteCount(database()), c.notesAfter);
        ASSERT_TRUE(DbTestFolder::WriteFile(database(), whole));
    }
}

// A journal that is not one (junk beside a good file) changes nothing in the calendar.
TEST_F(DamagedFilesTest, AJunkJournalBesideTheDatabaseLosesNothing)
{
    realCalendar();
    const QString before = DbTestFolder::DumpFile(database());
    ASSERT_TRUE(
        DbTestFolder::WriteFile(database() + QStringLiteral("-journal"), QByteArray(3000, 'j')));
    ScriptedPrompt prompt;
    EXPECT_TRUE(run());
    EXPECT_TRUE(prompt.asked().isEmpty()) << prompt.lastText().toStdString();
    EXPECT_EQ(DbTestFolder::DumpFile(database()), before);
}

// A journal beside a file that is no database does not make the file one: the file is refused
// as it would be alone, and neither it nor the journal is written.
TEST_F(DamagedFilesTest, AJournalBesideAFileThatIsNoDatabaseChangesNothing)
{
    const QByteArray whole = realCalendar();
    const QByteArray journal =
        QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(4000, 'j');
    const struct
    {
        const char *name;
        QByteArray database;
    } cases[] = {
        {"empty", {}},
        {"text", QByteArray("[General]\r\nDatabase = datacomp.kzd\r\n")},
        {"another file's magic", QByteArray("Tovalo format 3\0", 16) + whole.mid(16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString journalFile = database() + QStringLiteral("-journal");
        ASSERT_TRUE(DbTestFolder::WriteFile(journalFile, journal));
        ASSERT_TRUE(DbTestFolder::WriteFile(database(), c.database));
        expectInitError();
        EXPECT_TRUE(DbTestFolder::ReadFile(database()) == c.database);
        EXPECT_TRUE(DbTestFolder::ReadFile(journalFile) == journal);
    }
}

// A calendar on a disk mounted read-only cannot be saved: refused, as a read-only file is.
TEST_F(DamagedFilesTest, ADatabaseOnAReadOnlyDiskIsRefused)
{
    const QByteArray whole = realCalendar();
    const QByteArray settings = DbTestFolder::ReadFile(settingsFolder() + "/settings.ini");
    const QString why = m_disk.mount(settingsFolder(), 1024);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(DbTestFolder::WriteFile(database(), whole));
    ASSERT_TRUE(DbTestFolder::WriteFile(settingsFolder() + "/settings.ini", settings));
    ASSERT_TRUE(m_disk.makeReadOnly());

    expectInitError();
    EXPECT_TRUE(DbTestFolder::ReadFile(database()) == whole);
}

// A database file the user may not read (or whose folder he may not enter) is refused.
TEST_F(DamagedFilesTest, ADatabaseTheUserMayNotReadIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads and writes every file whatever its mode, so a file of "
                        "another owner cannot be shown here; the run as another user is in "
                        "tests/ui (DamagedStart)";
    const QByteArray whole = realCalendar();
    ASSERT_TRUE(QFile::setPermissions(database(), {}));
    expectInitError();
    QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(DbTestFolder::ReadFile(database()) == whole);
}

// A first start on a full disk cannot make the calendar: it says so and leaves no part of one.
TEST_F(DamagedFilesTest, AFirstStartOnAFullDiskLeavesNoHalfCalendar)
{
    const QString why = m_disk.mount(settingsFolder(), 256);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(m_disk.fill());

    expectInitError();
    EXPECT_TRUE(databaseFiles().isEmpty()) << databaseFiles().join(u' ').toStdString();
}

// With the disk full the program starts on its calendar; a note or a compaction that does not
// fit fails and is said to fail, and what was stored stays whole.
TEST_F(DamagedFilesTest, AFullDiskLosesNothingStored)
{
    const QByteArray whole = realCalendar();
    const QByteArray settings = DbTestFolder::ReadFile(settingsFolder() + "/settings.ini");
    const QString before = DbTestFolder::DumpFile(database());
    const QString why = m_disk.mount(settingsFolder(), 1024);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(DbTestFolder::WriteFile(database(), whole));
    ASSERT_TRUE(DbTestFolder::WriteFile(settingsFolder() + "/settings.ini", settings));
    ASSERT_TRUE(m_disk.fill());

    ScriptedPrompt prompt;
    bool noteStored = true;
    EXPECT_TRUE(run(QStringLiteral("damagedfiles-full-disk"), [&] {
        noteStored = NotesCache::instance().SetNote(2011, 1, 2, QString(20000, u'n'));
        DbCompact::CompactDatabase();
    }));
    EXPECT_FALSE(noteStored);
    // The compaction's engine error is the one message.
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("full")))
        << prompt.lastText().toStdString();
    EXPECT_EQ(IntegrityOf(database()), QStringLiteral("ok"));
    EXPECT_EQ(DbTestFolder::DumpFile(database()), before);
    EXPECT_EQ(databaseFiles(), QStringList({QStringLiteral("datacomp.kzd")}));
}

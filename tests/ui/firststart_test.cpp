#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "readonlydatabase.h"

namespace {

// Runs the built program in a home of its own, as a user starting it for the first time would.
class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"home", "tmp", "run"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_root.filePath("home"));
        m_env.remove("XDG_DATA_HOME");
        m_env.remove("XDG_CONFIG_HOME");
        m_env.insert("TMPDIR", m_root.filePath("tmp"));
        m_env.insert("XDG_RUNTIME_DIR", m_root.filePath("run"));
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    static bool waitFor(const std::function<bool()> &condition, int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Starts the program and asks it to end as soon as it listens for a second copy. A signal
    // that comes during the start-up is handled once the event loop runs, so the whole start-up
    // runs first; a question left open on the way would keep the program from ending.
    void runOnce()
    {
        // The single-copy socket lies in the user's private runtime folder.
        const QString listening =
            m_root.filePath(QStringLiteral("run/QTN52Hx8PolR-%1").arg(::getuid()));
        QProcess tovalo;
        start(tovalo);
        // Answering, not only there: a copy that was killed leaves the name behind.
        ASSERT_TRUE(waitFor([&] {
            QLocalSocket socket;
            socket.connectToServer(listening);
            return socket.waitForConnected(200);
        }));
        // The handler is installed right after the single-copy claim.
        QThread::msleep(300);
        ::kill(pid_t(tovalo.processId()), SIGTERM);
        ASSERT_TRUE(tovalo.waitForFinished(30000)) << "the start-up did not end";
        EXPECT_EQ(tovalo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tovalo.exitCode(), 0);
        m_output = tovalo.readAllStandardError();
    }

    void start(QProcess &tovalo, const QStringList &arguments = {})
    {
        tovalo.setProcessEnvironment(m_env);
        tovalo.setProgram(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"));
        tovalo.setArguments(arguments);
        tovalo.start();
        ASSERT_TRUE(tovalo.waitForStarted());
    }

    QString settingsFolder() const
    {
        return m_root.filePath(QStringLiteral("home/.local/share/Tovalo Calendar/Settings"));
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QByteArray m_output;
};

TEST_F(FirstStart, CreatesTheSeededDatabaseAndASecondStartChangesNothing)
{
    runOnce();
    const QString database = settingsFolder() + QStringLiteral("/datacomp.kzd");
    ASSERT_TRUE(QFile::exists(database)) << m_output.constData();
    // The main window was made: its placement was saved at the end.
    QFile settings(settingsFolder() + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("\r\nWindow = "));

    QStringList first;
    {
        ReadOnlyDatabase db(database);
        ASSERT_TRUE(db.isOpen());
        QStringList tables;
        for (const QString &row : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite_%' ORDER BY name"))
            tables.append(row.section(QLatin1Char(':'), 1));
        EXPECT_EQ(tables,
                  QStringList({"EventDates", "Events", "Misc", "Notes", "Reminders", "Todo"}));
        EXPECT_EQ(db.value("SELECT count(*) FROM Events"), QStringLiteral("29"));
        EXPECT_EQ(db.value("SELECT count(*) FROM EventDates"), QStringLiteral("44"));
        EXPECT_EQ(db.value("SELECT count(*) FROM EventDates d JOIN Events e ON d._eventid = e._id "
                           "WHERE e._name = 'Tax Deadline'"),
                  QStringLiteral("16"));
        EXPECT_EQ(db.value("SELECT _icon FROM Events WHERE _name = 'Easter'"),
                  QStringLiteral("Bunny_01"));
        EXPECT_EQ(db.value("SELECT count(*) FROM Events WHERE _name = 'Valentine~`~s Day'"),
                  QStringLiteral("1"));
        first = db.dump();
    }
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    runOnce();
    {
        ReadOnlyDatabase db(database);
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.dump(), first);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == bytes) << "the second start wrote to the database";
    EXPECT_EQ(QDir(settingsFolder()).entryList({QStringLiteral("*.kzd")}, QDir::Files),
              QStringList({"datacomp.kzd"}));
}

// A crash or a kill ends the first session before its shut-down; the next start must still
// show the calendar it stored.
TEST_F(FirstStart, AKillInTheFirstSessionLosesNoCalendar)
{
    const QString database = settingsFolder() + QStringLiteral("/datacomp.kzd");
    {
        QProcess tovalo;
        start(tovalo);
        // Killed once the start-up has made the calendar's tables.
        ASSERT_TRUE(waitFor([&] {
            ReadOnlyDatabase db(database);
            return db.isOpen() && db.value("SELECT count(*) FROM Events") == u"29";
        }));
        // Settings changed on the way are written within seconds, not only at the end.
        EXPECT_TRUE(waitFor(
            [this] {
                QFile settings(settingsFolder() + QStringLiteral("/settings.ini"));
                return settings.open(QIODevice::ReadOnly) &&
                       settings.readAll().contains("\r\nDatabase = datacomp.kzd\r\n");
            },
            10000));
        ::kill(pid_t(tovalo.processId()), SIGKILL);
        ASSERT_TRUE(tovalo.waitForFinished(10000));
    }
    // The note the user wrote before the kill; the database stores each change at once.
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "INSERT INTO Notes (_date, _text) VALUES "
                               "('2009-11-12 00:00:00', 'Dentist at 10')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    runOnce();
    EXPECT_EQ(QDir(settingsFolder()).entryList({QStringLiteral("*.kzd")}, QDir::Files),
              QStringList({"datacomp.kzd"}))
        << m_output.constData();
    // The calendar of the next start shows the note.
    QProcess agenda;
    start(agenda, {"--agenda", "2009-11-12"});
    ASSERT_TRUE(agenda.waitForFinished(20000));
    EXPECT_TRUE(agenda.readAllStandardOutput().contains("Dentist at 10"))
        << agenda.readAllStandardError().constData();
}

} // namespace

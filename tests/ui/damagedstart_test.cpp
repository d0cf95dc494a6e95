#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr uid_t Nobody = 65534;

// The built program run by another user (nobody) on a calendar that user does not own: the
// file a run with root rights left behind. Needs root to change users.
class DamagedStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "changing to another user needs root; as an ordinary user the "
                            "in-process test DamagedFilesTest.ADatabaseTheUserMayNotReadIsRefused "
                            "covers the unreadable file";
        ASSERT_TRUE(m_root.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_root.path()).constData(), 0755), 0);
        for (const char *folder : {"home", "run", "home/.local/share/Tovalo Calendar/Settings"}) {
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        }
        for (const QString &path :
             {m_root.filePath("home"), m_root.filePath("run"), m_root.filePath("home/.local"),
              m_root.filePath("home/.local/share"),
              m_root.filePath("home/.local/share/Tovalo Calendar"), settingsFolder()})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
        ::chmod(QFile::encodeName(m_root.filePath("run")).constData(), 0700);
        // The user's own settings name the calendar; the calendar file is root's.
        writeOwnedBy(settingsFolder() + "/settings.ini", "[General]\r\nDatabase = datacomp.kzd\r\n",
                     Nobody, 0644);
    }

    QString settingsFolder() const
    {
        return m_root.filePath("home/.local/share/Tovalo Calendar/Settings");
    }
    QString database() const { return settingsFolder() + "/datacomp.kzd"; }

    static void writeOwnedBy(const QString &path, const QByteArray &bytes, uid_t owner, int mode)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    }

    // Starts the program as nobody and returns its log once it holds `expected`; the start-up
    // then waits on its message, which the end signal closes.
    QByteArray runUntilLogged(const QByteArray &expected)
    {
        QProcess tovalo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_root.filePath("home"));
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("XDG_RUNTIME_DIR", m_root.filePath("run"));
        env.insert("TMPDIR", m_root.filePath("home"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        tovalo.setProcessEnvironment(env);
        tovalo.setChildProcessModifier([] {
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(97);
        });
        tovalo.setProgram(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"));
        tovalo.start();
        EXPECT_TRUE(tovalo.waitForStarted());
        QByteArray log;
        QElapsedTimer timer;
        timer.start();
        while (!log.contains(expected) && timer.elapsed() < 20000 &&
               tovalo.state() == QProcess::Running) {
            tovalo.waitForReadyRead(50);
            log += tovalo.readAllStandardError();
        }
        QThread::msleep(300);
        ::kill(pid_t(tovalo.processId()), SIGTERM);
        if (!tovalo.waitForFinished(20000)) {
            tovalo.kill();
            tovalo.waitForFinished();
        }
        log += tovalo.readAllStandardError();
        return log;
    }

    QTemporaryDir m_root;
};

} // namespace

// Root's calendar in the user's folder, readable or not: the program says it cannot open it and
// neither writes it nor puts a calendar of its own beside it.
TEST_F(DamagedStart, ACalendarOfAnotherOwnerIsRefusedAndLeftAlone)
{
    QFile source(QStringLiteral(TOVALO_RUNTIME_DIR "/bldc.kzd"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const struct
    {
        int mode;
        const char *logged;
    } cases[] = {
        {0600, "cannot read"},
        {0644, "read-only"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        writeOwnedBy(database(), bytes, 0, c.mode);
        const QDateTime written = QFileInfo(database()).lastModified();
        const QByteArray log = runUntilLogged("DbBase::Open()");
        EXPECT_TRUE(log.contains("DbBase::Open()") && log.contains(c.logged)) << log.data();
        QFile after(database());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == bytes);
        EXPECT_EQ(QFileInfo(database()).lastModified(), written);
        EXPECT_EQ(QDir(settingsFolder()).entryList({"*.kzd*"}, QDir::Files),
                  QStringList({"datacomp.kzd"}));
    }
}

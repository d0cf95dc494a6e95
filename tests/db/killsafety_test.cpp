/*
 * Runs a separate driver that performs a seeded script of edits on a database and a settings file.
 * The test kills it with SIGKILL at a seeded moment, then opens what it left behind and checks it.
 * The driver prints "ack N" after each step and KilledDriver counts these lines. KillScript turns
 * a seed and step number into a step, applies steps to an expected state, and reads the stored
 * state back. Each round must find the state after every acknowledged step, possibly plus the one
 * step in flight, and the next round starts after whichever was found. HOME and XDG_DATA_HOME
 * point into a temporary folder, so the driver's files land there.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "db/dbbase.h"
#include "db/sqlconnection.h"
#include "killscript.h"

namespace {

// TOVALO_KILL_SEED repeats a run; TOVALO_KILL_ROUNDS sets the number of kills.
quint32 Seed()
{
    // When TOVALO_KILL_SEED parses, it repeats that run. Otherwise a system-random seed is used,
    // and it is printed so a failing run can be repeated.
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("TOVALO_KILL_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::system()->generate();
}

int Rounds()
{
    // An unset, unparsable, zero or negative value falls back to 30 rounds.
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("TOVALO_KILL_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 30;
}

QString Difference(const KillScript::State &expected, const KillScript::State &actual)
{
    // Gives one line per difference: keys whose values differ, expected keys that are absent, and
    // stored keys the script never wrote. It is empty when the states match.
    QStringList lines;
    for (const auto &[key, value] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end())
            lines.append(QStringLiteral("  missing %1 = %2").arg(key, value));
        else if (found->second != value)
            lines.append(
                QStringLiteral("  %1: expected %2, stored %3").arg(key, value, found->second));
    }
    for (const auto &[key, value] : actual) {
        if (!expected.count(key))
            lines.append(QStringLiteral("  never asked for: %1 = %2").arg(key, value));
    }
    return lines.join(QLatin1Char('\n'));
}

// The driver, killed at a seeded moment: after a number of acknowledged steps and a few
// milliseconds more, or while it is still starting.
class KilledDriver
{
public:
    KilledDriver(const QProcessEnvironment &environment, quint32 seed, int first)
    {
        // The driver receives the seed, this round's first step, and first + 100000, all as
        // decimal text.
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo-killdriver"));
        m_process.setArguments(
            {QString::number(seed), QString::number(first), QString::number(first + 100000)});
    }

    // The number of the last acknowledged step, or first - 1. False when the driver ended by
    // itself (a failed step) or never started.
    bool run(QRandomGenerator &timing, int &lastAcked, QString &why)
    {
        // acks is drawn from 0 to 15. At 0 the kill lands up to 400 ms after start, catching the
        // driver while it is still starting. Otherwise it lands within 15 ms of the acks-th
        // acknowledgement. The wait also ends if the driver exits by itself, which then shows up
        // below as a normal exit.
        const int acks = timing.bounded(16);
        const int delayUs = acks == 0 ? timing.bounded(400000) : timing.bounded(15000);
        m_process.start();
        if (!m_process.waitForStarted()) {
            why = m_process.errorString();
            return false;
        }
        while (count() < acks && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(20);
        ::usleep(useconds_t(delayUs));
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(20000);
        // Reads any acks printed just before the kill, so lastAck is the last step the driver
        // reported.
        count();
        // SIGKILL gives CrashExit. Any other ending means the driver stopped by itself, and its
        // exit code and stderr become the reason.
        if (m_process.exitStatus() != QProcess::CrashExit) {
            why = QStringLiteral("the driver ended by itself (%1): %2")
                      .arg(m_process.exitCode())
                      .arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
            return false;
        }
        lastAcked = m_lastAck;
        return true;
    }

    // If no ack arrives, lastAcked stays first - 1, meaning no step of this round is known to be
    // stored.
    void setFirst(int first) { m_lastAck = first - 1; }

private:
    // Appends new output and consumes only whole lines; a partial line waits in m_buffer for the
    // next read. For example, "ack 3\nack 4\nac" sets m_lastAck to 4, adds 2 to m_count and keeps
    // "ac".
    int count()
    {
        m_buffer += m_process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            if (line.startsWith("ack ")) {
                m_lastAck = line.mid(4).toInt();
                ++m_count;
            }
        }
        return m_count;
    }

    QProcess m_process;
    QByteArray m_buffer;
    int m_lastAck = -1;
    int m_count = 0;
};

} // namespace

// Every edit whose call had returned before a SIGKILL is stored, the edit in flight is stored
// whole or not at all, the database passes its integrity check, and the settings file is the
// one before or the one after a save.
TEST(KillSafety, EveryAcknowledgedEditSurvivesAKill)
{
    const quint32 seed = Seed();
    const int rounds = Rounds();
    std::printf("kill test: seed %u, %d kills (TOVALO_KILL_SEED, TOVALO_KILL_ROUNDS)\n", seed,
                rounds);
    std::fflush(stdout);
    SCOPED_TRACE(QStringLiteral("TOVALO_KILL_SEED=%1").arg(seed).toStdString());

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString settingsFolder = root.filePath(QStringLiteral("data/Tovalo Calendar/Settings"));
    const QString settingsFile = settingsFolder + QStringLiteral("/settings.ini");
    const QString database = settingsFolder + QStringLiteral("/datacomp.kzd");

    QRandomGenerator timing(seed);
    KillScript::State stored;
    // next is the first step the coming driver runs, and stored is the state earlier rounds showed
    // is on disk.
    int next = 0;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds; ++round) {
        KilledDriver driver(environment, seed, next);
        driver.setFirst(next);
        int lastAcked = next - 1;
        QString why;
        ASSERT_TRUE(driver.run(timing, lastAcked, why))
            << "round " << round << ": " << why.toStdString();

        // acknowledged replays steps next through lastAcked on top of stored. inFlight adds step
        // lastAcked + 1, which may have committed before the kill.
        KillScript::State acknowledged = stored;
        for (int n = next; n <= lastAcked; ++n)
            KillScript::Apply(KillScript::At(seed, n), acknowledged);
        KillScript::State inFlight = acknowledged;
        const KillScript::Step pending = KillScript::At(seed, lastAcked + 1);
        KillScript::Apply(pending, inFlight);

        KillScript::State found;
        // The database may not exist yet if the driver was killed while starting; then only the
        // settings file is read. The check statement is released before Close.
        if (QFileInfo::exists(database)) {
            ASSERT_TRUE(DbBase::Open(database))
                << "round " << round << ": " << DbBase::LastError().toStdString();
            SqlStatement check =
                DbBase::Connection().query(QStringLiteral("PRAGMA integrity_check"));
            ASSERT_TRUE(check.next());
            EXPECT_EQ(check.text(QStringLiteral("integrity_check")), QStringLiteral("ok"))
                << "round " << round;
            check = SqlStatement();
            found = KillScript::Read(settingsFile);
            DbBase::Close();
        } else {
            found = KillScript::Read(settingsFile);
        }

        // With lastAcked 7, finding step 8 stored makes the next round start at 9. Otherwise the
        // found state must equal the acknowledged one, and the next driver resumes at 8.
        if (found == inFlight) {
            stored = inFlight;
            next = lastAcked + 2;
        } else {
            ASSERT_TRUE(found == acknowledged)
                << "round " << round << ", killed after step " << lastAcked << ", in step "
                << lastAcked + 1 << " (kind " << int(pending.kind) << "):\n"
                << Difference(acknowledged, found).toStdString();
            stored = acknowledged;
            next = lastAcked + 1;
        }
    }
    std::printf("kill test: %d kills, %d steps stored, %.1f s\n", rounds, next,
                double(clock.elapsed()) / 1000.0);
    // Nothing is left but the program's files, a temporary copy of the compaction or of the
    // settings save that a kill interrupted, and their journals.
    for (const QString &name : QDir(settingsFolder).entryList(QDir::Files)) {
        // A prefix match lets journals and temporary copies of these files pass, but any file
        // ending in "-wal" fails.
        const bool known = name.startsWith(QStringLiteral("settings.ini")) ||
                           name.startsWith(QStringLiteral("datacomp.kzd")) ||
                           name.startsWith(QStringLiteral("temp.xxx"));
        EXPECT_TRUE(known) << name.toStdString();
        EXPECT_FALSE(name.endsWith(QStringLiteral("-wal"))) << name.toStdString();
    }
}

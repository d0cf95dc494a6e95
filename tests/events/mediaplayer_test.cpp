#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include "app/applog.h"
#include "events/mediaplayer.h"
#include "events/soundabort.h"
#include "events/soundmodule.h"
#include "wavfile.h"

// These play real files through Qt Multimedia. There may be no audio device: the files are
// still decoded in real time, which is what the timings below rely on. The bounds are loose on
// purpose; they tell "waited for the file" from "returned at once" and "hung".

// The sound libraries under Qt Multimedia keep a few process-wide allocations (the sound server
// connection, the main context) until exit; the leak checker of the sanitizer build is told so.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libpulse.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgstreamer-1.0.so\n";
}

namespace {

bool SpinUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// A blocking play on a thread of its own, as the sound queue's worker does it.
class BlockingPlay
{
public:
    BlockingPlay(const QString &path, quint64 abortMark)
    {
        m_thread.reset(QThread::create([this, path, abortMark] {
            MediaPlayer player;
            {
                QMutexLocker lock(&m_guard);
                m_player = &player;
            }
            QElapsedTimer timer;
            timer.start();
            player.PlayBlocking(path, abortMark);
            m_elapsed.store(timer.elapsed());
            QMutexLocker lock(&m_guard);
            m_player = nullptr;
        }));
        m_thread->start();
    }
    ~BlockingPlay() { m_thread->wait(); }

    bool Wait(int ms) { return m_thread->wait(QDeadlineTimer(ms)); }
    qint64 Elapsed() const { return m_elapsed.load(); }
    // Until the play has begun: a file is open and its length is known.
    bool WaitUntilPlaying(int ms)
    {
        return SpinUntil(
            [this] {
                QMutexLocker lock(&m_guard);
                return m_player && m_player->IsPlaying() && m_player->Length() > 0;
            },
            ms);
    }

private:
    std::unique_ptr<QThread> m_thread;
    QMutex m_guard; // the player is asked from the test's thread while the play runs
    MediaPlayer *m_player = nullptr;
    std::atomic<qint64> m_elapsed{-1};
};

class MediaPlayerTest : public ::testing::Test
{
protected:
    QString Tone(const QString &name, int ms)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteToneWav(path, ms));
        return path;
    }
    void TearDown() override { SoundModule::SetPath({}); }

    QTemporaryDir m_dir;
};

TEST_F(MediaPlayerTest, BlockingPlayWaitsForTheEndOfTheFile)
{
    const QString path = Tone(QStringLiteral("tone.wav"), 800);
    MediaPlayer player;
    QElapsedTimer timer;
    timer.start();
    player.Play(path, true);
    const qint64 elapsed = timer.elapsed();

    EXPECT_GE(elapsed, 500);
    EXPECT_LT(elapsed, 800 + MediaPlayer::LoadAllowanceMs + MediaPlayer::EndAllowanceMs);
    // The play closed its file.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Length(), 0);
}

TEST_F(MediaPlayerTest, BlockingPlayOnAWorkerThreadReportsTheLengthWhilePlaying)
{
    const QString path = Tone(QStringLiteral("tone.wav"), 1500);
    BlockingPlay play(path, SoundAbort::instance().Mark());
    ASSERT_TRUE(play.WaitUntilPlaying(8000));
    ASSERT_TRUE(play.Wait(15000));
    EXPECT_GE(play.Elapsed(), 1000);
}

TEST_F(MediaPlayerTest, AbortCutsABlockingPlayShort)
{
    const QString path = Tone(QStringLiteral("long.wav"), 8000);
    BlockingPlay play(path, SoundAbort::instance().Mark());
    ASSERT_TRUE(play.WaitUntilPlaying(8000));

    SoundAbort::instance().Signal();
    ASSERT_TRUE(play.Wait(5000));
    EXPECT_LT(play.Elapsed(), 6000);
}

TEST_F(MediaPlayerTest, AbortSignalledBeforeThePlayOpensEndsItAtOnce)
{
    const QString path = Tone(QStringLiteral("long.wav"), 8000);
    const quint64 mark = SoundAbort::instance().Mark();
    SoundAbort::instance().Signal();
    BlockingPlay play(path, mark);
    ASSERT_TRUE(play.Wait(5000));
    EXPECT_LT(play.Elapsed(), 4000);
}

TEST_F(MediaPlayerTest, StoppingAPreviewAlsoEndsAnotherPlayersBlockingPlay)
{
    const QString longPath = Tone(QStringLiteral("long.wav"), 8000);
    const QString shortPath = Tone(QStringLiteral("short.wav"), 3000);
    BlockingPlay play(longPath, SoundAbort::instance().Mark());
    ASSERT_TRUE(play.WaitUntilPlaying(8000));

    MediaPlayer preview;
    preview.Play(shortPath, false);
    EXPECT_TRUE(preview.IsPlaying());
    preview.Stop();
    // A non-blocking play closes at once on its own thread.
    EXPECT_FALSE(preview.IsPlaying());
    EXPECT_EQ(preview.Length(), 0);

    ASSERT_TRUE(play.Wait(5000));
    EXPECT_LT(play.Elapsed(), 6000);
}

TEST_F(MediaPlayerTest, NonBlockingPlayRunsToItsEndOnTheEventLoop)
{
    const QString path = Tone(QStringLiteral("tone.wav"), 700);
    MediaPlayer player;
    QElapsedTimer timer;
    timer.start();
    player.Play(path, false);
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(SpinUntil([&] { return player.Length() > 0; }, 8000));
    EXPECT_NEAR(double(player.Length()), 700.0, 50.0);
    ASSERT_TRUE(SpinUntil([&] { return !player.IsPlaying(); }, 15000));
    EXPECT_GE(timer.elapsed(), 450);
}

TEST_F(MediaPlayerTest, StopWithoutAFileOpenSignalsNothing)
{
    MediaPlayer player;
    const quint64 mark = SoundAbort::instance().Mark();
    player.Stop();
    EXPECT_FALSE(SoundAbort::instance().SignaledSince(mark));
}

TEST_F(MediaPlayerTest, FileThatCannotBePlayedEndsTheBlockingPlaySoon)
{
    const QString garbage = m_dir.filePath(QStringLiteral("noise.wav"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4000, 'x'));
    }
    for (const QString &path : {m_dir.filePath(QStringLiteral("missing.wav")), garbage}) {
        SCOPED_TRACE(path.toStdString());
        MediaPlayer player;
        QElapsedTimer timer;
        timer.start();
        player.Play(path, true);
        EXPECT_LE(timer.elapsed(), MediaPlayer::LoadAllowanceMs + 2000);
        EXPECT_FALSE(player.IsPlaying());
    }
}

int LogLinesNaming(const QString &text)
{
    const AppLog &log = AppLog::instance();
    int lines = 0;
    for (int i = 0; i < log.Count(); ++i)
        lines += log.Line(i).contains(text) ? 1 : 0;
    return lines;
}

// Qt Multimedia comes with the sound module, loaded by the first play. Without it nothing is
// heard: every play ends at once and holds no file, and the log says why, once.
TEST_F(MediaPlayerTest, WithoutTheSoundModulePlaysEndAtOnceAndTheLogSaysWhyOnce)
{
    const QString tone = Tone(QStringLiteral("tone.wav"), 800);
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.so"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
    }
    for (const QString &module :
         {m_dir.filePath(QStringLiteral("none/libtovalo_sound.so")), damaged}) {
        SCOPED_TRACE(module.toStdString());
        SoundModule::SetPath(module);
        QElapsedTimer timer;
        timer.start();
        for (int player = 0; player < 2; ++player) {
            MediaPlayer media;
            media.Play(tone, true);
            media.Play(tone, false);
            EXPECT_FALSE(media.IsPlaying());
            EXPECT_EQ(media.Length(), 0);
            media.Stop();
        }
        BlockingPlay onWorker(tone, SoundAbort::instance().Mark());
        EXPECT_TRUE(onWorker.Wait(5000));
        EXPECT_LT(timer.elapsed(), 500);
        EXPECT_EQ(LogLinesNaming(module), 1) << AppLog::instance().Text().toStdString();
    }

    SoundModule::SetPath({});
    MediaPlayer media;
    media.Play(tone, false);
    EXPECT_TRUE(media.IsPlaying());
    EXPECT_TRUE(SpinUntil([&] { return media.Length() > 0; }, 8000));
    media.Stop();
}

TEST_F(MediaPlayerTest, DesktopCompleteSoundPlaysWhenInstalled)
{
    const QString path = QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "the freedesktop sound theme is not installed";
    BlockingPlay play(path, SoundAbort::instance().Mark());
    ASSERT_TRUE(play.WaitUntilPlaying(8000));
    ASSERT_TRUE(play.Wait(15000));
}

} // namespace

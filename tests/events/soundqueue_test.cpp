/*
 * Exercises SoundQueue without making sound: its factory builds FakePlayer objects that all write
 * into one shared PlayLog. A fake play records its path, then blocks until the test grants a
 * release through PlayLog::Release or the shared SoundAbort is signalled after the mark the queue
 * handed in, and logs which of the two ended it. The test thread waits for the worker either on
 * the log's condition variable through WaitUntil or by polling queue state through WaitFor, so
 * every check runs only after the worker has reached the point it needs. The made and destroyed
 * counts show how many players each run of the queue built and released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include "events/soundabort.h"
#include "events/soundqueue.h"

namespace {

// What the fake players of one queue did; shared between the test and the worker thread.
struct PlayLog
{
    // Guards every field below; both the test thread and the queue's worker thread lock it before
    // reading or writing them.
    QMutex mutex;
    // Woken on each change a waiter may be looking for: a play starting or ending, new releases,
    // or a player being destroyed.
    QWaitCondition changed;
    QStringList started;  // paths, in the order their plays began
    QList<bool> cutShort; // per finished play: ended by the abort
    // Credits granted before a play starts are kept, so a test can pay ahead; Release(2) before
    // two plays lets both end without further help.
    int releases = 0;     // plays that may still end normally
    // When set, a play ended by the abort records its result and then parks until letGo, keeping
    // the worker inside PlayBlocking while the test acts.
    bool holdAfterAbort = false;
    // Set by the parked play so the test knows the worker has reached that point.
    bool heldAfterAbort = false;
    bool letGo = false;
    int stops = 0;
    int made = 0;
    int destroyed = 0;
    // Thread of the most recent destructor, compared with the test thread to show where the player
    // was destroyed.
    Qt::HANDLE destroyedOn = nullptr;

    // Checks done under the mutex and sleeps on changed until it holds; after a timed-out wait
    // done is checked once more, so a change landing at the deadline still counts. done runs with
    // the mutex held and must only read log fields.
    bool WaitUntil(const std::function<bool()> &done, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        QMutexLocker lock(&mutex);
        while (!done()) {
            // The wait releases the mutex while asleep and retakes it before done is checked
            // again.
            if (!changed.wait(&mutex, deadline))
                return done();
        }
        return true;
    }
    void Release(int plays = 1)
    {
        QMutexLocker lock(&mutex);
        releases += plays;
        changed.wakeAll();
    }
    // Returns a copy taken under the lock, so the caller can compare it after the lock is dropped.
    QStringList Started()
    {
        QMutexLocker lock(&mutex);
        return started;
    }
};

// Each play lasts until the test releases it or the shared abort is signalled.
class FakePlayer : public SoundPlayer
{
public:
    // Every player the queue builds is counted, so a test can tell how many workers made one.
    explicit FakePlayer(std::shared_ptr<PlayLog> log)
        : m_log(std::move(log))
    {
        QMutexLocker lock(&m_log->mutex);
        ++m_log->made;
    }
    ~FakePlayer() override
    {
        QMutexLocker lock(&m_log->mutex);
        ++m_log->destroyed;
        m_log->destroyedOn = QThread::currentThreadId();
        m_log->changed.wakeAll();
    }

    // The release credit is checked before the abort in each round, so when both are present a
    // credit ends the play normally.
    void PlayBlocking(const QString &path, quint64 abortMark) override
    {
        {
            QMutexLocker lock(&m_log->mutex);
            m_log->started.append(path);
            m_log->changed.wakeAll();
        }
        bool aborted = false;
        for (;;) {
            {
                QMutexLocker lock(&m_log->mutex);
                if (m_log->releases > 0) {
                    --m_log->releases;
                    break;
                }
            }
            // Each round waits only briefly on the shared abort, so a release granted meanwhile is
            // seen on the next round.
            if (SoundAbort::instance().WaitSince(abortMark, 2)) {
                aborted = true;
                break;
            }
        }
        QMutexLocker lock(&m_log->mutex);
        m_log->cutShort.append(aborted);
        // The result is logged before parking, so the test already sees cutShort while the worker
        // is held.
        if (aborted && m_log->holdAfterAbort) {
            m_log->heldAfterAbort = true;
            m_log->changed.wakeAll();
            while (!m_log->letGo)
                m_log->changed.wait(&m_log->mutex);
        }
        // Wakes waiters for the new cutShort entry, including a play that did not park.
        m_log->changed.wakeAll();
    }
    void PlayAsync(const QString &) override {}
    // Only counts calls; the play itself ends through the shared abort, which the Stop test checks
    // as stops of 1 with cutShort true.
    void Stop() override
    {
        QMutexLocker lock(&m_log->mutex);
        ++m_log->stops;
    }
    bool IsPlaying() const override { return false; }
    qint64 Length() const override { return 0; }

private:
    std::shared_ptr<PlayLog> m_log;
};

// Polls every 2 ms for state that is not in the log, such as queue.IsRunning, and gives up after
// ms milliseconds.
bool WaitFor(const std::function<bool()> &done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

class SoundQueueTest : public ::testing::Test
{
protected:
    // Each player captures the fixture's log by shared_ptr, so the log outlives any player the
    // worker still holds.
    SoundQueue::PlayerFactory Factory()
    {
        return [log = m_log] { return std::make_unique<FakePlayer>(log); };
    }

    std::shared_ptr<PlayLog> m_log = std::make_shared<PlayLog>();
};

TEST_F(SoundQueueTest, PlaysOneAfterAnotherAndSkipsWaitingDuplicates)
{
    SoundQueue queue(Factory());
    queue.Queue(QStringLiteral("/snd/Alarm.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 1; }));
    EXPECT_TRUE(queue.IsRunning());

    // The playing file still counts as waiting, whatever the case of its name.
    queue.Queue(QStringLiteral("/SND/alarm.WAV"));
    // The second bell.mp3 is refused because the first one is still waiting.
    queue.Queue(QStringLiteral("/snd/bell.mp3"));
    queue.Queue(QStringLiteral("/snd/bell.mp3"));
    queue.Queue(QStringLiteral("/snd/chimes.oga"));
    EXPECT_TRUE(queue.IsQueued(QStringLiteral("/snd/alarm.wav")));
    EXPECT_TRUE(queue.IsQueued(QStringLiteral("/snd/BELL.mp3")));
    EXPECT_FALSE(queue.IsQueued(QStringLiteral("/snd/other.wav")));

    // Nothing starts before the one before it ended.
    QThread::msleep(30);
    // Only the first play has started, as it still has no release.
    EXPECT_EQ(m_log->Started().size(), 1);

    // Three credits finish alarm, bell and chimes; the refused duplicates added nothing to play.
    m_log->Release(3);
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    // The names are played as given: file names here are case-sensitive.
    EXPECT_EQ(m_log->Started(),
              (QStringList{QStringLiteral("/snd/Alarm.wav"), QStringLiteral("/snd/bell.mp3"),
                           QStringLiteral("/snd/chimes.oga")}));
    EXPECT_FALSE(queue.IsQueued(QStringLiteral("/snd/alarm.wav")));
    // One player served all three plays and was destroyed when the worker ended.
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->destroyed == 1; }));
    EXPECT_EQ(m_log->made, 1);
}

TEST_F(SoundQueueTest, EmptyPathStartsNothing)
{
    SoundQueue queue(Factory());
    // An empty path is dropped before any worker or player is made.
    queue.Queue(QString());
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(m_log->made, 0);
}

TEST_F(SoundQueueTest, SoundPlayedToItsEndCanBeQueuedAgainWithANewWorker)
{
    SoundQueue queue(Factory());
    // Both credits are granted up front, so each play ends as soon as it starts.
    m_log->Release(2);
    queue.Queue(QStringLiteral("/snd/a.wav"));
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    // The first run ended and removed its entry, so the same path is taken again and a second
    // worker starts.
    queue.Queue(QStringLiteral("/snd/a.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->destroyed == 2; }));
    EXPECT_EQ(m_log->made, 2);
}

TEST_F(SoundQueueTest, StopEmptiesTheQueueAndCutsTheCurrentSoundShort)
{
    SoundQueue queue(Factory());
    queue.Queue(QStringLiteral("/snd/long.mp3"));
    queue.Queue(QStringLiteral("/snd/next.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 1; }));

    queue.Stop();
    // Stop empties the waiting list at once, before the worker has wound down.
    EXPECT_FALSE(queue.IsQueued(QStringLiteral("/snd/next.wav")));
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->destroyed == 1; }));
    EXPECT_EQ(m_log->Started(), QStringList{QStringLiteral("/snd/long.mp3")});
    EXPECT_EQ(m_log->cutShort, QList<bool>{true});
    EXPECT_EQ(m_log->stops, 1);

    // A later alert starts a new worker.
    m_log->Release();
    // A credit is waiting, so this play ends normally rather than through the abort.
    queue.Queue(QStringLiteral("/snd/later.wav"));
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    EXPECT_EQ(m_log->Started().last(), QStringLiteral("/snd/later.wav"));
    EXPECT_EQ(m_log->cutShort.last(), false);
}

TEST_F(SoundQueueTest, StopWithoutWorkerDoesNothing)
{
    SoundQueue queue(Factory());
    // Takes the abort's current mark so a later signal can be detected.
    const quint64 mark = SoundAbort::instance().Mark();
    queue.Stop();
    // With no worker running, Stop signals no abort.
    EXPECT_FALSE(SoundAbort::instance().SignaledSince(mark));
    EXPECT_FALSE(queue.IsRunning());
}

TEST_F(SoundQueueTest, SameSoundQueuedWhileTheStoppedOneWindsDownStillPlays)
{
    SoundQueue queue(Factory());
    // The aborted play will park, holding the worker before it removes its entry.
    m_log->holdAfterAbort = true;
    queue.Queue(QStringLiteral("/snd/a.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 1; }));
    queue.Stop();
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->heldAfterAbort; }));

    // The worker has not yet removed its entry when the same sound comes again.
    queue.Queue(QStringLiteral("/snd/a.wav"));
    {
        // Releases the parked play and leaves one credit so the re-queued sound then ends
        // normally.
        QMutexLocker lock(&m_log->mutex);
        m_log->holdAfterAbort = false;
        m_log->letGo = true;
        m_log->releases = 1;
        m_log->changed.wakeAll();
    }
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    // The first play was cut short by Stop; the re-queued one ran to its end.
    EXPECT_EQ(m_log->cutShort, (QList<bool>{true, false}));
}

TEST_F(SoundQueueTest, ShutdownJoinsTheWorkerAndRefusesLaterSounds)
{
    SoundQueue queue(Factory());
    queue.Queue(QStringLiteral("/snd/a.wav"));
    queue.Queue(QStringLiteral("/snd/b.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 1; }));

    // Returns only after the worker thread has ended, which is why destroyed can be read right
    // after without waiting.
    queue.Shutdown();
    // Joined: the worker's player is gone, destroyed on the worker thread.
    EXPECT_EQ(m_log->destroyed, 1);
    EXPECT_NE(m_log->destroyedOn, QThread::currentThreadId());
    EXPECT_FALSE(queue.IsRunning());

    // After Shutdown, Queue neither starts a worker nor builds a player.
    queue.Queue(QStringLiteral("/snd/c.wav"));
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(m_log->made, 1);
    EXPECT_EQ(m_log->Started(), QStringList{QStringLiteral("/snd/a.wav")});
    // A second Shutdown on an already shut-down queue is accepted.
    queue.Shutdown();
}

TEST_F(SoundQueueTest, DestroyStopsTheProgramQueue)
{
    // Installs a queue using the fake factory as the program-wide instance.
    SoundQueue::setInstanceForTests(std::make_unique<SoundQueue>(Factory()));
    SoundQueue::instance().Queue(QStringLiteral("/snd/a.wav"));
    ASSERT_TRUE(m_log->WaitUntil([&] { return m_log->started.size() == 1; }));

    // Destroy aborts the playing sound and destroys its player before returning.
    SoundQueue::Destroy();
    EXPECT_EQ(m_log->destroyed, 1);
    EXPECT_EQ(m_log->cutShort, QList<bool>{true});
}

TEST_F(SoundQueueTest, ManyQueuesAndStopsFromTheCallerLeaveNoWorkerBehind)
{
    SoundQueue queue(Factory());
    // Paths cycle through 0, 1 and 2; odd rounds grant a credit, and rounds 0, 7, 14, 21, 28, 35,
    // 42 and 49 call Stop, mixing normal ends with aborts.
    for (int round = 0; round < 50; ++round) {
        queue.Queue(QStringLiteral("/snd/%1.wav").arg(round % 3));
        if (round % 2)
            m_log->Release();
        if (round % 7 == 0)
            queue.Stop();
    }
    queue.Stop();
    ASSERT_TRUE(WaitFor([&] { return !queue.IsRunning(); }));
    queue.Shutdown();
    // Every player built in the loop was destroyed, so no worker kept one.
    EXPECT_EQ(m_log->made, m_log->destroyed);
}

} // namespace

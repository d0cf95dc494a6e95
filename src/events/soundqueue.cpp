#include "soundqueue.h"

#include <utility>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include "events/mediaplayer.h"

namespace {

std::unique_ptr<SoundQueue> &Holder()
{
    static std::unique_ptr<SoundQueue> queue;
    return queue;
}

} // namespace

SoundQueue &SoundQueue::instance()
{
    std::unique_ptr<SoundQueue> &queue = Holder();
    if (!queue) {
        queue = std::make_unique<SoundQueue>();
        // Should the shut-down miss it, the worker still ends before the application object
        // it plays through is gone.
        static const bool routineAdded = [] {
            qAddPostRoutine(&SoundQueue::Destroy);
            return true;
        }();
        Q_UNUSED(routineAdded);
    }
    return *queue;
}

void SoundQueue::Destroy()
{
    // The destructor stops the worker and waits for it.
    Holder().reset();
}

void SoundQueue::setInstanceForTests(std::unique_ptr<SoundQueue> queue)
{
    std::unique_ptr<SoundQueue> old = std::exchange(Holder(), std::move(queue));
}

SoundQueue::SoundQueue(PlayerFactory factory)
    : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<MediaPlayer>(); };
}

SoundQueue::~SoundQueue()
{
    Shutdown();
}

void SoundQueue::Queue(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString key = KeyOf(path);
    QMutexLocker lock(&m_lock);
    if (m_shutDown)
        return;
    for (const Entry &entry : std::as_const(m_queue)) {
        if (entry.key == key)
            return;
    }
    m_queue.append({path, key, m_nextSerial++});
    if (m_running)
        return;
    // A worker that ended has left its last locked step; what remains of it is quick.
    if (m_worker)
        m_worker->wait();
    m_worker.reset(QThread::create([this] { Run(); }));
    m_worker->setObjectName(QStringLiteral("SoundQueue"));
    m_running = true;
    m_worker->start(QThread::LowPriority);
}

bool SoundQueue::IsQueued(const QString &path) const
{
    const QString key = KeyOf(path);
    QMutexLocker lock(&m_lock);
    for (const Entry &entry : m_queue) {
        if (entry.key == key)
            return true;
    }
    return false;
}

void SoundQueue::Stop()
{
    QMutexLocker lock(&m_lock);
    if (!m_running)
        return;
    m_queue.clear();
    // Reaches the worker even while it is still opening its file.
    SoundAbort::instance().Signal();
    if (m_player)
        m_player->Stop();
}

bool SoundQueue::IsRunning() const
{
    QMutexLocker lock(&m_lock);
    return m_running;
}

void SoundQueue::Shutdown()
{
    std::unique_ptr<QThread> worker;
    {
        QMutexLocker lock(&m_lock);
        m_shutDown = true;
        m_queue.clear();
        if (m_running) {
            SoundAbort::instance().Signal();
            if (m_player)
                m_player->Stop();
        }
        worker = std::move(m_worker);
    }
    // Outside the lock: the worker takes it once more before it ends.
    if (worker)
        worker->wait();
}

void SoundQueue::Run()
{
    std::unique_ptr<SoundPlayer> player = m_factory();
    {
        QMutexLocker lock(&m_lock);
        m_player = player.get();
    }
    for (;;) {
        QString path;
        quint64 abortMark = 0;
        {
            QMutexLocker lock(&m_lock);
            // Deciding "empty" and "not running" in one step: a sound queued just now either
            // is seen here or starts a new worker.
            if (m_queue.isEmpty() || !player) {
                m_queue.clear();
                m_player = nullptr;
                m_running = false;
                break;
            }
            path = m_queue.first().path;
            m_currentSerial = m_queue.first().serial;
            // Taken under the lock, so a Stop that emptied the queue after this point reaches
            // the play below.
            abortMark = SoundAbort::instance().Mark();
        }
        player->PlayBlocking(path, abortMark);
        {
            QMutexLocker lock(&m_lock);
            // Only the entry that was played: after a Stop the first entry may be a newer one.
            if (!m_queue.isEmpty() && m_queue.first().serial == m_currentSerial)
                m_queue.removeFirst();
            m_currentSerial = 0;
        }
    }
    // Destroyed on the thread that created it.
    player.reset();
}

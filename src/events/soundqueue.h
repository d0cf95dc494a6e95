#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QMutex>
#include <QString>

#include "events/soundplayer.h"

class QThread;

// The program's alert sounds, played one after another on a worker thread below normal
// priority. The worker exists only while sounds wait or play; it creates its own player, plays
// each file to its end and never touches a widget.
//
// A path waits at most once: a path equal to one already waiting (or playing), compared without
// regard to case, is not queued again. The path itself is kept as given, since file names here
// are case-sensitive.
class SoundQueue
{
public:
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    // The program's queue: created on first use, stopped and destroyed by Destroy() at
    // shut-down. User-interface thread.
    static SoundQueue &instance();
    static void Destroy();
    // Tests install a queue that plays through a fake player (nullptr removes it).
    static void setInstanceForTests(std::unique_ptr<SoundQueue> queue);

    // `factory` makes the worker's player on the worker thread; empty means a MediaPlayer.
    explicit SoundQueue(PlayerFactory factory = {});
    ~SoundQueue();
    SoundQueue(const SoundQueue &) = delete;
    SoundQueue &operator=(const SoundQueue &) = delete;

    // Appends `path` unless it is empty or already waiting, and starts the worker when none
    // runs. After Shutdown() nothing is queued.
    void Queue(const QString &path);
    // Whether Queue(path) would find `path` waiting.
    bool IsQueued(const QString &path) const;
    // Empties the queue and cuts the current sound short; the worker then ends.
    void Stop();
    // Whether the worker runs ("Stop Playback" is enabled only then).
    bool IsRunning() const;
    // Stops, waits for the worker to end, and refuses later sounds. Safe to call twice.
    void Shutdown();

private:
    struct Entry
    {
        QString path;
        QString key; // lower-cased path, for the duplicate test
        quint64 serial = 0;
    };

    void Run();
    static QString KeyOf(const QString &path) { return path.toLower(); }

    PlayerFactory m_factory;

    mutable QMutex m_lock; // guards everything below and the start of the worker
    QList<Entry> m_queue;
    quint64 m_nextSerial = 1;
    quint64 m_currentSerial = 0;     // the entry being played, 0 between files
    SoundPlayer *m_player = nullptr; // the worker's player while it runs; owned by the worker
    std::unique_ptr<QThread> m_worker;
    bool m_running = false;
    bool m_shutDown = false;
};

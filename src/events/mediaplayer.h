#pragma once

#include <functional>
#include <memory>

#include <QMutex>
#include <QString>

#include "events/soundoutput.h"
#include "events/soundplayer.h"

class QThread;

// Plays wav, mp3 and ogg files through Qt Multimedia, which the sound module brings in with the
// first play; without the module nothing is heard and a play ends at once. Each play opens a
// fresh hidden player (no window here), so a file that failed leaves nothing behind for the next
// one.
//
// The player belongs to the thread that created it: that thread plays and destroys it. A
// non-blocking play needs that thread's event loop; a blocking play runs its own event loop
// until the file ends, fails, or the shared abort is signalled, so it also works on a worker
// thread that has no loop of its own. Without an audio device nothing is heard, but the file
// is still decoded in real time: a blocking play still lasts about the file's length.
class MediaPlayer : public SoundPlayer
{
public:
    MediaPlayer();
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer &) = delete;
    MediaPlayer &operator=(const MediaPlayer &) = delete;

    void PlayBlocking(const QString &path, quint64 abortMark) override;
    void PlayAsync(const QString &path) override;
    void Stop() override;
    bool IsPlaying() const override;
    qint64 Length() const override;

    // How long a blocking play waits for the file to report its length before giving up.
    static constexpr int LoadAllowanceMs = 5000;
    // How long past its length a blocking play waits for the end of the file.
    static constexpr int EndAllowanceMs = 1000;

private:
    // False when no output could be made.
    bool Open(const QString &path, bool blocking);
    void Close();
    void MarkEnded();
    void SetLength(qint64 ms);

    QThread *m_owner;
    std::unique_ptr<SoundOutput> m_output;
    // While a blocking play waits, on the owner thread: what the output's events also tell it.
    std::function<void()> m_waitEnded;
    std::function<void(qint64)> m_waitLength;

    mutable QMutex m_mutex; // guards the fields below, which other threads read
    bool m_open = false;
    bool m_blocking = false;
    bool m_ended = false;
    qint64 m_length = 0;
};

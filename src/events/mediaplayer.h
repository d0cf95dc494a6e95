#pragma once

#include <memory>

#include <QMutex>
#include <QString>

#include "events/soundplayer.h"

class QAudioOutput;
class QMediaPlayer;
class QThread;

// Plays wav, mp3 and ogg files through Qt Multimedia. Each play opens a fresh hidden player
// (no window here), so a file that failed leaves nothing behind for the next one.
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
    void Open(const QString &path, bool blocking);
    void Close();
    void MarkEnded();
    void SetLength(qint64 ms);

    QThread *m_owner;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_media;

    mutable QMutex m_mutex; // guards the fields below, which other threads read
    bool m_open = false;
    bool m_blocking = false;
    bool m_ended = false;
    qint64 m_length = 0;
};

#pragma once

#include <QString>

#include "events/soundabort.h"

// What plays a sound file: the media player, or a fake in tests. One thread plays through an
// object; Stop, IsPlaying and Length may be asked from any thread.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Stops a file that is still open and plays `path`. A blocking play returns when the file
    // ended, could not be played, or the shared abort was signalled during the play.
    void Play(const QString &path, bool blocking)
    {
        if (blocking)
            PlayBlocking(path, SoundAbort::instance().Mark());
        else
            PlayAsync(path);
    }

    // A blocking play that ends at the first abort signalled after `abortMark`.
    virtual void PlayBlocking(const QString &path, quint64 abortMark) = 0;
    // Starts the file and returns at once; it plays while the thread's event loop runs.
    virtual void PlayAsync(const QString &path) = 0;
    // When a file is open: signals the shared abort; a non-blocking play is closed at once.
    virtual void Stop() = 0;
    // A file is open and has not reached its end.
    virtual bool IsPlaying() const = 0;
    // The length of the open file in milliseconds; 0 without one or while it is not yet known.
    virtual qint64 Length() const = 0;
};

#pragma once

#include <functional>
#include <memory>

#include <QString>

class QObject;

// One sound file on the audio device: the part of the media player that needs Qt Multimedia.
// It is made by the sound module (`SoundModule`), so the program itself links no Qt Multimedia.
// An output belongs to the thread that made it; its events arrive on that thread.
class SoundOutput
{
public:
    struct Events
    {
        std::function<void(qint64 ms)> lengthChanged;
        // The file reached its end, could not be opened, or playing it failed.
        std::function<void()> ended;
    };

    virtual ~SoundOutput() = default;

    virtual void SetSource(const QString &path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // The object that lives on the output's thread, for calls queued to it.
    virtual QObject *Context() = 0;
};

// The module's entry point: puts into `output` a new output that reports to `events`.
using SoundOutputFactory = void (*)(const SoundOutput::Events &events,
                                    std::unique_ptr<SoundOutput> &output);
inline constexpr const char *SoundOutputFactoryName = "tovalo_sound_output";

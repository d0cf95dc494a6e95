#pragma once

#include <memory>

#include <QAudioOutput>
#include <QMediaPlayer>

#include "events/soundoutput.h"

// A sound output through Qt Multimedia: a hidden player and the device output it plays into.
class MultimediaOutput : public SoundOutput
{
public:
    explicit MultimediaOutput(const Events &events);
    ~MultimediaOutput() override;
    MultimediaOutput(const MultimediaOutput &) = delete;
    MultimediaOutput &operator=(const MultimediaOutput &) = delete;

    void SetSource(const QString &path) override;
    void Play() override;
    void Stop() override;
    QObject *Context() override;

private:
    Events m_events;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_media;
};

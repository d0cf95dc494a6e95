/*
 * Wraps a QMediaPlayer that plays into its own QAudioOutput and turns the player's duration,
 * status and error signals into the Events callbacks; the exported C function is the module's
 * factory.
 */
#include "multimediaoutput.h"

#include <QUrl>

MultimediaOutput::MultimediaOutput(const Events &events)
    : m_events(events)
    , m_output(std::make_unique<QAudioOutput>())
    , m_media(std::make_unique<QMediaPlayer>())
{
    m_media->setAudioOutput(m_output.get());
    QMediaPlayer *player = m_media.get();
    // The player is the context of each connection, so these callbacks, which capture this, stop
    // when the player is destroyed.
    QObject::connect(player, &QMediaPlayer::durationChanged, player, [this](qint64 ms) {
        if (m_events.lengthChanged)
            m_events.lengthChanged(ms);
    });
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [this](QMediaPlayer::MediaStatus status) {
                         // Both the end of the file and a file that cannot be played count as
                         // ended.
                         const bool final = status == QMediaPlayer::EndOfMedia ||
                                            status == QMediaPlayer::InvalidMedia;
                         if (final && m_events.ended)
                             m_events.ended();
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this] {
        if (m_events.ended)
            m_events.ended();
    });
}

MultimediaOutput::~MultimediaOutput()
{
    m_media->stop();
    // The player goes before the output it plays into.
    m_media.reset();
}

void MultimediaOutput::SetSource(const QString &path)
{
    m_media->setSource(QUrl::fromLocalFile(path));
}

void MultimediaOutput::Play()
{
    m_media->play();
}

void MultimediaOutput::Stop()
{
    m_media->stop();
}

QObject *MultimediaOutput::Context()
{
    return m_media.get();
}

// Unmangled and exported so that dlsym finds it under SoundOutputFactoryName.
extern "C" Q_DECL_EXPORT void tovalo_sound_output(const SoundOutput::Events &events,
                                                  std::unique_ptr<SoundOutput> &output)
{
    output = std::make_unique<MultimediaOutput>(events);
}

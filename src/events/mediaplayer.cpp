#include "mediaplayer.h"

#include <limits>

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

bool IsFinalStatus(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia;
}

} // namespace

MediaPlayer::MediaPlayer()
    : m_owner(QThread::currentThread())
{}

MediaPlayer::~MediaPlayer()
{
    Close();
}

void MediaPlayer::Open(const QString &path, bool blocking)
{
    Close();
    auto output = std::make_unique<QAudioOutput>();
    auto media = std::make_unique<QMediaPlayer>();
    media->setAudioOutput(output.get());
    QMediaPlayer *player = media.get();
    QObject::connect(player, &QMediaPlayer::durationChanged, player,
                     [this](qint64 ms) { SetLength(ms); });
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (IsFinalStatus(status))
                             MarkEnded();
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this] { MarkEnded(); });
    {
        QMutexLocker lock(&m_mutex);
        m_output = std::move(output);
        m_media = std::move(media);
        m_open = true;
        m_blocking = blocking;
        m_ended = false;
        m_length = 0;
    }
    player->setSource(QUrl::fromLocalFile(path));
}

void MediaPlayer::Close()
{
    std::unique_ptr<QMediaPlayer> media;
    std::unique_ptr<QAudioOutput> output;
    {
        QMutexLocker lock(&m_mutex);
        media = std::move(m_media);
        output = std::move(m_output);
        m_open = false;
        m_blocking = false;
        m_ended = false;
        m_length = 0;
    }
    if (media)
        media->stop();
    // The player goes before the output it plays into.
    media.reset();
}

void MediaPlayer::MarkEnded()
{
    QMutexLocker lock(&m_mutex);
    m_ended = true;
}

void MediaPlayer::SetLength(qint64 ms)
{
    QMutexLocker lock(&m_mutex);
    m_length = qMax<qint64>(0, ms);
}

void MediaPlayer::PlayBlocking(const QString &path, quint64 abortMark)
{
    Open(path, true);
    QMediaPlayer *media = m_media.get();
    SoundAbort &abort = SoundAbort::instance();

    QEventLoop loop;
    bool done = false;
    auto finish = [&] {
        done = true;
        loop.quit();
    };
    // The loop lives on this thread, so an abort from another thread arrives queued here.
    QObject::connect(&abort, &SoundAbort::signaled, &loop, finish, Qt::QueuedConnection);
    QObject::connect(media, &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (IsFinalStatus(status))
                             finish();
                     });
    QObject::connect(media, &QMediaPlayer::errorOccurred, &loop, finish);

    // Until the file reports its length it gets the load allowance; then its length and a
    // little more, since the end is reported a moment after the last sample.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, finish);
    auto armFor = [&deadline](qint64 lengthMs) {
        if (lengthMs > 0)
            deadline.start(
                int(qMin<qint64>(lengthMs + EndAllowanceMs, std::numeric_limits<int>::max())));
    };
    QObject::connect(media, &QMediaPlayer::durationChanged, &deadline, armFor);
    deadline.start(LoadAllowanceMs);
    armFor(Length());

    media->play();
    if (!IsPlaying() || abort.SignaledSince(abortMark))
        done = true;
    if (!done)
        loop.exec();
    deadline.stop();
    Close();
}

void MediaPlayer::PlayAsync(const QString &path)
{
    Open(path, false);
    m_media->play();
}

void MediaPlayer::Stop()
{
    bool blocking = false;
    QMediaPlayer *media = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_open)
            return;
        blocking = m_blocking;
        media = m_media.get();
    }
    SoundAbort::instance().Signal();
    // A blocking play closes its file itself when its wait ends.
    if (blocking)
        return;
    if (QThread::currentThread() == m_owner) {
        Close();
        return;
    }
    // The player belongs to its own thread; a later file there is not closed by this request,
    // and the request dies with the player it was meant for.
    QMetaObject::invokeMethod(
        media,
        [this, media] {
            if (m_media.get() == media)
                Close();
        },
        Qt::QueuedConnection);
}

bool MediaPlayer::IsPlaying() const
{
    QMutexLocker lock(&m_mutex);
    return m_open && !m_ended;
}

qint64 MediaPlayer::Length() const
{
    QMutexLocker lock(&m_mutex);
    return m_open ? m_length : 0;
}

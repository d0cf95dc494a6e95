#include "mediaplayer.h"

#include <limits>

#include <QEventLoop>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include "events/soundmodule.h"

MediaPlayer::MediaPlayer()
    : m_owner(QThread::currentThread())
{}

MediaPlayer::~MediaPlayer()
{
    Close();
}

bool MediaPlayer::Open(const QString &path, bool blocking)
{
    Close();
    SoundOutput::Events events;
    events.lengthChanged = [this](qint64 ms) {
        SetLength(ms);
        if (m_waitLength)
            m_waitLength(ms);
    };
    events.ended = [this] {
        MarkEnded();
        if (m_waitEnded)
            m_waitEnded();
    };
    std::unique_ptr<SoundOutput> output = SoundModule::MakeOutput(events);
    if (!output)
        return false;
    SoundOutput *opened = output.get();
    {
        QMutexLocker lock(&m_mutex);
        m_output = std::move(output);
        m_open = true;
        m_blocking = blocking;
        m_ended = false;
        m_length = 0;
    }
    opened->SetSource(path);
    return true;
}

void MediaPlayer::Close()
{
    std::unique_ptr<SoundOutput> output;
    {
        QMutexLocker lock(&m_mutex);
        output = std::move(m_output);
        m_open = false;
        m_blocking = false;
        m_ended = false;
        m_length = 0;
    }
    if (output)
        output->Stop();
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
    if (!Open(path, true))
        return;
    SoundAbort &abort = SoundAbort::instance();

    QEventLoop loop;
    bool done = false;
    auto finish = [&] {
        done = true;
        loop.quit();
    };
    // The loop lives on this thread, so an abort from another thread arrives queued here.
    QObject::connect(&abort, &SoundAbort::signaled, &loop, finish, Qt::QueuedConnection);
    m_waitEnded = finish;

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
    m_waitLength = armFor;
    deadline.start(LoadAllowanceMs);
    armFor(Length());

    m_output->Play();
    if (!IsPlaying() || abort.SignaledSince(abortMark))
        done = true;
    if (!done)
        loop.exec();
    m_waitEnded = nullptr;
    m_waitLength = nullptr;
    deadline.stop();
    Close();
}

void MediaPlayer::PlayAsync(const QString &path)
{
    if (Open(path, false))
        m_output->Play();
}

void MediaPlayer::Stop()
{
    bool blocking = false;
    SoundOutput *output = nullptr;
    QObject *context = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_open)
            return;
        blocking = m_blocking;
        output = m_output.get();
        context = output->Context();
    }
    SoundAbort::instance().Signal();
    // A blocking play closes its file itself when its wait ends.
    if (blocking)
        return;
    if (QThread::currentThread() == m_owner) {
        Close();
        return;
    }
    // The output belongs to its own thread; a later file there is not closed by this request,
    // and the request dies with the output it was meant for.
    QMetaObject::invokeMethod(
        context,
        [this, output] {
            if (m_output.get() == output)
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

/*
 * Counts abort signals under one mutex: a waiter keeps the count it saw as its mark and treats any
 * later change as an abort, woken through the wait condition or, with an event loop, through
 * signaled().
 */
#include "soundabort.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

SoundAbort &SoundAbort::instance()
{
    // Outlives every player: the sound queue's worker is joined at shut-down, before exit.
    static SoundAbort abort;
    return abort;
}

quint64 SoundAbort::Mark() const
{
    QMutexLocker lock(&m_mutex);
    return m_count;
}

void SoundAbort::Signal()
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_count;
        m_changed.wakeAll();
    }
    emit signaled();
}

bool SoundAbort::SignaledSince(quint64 mark) const
{
    QMutexLocker lock(&m_mutex);
    return m_count != mark;
}

bool SoundAbort::WaitSince(quint64 mark, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_count == mark) {
        // A timed-out wait still reports a signal given in the meantime.
        if (!m_changed.wait(&m_mutex, deadline))
            return m_count != mark;
    }
    return true;
}

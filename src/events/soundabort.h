#pragma once

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

// The one abort that every sound player shares: stopping any player ends the wait of every
// blocking play in the process, the queue's worker included.
//
// Instead of a flag that a blocking play resets and then waits on, the abort counts its signals.
// A play takes Mark() when it starts and ends at the first Signal() after that mark, so a signal
// given between "the worker picked a file" and "the file is open" is not wiped by the reset.
class SoundAbort : public QObject
{
    Q_OBJECT
public:
    // Created on first use, lives until the end of the process; safe from any thread.
    static SoundAbort &instance();

    quint64 Mark() const;
    void Signal();
    bool SignaledSince(quint64 mark) const;
    // Blocks the calling thread until a signal after `mark` or `timeoutMs` passed; true when
    // signalled. For waits without an event loop.
    bool WaitSince(quint64 mark, int timeoutMs) const;

signals:
    // Emitted on the signalling thread after the count went up; connect queued.
    void signaled();

private:
    SoundAbort() = default;

    mutable QMutex m_mutex;
    mutable QWaitCondition m_changed;
    quint64 m_count = 0;
};

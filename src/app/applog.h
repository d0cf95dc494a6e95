#pragma once

#include <QList>
#include <QMutex>
#include <QString>

struct LogEntry
{
    qint64 time = 0; // seconds since 1970, UTC
    QString source;
    QString message;
};

// The in-memory diagnostic log; never written to a file. The database layer writes to it, and
// so may the weather worker, hence the lock.
class AppLog
{
public:
    static AppLog &instance();

    void Add(const QString &source, const QString &message);
    int Count() const;
    // "[HH:MM:SS]  source<TAB>message" in local time; empty outside the list.
    QString Line(int i) const;
    // All lines joined by CR LF, as the Log window shows them.
    QString Text() const;
    void Clear();

private:
    mutable QMutex m_mutex;
    QList<LogEntry> m_entries;
};

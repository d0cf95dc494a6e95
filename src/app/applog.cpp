/*
 * Holds the diagnostic log as timestamped entries, guarded by one mutex, in a single
 * function-local instance. Add stamps each entry with the clock's UTC seconds and echoes it to a
 * debug category before storing it. Line renders one entry in the clock's time zone, and Text
 * joins the entries.
 */
#include "applog.h"

#include <QDateTime>
#include <QLoggingCategory>

#include "app/clock.h"

Q_LOGGING_CATEGORY(lcLog, "tovalo.log")

AppLog &AppLog::instance()
{
    static AppLog log;
    return log;
}

void AppLog::Add(const QString &source, const QString &message)
{
    LogEntry entry{Clock::instance().secondsSinceEpoch(), source, message};
    qCDebug(lcLog).noquote() << source << message;
    QMutexLocker lock(&m_mutex);
    m_entries.append(std::move(entry));
}

int AppLog::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

QString AppLog::Line(int i) const
{
    QMutexLocker lock(&m_mutex);
    if (i < 0 || i >= m_entries.size())
        return {};
    const LogEntry &entry = m_entries.at(i);
    const QDateTime local =
        QDateTime::fromSecsSinceEpoch(entry.time, Qt::UTC).toTimeZone(Clock::instance().timeZone());
    return QStringLiteral("[%1]  %2\t%3")
        .arg(local.toString(QStringLiteral("HH:mm:ss")), entry.source, entry.message);
}

QString AppLog::Text() const
{
    QStringList lines;
    // Count and each Line lock separately, so a Clear in between yields empty lines rather than a
    // bad index.
    for (int i = 0, n = Count(); i < n; ++i)
        lines.append(Line(i));
    return lines.join(QStringLiteral("\r\n"));
}

void AppLog::Clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

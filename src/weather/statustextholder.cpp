#include "weather/statustextholder.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

StatusTextHolder &StatusTextHolder::instance()
{
    static StatusTextHolder holder;
    // A holder first touched by the worker would otherwise belong to a thread that ends, and
    // its queued signals would never be delivered.
    static const bool placed = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            holder.moveToThread(app->thread());
        return true;
    }();
    Q_UNUSED(placed);
    return holder;
}

void StatusTextHolder::setText(const QString &text)
{
    {
        QMutexLocker locker(&m_lock);
        m_text = text;
    }
    // Each change is delivered with its own text, so the main window sees "Updating..." and the
    // return to the default in order even when both are set before it gets to run.
    QMetaObject::invokeMethod(
        this, [this, text] { emit textChanged(text); }, Qt::QueuedConnection);
}

QString StatusTextHolder::text() const
{
    QMutexLocker locker(&m_lock);
    return m_text;
}

#include "notifications.h"

Notifications &Notifications::instance()
{
    // The application touches this first on the user-interface thread, which gives it its
    // thread affinity, so queued deliveries always land there.
    static Notifications instance;
    return instance;
}

void Notifications::post(Notify code, qint64 wparam, qint64 lparam)
{
    QMetaObject::invokeMethod(
        this, [this, code, wparam, lparam] { emit notified(int(code), wparam, lparam); },
        Qt::QueuedConnection);
}

void Notifications::postCommand(CommandId id)
{
    QMetaObject::invokeMethod(
        this, [this, id] { emit commandPosted(int(id)); }, Qt::QueuedConnection);
}

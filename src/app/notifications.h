#pragma once

#include <QObject>

#include "app/appconstants.h"

// The one road from components and worker threads to the main window: everything posted here
// arrives queued on the user-interface thread as a signal the main window (or a test) connects to.
class Notifications : public QObject
{
    Q_OBJECT
public:
    static Notifications &instance();

    // Safe from any thread; delivery is always queued.
    void post(Notify code, qint64 wparam = 0, qint64 lparam = 0);
    void postCommand(CommandId id);

signals:
    void notified(int code, qint64 wparam, qint64 lparam);
    void commandPosted(int id);

private:
    Notifications() = default;
};

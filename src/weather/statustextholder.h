#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// The text the weather worker wants in the main window's status bar ("Updating Weather..."),
// shared between the worker and the user-interface thread. The worker never touches the status
// bar itself: it sets the text here and the change reaches the main window queued. An empty
// text asks the main window for its default.
class StatusTextHolder : public QObject
{
    Q_OBJECT
public:
    // Lives on the application's thread whichever thread touches it first, until the end of
    // the process.
    static StatusTextHolder &instance();

    // Safe from any thread; textChanged follows queued on the user-interface thread.
    void setText(const QString &text);
    QString text() const;

signals:
    void textChanged(const QString &text);

private:
    StatusTextHolder() = default;

    mutable QMutex m_lock;
    QString m_text;
};

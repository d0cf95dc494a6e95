#pragma once

#include <QObject>

// Tells when the system has come back from suspend, through logind's PrepareForSleep signal on
// the system bus. Without a system bus or logind it never fires.
class SleepWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SleepWatcher(QObject *parent = nullptr);

    bool listening() const { return m_listening; }

signals:
    void resumed();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    bool m_listening = false;
};

#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;

// Only one copy runs per user. The first copy listens on a local socket named after the main
// window's class; a later copy asks it to show itself, waits, and looks again.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString name = DefaultName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The start-up check: true when this copy may go on (and now listens as the first copy).
    // When another copy answers, it is asked to show itself; after `waitMs` this copy looks again
    // and goes on only when the other one has gone.
    bool Claim(int waitMs = 2500);

    // Whether a running copy answers on the name.
    bool OtherCopyRunning() const;

    static QString DefaultName();

signals:
    // Another copy asked this one to show, restore and raise its main window.
    void showRequested();

private:
    bool askOtherToShow() const;
    bool listen();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};

#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;

// Only one copy runs per user. The first copy listens on a local socket named after the main
// window's class, in a folder private to the user; a later copy asks it to show itself, waits,
// and looks again.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString name = DefaultName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The start-up check: true when this copy may go on (and now listens as the first copy).
    // When another copy answers, it is asked to show itself (and, with `openPath`, to offer the
    // import of that file); after `waitMs` this copy looks again and goes on only when the other
    // one has gone.
    bool Claim(int waitMs = 2500, const QString &openPath = {});

    // What a later copy hands over with a file: "import" (import it now and answer with the
    // outcome) or "open" (show the window and offer the import).
    static constexpr char ImportWord[] = "import";
    static constexpr char OpenWord[] = "open";
    // Answers a later copy's request; the answer is sent back before the connection closes.
    using FileHandler = std::function<QByteArray(const QByteArray &word, const QString &path)>;
    void setFileHandler(FileHandler handler) { m_fileHandler = std::move(handler); }
    // A later copy's side: hands `path` with `word` to the running copy and waits up to
    // `timeoutMs` for its answer. False when no copy took the request.
    bool HandFile(const QByteArray &word, const QString &path, QByteArray &answer,
                  int timeoutMs) const;

    // Whether a running copy answers on the name.
    bool OtherCopyRunning() const;

    // The socket's full path in a folder only this user can write: $XDG_RUNTIME_DIR, else
    // "tovalo-<uid>" made (mode 0700) in /tmp. Empty when neither will do; the program then runs
    // without the check rather than let somebody else's file keep it from starting.
    static QString DefaultName();
    // `runtimeFolder` when only this user can write it, else the fallback folder in
    // `fallbackParent`, created when it is missing; empty when that is somebody else's.
    static QString PrivateFolder(const QString &runtimeFolder, const QString &fallbackParent);

signals:
    // Another copy asked this one to show, restore and raise its main window.
    void showRequested();

private:
    bool askOther(const QByteArray &request) const;
    bool listen();
    // One request line of a later copy; the answer is written back.
    void serve(const QByteArray &line, class QLocalSocket *socket);

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
    FileHandler m_fileHandler;
};

#pragma once

#include <QList>

#include "app/shell.h"

// Records what would have been opened or started; installed while the object lives.
class RecordingShell : public Shell
{
public:
    struct Call
    {
        QString target;
        QStringList arguments;
        bool program = false;
    };

    RecordingShell();
    ~RecordingShell() override;

    bool openDocument(const QString &pathOrUrl, QString *error = nullptr) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      QString *error = nullptr) override;

    // The next calls fail with this reason; empty lets them succeed again.
    void failWith(const QString &reason) { m_failure = reason; }
    const QList<Call> &calls() const { return m_calls; }

private:
    bool finish(QString *error);

    QList<Call> m_calls;
    QString m_failure;
};

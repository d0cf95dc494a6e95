/*
 * Records each open or start call, then finish() succeeds unless failWith() set a reason, which is
 * copied to error when one is given.
 */
#include "recordingshell.h"

RecordingShell::RecordingShell()
{
    Shell::setInstance(this);
}

RecordingShell::~RecordingShell()
{
    Shell::setInstance(nullptr);
}

bool RecordingShell::openDocument(const QString &pathOrUrl, QString *error)
{
    m_calls.append({pathOrUrl, {}, false});
    return finish(error);
}

bool RecordingShell::startProgram(const QString &program, const QStringList &arguments,
                                  QString *error)
{
    m_calls.append({program, arguments, true});
    return finish(error);
}

// An empty reason means success, and a set reason fails every call until it is cleared.
bool RecordingShell::finish(QString *error)
{
    if (m_failure.isEmpty())
        return true;
    if (error)
        *error = m_failure;
    return false;
}

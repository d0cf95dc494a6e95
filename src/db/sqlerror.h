#pragma once

#include <QString>

// What the engine said when a call failed: its result code and its message text.
struct SqlError
{
    int code = 0; // 0: no error
    QString message;

    bool isError() const { return code != 0; }
    // "message (code N)", the form written to the log.
    QString text() const
    {
        return isError() ? QStringLiteral("%1 (code %2)").arg(message).arg(code) : QString();
    }
};

#pragma once

#include <QString>

// Starts the settings migration tool when an installation left settings that may need moving.
class MigrationTool
{
public:
    // Due when neither the per-user settings file nor the portable marker exists.
    static bool IsDue();
    // Runs the tool and waits for it; true when it answered 1 (the user chose to stop).
    // A missing tool, or one that cannot be started, counts as "go on".
    static bool RunAndAskToStop(const QString &toolPath = DefaultToolPath());
    // The tool sits beside the main executable.
    static QString DefaultToolPath();
};

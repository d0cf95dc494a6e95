#pragma once

#include <optional>

#include <QStringList>

#include "brelo/brelopaths.h"
#include "brelo/breloprompt.h"

// The migration tool's work: finds settings left in the program folder, asks once what to do with
// them, and moves them to the per-user folder or marks the installation portable.
class BreloTool
{
public:
    BreloTool(const BreloPaths &paths, BreloPrompt &prompt);

    // The arguments after the program name, joined by blanks, without leading blanks: "1" gives
    // true (the program folder is writable), "0" false, anything else nothing to do.
    static std::optional<bool> FolderWritableFromArguments(const QStringList &arguments);
    static BreloQuestion Question(bool folderWritable);
    // 0 lets the main program go on, 1 stops it.
    static int ExitCode(bool askToMoveResult) { return askToMoveResult ? 0 : 1; }

    bool HasOldSettings() const;
    // False only when the user cancelled.
    bool AskToMove(bool folderWritable);
    // Whether the settings folder arrived; the old events file follows it when there is one.
    bool MoveOldSettings();
    bool MarkPortable() const;

    // For tests of the move across file systems.
    void setRenameAllowed(bool allowed) { m_renameAllowed = allowed; }

private:
    BreloPaths m_paths;
    BreloPrompt &m_prompt;
    bool m_renameAllowed = true;
};

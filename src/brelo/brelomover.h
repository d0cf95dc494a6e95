#pragma once

#include <QString>

class BreloPrompt;

// Moves a file or a whole folder to a new path, as one piece: a rename where the file system
// allows it, else a copy followed by removing the source. Missing parent folders are created
// without asking; an existing destination is replaced only when the user agrees. The source is
// removed only after its copy is complete, so a failed move loses nothing.
class BreloMover
{
public:
    explicit BreloMover(BreloPrompt &prompt);

    // True when `source` ends up, whole, at `destination`.
    bool Move(const QString &source, const QString &destination);

    // Tests take the copy path that a move across file systems takes.
    void setRenameAllowed(bool allowed) { m_renameAllowed = allowed; }

    static QString ReplaceQuestionText(const QString &destination, bool isFolder);

private:
    bool AskToReplace(const QString &destination);
    bool Transfer(const QString &source, const QString &destination);
    bool CopyThenRemove(const QString &source, const QString &destination);

    BreloPrompt &m_prompt;
    bool m_renameAllowed = true;
};

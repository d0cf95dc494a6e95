#pragma once

#include <QString>
#include <QStringList>

// The data deletion that the "reset" switch asks for.
class DataReset
{
public:
    enum Flag : int
    {
        All = 1,
        Events = 2,
        Notes = 4,
        Reminders = 8,
        Todo = 16
    };

    // The OR of the words' flags; "all" brings every kind. Unknown words count for nothing.
    static int FlagsFromWords(const QStringList &words);
    // "Are you sure you want to delete the following:\n\n" and the kinds, one a line.
    static QString Question(int flags);
    // Asks through the prompt seam; true when the user said Yes.
    static bool Confirm(int flags);
};

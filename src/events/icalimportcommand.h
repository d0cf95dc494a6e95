#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QIODevice;

// "tovalo --import-ics FILE": adds the events and to-do items of an iCalendar file to the
// calendar, asking nothing, and prints what was imported and what could not be held. When a copy
// of the program runs, the file is handed to it and that copy imports it, since it holds the
// lists in memory and is the one that writes the database; otherwise the command reopens the
// database for writing and imports it itself.
class IcalImportCommand
{
public:
    static constexpr char Switch[] = "import-ics";

    // What a running copy answered: the exit code and the text to print (the summary, or on
    // failure the message).
    struct Answer
    {
        int code = 0;
        QString text;
    };
    // Hands the file (an absolute path) to a running copy; nothing when no copy runs.
    using HandOver = std::function<std::optional<Answer>(const QString &path)>;

    // `arguments` are the parameters after the switch (the file). Without a running copy the
    // database must be open (for reading, as CalendarReader leaves it); an empty OpenPath()
    // means there is none yet. The summary goes to `out`, failures to `err`, UTF-8.
    static int Run(const QStringList &arguments, const HandOver &handOver, QIODevice &out,
                   QIODevice &err);

    static constexpr int ExitFailed = 1;
    static constexpr int ExitUsage = 2;
};

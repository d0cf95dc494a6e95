/*
 * Turns the words given after the reset switch into flags, builds the confirmation question from
 * those flags, and asks it through Prompt.
 */
#include "datareset.h"

#include "app/prompt.h"

int DataReset::FlagsFromWords(const QStringList &words)
{
    static const struct
    {
        const char *word;
        int flag;
    } table[] = {{"all", All},
                 {"events", Events},
                 {"notes", Notes},
                 {"reminders", Reminders},
                 {"todo", Todo}};
    int flags = 0;
    for (const QString &word : words) {
        for (const auto &entry : table) {
            // Matching ignores case, and a repeated word ORs the same bit again, so duplicates are
            // harmless.
            if (word.compare(QLatin1String(entry.word), Qt::CaseInsensitive) == 0)
                flags |= entry.flag;
        }
    }
    if (flags & All)
        flags |= Events | Notes | Reminders | Todo;
    return flags;
}

QString DataReset::Question(int flags)
{
    QStringList kinds;
    if (flags & Events)
        kinds << QStringLiteral("Events");
    if (flags & Notes)
        kinds << QStringLiteral("Notes");
    if (flags & Reminders)
        kinds << QStringLiteral("Reminders (includes Event-based reminders)");
    if (flags & Todo)
        kinds << QStringLiteral("Todo Items");
    // With flags 0, for instance when no word was known, the question lists no kinds at all.
    return QStringLiteral("Are you sure you want to delete the following:\n\n") + kinds.join(u'\n');
}

bool DataReset::Confirm(int flags)
{
    return Prompt::show(Question(flags), PromptButtons::YesNo, PromptIcon::Question) ==
           PromptAnswer::Yes;
}

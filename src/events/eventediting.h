#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/caldate.h"
#include "db/eventrecord.h"

class EventList;
class EventWorkingCopy;

// The editing steps of the event editor that are not about controls: the name of a new event,
// the delete question, removing rules, and how a chosen theme file is stored.
class EventEditing
{
public:
    // "New Event", or "New Event %d" with the first number from 2 on that no event uses.
    static QString NewEventName(const EventList &events);
    // An enabled event without icon or theme, with one once rule on `day`.
    static EventRecord NewEvent(const QString &name, const CalDate &day);
    static EventDateRecord OnceRule(const CalDate &day);

    // "Are you sure you want to delete the following event(s)?" and the names, at most 15.
    static QString DeleteQuestion(const QStringList &names);

    // Removes rules of one event; an event left without any gets a once rule on `today`.
    static void RemoveRules(EventWorkingCopy &copy, int eventIndex, const QList<int> &ruleIndexes,
                            const CalDate &today);

    // The themes folder below the program folder.
    static QString ThemesFolder();
    // A theme file inside the themes folder is stored relative to it, any other path whole.
    static QString StoredThemeName(const QString &path);

    static constexpr int MaxListedNames = 15;
};

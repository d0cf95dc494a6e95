#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "db/eventrecord.h"

class EventWorkingCopy;

// The preset files "*.evt" in the "Events" folder below the program folder: ready-made events
// (in the extended events-file form) that the event editor imports or deletes by name.
class EventPresets
{
public:
    enum class Mode
    {
        Import, // offer the events the user has not got yet
        Delete, // offer the events the user has
    };

    // The preset folder below the program folder.
    static QString Folder();
    // The preset names (file titles without ".evt") found in `folder`, sorted.
    static QStringList PresetNames(const QString &folder = Folder());
    static QString PathOf(const QString &name, const QString &folder = Folder());

    // The events of a preset file, rules of equal names (without regard to case) merged into
    // the first of them. `enabled` marks whether the event is offered in this mode, judged by
    // the names of `existing`. Empty when the file cannot be read.
    static QList<EventRecord> LoadPreset(const QString &path, const QList<EventRecord> &existing,
                                         Mode mode);

    // The dialog's OK: in import mode each chosen event is added to the working copy as a new
    // one; in delete mode the first event of the working copy with each chosen name is removed.
    static void Apply(const QList<EventRecord> &chosen, Mode mode, EventWorkingCopy &copy);
};

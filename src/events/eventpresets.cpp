/*
 * Finds the preset files in the Events folder below the program folder and prepares one for the
 * preset dialog. EventFile reads it in the extended form, same-named events are merged, and
 * enabled marks which events the mode offers. Apply then writes the user's choice into an
 * EventWorkingCopy, either adding copies as new events or removing events of the same names.
 */
#include "eventpresets.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "app/datafolder.h"
#include "events/eventfile.h"
#include "events/eventworkingcopy.h"

namespace {

const QString Extension = QStringLiteral(".evt");

// Rules of later events of the same name go to the first; the later ones disappear.
void MergeIntoFirst(QList<EventRecord> &events)
{
    // Maps each lower-cased name to its position in kept. For example, Easter, easter and Xmas
    // give two events, with the first Easter holding both rules.
    QHash<QString, qsizetype> first;
    QList<EventRecord> kept;
    kept.reserve(events.size());
    for (EventRecord &event : events) {
        const QString key = event.name.toLower();
        const auto found = first.constFind(key);
        if (found != first.constEnd()) {
            kept[*found].dates.append(event.dates);
            continue;
        }
        first.insert(key, kept.size());
        kept.append(std::move(event));
    }
    events = std::move(kept);
}

} // namespace

QString EventPresets::Folder()
{
    return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Events"));
}

QStringList EventPresets::PresetNames(const QString &folder)
{
    QStringList names;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + Extension}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        names.append(file.completeBaseName());
    return names;
}

QString EventPresets::PathOf(const QString &name, const QString &folder)
{
    return QDir(folder).filePath(name + Extension);
}

QList<EventRecord> EventPresets::LoadPreset(const QString &path, const QList<EventRecord> &existing,
                                            Mode mode)
{
    QList<EventRecord> events;
    if (!EventFile::ReadEventFile(path, events, true))
        return {};
    MergeIntoFirst(events);
    QSet<QString> existingNames;
    for (const EventRecord &event : existing)
        existingNames.insert(event.name.toLower());
    for (EventRecord &event : events) {
        const bool exists = existingNames.contains(event.name.toLower());
        // An event is offered when the mode and the name's presence disagree: import offers names
        // missing from existing, and delete offers names it holds.
        event.enabled = (mode == Mode::Import) != exists ? 1 : 0;
    }
    return events;
}

void EventPresets::Apply(const QList<EventRecord> &chosen, Mode mode, EventWorkingCopy &copy)
{
    for (EventRecord event : chosen) {
        if (mode == Mode::Import) {
            // The event and each of its rules get id -1, and Put is given index -1, so the event
            // is added as a new one instead of matching stored rows.
            event.id = -1;
            event.enabled = 1;
            for (EventDateRecord &rule : event.dates) {
                rule.id = -1;
                rule.eventId = -1;
            }
            copy.Put(-1, std::move(event));
            continue;
        }
        const int index = copy.events().IndexOfName(event.name);
        // Only the first event with each name is removed; a name missing from the working copy is
        // skipped.
        if (index >= 0)
            copy.Remove({index});
    }
}

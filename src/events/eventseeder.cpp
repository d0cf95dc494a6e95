/*
 * Fills a newly created Events table with its starting events. Install hands SeedEvents to the
 * events store as its seed hook. SeedEvents takes the list from StartingEvents, which starts from
 * the holiday catalogue, combines it with the events file an earlier installation left, folds
 * same-named events together with MergeIntoLast and gives them icons. It then saves every named
 * event inside one transaction. Names are always compared in lower case.
 */
#include "eventseeder.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include "app/applog.h"
#include "app/datafolder.h"
#include "db/dbbase.h"
#include "db/dbevents.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "events/eventfile.h"
#include "events/holidaycatalogue.h"

namespace {

// Lower-casing lets callers test names without regard to case; names that differ only in case
// become one entry.
QSet<QString> LowerNames(const QList<EventRecord> &events)
{
    QSet<QString> names;
    for (const EventRecord &event : events)
        names.insert(event.name.toLower());
    return names;
}

} // namespace

void EventSeeder::Install()
{
    DbEvents::SetSeedHook([] { SeedEvents(); });
}

QString EventSeeder::EarlierEventsFile()
{
    if (DataFolder::IsPortable())
        return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("events.dat"));
    return QDir(DataFolder::PerUserRoot())
        .filePath(QStringLiteral("Tovalo Calendar/events-old.dat"));
}

void EventSeeder::MergeIntoLast(QList<EventRecord> &events)
{
    // The event that holds each name so far, by lower-case name.
    QHash<QString, qsizetype> holder;
    QList<bool> folded(events.size(), false);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString key = events.at(i).name.toLower();
        const auto found = holder.constFind(key);
        if (found != holder.constEnd()) {
            // The later namesake appends the holder's rules after its own. For A(r1), a(r2),
            // A(r3): index 1 becomes r2,r1; index 2 becomes r3,r2,r1, and indices 0 and 1 are
            // marked folded.
            events[i].dates.append(events.at(*found).dates);
            folded[*found] = true;
        }
        // Overwriting moves the name to the latest index, so the next namesake takes the rules
        // gathered so far.
        holder.insert(key, i);
    }
    // A second pass drops folded events while keeping the survivors in their original order.
    QList<EventRecord> kept;
    kept.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!folded.at(i))
            kept.append(std::move(events[i]));
    }
    events = std::move(kept);
}

QList<EventRecord> EventSeeder::StartingEvents(const QString &earlierFile)
{
    QList<EventRecord> fileEvents;
    const bool fileRead = EventFile::ReadEventFile(earlierFile, fileEvents, false);
    QList<EventRecord> events = HolidayCatalogue::Events();
    if (fileRead) {
        // The catalogue's events that the earlier file names keep the catalogue's rules; the
        // file's other events come after them. Every rule of such an event is kept, so an event
        // the file lists on several lines keeps all of them.
        const QSet<QString> fileNames = LowerNames(fileEvents);
        // A catalogue event the file does not name is dropped. If the file names "Easter" and
        // "Party", the catalogue's Easter stays and the file's own Easter line is not added.
        events.removeIf([&fileNames](const EventRecord &event) {
            return !fileNames.contains(event.name.toLower());
        });
        const QSet<QString> catalogueNames = LowerNames(events);
        for (const EventRecord &event : fileEvents) {
            if (!catalogueNames.contains(event.name.toLower()))
                events.append(event);
        }
    }
    // This also runs when no file was read, so namesakes within the catalogue are folded too.
    MergeIntoLast(events);
    HolidayCatalogue::SetIcons(events);
    return events;
}

bool EventSeeder::SeedEvents()
{
    if (!DbBase::IsOpen())
        return false;
    QList<EventRecord> events = StartingEvents(EarlierEventsFile());
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    DbEvents store;
    for (EventRecord &event : events) {
        if (event.name.isEmpty())
            continue;
        if (!store.Save(event)) {
            AppLog::instance().Add(QStringLiteral("EventSeeder::SeedEvents()"),
                                   QStringLiteral("cannot store '%1'").arg(event.name));
            // Returning here skips commit(), so the saves made so far are not committed.
            return false;
        }
    }
    return transaction.commit();
}

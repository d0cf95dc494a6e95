/*
 * Fills the program's shared lists from a calendar database opened for reading, or, when the file
 * does not exist, seeds only the event list with the starting events and loads no reminders or
 * to-dos. When the database cannot be opened it reports the path and the database error and loads
 * nothing.
 */
#include "events/calendarreader.h"

#include <QFileInfo>

#include "db/dbbase.h"
#include "db/todolist.h"
#include "events/eventlist.h"
#include "events/eventseeder.h"
#include "events/reminderschedule.h"

bool CalendarReader::Load(const QString &path, QString &error)
{
    if (!QFileInfo::exists(path)) {
        EventList::instance().Events() =
            EventSeeder::StartingEvents(EventSeeder::EarlierEventsFile());
        return true;
    }
    if (!DbBase::OpenForReading(path)) {
        error = QStringLiteral("cannot read the calendar database %1: %2")
                    .arg(path, DbBase::LastError());
        return false;
    }
    EventList::instance().Load();
    // The schedule would delete past one-time reminders; the read-only connection refuses that.
    ReminderSchedule::instance().Reload();
    TodoList::instance().Reload();
    return true;
}

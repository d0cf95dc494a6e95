// Makes the scripted edits of KillScript through the program's own stores, one step after
// another, and prints "ack N" (flushed) once step N's call has returned. The kill test stops it
// with SIGKILL at any moment and checks that every acknowledged step is stored.
//
// tovalo-killdriver SEED FIRST LAST
// The settings and the database are the program's own for the environment (XDG_DATA_HOME).

#include <cstdio>

#include <QCoreApplication>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "db/dbcompact.h"
#include "db/notescache.h"
#include "db/project.h"
#include "db/todolist.h"
#include "events/eventchanges.h"
#include "events/eventreminderwrites.h"
#include "events/eventseeder.h"
#include "events/eventworkingcopy.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "killscript.h"

namespace {

using KillScript::Kind;
using KillScript::Step;

// Scans the working copy's events in order and returns the index of the first one whose name
// matches exactly, or -1 when none does, so with two equal names the earlier one is used.
int IndexOfEvent(const EventWorkingCopy &copy, const QString &name)
{
    for (int i = 0; i < copy.events().Count(); ++i) {
        if (copy.events().Events().at(i).name == name)
            return i;
    }
    return -1;
}

// As the event editor does: the rules replaced, the old reminder deleted and a new one given.
bool PutEvent(const Step &step)
{
    // Each call builds its own working copy and saves it before returning, so the ack that main
    // prints after this step follows a finished SaveChanges.
    const int n = step.number;
    EventWorkingCopy copy;
    const int index = IndexOfEvent(copy, KillScript::EventName(step.slot));
    EventRecord event;
    if (index >= 0) {
        QList<int> all;
        for (int i = 0; i < copy.events().Events().at(index).dates.size(); ++i)
            all.append(i);
        copy.RemoveDates(index, all);
        event = copy.events().Events().at(index);
        // After ForEvent, every reminder in event.reminders is marked DeletedState, so the only
        // unmarked reminder is the one appended below with id -1.
        ReminderSchedule::instance().ForEvent(event.id, event.reminders);
        for (ReminderRecord &old : event.reminders)
            old.editState = EventReminderWrites::DeletedState;
    }
    event.name = KillScript::EventName(step.slot);
    // Every fourth step stores the event disabled: step 8 gives 0, step 9 gives 1.
    event.enabled = n % 4 == 0 ? 0 : 1;
    event.dates = KillScript::EventRules(n);
    if (KillScript::EventHasReminder(n)) {
        ReminderRecord reminder;
        reminder.id = -1;
        reminder.enabled = 1;
        reminder.recur = ReminderRules::Daily;
        // The modulos keep each field in range; for step 75 the hour is 3, the minute 15 and the
        // priority 0.
        reminder.hour = quint8(n % 24);
        reminder.minute = quint8(n % 60);
        reminder.priority = quint8(n % 3);
        reminder.text = KillScript::EventReminderText(step.slot, n);
        event.reminders.append(reminder);
    }
    // Set whether or not a reminder was appended, so the old ones marked deleted above are still
    // written.
    event.remindersChanged = 1;
    // An index of -1 from IndexOfEvent is passed through unchanged when the slot had no event yet.
    copy.Put(index, event);
    const bool ok = copy.SaveChanges();
    // Reloads even when the save failed; the step's result is still the save's.
    EventChanges::Reload();
    return ok;
}

bool DropEvent(const Step &step)
{
    EventWorkingCopy copy;
    const int index = IndexOfEvent(copy, KillScript::EventName(step.slot));
    // A missing event counts as done, so a drop after a drop, or before any put, does not fail the
    // run.
    if (index < 0)
        return true;
    copy.Remove({index});
    const bool ok = copy.SaveChanges();
    EventChanges::Reload();
    return ok;
}

int IdOfReminder(int slot)
{
    for (const auto &[id, reminder] : ReminderSchedule::instance().All()) {
        // Only reminders with no event (eventId -1) whose text starts with the slot's prefix
        // match; the first such id is returned.
        if (reminder.eventId == -1 && reminder.text.startsWith(KillScript::ReminderPrefix(slot)))
            return id;
    }
    return -1;
}

bool PutReminder(const Step &step)
{
    const int n = step.number;
    ReminderRecord reminder;
    const int id = IdOfReminder(step.slot);
    if (id >= 0)
        ReminderSchedule::instance().Get(id, reminder);
    reminder.recur = ReminderRules::Daily;
    reminder.hour = quint8(n % 24);
    reminder.minute = quint8(n % 60);
    reminder.priority = quint8(n % 3);
    reminder.text = KillScript::ReminderText(step.slot, n);
    return id >= 0 ? ReminderSchedule::instance().Update(reminder)
                   : ReminderSchedule::instance().Add(reminder);
}

bool DropReminder(const Step &step)
{
    const int id = IdOfReminder(step.slot);
    // With no reminder the short-circuit returns true and Delete is never called.
    return id < 0 || ReminderSchedule::instance().Delete(id);
}

int IdOfTodo(int slot)
{
    for (const TodoItem &item : TodoList::instance().Items()) {
        if (item.desc == KillScript::TodoName(slot))
            return item.id;
    }
    return -1;
}

bool PutTodo(const Step &step)
{
    TodoItem item;
    const int id = IdOfTodo(step.slot);
    if (id >= 0)
        TodoList::instance().Find(id, item);
    item.desc = KillScript::TodoName(step.slot);
    // Completion runs from 0% to 100%; step 205 gives "3%".
    item.completion = QStringLiteral("%1%").arg(step.number % 101);
    item.notes = QStringLiteral("step %1").arg(step.number);
    return id >= 0 ? TodoList::instance().Update(item) : TodoList::instance().Add(item);
}

bool DropTodo(const Step &step)
{
    const int id = IdOfTodo(step.slot);
    return id < 0 || TodoList::instance().Delete({id});
}

// Many keys change at once, so a file mixed from two saves would show.
bool ChangeSettings(const Step &step)
{
    // The Step key and all SettingsPads pad keys are set before the single Save, whose result
    // alone decides the step.
    AppSettings &settings = AppSettings::instance();
    settings.SetString(KillScript::SettingsSection, QStringLiteral("Step"),
                       QString::number(step.number));
    for (int i = 0; i < KillScript::SettingsPads; ++i)
        settings.SetString(KillScript::SettingsSection, KillScript::PadKey(i),
                           KillScript::PadValue(step.number, i));
    return settings.Save();
}

bool Run(const Step &step)
{
    switch (step.kind) {
    case Kind::Note: {
        const QDate day = KillScript::NoteDay(step.slot);
        return NotesCache::instance().SetNote(day.year(), day.month(), day.day(),
                                              KillScript::NoteText(step.number));
    }
    case Kind::PutEvent:
        return PutEvent(step);
    case Kind::DropEvent:
        return DropEvent(step);
    case Kind::PutReminder:
        return PutReminder(step);
    case Kind::DropReminder:
        return DropReminder(step);
    case Kind::PutTodo:
        return PutTodo(step);
    case Kind::DropTodo:
        return DropTodo(step);
    case Kind::Settings:
        return ChangeSettings(step);
    case Kind::Compact:
        DbCompact::CompactDatabase();
        // The step's result is whether the database is still open after compaction.
        return DbBase::IsOpen();
    }
    // A kind outside the listed cases fails the step, and main then exits with 4.
    return false;
}

} // namespace

// Exit codes: 2 for a wrong argument count, 3 when the database does not open, 4 for a failed
// step, 0 once every step is acknowledged.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: tovalo-killdriver SEED FIRST LAST\n");
        return 2;
    }
    // Text that is not a number converts to 0 here.
    const quint32 seed = arguments.at(1).toUInt();
    const int first = arguments.at(2).toInt();
    const int last = arguments.at(3).toInt();

    // The program's start-up order: settings, the bootstrap, then the lists.
    AppSettings::instance();
    EventSeeder::Install();
    // Only OpenResult::Opened lets the run go on; any other result ends it with code 3.
    if (Project().Open(DataFolder::DatabasePath(true), true) != Project::OpenResult::Opened) {
        std::fprintf(stderr, "the database did not open: %s\n", qPrintable(DbBase::LastError()));
        return 3;
    }
    EventList::instance().Load();
    ReminderSchedule::instance().Reload();
    TodoList::instance().Reload();

    // FIRST and LAST are both included; when FIRST exceeds LAST no step runs and the exit is 0.
    for (int number = first; number <= last; ++number) {
        if (!Run(KillScript::At(seed, number))) {
            std::fprintf(stderr, "step %d failed: %s\n", number, qPrintable(DbBase::LastError()));
            return 4;
        }
        std::printf("ack %d\n", number);
        // Flushing makes the ack visible to the reader at once, so a SIGKILL after this line
        // cannot lose it in the buffer.
        std::fflush(stdout);
    }
    return 0;
}

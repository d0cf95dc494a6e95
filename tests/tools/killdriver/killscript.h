#pragma once

#include <map>

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "app/settingsfile.h"
#include "db/dbevents.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/dbtodo.h"
#include "db/sqlconnection.h"

// The scripted stream of edits the kill driver makes and the kill test checks. Step n of a
// seed is always the same edit, so the test knows what each acknowledged step stored without
// asking the driver. Edits work on a few named slots each, so a later step changes or deletes
// what an earlier one made.
namespace KillScript {

enum class Kind
{
    Note,
    PutEvent,
    DropEvent,
    PutReminder,
    DropReminder,
    PutTodo,
    DropTodo,
    Settings,
    Compact,
};

struct Step
{
    Kind kind = Kind::Note;
    int slot = 0;
    int number = 0;
};

inline constexpr int Slots = 6;
inline constexpr int NoteDays = 24;
inline constexpr int SettingsPads = 24;
inline const QString SettingsSection = QStringLiteral("Kill");

inline Step At(quint32 seed, int number)
{
    QRandomGenerator generator(seed * 2654435761u + quint32(number) * 40503u + 1u);
    // Notes and events are the common edits; compaction is rare, as it is for a user.
    static constexpr Kind Weighted[] = {
        Kind::Note,      Kind::Note,        Kind::Note,        Kind::PutEvent,     Kind::PutEvent,
        Kind::DropEvent, Kind::PutReminder, Kind::PutReminder, Kind::DropReminder, Kind::PutTodo,
        Kind::PutTodo,   Kind::DropTodo,    Kind::Settings,    Kind::Settings,     Kind::Compact,
    };
    Step step;
    step.kind = Weighted[generator.bounded(int(std::size(Weighted)))];
    step.slot = generator.bounded(step.kind == Kind::Note ? NoteDays : Slots);
    step.number = number;
    return step;
}

inline QDate NoteDay(int slot)
{
    return QDate(2031, 1, 1).addDays(slot * 3);
}

// Every fifth note step deletes the day's note.
inline QString NoteText(int number)
{
    return number % 5 == 0 ? QString()
                           : QStringLiteral("note %1\nsecond line of %1 with 'quotes'").arg(number);
}

inline QString EventName(int slot)
{
    return QStringLiteral("Kill event %1").arg(slot);
}

// One or two fixed-date rules (month and day, "MMDD0000", kind 0), like the catalogue's.
inline QList<EventDateRecord> EventRules(int number)
{
    QList<EventDateRecord> rules;
    for (int i = 0; i <= number % 2; ++i) {
        EventDateRecord rule;
        rule.code = QStringLiteral("%1%2")
                        .arg((number + i * 5) % 12 + 1, 2, 10, QLatin1Char('0'))
                        .arg((number + i * 7) % 28 + 1, 2, 10, QLatin1Char('0')) +
                    QStringLiteral("0000");
        rule.kind = 0;
        rules.append(rule);
    }
    return rules;
}

// Every third event step leaves the event without its reminder.
inline bool EventHasReminder(int number)
{
    return number % 3 != 0;
}

inline QString EventReminderText(int slot, int number)
{
    return QStringLiteral("Reminder of %1, step %2").arg(EventName(slot)).arg(number);
}

inline QString ReminderPrefix(int slot)
{
    return QStringLiteral("Kill reminder %1:").arg(slot);
}

inline QString ReminderText(int slot, int number)
{
    return ReminderPrefix(slot) + QStringLiteral(" step %1").arg(number);
}

inline QString TodoName(int slot)
{
    return QStringLiteral("Kill todo %1").arg(slot);
}

inline QString PadKey(int index)
{
    return QStringLiteral("Pad%1").arg(index, 2, 10, QLatin1Char('0'));
}

// Long enough that a settings file cut short, or one mixed from two saves, shows.
inline QString PadValue(int number, int index)
{
    return QStringLiteral("%1-%2-").arg(number).arg(index) + QString(40, QLatin1Char('x'));
}

// What the user would see: one text per stored thing, named so that ids do not matter.
using State = std::map<QString, QString>;

inline QString NoteKey(const QString &dayKey)
{
    return QStringLiteral("note ") + dayKey;
}

inline QString EventValue(int enabled, const QList<EventDateRecord> &rules,
                          const QStringList &reminders)
{
    QStringList codes;
    for (const EventDateRecord &rule : rules)
        codes.append(QStringLiteral("%1/%2").arg(rule.code).arg(rule.kind));
    return QStringLiteral("enabled %1; rules %2; reminders %3")
        .arg(enabled)
        .arg(codes.join(QLatin1Char(',')), reminders.join(QLatin1Char(',')));
}

inline QString ReminderValue(int number)
{
    return QStringLiteral("daily at %1:%2, priority %3")
        .arg(number % 24)
        .arg(number % 60)
        .arg(number % 3);
}

inline QString TodoValue(int number)
{
    return QStringLiteral("%1%, notes step %2").arg(number % 101).arg(number);
}

// What the stores hold after `step`, from what they held before it.
inline void Apply(const Step &step, State &state)
{
    const int n = step.number;
    switch (step.kind) {
    case Kind::Note: {
        const QString key = NoteKey(DbNotes::DayKey(NoteDay(step.slot)));
        const QString text = NoteText(n);
        if (text.isEmpty())
            state.erase(key);
        else
            state[key] = text;
        break;
    }
    case Kind::PutEvent: {
        QStringList reminders;
        if (EventHasReminder(n))
            reminders.append(EventReminderText(step.slot, n) + QLatin1Char('@') + ReminderValue(n));
        state[QStringLiteral("event ") + EventName(step.slot)] =
            EventValue(n % 4 == 0 ? 0 : 1, EventRules(n), reminders);
        break;
    }
    case Kind::DropEvent:
        state.erase(QStringLiteral("event ") + EventName(step.slot));
        break;
    case Kind::PutReminder:
        state[QStringLiteral("reminder ") + ReminderPrefix(step.slot)] =
            ReminderText(step.slot, n) + QLatin1Char('@') + ReminderValue(n);
        break;
    case Kind::DropReminder:
        state.erase(QStringLiteral("reminder ") + ReminderPrefix(step.slot));
        break;
    case Kind::PutTodo:
        state[QStringLiteral("todo ") + TodoName(step.slot)] = TodoValue(n);
        break;
    case Kind::DropTodo:
        state.erase(QStringLiteral("todo ") + TodoName(step.slot));
        break;
    case Kind::Settings:
        state[QStringLiteral("setting Step")] = QString::number(n);
        for (int i = 0; i < SettingsPads; ++i)
            state[QStringLiteral("setting ") + PadKey(i)] = PadValue(n, i);
        break;
    case Kind::Compact:
        break;
    }
}

inline QString ReminderFields(const ReminderRecord &reminder)
{
    return QStringLiteral("daily at %1:%2, priority %3")
        .arg(reminder.hour)
        .arg(reminder.minute)
        .arg(reminder.priority);
}

// Reads the state back from the database open on the shared connection (events the catalogue
// seeded are not the script's and are left out) and from the settings file.
inline State Read(const QString &settingsFile)
{
    State state;
    QList<NoteRecord> notes;
    DbNotes().LoadAll(notes);
    for (const NoteRecord &note : notes)
        state[NoteKey(note.key)] = note.text;

    ReminderMap reminders;
    DbReminders().LoadAll(reminders);
    std::map<int, QStringList> byEvent;
    for (const auto &[id, reminder] : reminders) {
        const QString value = reminder.text + QLatin1Char('@') + ReminderFields(reminder);
        if (reminder.eventId != -1)
            byEvent[reminder.eventId].append(value);
        else
            state[QStringLiteral("reminder ") + reminder.text.section(QLatin1Char(':'), 0, 0) +
                  QLatin1Char(':')] = value;
    }

    QList<EventRecord> events;
    DbEvents().LoadAll(events);
    for (const EventRecord &event : events) {
        if (!event.name.startsWith(QStringLiteral("Kill event ")))
            continue;
        const QString key = QStringLiteral("event ") + event.name;
        if (state.count(key))
            state[key] += QStringLiteral(" (twice)");
        else
            state[key] = EventValue(event.enabled, event.dates, byEvent[event.id]);
        byEvent.erase(event.id);
    }
    for (const auto &[eventId, left] : byEvent)
        state[QStringLiteral("reminder of missing event %1").arg(eventId)] =
            left.join(QLatin1Char(','));

    TodoSequence todo;
    DbTodo().LoadAll(todo);
    for (const TodoItem &item : todo)
        state[QStringLiteral("todo ") + item.desc] =
            QStringLiteral("%1, notes %2").arg(item.completion, item.notes);

    SettingsFile settings;
    if (settings.Load(settingsFile, false)) {
        const QString absent = QStringLiteral("\x01");
        const QString step = settings.GetString(SettingsSection, QStringLiteral("Step"), absent);
        if (step != absent)
            state[QStringLiteral("setting Step")] = step;
        for (int i = 0; i < SettingsPads; ++i) {
            const QString value = settings.GetString(SettingsSection, PadKey(i), absent);
            if (value != absent)
                state[QStringLiteral("setting ") + PadKey(i)] = value;
        }
    }
    return state;
}

} // namespace KillScript

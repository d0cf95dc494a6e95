/*
 * Builds the contents of each day in a date range from the event list, the reminder schedule and a
 * note map, then renders a list of those days as indented plain text or as one JSON document.
 * Days() walks the range and calls DayOf() for each date, which gathers the events with their
 * anniversary ages, the reminders with cleaned-up text, and the day's note. Text() and Json() are
 * static and work only from the resulting Day list. The Agenda keeps references to the event list
 * and the note map, so both must outlive it.
 */
#include "events/agenda.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "db/dbnotes.h"
#include "events/datetimetext.h"
#include "events/eventqueries.h"
#include "events/eventrules.h"
#include "events/reminderschedule.h"

namespace {

// Two spaces: the indent of every line under a day's heading, and the start of the hanging indent
// for continuation lines.
const QString Indent = QStringLiteral("  ");

// Notes and reminder texts may span lines, ended by CR LF in the editors.
QString Normalised(const QString &text)
{
    // CR LF is replaced before a lone CR, so a Windows line end becomes one newline rather than
    // two; trimmed() then drops leading and trailing blank lines and spaces.
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return normal.trimmed();
}

// Each further line of a text indented under the first.
QString Lines(const QString &text, const QString &hanging)
{
    // Example: "Call\nbring list" with a hanging indent of eleven spaces puts "bring list" eleven
    // columns in, under the text that follows the time.
    QString lines = text;
    return lines.replace(u'\n', u'\n' + hanging);
}

} // namespace

Agenda::Agenda(const QList<EventRecord> &events, const ReminderSchedule *reminders,
               const NoteMap &notes)
    : m_events(events)
    , m_reminders(reminders)
    , m_notes(notes)
{}

QString Agenda::DateText(const CalDate &date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

// Inclusive walk by NextDay(); when `to` lies before `from` the loop never runs and the list is
// empty.
QList<Agenda::Day> Agenda::Days(const CalDate &from, const CalDate &to) const
{
    QList<Day> days;
    for (CalDate date = from; date <= to; date = date.NextDay())
        days.append(DayOf(date));
    return days;
}

Agenda::Day Agenda::DayOf(const CalDate &date) const
{
    Day day;
    day.date = date;

    // Events come from EventQueries with its flag false; an age of 0 or less is stored as -1, so
    // Text and Json only need to test years > 0.
    QList<EventRecord> events;
    EventQueries::EventsOn(m_events, date, false, &events);
    for (const EventRecord &event : std::as_const(events)) {
        const int years = EventRules::AnniversaryYears(event, date);
        day.events.append({event.name, event.category, years > 0 ? years : -1});
    }

    QList<int> ids;
    // A null schedule, or no reminders on the date, leaves the list empty; an id that Get() cannot
    // find is skipped rather than shown blank.
    if (m_reminders && m_reminders->RemindersOn(date, false, ids)) {
        for (int id : std::as_const(ids)) {
            ReminderRecord reminder;
            if (m_reminders->Get(id, reminder))
                day.reminders.append({reminder.hour, reminder.minute, Normalised(reminder.text)});
        }
    }

    // Notes are looked up under the same day key DbNotes builds; a missing note leaves `note`
    // empty, which Text and Json treat as no note.
    const auto note = m_notes.find(DbNotes::DayKey(date.year, date.month, date.day));
    if (note != m_notes.end())
        day.note = Normalised(note->second.text);
    return day;
}

QString Agenda::Text(const QList<Day> &days)
{
    // The clock style is read from the system locale once per call, so every reminder line uses
    // the same hour format.
    const DateTimeText::ClockStyle style = DateTimeText::ClockStyle::System();
    QStringList blocks;
    for (const Day &day : days) {
        // Days with nothing in them produce no block at all, so a range without anything yields an
        // empty string.
        if (day.IsEmpty())
            continue;
        QString block = DateText(day.date) + u' ' + CalDate::WeekdayName(day.date.Weekday());
        for (const Event &event : day.events) {
            block += u'\n' + Indent + Lines(event.name, Indent);
            if (event.years > 0)
                block += QStringLiteral(" (%1 years)").arg(event.years);
        }
        for (const Reminder &reminder : day.reminders) {
            // The two trailing spaces separate the time from the text, and their width also counts
            // in the hanging indent below: "9:05 AM  " is 9 characters.
            const QString time =
                DateTimeText::TimeOfDayText(reminder.hour, reminder.minute, -1, style) +
                QStringLiteral("  ");
            block +=
                u'\n' + Indent + time + Lines(reminder.text, Indent + QString(time.size(), u' '));
        }
        if (!day.note.isEmpty()) {
            const QString label = QStringLiteral("Note: ");
            block += u'\n' + Indent + label + Lines(day.note, Indent + QString(label.size(), u' '));
        }
        // Each block ends in a newline and the join adds another, leaving one empty line between
        // days.
        blocks.append(block + u'\n');
    }
    return blocks.join(u'\n');
}

// Unlike Text, every day in the list appears, even an empty one, with empty events and reminders
// arrays.
QByteArray Agenda::Json(const CalDate &from, const CalDate &to, const QList<Day> &days)
{
    QJsonArray dayArray;
    for (const Day &day : days) {
        QJsonArray events;
        for (const Event &event : day.events) {
            QJsonObject object{{QStringLiteral("name"), event.name},
                               {QStringLiteral("category"), event.category}};
            // The years key is present only for an anniversary with a positive age.
            if (event.years > 0)
                object.insert(QStringLiteral("years"), event.years);
            events.append(object);
        }
        QJsonArray reminders;
        for (const Reminder &reminder : day.reminders) {
            // Times are always 24-hour with leading zeros, e.g. hour 9 and minute 5 give "09:05",
            // whatever the user's clock style.
            reminders.append(
                QJsonObject{{QStringLiteral("time"),
                             QString::asprintf("%02d:%02d", reminder.hour, reminder.minute)},
                            {QStringLiteral("text"), reminder.text}});
        }
        dayArray.append(
            QJsonObject{{QStringLiteral("date"), DateText(day.date)},
                        {QStringLiteral("weekday"), CalDate::WeekdayName(day.date.Weekday())},
                        {QStringLiteral("events"), events},
                        {QStringLiteral("reminders"), reminders},
                        {QStringLiteral("note"), day.note.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                    : QJsonValue(day.note)}});
    }
    const QJsonObject document{{QStringLiteral("from"), DateText(from)},
                               {QStringLiteral("to"), DateText(to)},
                               {QStringLiteral("days"), dayArray}};
    // toJson() returns the indented document as UTF-8 bytes.
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

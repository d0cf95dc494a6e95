/*
 * Runs the agenda command line: it checks the one or two date arguments, loads the notes for the
 * range when the database is open, builds an Agenda over the shared event list and reminder
 * schedule, and writes text or JSON to `out`. A wrong command line writes a message and the usage
 * line to `err` and returns exit code 2; otherwise it returns 0.
 */
#include "events/agendacommand.h"

#include <QIODevice>
#include <QRegularExpression>

#include "db/dbbase.h"
#include "db/dbnotes.h"
#include "events/agenda.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"

namespace {

const QString Usage = QStringLiteral("usage: tovalo --agenda FROM [TO] [--json]  (dates as "
                                     "YYYY-MM-DD; TO defaults to FROM)\n");

// Writes the prefixed message, adds the usage text only for usage errors, and returns the code so
// callers can return Fail(...) directly.
int Fail(QIODevice &err, int code, const QString &message)
{
    err.write((QStringLiteral("tovalo: ") + message + u'\n').toUtf8());
    if (code == AgendaCommand::ExitUsage)
        err.write(Usage.toUtf8());
    return code;
}

// Reads the two days of the command line; an empty text when they are right, else what is
// wrong.
QString ReadRange(const QStringList &arguments, CalDate &from, CalDate &to)
{
    if (arguments.isEmpty())
        return QStringLiteral("--agenda needs the first day");
    if (arguments.size() > 2)
        return QStringLiteral("--agenda takes two days at most, not: ") + arguments.join(u' ');
    // Every argument is checked before either output is written, so `from` and `to` stay untouched
    // on any error.
    for (const QString &text : arguments) {
        CalDate date;
        if (!AgendaCommand::ParseDate(text, date))
            return QStringLiteral("not a day: \"%1\" (days are written YYYY-MM-DD)").arg(text);
    }
    // With one argument first() and last() are the same text, so TO defaults to FROM.
    AgendaCommand::ParseDate(arguments.first(), from);
    AgendaCommand::ParseDate(arguments.last(), to);
    if (to < from)
        return QStringLiteral("the last day %1 lies before the first day %2")
            .arg(arguments.last(), arguments.first());
    return {};
}

} // namespace

bool AgendaCommand::ParseDate(const QString &text, CalDate &date)
{
    // Static, so the pattern is compiled once; it demands exactly four, two and two digits, so
    // "2024-3-5" fails here.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const CalDate parsed{match.captured(3).toInt(), match.captured(2).toInt(),
                         match.captured(1).toInt()};
    // The pattern alone lets through days such as 2023-02-30; IsValid() rejects them, and `date`
    // is left unchanged on every failure.
    if (!parsed.IsValid())
        return false;
    date = parsed;
    return true;
}

int AgendaCommand::Run(const QStringList &arguments, bool json, QIODevice &out, QIODevice &err)
{
    CalDate from;
    CalDate to;
    const QString wrong = ReadRange(arguments, from, to);
    if (!wrong.isEmpty())
        return Fail(err, ExitUsage, wrong);

    NoteMap notes;
    // Without an open database the note map stays empty and the agenda shows no notes.
    if (DbBase::IsOpen())
        DbNotes().LoadRange(from.ToQDate(), to.ToQDate(), notes);
    const Agenda agenda(EventList::instance().Events(), &ReminderSchedule::instance(), notes);
    const QList<Agenda::Day> days = agenda.Days(from, to);
    out.write(json ? Agenda::Json(from, to, days) : Agenda::Text(days).toUtf8());
    return 0;
}

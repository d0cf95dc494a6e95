/*
 * Runs the --export-ics command. It checks the single file argument and the optional --from and
 * --to days, and uses WholeRange for any day not given. It then gathers the event list, the to-do
 * items, the day notes and the event-linked reminders into IcalExport::Document and saves the
 * bytes through QSaveFile. Run turns each failure into a message on `err` and an exit code through
 * Fail. Write can also be called alone with a range that is already checked.
 */
#include "events/icalexportcommand.h"

#include <QIODevice>
#include <QSaveFile>

#include "app/clock.h"
#include "db/dbbase.h"
#include "db/dbnotes.h"
#include "db/todolist.h"
#include "events/agenda.h"
#include "events/agendacommand.h"
#include "events/eventlist.h"
#include "events/icalexport.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"

namespace {

const QString Usage =
    QStringLiteral("usage: tovalo --export-ics FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n");

// Writes the message after the program's name and adds the usage text only for ExitUsage. It
// returns `code` so that each caller can write return Fail(...).
int Fail(QIODevice &err, int code, const QString &message)
{
    err.write((QStringLiteral("tovalo: ") + message + u'\n').toUtf8());
    if (code == IcalExportCommand::ExitUsage)
        err.write(Usage.toUtf8());
    return code;
}

// An empty text when the day is right or not given (then `day` keeps its default).
QString ReadDay(const QString &text, const char *name, CalDate &day)
{
    if (text.isEmpty() || AgendaCommand::ParseDate(text, day))
        return {};
    return QStringLiteral("not a day for --%1: \"%2\" (days are written YYYY-MM-DD)")
        .arg(QLatin1String(name), text);
}

} // namespace

int IcalExportCommand::Run(const QStringList &arguments, const QString &from, const QString &to,
                           QIODevice &err)
{
    if (arguments.size() != 1)
        return Fail(err, ExitUsage,
                    arguments.isEmpty() ? QStringLiteral("--export-ics needs the file to write")
                                        : QStringLiteral("--export-ics writes one file, not: ") +
                                              arguments.join(u' '));
    IcalExport::Range range = WholeRange();
    // Both texts are parsed before either is reported, so a wrong --from is named ahead of a wrong
    // --to.
    for (const QString &wrong : {ReadDay(from, "from", range.from), ReadDay(to, "to", range.to)}) {
        if (!wrong.isEmpty())
            return Fail(err, ExitUsage, wrong);
    }
    // Only the order of the two days is checked, so equal days make a one-day range.
    if (range.to < range.from)
        return Fail(err, ExitUsage,
                    QStringLiteral("the last day %1 lies before the first day %2")
                        .arg(Agenda::DateText(range.to), Agenda::DateText(range.from)));

    QString error;
    if (!Write(arguments.first(), range, error))
        return Fail(err, ExitWrite, error);
    return 0;
}

IcalExport::Range IcalExportCommand::WholeRange()
{
    const int year = Clock::instance().nowLocal().date().year();
    // CalDate takes day, month and year in that order. The range runs from the first day of
    // FirstYear to the last day of the year YearsAhead after the current one, so the current year
    // Y gives an end in Y + 30.
    return {CalDate{1, 1, FirstYear}, CalDate{31, 12, year + YearsAhead}};
}

bool IcalExportCommand::Write(const QString &path, const IcalExport::Range &range, QString &error)
{
    // The two empty members are the notes and the reminders, filled below.
    IcalExport::Contents contents{
        EventList::instance().Events(), TodoList::instance().Items(), {}, {}};
    // Notes come from the database only while it is open; otherwise the file holds events, to-do
    // items and reminders alone.
    if (DbBase::IsOpen())
        DbNotes().LoadRange(range.from.ToQDate(), range.to.ToQDate(), contents.notes);
    for (const auto &[id, reminder] : ReminderSchedule::instance().All()) {
        if (ReminderRules::IsEventLinked(reminder))
            contents.reminders.append(reminder);
    }
    // The current UTC time is passed in, so every timestamp in one file shares the same instant.
    const QByteArray document = IcalExport::Document(contents, range, Clock::instance().nowUtc());
    // Written whole or not at all: an existing file stays as it was when anything fails.
    QSaveFile file(path);
    // A short write counts as a failure just as a failed open or commit does.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() ||
        !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

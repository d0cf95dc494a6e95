/*
 * Converts between a Reminders row and a ReminderRecord. Read() parses the stored texts back into
 * numbers and absolute paths. Columns() turns a record into the column list that DbRows writes,
 * leaving _id and the stamps to the caller. Dates are stored as MMDDYYYY text, or as the weekdays
 * number for weekly reminders; times are stored as HHMM; file paths are stored relative to the
 * program folder.
 */
#include "dbsetreminder.h"

#include <climits>

#include "app/datafolder.h"
#include "app/pathrules.h"
#include "db/dbtext.h"
#include "db/sqlstatement.h"

namespace {

// The number at the start of the text, as the stored numbers were always read: blanks and a sign
// allowed, anything else ends it; no digits give 0.
int LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = qMin<qint64>(value * 10 + (text[i].unicode() - u'0'), INT_MAX);
    return int(negative ? -value : value);
}

QString StoredPath(const QString &path)
{
    // Stores the path relative to the program folder; FullPath() turns it back into an absolute
    // one.
    return PathRules::RelativePath(DataFolder::ProgramFolder(), path);
}

QString FullPath(const QString &stored)
{
    return PathRules::AbsolutePath(DataFolder::ProgramFolder(), stored, true);
}

} // namespace

QString DbSetReminder::DateText(const ReminderRecord &record)
{
    if (record.recur == WeeklyRecur)
        return QString::number(record.weekdays);
    // Month and day take two digits and the year four: month 3 and day 7 give "0307", followed by
    // the year.
    return QString::asprintf("%02d%02d%04d", record.month, record.day, record.year);
}

QString DbSetReminder::TimeText(const ReminderRecord &record)
{
    return QString::asprintf("%02d%02d", record.hour, record.minute);
}

void DbSetReminder::Read(const SqlStatement &row, ReminderRecord &record)
{
    record.id = int(row.integer(QStringLiteral("[_id]")));
    record.enabled = int(row.integer(QStringLiteral("[_enabled]")));
    record.recur = int(row.integer(QStringLiteral("[_recur]")));

    const QString date = row.text(QStringLiteral("[_date]"));
    // Weekly reminders keep only the weekdays number in _date. Other dates are parsed only when
    // exactly eight characters long; otherwise month, day and year keep the values the record
    // already had.
    if (record.recur == WeeklyRecur) {
        record.weekdays = quint8(LeadingNumber(date));
    } else if (date.size() == 8) {
        const QStringView view(date);
        record.month = quint8(LeadingNumber(view.mid(0, 2)));
        record.day = quint8(LeadingNumber(view.mid(2, 2)));
        record.year = quint16(LeadingNumber(view.mid(4, 4)));
    }
    const QString time = row.text(QStringLiteral("[_time]"));
    // A time that is not four characters long leaves hour and minute as they were.
    if (time.size() == 4) {
        const QStringView view(time);
        record.hour = quint8(LeadingNumber(view.mid(0, 2)));
        record.minute = quint8(LeadingNumber(view.mid(2, 2)));
    }

    record.priority = quint8(row.integer(QStringLiteral("[_priority]")));
    record.text = DbText::Restore(row.text(QStringLiteral("[_text]")));
    record.soundFile = FullPath(row.text(QStringLiteral("[_soundfile]")));
    record.flags = int(row.integer(QStringLiteral("[_flags]")));
    record.program = FullPath(row.text(QStringLiteral("[_exe]")));
    // _dateEnd is kept as the stored text, unparsed.
    record.dateEnd = row.text(QStringLiteral("[_dateEnd]"));
    record.nDays = int(row.integer(QStringLiteral("[_ndays]")));
    record.lastTime = row.integer(QStringLiteral("[_lastTime]"));
    // A row written without a linked event (NULL) is not linked to event 0.
    record.eventId = row.isNull(QStringLiteral("[_idEvent]"))
                         ? -1
                         : int(row.integer(QStringLiteral("[_idEvent]")));
}

DbRows::Columns DbSetReminder::Columns(const ReminderRecord &record)
{
    // The BYTE columns hold their value as the unsigned 8-bit number they always were.
    return {
        {QStringLiteral("_enabled"), quint8(record.enabled)},
        {QStringLiteral("_recur"), quint8(record.recur)},
        {QStringLiteral("_date"), DateText(record)},
        {QStringLiteral("_time"), TimeText(record)},
        {QStringLiteral("_priority"), record.priority},
        {QStringLiteral("_text"), DbText::Escape(record.text)},
        {QStringLiteral("_soundfile"), StoredPath(record.soundFile)},
        {QStringLiteral("_flags"), record.flags},
        {QStringLiteral("_exe"), StoredPath(record.program)},
        {QStringLiteral("_dateEnd"), record.dateEnd},
        {QStringLiteral("_lastTime"), record.lastTime},
        {QStringLiteral("_ndays"), record.nDays},
        {QStringLiteral("_idEvent"), record.eventId},
    };
}

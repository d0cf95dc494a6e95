/*
 * Stores one note per day in the Notes table, keyed by the text that DateValue() builds, and hands
 * notes out as NoteRecords keyed by DayKey(). RecordFromRow() is the one path from a row to a
 * record: it turns the stored date into the day key, unescapes the text and converts the stamps to
 * local time. Reads go into maps or lists the caller owns, and SetNote() and DeleteRange() are the
 * writes. Each read and write does nothing, or fails, while the connection is closed.
 */
#include "dbnotes.h"

#include "db/dbtext.h"
#include "db/sqlconnection.h"
#include "db/timestamp.h"

namespace {
const QString DateColumn = QStringLiteral("_date");
} // namespace

bool DbNotes::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Notes ("
                                     "_date TEXT CONSTRAINT MyFieldConstraint PRIMARY KEY, "
                                     "_text TEXT, "
                                     "_created VARCHAR(14), "
                                     "_modified VARCHAR(14))"),
                      QStringLiteral("DbNotes::CreateTable()"));
}

QString DbNotes::DateValue(const QDate &day)
{
    // Zero padding to fixed widths makes the stored texts sort the way the days do, which the
    // Between and comparison filters and the DESC order rely on; month 3 and day 7 become "-03-07"
    // after the four-digit year.
    return QString::asprintf("%04d-%02d-%02d 00:00:00", day.year(), day.month(), day.day());
}

QString DbNotes::DayKey(int year, int month, int day)
{
    // Only month and day are padded: year 987 gives "987" followed by the four digits of month and
    // day.
    return QString::asprintf("%d%02d%02d", year, month, day);
}

QString DbNotes::DayKey(const QDate &day)
{
    return DayKey(day.year(), day.month(), day.day());
}

NoteRecord DbNotes::RecordFromRow(const SqlStatement &row)
{
    NoteRecord record;
    // "YYYY-MM-DD ..." gives the key of its day.
    const QString date = row.text(DateColumn);
    const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    // A _date that does not start with a valid day keeps its whole text as the key.
    record.key = day.isValid() ? DayKey(day) : date;
    record.text = DbText::Restore(row.text(QStringLiteral("_text")));
    record.created = TimeStamp::ToLocal(row.text(QStringLiteral("_created")));
    record.modified = TimeStamp::ToLocal(row.text(QStringLiteral("_modified")));
    return record;
}

QString DbNotes::GetNote(const QDate &day, NoteMap &cacheMap) const
{
    if (!IsOpen() || !day.isValid())
        return {};
    SqlStatement row = Connection().query(
        QStringLiteral("SELECT * FROM Notes WHERE Notes.[_date] = ?"), {DateValue(day)});
    if (!row.next())
        return {};
    NoteRecord record = RecordFromRow(row);
    const QString text = record.text;
    // The record moves into the cache only after its text has been copied out for the return
    // value.
    cacheMap[record.key] = std::move(record);
    return text;
}

bool DbNotes::SetNote(const QDate &day, const QString &text)
{
    if (!IsOpen() || !day.isValid())
        return false;
    const QString date = DateValue(day);
    SqlStatement existing =
        Connection().query(QStringLiteral("SELECT * FROM Notes WHERE Notes.[_date] = ?"), {date});
    const bool exists = existing.next();
    existing = SqlStatement();

    const QString stored = DbText::Escape(text);
    // There are four cases. A stored note with new text is updated and restamped. A stored note
    // with empty text is deleted. New text for a day without a note is inserted with both stamps
    // equal. Empty text for such a day writes nothing and succeeds.
    if (exists && !text.isEmpty())
        return Execute(
            QStringLiteral("UPDATE Notes SET _text = ?, _modified = ? WHERE Notes.[_date] = ?"),
            {stored, TimeStamp::Now(), date});
    if (exists)
        return Execute(QStringLiteral("DELETE FROM Notes WHERE Notes.[_date] = ?"), {date});
    if (!text.isEmpty()) {
        const QString now = TimeStamp::Now();
        return Execute(QStringLiteral("INSERT INTO Notes (_date, _text, _created, _modified) "
                                      "VALUES (?, ?, ?, ?)"),
                       {date, stored, now, now});
    }
    return true;
}

void DbNotes::LoadRange(const QDate &from, const QDate &to, NoteMap &map) const
{
    if (!IsOpen() || !from.isValid() || !to.isValid())
        return;
    // Between includes both ends.
    SqlStatement rows = Connection().query(
        QStringLiteral("SELECT * FROM Notes WHERE Notes.[_date] Between ? And ?"),
        {DateValue(from), DateValue(to)});
    while (rows.next()) {
        NoteRecord record = RecordFromRow(rows);
        map[record.key] = std::move(record);
    }
}

void DbNotes::LoadAll(QList<NoteRecord> &list) const
{
    if (!IsOpen())
        return;
    SqlStatement rows =
        Connection().query(QStringLiteral("SELECT * FROM Notes ORDER BY Notes.[_date] DESC"));
    while (rows.next())
        list.append(RecordFromRow(rows));
}

bool DbNotes::DeleteRange(const QDate &from, const QDate &to)
{
    if (!IsOpen())
        return false;
    // With both days invalid, the whole table is cleared.
    if (!from.isValid() && !to.isValid())
        return Execute(QStringLiteral("DELETE FROM Notes"));
    if (!from.isValid())
        return Execute(QStringLiteral("DELETE FROM Notes WHERE Notes.[_date] < ?"),
                       {DateValue(to)});
    if (!to.isValid())
        return false;
    return Execute(QStringLiteral("DELETE FROM Notes WHERE Notes.[_date] >= ? AND "
                                  "Notes.[_date] <= ?"),
                   {DateValue(from), DateValue(to)});
}

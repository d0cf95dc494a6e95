#pragma once

#include <QDate>
#include <QList>

#include "db/dbbase.h"
#include "db/noterecord.h"

class SqlStatement;

// The store of the Notes table: one note per day. An invalid QDate stands for "no day".
class DbNotes : public DbBase
{
public:
    QString TableName() const override { return QStringLiteral("Notes"); }
    bool CreateTable();

    // The day's note, or empty; a found note is also put into `cacheMap`.
    QString GetNote(const QDate &day, NoteMap &cacheMap) const;
    // Stores, changes or (with an empty text) deletes the day's note. True on success.
    bool SetNote(const QDate &day, const QString &text);
    // Every note from `from` to `to`, both included, into `map`, replacing what it held.
    void LoadRange(const QDate &from, const QDate &to, NoteMap &map) const;
    // Appends every note, newest day first.
    void LoadAll(QList<NoteRecord> &list) const;
    // Both days invalid: every note; only `to` given: the notes before it; both given: the notes
    // from `from` to `to`, both included. Only `from` given deletes nothing and fails.
    bool DeleteRange(const QDate &from, const QDate &to);

    // The day as the stored value of _date, "YYYY-MM-DD 00:00:00".
    static QString DateValue(const QDate &day);
    // "%d%02d%02d" of the day.
    static QString DayKey(const QDate &day);
    static QString DayKey(int year, int month, int day);

private:
    static NoteRecord RecordFromRow(const SqlStatement &row);
};

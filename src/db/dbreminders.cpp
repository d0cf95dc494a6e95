/*
 * Keeps the Reminders table. It creates the table, upgrades older tables column by column, reads
 * rows into ReminderRecords through DbSetReminder::Read, and writes them through
 * DbSetReminder::Columns and DbRows. The loads on the shared connection call Upgrade() first, so
 * the columns they read exist; ReadAll() uses a connection of its own and does not upgrade. Writes
 * open a SqlTransaction on the shared connection, and any failed step returns before the commit.
 */
#include "dbreminders.h"

#include "app/clock.h"
#include "db/dbrows.h"
#include "db/dbsetreminder.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "db/timestamp.h"

namespace {

// One column added, and the rows given its starting value, in one transaction, so that an
// interrupted upgrade never leaves the column without its values. True when it was added.
bool AddColumn(const QString &definition, const QString &fill = {},
               const QVariantList &fillParams = {})
{
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    // When the column is already there, the ALTER fails and the function returns before the fill,
    // so values already in the rows are never overwritten.
    if (!DbBase::Execute(QStringLiteral("ALTER TABLE Reminders ADD COLUMN ") + definition))
        return false;
    if (!fill.isEmpty())
        DbBase::Execute(fill, fillParams);
    return transaction.commit();
}

const QString Table = QStringLiteral("Reminders");

// Changes one column of one row in a transaction of its own.
bool SetColumn(int id, const QString &column, const QVariant &value)
{
    // Id -1 is the id of a record never saved, so no row can match it.
    if (id == -1 || !DbBase::IsOpen())
        return false;
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    // Update fails when no row changed, and then the commit is never reached.
    return DbRows::Update(Table, id, {{column, value}}) && transaction.commit();
}

bool DeleteWhere(const QString &column, const std::set<int> &values, int *removed = nullptr)
{
    if (!DbBase::IsOpen())
        return false;
    if (values.empty())
        return true; // an empty filter would select every row
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    return DbRows::DeleteWhere(Table, column, values, removed) && transaction.commit();
}

} // namespace

bool DbReminders::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Reminders ("
                                     "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                     "AUTOINCREMENT, "
                                     "_enabled INTEGER, "
                                     "_recur INTEGER, "
                                     "_date VARCHAR(8), "
                                     "_time VARCHAR(4), "
                                     "_priority INTEGER, "
                                     "_text TEXT, "
                                     "_soundfile VARCHAR(255), "
                                     "_flags INTEGER, "
                                     "_exe VARCHAR(255), "
                                     "_dateEnd VARCHAR(8), "
                                     "_ndays INTEGER, "
                                     "_lastTime INTEGER, "
                                     "_idEvent INTEGER, "
                                     "_created VARCHAR(14), "
                                     "_modified VARCHAR(14))"),
                      QStringLiteral("DbReminders::CreateTable()"));
}

void DbReminders::Upgrade()
{
    if (!IsOpen())
        return;
    AddColumn(QStringLiteral("_exe VARCHAR(255)"));
    AddColumn(QStringLiteral("_dateEnd VARCHAR(8)"));
    AddColumn(QStringLiteral("_ndays INTEGER"));
    // Every existing row gets the current time in seconds as its last time.
    AddColumn(QStringLiteral("_lastTime INTEGER"),
              QStringLiteral("UPDATE Reminders SET _lastTime = ?"),
              {Clock::instance().secondsSinceEpoch()});
    AddColumn(QStringLiteral("_idEvent INTEGER"),
              QStringLiteral("UPDATE Reminders SET _idEvent = -1"));
    AddStampColumns();
}

namespace {

// Every row into `map` under its id; false when the query failed (what was read is kept).
bool ReadReminders(SqlConnection &connection, ReminderMap &map)
{
    SqlStatement rows = connection.query(QStringLiteral("SELECT * FROM Reminders"));
    while (rows.next()) {
        ReminderRecord record;
        DbSetReminder::Read(rows, record);
        // A duplicate id keeps the last row read.
        map[record.id] = std::move(record);
    }
    // A statement that never ran, or that stopped on an error, counts as a failed read, even
    // though the rows read before stay in the map.
    return rows.isValid() && !rows.error().isError();
}

} // namespace

void DbReminders::LoadAll(ReminderMap &map)
{
    if (!IsOpen())
        return;
    Upgrade();
    // The read result is not checked here; the map keeps whatever was read.
    ReadReminders(Connection(), map);
}

bool DbReminders::ReadAll(const QString &path, ReminderMap &map)
{
    // The map is cleared first, so after any failure it is empty rather than holding a partial
    // read.
    map.clear();
    SqlConnection connection;
    // A local connection separate from the shared one, so this read leaves the shared connection's
    // state alone.
    if (!connection.open(path, SqlConnection::OpenMode::Companion))
        return false;
    if (!ReadReminders(connection, map)) {
        map.clear();
        return false;
    }
    return true;
}

void DbReminders::LoadForEvent(int eventId, QList<ReminderRecord> &list)
{
    if (!IsOpen())
        return;
    Upgrade();
    SqlStatement rows =
        Connection().query(QStringLiteral("SELECT * FROM Reminders WHERE Reminders.[_idEvent] = ? "
                                          "ORDER BY Reminders.[_id]"),
                           {eventId});
    while (rows.next()) {
        ReminderRecord record;
        DbSetReminder::Read(rows, record);
        list.append(std::move(record));
    }
}

bool DbReminders::Save(ReminderRecord &reminder)
{
    if (!IsOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;

    // The work is done on a copy, so the caller's record changes only after the commit succeeds.
    ReminderRecord stored = reminder;
    const bool isNew = stored.id == -1;
    // A lastTime of 0 counts as unset, the same as for a new reminder.
    if (isNew || stored.lastTime == 0)
        stored.lastTime = Clock::instance().secondsSinceEpoch();
    DbRows::Columns columns = DbSetReminder::Columns(stored);
    const QString now = TimeStamp::Now();
    // _created is written only on insert; _modified is written on every save.
    if (isNew)
        columns.append({QStringLiteral("_created"), now});
    columns.append({QStringLiteral("_modified"), now});

    // Insert writes the new id into the copy.
    const bool written = isNew ? DbRows::Insert(Table, columns, stored.id)
                               : DbRows::Update(Table, stored.id, columns);
    if (!written || !transaction.commit())
        return false;
    reminder = std::move(stored);
    return true;
}

bool DbReminders::Delete(int id)
{
    if (id == -1)
        return false;
    int removed = 0;
    // Exactly one row must go: an id with no row returns false even though the delete statement
    // succeeded.
    return DeleteWhere(QStringLiteral("_id"), {id}, &removed) && removed == 1;
}

bool DbReminders::SetEnabled(int id, int value)
{
    // The column holds an unsigned byte, so 257 is stored as 1.
    return SetColumn(id, QStringLiteral("_enabled"), quint8(value));
}

bool DbReminders::SetFlags(int id, int value)
{
    return SetColumn(id, QStringLiteral("_flags"), value);
}

bool DbReminders::SetLastTime(int id, qint64 value)
{
    return SetColumn(id, QStringLiteral("_lastTime"), value);
}

bool DbReminders::DeleteIds(const std::set<int> &idSet)
{
    return DeleteWhere(QStringLiteral("_id"), idSet);
}

bool DbReminders::DeleteForEvents(const std::set<int> &eventIdSet)
{
    return DeleteWhere(QStringLiteral("_idEvent"), eventIdSet);
}

bool DbReminders::DeleteEventLinked()
{
    // Rows with -1 stay, and so does a NULL _idEvent, since NULL <> -1 is not true in SQL.
    return Execute(QStringLiteral("DELETE FROM Reminders WHERE _idEvent <> -1"));
}

/*
 * Every store shares one SqlConnection, a function-local static made on first use, and the static
 * functions all act on it. Constructing any store calls Open, so the first store opens the
 * database in use and later ones find it open. Execute, CreateWith and DropTable run statements
 * and log failures to AppLog. TableExists and AddStampColumns work on the subclass's TableName.
 */
#include "dbbase.h"

#include "app/applog.h"
#include "app/datafolder.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "db/timestamp.h"

DbBase::DbBase()
{
    Open();
}

DbBase::~DbBase() = default;

SqlConnection &DbBase::Connection()
{
    // Made once, on the first call, and kept until the program ends, so only Close ends it.
    static SqlConnection connection;
    return connection;
}

bool DbBase::Open(const QString &path)
{
    SqlConnection &connection = Connection();
    // Already open means true, whatever `path` asks for: another file is not opened until Close.
    if (connection.isOpen())
        return true;
    const QString file = path.isEmpty() ? DataFolder::DatabasePath(true) : path;
    if (connection.open(file))
        return true;
    AppLog::instance().Add(QStringLiteral("DbBase::Open()"), connection.lastErrorText());
    return false;
}

bool DbBase::OpenForReading(const QString &path)
{
    SqlConnection &connection = Connection();
    // Closed first, so the read-only open replaces any current connection, even one on the same
    // file.
    connection.close();
    return connection.open(path, SqlConnection::OpenMode::ReadOnly);
}

bool DbBase::IsOpen()
{
    return Connection().isOpen();
}

void DbBase::Close()
{
    Connection().close();
}

QString DbBase::OpenPath()
{
    return Connection().path();
}

bool DbBase::Execute(const QString &statement, const QVariantList &params, QString *error)
{
    SqlConnection &connection = Connection();
    const bool ok = connection.execute(statement, params);
    if (!ok && error)
        *error = connection.lastErrorText();
    return ok;
}

QString DbBase::LastError()
{
    return Connection().lastErrorText();
}

bool DbBase::CreateWith(const QString &statement, const QString &logSource)
{
    QString error;
    if (Execute(statement, {}, &error))
        return true;
    AppLog::instance().Add(logSource, error);
    return false;
}

bool DbBase::DropTable(const QString &name)
{
    // With TableName() "Events", DropTable() runs "DROP TABLE Events".
    const QString table = name.isEmpty() ? TableName() : name;
    QString error;
    if (!Execute(QStringLiteral("DROP TABLE ") + table, {}, &error))
        AppLog::instance().Add(QStringLiteral("DbBase::DropTable()"),
                               table + QStringLiteral(": ") + error);
    return true;
}

bool DbBase::TableExists() const
{
    if (!IsOpen())
        return false;
    // Preparing fails when the table is missing; LIMIT 1 keeps the probe to one row.
    SqlStatement statement = Connection().prepare(QStringLiteral("SELECT * FROM ") + TableName() +
                                                  QStringLiteral(" LIMIT 1"));
    if (!statement.isValid())
        return false;
    // An empty table yields no row but no error, so it still counts as existing.
    statement.next();
    return !statement.error().isError();
}

bool DbBase::AddStampColumns()
{
    if (!IsOpen())
        return false;
    const QString table = TableName();
    // One transaction, so that an interrupted upgrade never leaves one column without the other.
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;
    // A column that is already there makes ADD COLUMN fail, and nothing is committed.
    if (!Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN _created VARCHAR(14)").arg(table)))
        return false;
    if (!Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN _modified VARCHAR(14)").arg(table))) {
        transaction.commit(); // as without the transaction: the first column stays
        return false;
    }
    const QString now = TimeStamp::Now();
    // Every row gets the same stamp for both columns; this statement's result does not decide the
    // return value.
    Execute(QStringLiteral("UPDATE %1 SET _created = ?, _modified = ?").arg(table), {now, now});
    return transaction.commit();
}

#pragma once

#include <QString>
#include <QVariantList>

class SqlConnection;

// Base of the table stores and keeper of the one database connection the program shares.
// Constructing a store opens the connection (on the database in use) when it is not open yet;
// destroying a store leaves it open. User-interface thread only.
class DbBase
{
public:
    virtual ~DbBase();
    DbBase(const DbBase &) = delete;
    DbBase &operator=(const DbBase &) = delete;

    virtual QString TableName() const = 0;
    // "DROP TABLE" of `name`, or of TableName() when it is empty; a failure is logged and
    // ignored. Always true.
    virtual bool DropTable(const QString &name = {});

    // Whether the table can be read.
    bool TableExists() const;
    // Adds _created and _modified to a table made before they existed and stamps every row with
    // the current time. False when the connection is closed or the columns were there already.
    bool AddStampColumns();

    // Opens the shared connection on `path`; an empty path means the database in use
    // (DataFolder::DatabasePath(true)). True when the connection is open afterwards, also when it
    // already was. Failures are logged under "DbBase::Open()".
    static bool Open(const QString &path = {});
    // Opens the shared connection on `path` for reading only (a command beside the running
    // program): nothing is written, whatever a store then tries. False when it cannot be read.
    static bool OpenForReading(const QString &path);
    static bool IsOpen();
    // Closes every statement still open on the connection, then the connection.
    static void Close();
    // The file the shared connection is open on; empty when it is closed.
    static QString OpenPath();
    // Runs one statement on the shared connection. On failure `error` gets the engine's text.
    static bool Execute(const QString &statement, const QVariantList &params = {},
                        QString *error = nullptr);
    // The engine's text for the last failure on the shared connection.
    static QString LastError();
    // For stores and record sets that prepare their own statements.
    static SqlConnection &Connection();

protected:
    DbBase();
    // Runs a CREATE TABLE statement and logs a failure under `logSource`.
    static bool CreateWith(const QString &statement, const QString &logSource);
};

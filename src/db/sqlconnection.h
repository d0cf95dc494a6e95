#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariantList>

#include "db/sqlerror.h"
#include "db/sqlstatement.h"

struct sqlite3;

// One connection to a database file through the SQLite C API. Opening an existing file checks
// that it is a whole, writable database and never changes it when it is not. Commits reach the
// disk before they return (rollback journal, full sync), so a kill loses at most the change being
// written. Nothing throws; failures give false or an invalid statement, and lastError().
class SqlConnection
{
public:
    enum class OpenMode
    {
        Existing, // the file must exist and be a writable database
        Create,   // creates an empty database when the file is missing
        ReadOnly, // the file must exist and be a database; nothing is ever written to it
        // ReadOnly beside a connection that has opened and checked the file already: the file
        // is not checked again
        Companion,
    };

    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    bool open(const QString &path, OpenMode mode = OpenMode::Existing);
    // Finalizes every statement still open on the connection, then disconnects.
    void close();

    // With the stamp, a file opened for writing in the state the stamp recorded is not checked
    // again, and closing checks the file and records the state it leaves (DbCheckStamp), unless
    // it is still in the recorded state: the check moves from the start to the end, where nobody
    // waits for it. Off unless set; kept for later opens. The destructor closes without a stamp.
    void setCheckStamp(bool use) { m_useStamp = use; }
    // Whether the last open checked the file.
    bool checkedAtOpen() const { return m_checked; }
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Prepares one statement; an invalid statement on failure (see lastError()).
    SqlStatement prepare(const QString &sql);
    // Prepares and binds; the cursor stands before the first row.
    SqlStatement query(const QString &sql, const QVariantList &params = {});
    // Prepares, binds and runs one statement.
    bool execute(const QString &sql, const QVariantList &params = {});

    // Runs several statements separated by ";" (no parameters); stops at the first failure.
    bool executeScript(const QString &sql);

    // Transactions nest: the outermost is a real transaction, inner ones are savepoints.
    bool begin();
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_depth; }

    qint64 lastInsertId() const;
    int changes() const;

    const SqlError &lastError() const { return m_error; }
    QString lastErrorText() const { return m_error.text(); }

    // Writes a compacted copy of the database to `target`, which must not exist.
    bool vacuumInto(const QString &target);

    // How long a statement waits for a lock held by another connection to the same file.
    static constexpr int BusyTimeoutMs = 2000;

private:
    struct Closer
    {
        void operator()(sqlite3 *db) const;
    };

    bool fail(int code, const QString &message);
    bool failFromDb(int code);
    bool checkFile(const QString &path, bool forWriting);
    bool configure(OpenMode mode);
    bool quickCheck();
    void recordState();
    void disconnect();
    void finalizeStatements();

    std::unique_ptr<sqlite3, Closer> m_db;
    std::vector<std::weak_ptr<SqlStatementHandle>> m_statements;
    QString m_path;
    SqlError m_error;
    int m_depth = 0;
    bool m_useStamp = false;
    bool m_checked = false;
    bool m_stampOnClose = false;
};

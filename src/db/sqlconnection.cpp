#include "sqlconnection.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "db/dbcheckstamp.h"
#include "db/dbfilestate.h"

namespace {

// The first 16 bytes of every SQLite database file.
constexpr char FileMagic[] = "SQLite format 3";
// The header byte that says which engines may write the file: 1 or 2 for those we know.
constexpr int WriteVersionOffset = 18;

bool IsBlank(const char *text)
{
    for (; *text; ++text) {
        if (!QChar::isSpace(uchar(*text)))
            return false;
    }
    return true;
}

} // namespace

void SqlConnection::Closer::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

SqlConnection::~SqlConnection()
{
    // Late in the program's end the cache folder may no longer be known.
    if (m_db)
        disconnect();
}

bool SqlConnection::fail(int code, const QString &message)
{
    m_error = {code, message};
    return false;
}

bool SqlConnection::failFromDb(int code)
{
    const char *message = m_db ? sqlite3_errmsg(m_db.get()) : sqlite3_errstr(code);
    return fail(code, QString::fromUtf8(message));
}

// Refuses, before the engine sees it, a file it would take for an empty database or that is not
// a database at all, so that neither is ever written to.
bool SqlConnection::checkFile(const QString &path, bool forWriting)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(SQLITE_CANTOPEN,
                    QStringLiteral("the database file does not exist: %1").arg(path));
    if (!info.isFile())
        return fail(SQLITE_CANTOPEN, QStringLiteral("not a file: %1").arg(path));
    // A journal beside the file changes nothing here: an interrupted write never leaves a
    // database without its header, and the engine would take an empty file with any journal
    // for a new database. What the journal restores is checked once the file is open.
    if (info.size() == 0)
        return fail(SQLITE_NOTADB, QStringLiteral("the database file is empty: %1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(SQLITE_CANTOPEN,
                    QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(WriteVersionOffset + 1);
    if (!head.startsWith(QByteArray(FileMagic, sizeof FileMagic)))
        return fail(SQLITE_NOTADB, QStringLiteral("file is not a database: %1").arg(path));
    // The engine reads a file of a newer format but quietly takes it as read-only, and every
    // change would then fail.
    if (forWriting && head.size() > WriteVersionOffset && uchar(head.at(WriteVersionOffset)) > 2)
        return fail(
            SQLITE_READONLY,
            QStringLiteral("the database file is read-only (a newer format): %1").arg(path));
    return true;
}

bool SqlConnection::open(const QString &path, OpenMode mode)
{
    close();
    m_error = {};
    if (path.isEmpty())
        return fail(SQLITE_CANTOPEN, QStringLiteral("no database file given"));
    const bool create = mode == OpenMode::Create && !QFileInfo::exists(path);
    const bool readOnly = mode == OpenMode::ReadOnly || mode == OpenMode::Companion;
    if (!create && !checkFile(path, !readOnly))
        return false;

    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        failFromDb(rc);
        m_db.reset();
        return false;
    }
    sqlite3_extended_result_codes(m_db.get(), 1);
    // The engine quietly opens a file it may not write read-only; the calendar must be able to
    // save, so such a file is refused here and left as it is.
    if (!readOnly && sqlite3_db_readonly(m_db.get(), "main") == 1) {
        m_db.reset();
        return fail(SQLITE_READONLY,
                    QStringLiteral("the database file is read-only: %1").arg(path));
    }
    m_path = path;
    if (!configure(mode)) {
        m_db.reset();
        m_path.clear();
        return false;
    }
    return true;
}

bool SqlConnection::configure(OpenMode mode)
{
    sqlite3_busy_timeout(m_db.get(), BusyTimeoutMs);
    if (mode == OpenMode::Companion)
        return true;

    // A file still as this program left it after checking it at the end is not checked again.
    const bool writable = mode != OpenMode::ReadOnly;
    m_checked =
        !(m_useStamp && writable && DbCheckStamp().Matches(m_path, DbFileState::Of(m_path)));
    if (m_checked && !quickCheck())
        return false;
    if (!writable)
        return true;

    // One self-contained file (copied for backups, replaced by the compaction), every commit on
    // the disk before it returns.
    SqlStatement journal = query(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (!journal.next() || journal.value(QStringLiteral("journal_mode")).toString() != "delete")
        return fail(
            journal.error().isError() ? journal.error().code : SQLITE_ERROR,
            QStringLiteral("cannot use a rollback journal: %1").arg(journal.error().message));
    journal = SqlStatement();
    if (!execute(QStringLiteral("PRAGMA synchronous=FULL")))
        return false;
    m_stampOnClose = m_useStamp;
    return true;
}

// The first read rolls back a journal left by an interrupted write, and fails on a file that is
// not a database or is cut short.
bool SqlConnection::quickCheck()
{
    SqlStatement check = prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.isValid())
        return false;
    if (!check.next()) {
        m_error = check.error();
        return false;
    }
    const QString verdict = check.text(QStringLiteral("quick_check"));
    if (verdict != QLatin1String("ok"))
        return fail(SQLITE_CORRUPT,
                    QStringLiteral("the database file is damaged: %1").arg(verdict));
    return true;
}

// A file still in the state the stamp stands for needs no new check. Otherwise a connection of
// its own reads the file as it is on the disk, not as this one keeps pages of it; inside its read
// transaction nobody can commit, so the state taken is the one that was checked. A file found
// damaged, or left in a transaction, keeps no stamp and is checked at the next open.
void SqlConnection::recordState()
{
    const DbCheckStamp stamp;
    if (m_depth == 0 && stamp.Matches(m_path, DbFileState::Of(m_path)))
        return;
    DbFileState state;
    SqlConnection reader;
    if (m_depth == 0 && reader.open(m_path, OpenMode::Companion) &&
        reader.executeScript(QStringLiteral("BEGIN"))) {
        if (reader.quickCheck())
            state = DbFileState::Of(m_path);
        reader.executeScript(QStringLiteral("COMMIT"));
    }
    if (!stamp.Record(m_path, state))
        stamp.Forget(m_path);
}

void SqlConnection::finalizeStatements()
{
    for (const std::weak_ptr<SqlStatementHandle> &weak : m_statements) {
        if (const std::shared_ptr<SqlStatementHandle> handle = weak.lock()) {
            sqlite3_finalize(handle->stmt);
            handle->stmt = nullptr;
        }
    }
    m_statements.clear();
}

void SqlConnection::close()
{
    if (!m_db)
        return;
    finalizeStatements();
    if (m_stampOnClose)
        recordState();
    disconnect();
}

void SqlConnection::disconnect()
{
    finalizeStatements();
    m_db.reset();
    m_path.clear();
    m_depth = 0;
    m_stampOnClose = false;
}

SqlStatement SqlConnection::prepare(const QString &sql)
{
    if (!m_db) {
        fail(SQLITE_MISUSE, QStringLiteral("the database is not open"));
        return {};
    }
    std::erase_if(m_statements, [](const auto &weak) { return weak.expired(); });

    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_db.get(), utf8.constData(), int(utf8.size()), 0, &stmt, &tail);
    auto handle = std::make_shared<SqlStatementHandle>();
    handle->stmt = stmt;
    if (rc != SQLITE_OK) {
        failFromDb(rc);
        return {};
    }
    if (!stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("empty statement"));
        return {};
    }
    if (tail && !IsBlank(tail)) {
        fail(SQLITE_MISUSE, QStringLiteral("more than one statement: %1").arg(sql));
        return {};
    }
    m_error = {};
    m_statements.push_back(handle);
    return SqlStatement(std::move(handle));
}

SqlStatement SqlConnection::query(const QString &sql, const QVariantList &params)
{
    SqlStatement statement = prepare(sql);
    if (statement.isValid() && !statement.bindAll(params)) {
        m_error = statement.error();
        return {};
    }
    return statement;
}

bool SqlConnection::execute(const QString &sql, const QVariantList &params)
{
    SqlStatement statement = query(sql, params);
    if (!statement.isValid())
        return false;
    if (!statement.exec()) {
        m_error = statement.error();
        return false;
    }
    m_error = {};
    return true;
}

bool SqlConnection::executeScript(const QString &sql)
{
    if (!m_db)
        return fail(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    const int rc = sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failFromDb(rc);
    m_error = {};
    return true;
}

bool SqlConnection::begin()
{
    const bool outer = m_depth == 0;
    const QString sql = outer ? QStringLiteral("BEGIN IMMEDIATE")
                              : QStringLiteral("SAVEPOINT tovalo_%1").arg(m_depth);
    if (!execute(sql))
        return false;
    ++m_depth;
    return true;
}

bool SqlConnection::commit()
{
    if (!m_db || m_depth == 0)
        return fail(SQLITE_MISUSE, QStringLiteral("no transaction is active"));
    const bool outer = m_depth == 1;
    const QString sql =
        outer ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tovalo_%1").arg(m_depth - 1);
    const bool ok = execute(sql);
    if (ok)
        --m_depth;
    else if (sqlite3_get_autocommit(m_db.get()))
        m_depth = 0; // the engine has already ended the transaction
    return ok;
}

bool SqlConnection::rollback()
{
    if (!m_db || m_depth == 0)
        return fail(SQLITE_MISUSE, QStringLiteral("no transaction is active"));
    if (sqlite3_get_autocommit(m_db.get())) {
        m_depth = 0; // an error has already rolled everything back
        return true;
    }
    bool ok = true;
    if (m_depth == 1) {
        ok = execute(QStringLiteral("ROLLBACK"));
    } else {
        const QString name = QStringLiteral("tovalo_%1").arg(m_depth - 1);
        ok = execute(QStringLiteral("ROLLBACK TO ") + name) &&
             execute(QStringLiteral("RELEASE ") + name);
    }
    --m_depth;
    if (sqlite3_get_autocommit(m_db.get()))
        m_depth = 0;
    return ok;
}

qint64 SqlConnection::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db.get()) : 0;
}

int SqlConnection::changes() const
{
    return m_db ? sqlite3_changes(m_db.get()) : 0;
}

bool SqlConnection::vacuumInto(const QString &target)
{
    return execute(QStringLiteral("VACUUM INTO ?"), {target});
}

/*
 * Wraps one prepared SQLite statement. The constructor maps each result column's normalized name
 * to its index; bind and bindAll load parameters; next and exec step the cursor; value, text,
 * integer and isNull read the current row by name. Failures keep the engine's code and message in
 * m_error. The handle is shared with the connection, which may finalize it first. After that
 * isValid is false, binding and stepping fail, and reads give empty values.
 */
#include "sqlstatement.h"

#include <sqlite3.h>

namespace {

// Normalizes a name for lookup: "  [_ID] " gives "_id". Only one outer pair of brackets is
// removed.
QString ColumnKey(const QString &name)
{
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    return key.toLower();
}

} // namespace

SqlStatementHandle::~SqlStatementHandle()
{
    sqlite3_finalize(stmt);
}

SqlStatement::SqlStatement(std::shared_ptr<SqlStatementHandle> handle)
    : m_handle(std::move(handle))
{
    const int n = sqlite3_column_count(m_handle->stmt);
    for (int i = 0; i < n; ++i) {
        const QString key = ColumnKey(QString::fromUtf8(sqlite3_column_name(m_handle->stmt, i)));
        // When two result columns share a key, such as two "id" columns of a join, the first keeps
        // it, so a lookup by that name reads the leftmost one.
        if (!m_columns.contains(key))
            m_columns.insert(key, i);
    }
}

void SqlStatement::setError(int code)
{
    m_error.code = code;
    // Prefers the connection's current message. Without a live statement it falls back to the
    // engine's generic text for the code.
    sqlite3 *db = isValid() ? sqlite3_db_handle(m_handle->stmt) : nullptr;
    m_error.message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
}

bool SqlStatement::bind(int index, const QVariant &value)
{
    if (!isValid()) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the statement is not open")};
        return false;
    }
    sqlite3_stmt *stmt = m_handle->stmt;
    int rc = SQLITE_OK;
    // A null QString skips this branch and binds the empty text in the default case.
    if (value.isNull() && value.typeId() != QMetaType::QString) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, because the local QByteArray is
            // gone before the statement runs.
            rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A null QString binds the empty text: a text column never turns NULL by a write.
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        setError(rc);
        return false;
    }
    return true;
}

bool SqlStatement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        // The list counts from 0 and parameters from 1, so values[0] binds ?1. Binding stops at
        // the first failure.
        if (!bind(i + 1, values.at(i)))
            return false;
    }
    return true;
}

bool SqlStatement::next()
{
    // Cleared first so that a finished or failed step leaves no row to read.
    m_onRow = false;
    if (!isValid()) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the statement is not open")};
        return false;
    }
    const int rc = sqlite3_step(m_handle->stmt);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    // SQLITE_DONE ends the rows without an error. Any other code is recorded, so callers can tell
    // the end from a failure.
    if (rc != SQLITE_DONE)
        setError(rc);
    return false;
}

bool SqlStatement::exec()
{
    while (next()) {
    }
    // Success is judged by m_error, which next() sets on a failed step.
    return !m_error.isError();
}

bool SqlStatement::reset()
{
    m_onRow = false;
    if (!isValid())
        return false;
    // Cleared so that a rerun is judged afresh by exec().
    m_error = {};
    sqlite3_reset(m_handle->stmt);
    return true;
}

int SqlStatement::columnCount() const
{
    return isValid() ? sqlite3_column_count(m_handle->stmt) : 0;
}

int SqlStatement::columnIndex(const QString &name) const
{
    // Rows are read by the same few names over and over: each name as written is remembered,
    // so the key is not trimmed, lowered and hashed again for every value of every row. A
    // statement reads a dozen names or so, which a walk compares faster than a hash.
    for (const auto &[known, index] : m_byName) {
        if (known == name)
            return index;
    }
    // An unknown name is remembered as -1 too, so a repeated miss costs only the walk.
    const int index = m_columns.value(ColumnKey(name), -1);
    m_byName.emplace_back(name, index);
    return index;
}

QVariant SqlStatement::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (!hasRow() || i < 0)
        return {};
    sqlite3_stmt *stmt = m_handle->stmt;
    // The type is taken per value, because an SQLite column has no fixed type. Integers always
    // come back as qint64.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, i);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_NULL:
        return {};
    default:
        // Text is decoded as UTF-8 by text().
        return QVariant(text(name));
    }
}

QString SqlStatement::text(const QString &name) const
{
    const int i = columnIndex(name);
    if (!hasRow() || i < 0)
        return {};
    sqlite3_stmt *stmt = m_handle->stmt;
    const unsigned char *data = sqlite3_column_text(stmt, i);
    if (!data)
        return {};
    // The byte count is read after sqlite3_column_text, so it is the length of the UTF-8 form just
    // returned.
    return QString::fromUtf8(reinterpret_cast<const char *>(data), sqlite3_column_bytes(stmt, i));
}

qint64 SqlStatement::integer(const QString &name) const
{
    const int i = columnIndex(name);
    if (!hasRow() || i < 0)
        return 0;
    return sqlite3_column_int64(m_handle->stmt, i);
}

bool SqlStatement::isNull(const QString &name) const
{
    const int i = columnIndex(name);
    if (!hasRow() || i < 0)
        return true;
    // With no row or no such column, the value counts as null.
    return sqlite3_column_type(m_handle->stmt, i) == SQLITE_NULL;
}

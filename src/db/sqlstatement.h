#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/sqlerror.h"

struct sqlite3_stmt;

// The prepared form of one statement; the connection finalizes it when it closes first.
struct SqlStatementHandle
{
    sqlite3_stmt *stmt = nullptr;
    ~SqlStatementHandle();
};

// One prepared statement with bound parameters and, for a SELECT, a forward read-only cursor
// whose columns are read by name. Created by SqlConnection::prepare(). After the connection was
// closed the statement is dead: next() and exec() fail.
class SqlStatement
{
public:
    SqlStatement() = default;
    SqlStatement(SqlStatement &&) noexcept = default;
    SqlStatement &operator=(SqlStatement &&) noexcept = default;
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    bool isValid() const { return m_handle && m_handle->stmt; }
    const SqlError &error() const { return m_error; }

    // Parameters count from 1. A null QVariant binds NULL; integers and booleans bind 64-bit
    // integers; doubles bind reals; QByteArray binds a blob; everything else binds its text.
    bool bind(int index, const QVariant &value);
    bool bindAll(const QVariantList &values);

    // Runs the statement to its end (for statements that return no rows).
    bool exec();
    // Steps to the next row; false at the end or on an error (see error()).
    bool next();
    // Back to before the first row, bindings kept.
    bool reset();

    int columnCount() const;
    // Names are matched without regard to case; "[_id]" finds the column "_id". -1 when absent.
    int columnIndex(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // Values of the current row. An absent column or NULL gives a null QVariant, an empty text
    // and 0.
    QVariant value(const QString &name) const;
    QString text(const QString &name) const;
    qint64 integer(const QString &name) const;
    bool isNull(const QString &name) const;

private:
    friend class SqlConnection;
    explicit SqlStatement(std::shared_ptr<SqlStatementHandle> handle);
    void setError(int code);
    bool hasRow() const { return isValid() && m_onRow; }

    std::shared_ptr<SqlStatementHandle> m_handle;
    QHash<QString, int> m_columns;
    mutable std::vector<std::pair<QString, int>> m_byName;
    SqlError m_error;
    bool m_onRow = false;
};

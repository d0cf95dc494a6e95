/*
 * Opens an SQLite file read-only and turns query results into strings, so tests can compare
 * database contents as plain lists. rows does the work: value keeps the first row without its
 * leading type, and dump lists the schema and then each table's rows in rowid order.
 */
#pragma once

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

// A database the program left (or still holds), read without writing.
class ReadOnlyDatabase
{
public:
    explicit ReadOnlyDatabase(const QString &path)
    {
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed and
        // cleared, and isOpen then reports false.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ReadOnlyDatabase() { sqlite3_close(m_db); }
    ReadOnlyDatabase(const ReadOnlyDatabase &) = delete;
    ReadOnlyDatabase &operator=(const ReadOnlyDatabase &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Every row of the query, its values (with their stored types) joined by "|".
    QStringList rows(const char *sql) const
    {
        QStringList rows;
        sqlite3_stmt *statement = nullptr;
        // A failed prepare gives one row starting with "error: " rather than an empty list, so a
        // comparison shows why it failed.
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const char *text =
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                // Each value reads "type:text" with sqlite's numeric column type, and SQL NULL
                // shows as NULL: an integer 5 and the text a give "1:5|3:a".
                values.append(QStringLiteral("%1:%2")
                                  .arg(sqlite3_column_type(statement, i))
                                  .arg(text ? QString::fromUtf8(text) : QStringLiteral("NULL")));
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    QString value(const char *sql) const
    {
        const QStringList all = rows(sql);
        // Only the first value loses its type: "1:5|3:a" gives "5|3:a". With no rows the result is
        // a null string.
        return all.isEmpty() ? QString() : all.first().section(QLatin1Char(':'), 1);
    }

    // The schema and every row of every table.
    QStringList dump() const
    {
        QStringList out = rows("SELECT name, sql FROM sqlite_master ORDER BY name");
        for (const QString &row : rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "ORDER BY name")) {
            // A name row reads "3:name", so everything after the first colon is the table name.
            const QString table = row.section(QLatin1Char(':'), 1);
            out.append(table);
            // Brackets quote the name, so a table whose name holds spaces or a keyword still
            // reads.
            out.append(rows(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid")
                                .arg(table)
                                .toUtf8()
                                .constData()));
        }
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

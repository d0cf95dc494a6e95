#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "../common/rewritefile.h"
#include "db/dbbase.h"
#include "db/project.h"
#include "db/sqlconnection.h"

// A temporary folder for database files; the shared connection is closed when it goes.
class DbTestFolder
{
public:
    DbTestFolder() { EXPECT_TRUE(m_dir.isValid()); }
    ~DbTestFolder() { DbBase::Close(); }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The template the build generates.
    static QString TemplatePath() { return QStringLiteral(TOVALO_RUNTIME_DIR "/bldc.kzd"); }

    // A bootstrap that looks for its template and settings here, not in the user's folders.
    Project project() const
    {
        Project project;
        project.SetTemplatePath(TemplatePath());
        project.SetSettingsFolder(folder() + QLatin1Char('/'));
        project.SetSettingsFilePath(path(QStringLiteral("settings.ini")));
        return project;
    }

    // Another program's damage the engine's check finds: the type of the first page after the
    // header page, a table's, made 0, which no page has.
    static void DamageFirstTablePage(const QString &file)
    {
        RewriteFile(file, [](QByteArray &bytes) {
            const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
            bytes[pageSize] = 0;
        });
    }

    // A database file made from SQL statements, the way an older version left it.
    static bool BuildFromSql(const QString &file, const QString &sql)
    {
        SqlConnection connection;
        if (!connection.open(file, SqlConnection::OpenMode::Create)) {
            ADD_FAILURE() << connection.lastErrorText().toStdString();
            return false;
        }
        if (!connection.executeScript(sql)) {
            ADD_FAILURE() << connection.lastErrorText().toStdString();
            return false;
        }
        return true;
    }

    static QByteArray ReadFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool WriteFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    // Every table's definition and rows, with the stored type of each value: two databases with
    // the same dump hold the same values in the same forms.
    static QString Dump(SqlConnection &connection)
    {
        QStringList out;
        SqlStatement tables = connection.query(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList names;
        while (tables.next()) {
            names.append(tables.text(QStringLiteral("name")));
            out.append(tables.text(QStringLiteral("sql")));
        }
        tables = SqlStatement();
        for (const QString &name : names) {
            SqlStatement rows =
                connection.query(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(name));
            while (rows.next()) {
                SqlStatement columns = connection.query(
                    QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {name});
                QStringList values;
                while (columns.next()) {
                    const QString column = columns.text(QStringLiteral("name"));
                    const QVariant value = rows.value(column);
                    values.append(
                        QStringLiteral("%1=%2:%3")
                            .arg(column, QString::fromLatin1(value.typeName()), value.toString()));
                }
                out.append(name + QStringLiteral(": ") + values.join(QLatin1Char('|')));
            }
        }
        return out.join(QLatin1Char('\n'));
    }

    static QString DumpFile(const QString &file)
    {
        SqlConnection connection;
        if (!connection.open(file))
            return QStringLiteral("cannot open: ") + connection.lastErrorText();
        return Dump(connection);
    }

private:
    QTemporaryDir m_dir;
};

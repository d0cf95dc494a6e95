/*
 * Gives each test its own database file, copied from a template and opened on the shared
 * connection, with the event and reminder tables created empty unless seeding is asked for. Count
 * and Stored read the tables back through that connection. MakeRule and MakeEvent build unsaved
 * records for tests to store.
 */
#pragma once

#include <gtest/gtest.h>

#include "../db/dbtestfolder.h"
#include "db/dbevents.h"
#include "db/dbreminders.h"
#include "db/sqlconnection.h"

// A fresh database file with empty Events, EventDates and Reminders tables on the shared
// connection, closed again when the test ends.
class EventsDatabase
{
public:
    // `seeded`: Events is created with whatever seed hook is installed; otherwise none runs.
    explicit EventsDatabase(bool seeded = false)
    {
        // Clearing the hook before CreateTable keeps a hook left by an earlier test from filling
        // the new Events table.
        if (!seeded)
            DbEvents::SetSeedHook({});
        m_file = m_folder.path(QStringLiteral("events.kzd"));
        EXPECT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), m_file));
        EXPECT_TRUE(DbBase::Open(m_file));
        EXPECT_TRUE(DbEvents().CreateTable());
        EXPECT_TRUE(DbReminders().CreateTable());
    }
    // The hook is cleared on the way out as well, so a seeded database leaves none behind for the
    // next test.
    ~EventsDatabase() { DbEvents::SetSeedHook({}); }

    QString file() const { return m_file; }
    const DbTestFolder &folder() const { return m_folder; }

    // Returns -1 when the query yields no row; `where` is pasted into the SQL as written, so
    // callers quote their own values.
    static int Count(const QString &table, const QString &where = {})
    {
        SqlStatement rows = DbBase::Connection().query(
            QStringLiteral("SELECT count(*) AS n FROM ") + table +
            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    static QList<EventRecord> Stored()
    {
        QList<EventRecord> list;
        DbEvents().LoadAll(list);
        return list;
    }

private:
    DbTestFolder m_folder;
    QString m_file;
};

inline EventDateRecord MakeRule(const char *code, int kind = 0, const char *extra = "")
{
    EventDateRecord rule;
    rule.code = QString::fromLatin1(code);
    rule.kind = static_cast<quint8>(kind);
    rule.extra = QString::fromLatin1(extra);
    return rule;
}

inline EventRecord MakeEvent(const QString &name,
                             QList<EventDateRecord> rules = {MakeRule("01010000")})
{
    EventRecord event;
    event.name = name;
    event.dates = std::move(rules);
    return event;
}

/*
 * Builds INSERT, UPDATE and DELETE statements from column lists and id sets, binds every value as
 * a parameter, and runs them on the shared connection. Results come back through the connection:
 * lastInsertId() for Insert and changes() for Update and DeleteWhere.
 */
#include "dbrows.h"

#include <QStringList>

#include "db/dbbase.h"
#include "db/sqlconnection.h"

namespace {

// Keeps each statement well inside the engine's limits on expression depth and parameters.
constexpr int TermsPerStatement = 200;

QString Bracketed(const QString &column)
{
    // Square brackets quote the name, so a column name that matches a keyword still works.
    return QLatin1Char('[') + column + QLatin1Char(']');
}

} // namespace

bool DbRows::Insert(const QString &table, const Columns &columns, int &id)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names.append(Bracketed(name));
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    const QString sql =
        QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    SqlConnection &connection = DbBase::Connection();
    if (!connection.execute(sql, values))
        return false;
    // The engine's row id, narrowed to int.
    id = int(connection.lastInsertId());
    return true;
}

bool DbRows::Update(const QString &table, int id, const Columns &columns)
{
    QStringList sets;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        sets.append(Bracketed(name) + QStringLiteral(" = ?"));
        values.append(value);
    }
    // The id is bound last, to match the final "?" after the SET list.
    values.append(id);
    const QString sql = QStringLiteral("UPDATE [%1] SET %2 WHERE %1.[_id] = ?")
                            .arg(table, sets.join(QStringLiteral(", ")));
    SqlConnection &connection = DbBase::Connection();
    // Only exactly one changed row counts as success; an id with no row changes nothing and fails.
    return connection.execute(sql, values) && connection.changes() == 1;
}

bool DbRows::DeleteWhere(const QString &table, const QString &column, const std::set<int> &values,
                         int *removed)
{
    SqlConnection &connection = DbBase::Connection();
    const QString term = QStringLiteral("%1.%2=?").arg(table, Bracketed(column));
    int count = 0;
    auto it = values.begin();
    // Values go out in batches of TermsPerStatement: 450 ids run as three statements of 200, 200
    // and 50 terms.
    while (it != values.end()) {
        QStringList terms;
        QVariantList params;
        for (; it != values.end() && terms.size() < TermsPerStatement; ++it) {
            terms.append(term);
            params.append(*it);
        }
        const QString sql = QStringLiteral("DELETE FROM [%1] WHERE %2")
                                .arg(table, terms.join(QStringLiteral(" OR ")));
        // A failing batch returns at once; batches already run are left to the caller's
        // transaction, and `removed` is not set.
        if (!connection.execute(sql, params))
            return false;
        // Each batch's count of changed rows adds to the total that is reported.
        count += connection.changes();
    }
    if (removed)
        *removed = count;
    return true;
}

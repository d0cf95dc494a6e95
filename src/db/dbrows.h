#pragma once

#include <set>
#include <utility>

#include <QList>
#include <QString>
#include <QVariant>

// The row writes the table stores share, on the shared connection. Values are bound, never
// written into the statement. None of these starts a transaction: the store that calls them
// holds one around the whole change.
class DbRows
{
public:
    // Column name (without brackets) and the value to store.
    using Columns = QList<std::pair<QString, QVariant>>;

    // Adds a row; `id` gets the engine-assigned _id.
    static bool Insert(const QString &table, const Columns &columns, int &id);
    // Changes the row "table.[_id] = id"; false when no row has that id.
    static bool Update(const QString &table, int id, const Columns &columns);
    // Deletes the rows whose `column` equals one of `values` ("table.[column]=?" terms joined by
    // " OR ", a bounded number per statement). `removed` counts the rows deleted.
    static bool DeleteWhere(const QString &table, const QString &column,
                            const std::set<int> &values, int *removed = nullptr);
};

#include "dbtodo.h"

#include "db/dbrows.h"
#include "db/dbsettodo.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "db/timestamp.h"

namespace {

const QString Table = QStringLiteral("Todo");

// Changes columns of one row in a transaction of its own.
bool SetColumns(int id, const DbRows::Columns &columns)
{
    // -1 is the id of an item never saved, so there is no row to change.
    if (id == -1 || !DbBase::IsOpen())
        return false;
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    return DbRows::Update(Table, id, columns) && transaction.commit();
}

} // namespace

bool DbTodo::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Todo ("
                                     "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                     "AUTOINCREMENT, "
                                     "_order INTEGER, "
                                     "_completion VARCHAR(15), "
                                     "_desc VARCHAR(255), "
                                     "_notes TEXT, "
                                     "_created VARCHAR(14), "
                                     "_modified VARCHAR(14))"),
                      QStringLiteral("DbTodo::CreateTable()"));
}

void DbTodo::LoadAll(TodoSequence &sequence)
{
    if (!IsOpen())
        return;
    AddStampColumns();
    // The id orders rows of equal _order, so that every load gives the same list.
    SqlStatement rows =
        Connection().query(QStringLiteral("SELECT * FROM Todo ORDER BY Todo.[_order], Todo.[_id]"));
    while (rows.next())
        sequence.push_back(DbSetTodo::Read(rows));
}

bool DbTodo::Save(TodoItem &item)
{
    if (!IsOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;

    // The copy is written and gets its id from Insert; `item` takes it only after the commit, so a
    // failed save leaves the caller's item as it was.
    TodoItem stored = item;
    const bool isNew = stored.id == -1;
    DbRows::Columns columns = DbSetTodo::Columns(stored);
    const QString now = TimeStamp::Now();
    // _created is set only when the row is first inserted, _modified on every save, and both use
    // the same stamp.
    if (isNew)
        columns.append({QStringLiteral("_created"), now});
    columns.append({QStringLiteral("_modified"), now});

    const bool written = isNew ? DbRows::Insert(Table, columns, stored.id)
                               : DbRows::Update(Table, stored.id, columns);
    if (!written || !transaction.commit())
        return false;
    item = std::move(stored);
    return true;
}

bool DbTodo::SetOrder(int id, int order)
{
    // Only _order changes; _modified keeps its value.
    return SetColumns(id, {{QStringLiteral("_order"), order}});
}

bool DbTodo::SetNotes(int id, const QString &notes)
{
    return SetColumns(
        id, {{QStringLiteral("_notes"), notes}, {QStringLiteral("_modified"), TimeStamp::Now()}});
}

bool DbTodo::DeleteIds(const std::set<int> &idSet)
{
    if (!IsOpen())
        return false;
    if (idSet.empty())
        return true; // an empty filter would select every row
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;
    return DbRows::DeleteWhere(Table, QStringLiteral("_id"), idSet) && transaction.commit();
}

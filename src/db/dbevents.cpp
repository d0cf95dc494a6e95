#include "dbevents.h"

#include "db/sqlconnection.h"
#include "db/sqltransaction.h"

namespace {

DbEvents::SeedHook &Seeder()
{
    static DbEvents::SeedHook hook;
    return hook;
}

} // namespace

void DbEvents::SetSeedHook(SeedHook hook)
{
    Seeder() = std::move(hook);
}

bool DbEvents::DropAll()
{
    DropTable(QStringLiteral("Events"));
    DropTable(QStringLiteral("EventDates"));
    return true;
}

bool DbEvents::CreateTable()
{
    if (!IsOpen())
        return false;
    // Tables and catalogue together or not at all: an interrupted start leaves no Events table
    // without its holidays, so the next start creates and seeds it again.
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;
    if (!CreateWith(QStringLiteral("CREATE TABLE Events ("
                                   "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                   "AUTOINCREMENT, "
                                   "_enabled INTEGER, "
                                   "_name VARCHAR(255), "
                                   "_category VARCHAR(255), "
                                   "_icon VARCHAR(255), "
                                   "_theme VARCHAR(255), "
                                   "_created VARCHAR(14), "
                                   "_modified VARCHAR(14))"),
                    QStringLiteral("DbEvents::CreateTable()")))
        return false;
    if (!CreateWith(QStringLiteral("CREATE TABLE EventDates ("
                                   "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                   "AUTOINCREMENT, "
                                   "_eventid INTEGER, "
                                   "_data VARCHAR(255), "
                                   "_extra VARCHAR(255), "
                                   "_type INTEGER, "
                                   "_startDate VARCHAR(255), "
                                   "_endDate VARCHAR(255) )"),
                    QStringLiteral("DbEvents::CreateTable() 3")))
        return false;
    if (Seeder())
        Seeder()();
    return transaction.commit();
}

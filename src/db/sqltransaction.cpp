#include "sqltransaction.h"

#include "db/sqlconnection.h"

SqlTransaction::SqlTransaction(SqlConnection &connection)
    : m_connection(connection)
    , m_active(connection.begin())
{}

SqlTransaction::~SqlTransaction()
{
    rollback();
}

bool SqlTransaction::commit()
{
    if (!m_active)
        return false;
    const bool ok = m_connection.commit();
    // A commit the engine refused leaves the transaction open; the destructor rolls it back.
    if (ok)
        m_active = false;
    return ok;
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_connection.rollback();
    m_active = false;
}

#pragma once

class SqlConnection;

// A transaction for the lifetime of a scope: rolled back unless commit() succeeded.
class SqlTransaction
{
public:
    explicit SqlTransaction(SqlConnection &connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    // Whether the transaction could be started.
    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    SqlConnection &m_connection;
    bool m_active = false;
};

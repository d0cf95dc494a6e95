/*
 * Keeps the Misc table's named values in a map. LoadAll() fills the map from the rows, SetValue()
 * writes one row and then the map, and Value() reads only the map. Rows changed by anything else
 * therefore show only after another LoadAll(). Values are escaped in the table and plain in the
 * map.
 */
#include "dbmisc.h"

#include "db/dbtext.h"
#include "db/sqlconnection.h"

bool DbMisc::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Misc ("
                                     "_name VARCHAR(255) CONSTRAINT MyFieldConstraint PRIMARY KEY, "
                                     "_value TEXT)"),
                      QStringLiteral("DbMisc::CreateTable()"));
}

void DbMisc::LoadAll()
{
    // A closed connection leaves the map as it was; rows are added over existing entries and the
    // map is never cleared.
    if (!IsOpen())
        return;
    SqlStatement rows = Connection().query(QStringLiteral("SELECT * FROM Misc"));
    while (rows.next())
        m_values[rows.text(QStringLiteral("_name"))] =
            DbText::Restore(rows.text(QStringLiteral("_value")));
}

bool DbMisc::SetValue(const QString &name, const QString &value)
{
    if (!IsOpen())
        return false;
    // Names are bound, not written into the statement, so any name is safe.
    SqlStatement existing =
        Connection().query(QStringLiteral("SELECT * FROM Misc WHERE Misc.[_name] = ?"), {name});
    const bool exists = existing.next();
    // Releases the lookup statement before the write runs.
    existing = SqlStatement();

    const QString stored = DbText::Escape(value);
    const bool ok =
        exists ? Execute(QStringLiteral("UPDATE Misc SET _value = ? WHERE Misc.[_name] = ?"),
                         {stored, name})
               : Execute(QStringLiteral("INSERT INTO Misc (_name, _value) VALUES (?, ?)"),
                         {name, stored});
    // The map changes only after the write succeeded, so a failed write leaves it as it was.
    if (ok)
        m_values[name] = value;
    return ok;
}

QString DbMisc::Value(const QString &name, const QString &defaultValue) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? defaultValue : it->second;
}

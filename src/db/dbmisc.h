#pragma once

#include <map>

#include "db/dbbase.h"

// The store of the Misc table: named text values, kept in memory after LoadAll().
class DbMisc : public DbBase
{
public:
    QString TableName() const override { return QStringLiteral("Misc"); }
    bool CreateTable();

    // Reads every row into the map (replacing what it held for those names).
    void LoadAll();
    // Stores one value by name and, on success, keeps it in the map.
    bool SetValue(const QString &name, const QString &value);

    QString Value(const QString &name, const QString &defaultValue = {}) const;
    const std::map<QString, QString> &Values() const { return m_values; }

private:
    std::map<QString, QString> m_values;
};

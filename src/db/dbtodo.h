#pragma once

#include "db/dbbase.h"

// The store of the Todo table. This file holds its schema and creation; reading and writing the
// items build on it.
class DbTodo : public DbBase
{
public:
    QString TableName() const override { return QStringLiteral("Todo"); }
    bool CreateTable();
};

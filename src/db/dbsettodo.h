#pragma once

#include "db/dbrows.h"
#include "db/todoitem.h"

class SqlStatement;

// The columns of the Todo table bound to the fields of a TodoItem.
class DbSetTodo
{
public:
    // The item in the current row of a "SELECT * FROM Todo".
    static TodoItem Read(const SqlStatement &row);
    // Every stored column but _id and the stamps; description and notes escaped.
    static DbRows::Columns Columns(const TodoItem &item);
};

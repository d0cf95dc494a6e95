#include "dbsettodo.h"

#include "db/dbtext.h"
#include "db/sqlstatement.h"

TodoItem DbSetTodo::Read(const SqlStatement &row)
{
    TodoItem item;
    item.id = int(row.integer(QStringLiteral("[_id]")));
    item.order = int(row.integer(QStringLiteral("[_order]")));
    item.completion = row.text(QStringLiteral("[_completion]"));
    item.desc = DbText::Restore(row.text(QStringLiteral("[_desc]")));
    item.notes = DbText::Restore(row.text(QStringLiteral("[_notes]")));
    return item;
}

DbRows::Columns DbSetTodo::Columns(const TodoItem &item)
{
    return {
        {QStringLiteral("_order"), item.order},
        {QStringLiteral("_completion"), item.completion},
        {QStringLiteral("_desc"), DbText::Escape(item.desc)},
        {QStringLiteral("_notes"), DbText::Escape(item.notes)},
    };
}

#pragma once

#include <deque>

#include <QString>

// One entry of the to-do list (a row of Todo).
struct TodoItem
{
    int id = -1;        // -1 until stored
    int order = -1;     // 0-based position in the list; -1 for "at the end"
    QString completion; // a percentage such as "0%" or "100%"
    QString desc;
    QString notes;

    bool IsComplete() const { return completion == QStringLiteral("100%"); }

    bool operator==(const TodoItem &) const = default;
};

// The to-do items in list order.
using TodoSequence = std::deque<TodoItem>;

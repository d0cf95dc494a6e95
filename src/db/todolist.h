#pragma once

#include <set>

#include "db/dbtodo.h"
#include "db/todoitem.h"

// The program-wide to-do list in memory: the items in list order, each item's `order` equal to
// its position after every change. Every change is written in one transaction, and the list in
// memory changes only when that transaction was committed, so the list and the table never
// disagree and a kill loses at most the change being written. User-interface thread only.
class TodoList
{
public:
    // Created on first use; destroyed by Destroy() at shut-down.
    static TodoList &instance();
    static void Destroy();

    TodoList() = default;

    // Empties the list and reads it from the table.
    void Reload();

    int Count() const { return int(m_items.size()); }
    const TodoSequence &Items() const { return m_items; }
    // Copies of an item by position or by id; false when there is none.
    bool At(int index, TodoItem &out) const;
    bool Find(int id, TodoItem &out) const;
    // The position of the item, or -1.
    int IndexOf(int id) const;

    // Stores the item as new and inserts it at `item.order`: -1 (or any negative order) and an
    // order beyond the end put it at the end. Sets `item.id` and `item.order`.
    bool Add(TodoItem &item);
    // Stores a changed item in place (its position and order are kept); an item whose id is not
    // in the list is added instead, as new.
    bool Update(TodoItem &item);
    // Moves an item to the position it takes when put before the item now at `newIndex`
    // (Count(), beyond it or negative: the end). Dropping an item on itself or on the item just
    // below it changes nothing.
    bool Move(int id, int newIndex);
    bool SetNotes(int id, const QString &notes);
    // Deletes the items, then reads the list again and renumbers it.
    bool Delete(const std::set<int> &idSet);
    // Makes every item's order equal its position, writing the orders that change.
    bool Renumber();

    // The ids of the items whose completion is "100%".
    std::set<int> CompletedIds() const;
    // Moves every complete item above the last incomplete one, in list order, to the end. True
    // when anything moved.
    bool MoveCompleted();

    DbTodo &Store() { return m_store; }

private:
    bool AddTo(TodoSequence &items, TodoItem &item);
    bool MoveIn(TodoSequence &items, int id, int newIndex);
    bool RenumberIn(TodoSequence &items);
    static int IndexIn(const TodoSequence &items, int id);
    // Runs `change` on a copy of the list inside one transaction; the copy becomes the list when
    // the change succeeded and was committed.
    template <typename Change> bool Transact(Change change);

    TodoSequence m_items;
    DbTodo m_store;
};

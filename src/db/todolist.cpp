/*
 * Keeps the program's single to-do list in memory and writes every change to the table through
 * m_store. Each public change except SetNotes goes through Transact: it runs a lambda on a copy of
 * m_items inside one SqlTransaction, and the copy replaces m_items only after the lambda returned
 * true and the commit succeeded. That is why the private ...In helpers and AddTo work on the
 * sequence passed to them and not on m_items. MoveIn takes a row out and hands it to AddTo, and
 * AddTo calls RenumberIn whenever the insert is not at the end. SetNotes writes outside Transact
 * and then patches m_items.
 */
#include "todolist.h"

#include <memory>
#include <vector>

#include "db/sqlconnection.h"
#include "db/sqltransaction.h"

namespace {

// A function-local static, so the holder is built on first call; instance() fills it lazily and
// Destroy() empties it, after which the next instance() makes a new list.
std::unique_ptr<TodoList> &Holder()
{
    static std::unique_ptr<TodoList> list;
    return list;
}

} // namespace

TodoList &TodoList::instance()
{
    std::unique_ptr<TodoList> &list = Holder();
    if (!list)
        list = std::make_unique<TodoList>();
    return *list;
}

void TodoList::Destroy()
{
    Holder().reset();
}

template <typename Change> bool TodoList::Transact(Change change)
{
    // With no open database nothing is attempted and m_items stays as it was.
    if (!DbBase::IsOpen())
        return false;
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    // The lambda edits a copy, so a lambda that fails halfway, or a failed commit, leaves m_items
    // untouched.
    TodoSequence items = m_items;
    if (!change(items) || !transaction.commit())
        return false;
    m_items = std::move(items);
    return true;
}

void TodoList::Reload()
{
    m_items.clear();
    m_store.LoadAll(m_items);
}

// Linear scan that returns the first row with that id, or -1, which At then rejects as out of
// range.
int TodoList::IndexIn(const TodoSequence &items, int id)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id)
            return int(i);
    }
    return -1;
}

int TodoList::IndexOf(int id) const
{
    return IndexIn(m_items, id);
}

bool TodoList::At(int index, TodoItem &out) const
{
    if (index < 0 || index >= Count())
        return false;
    out = m_items[size_t(index)];
    return true;
}

bool TodoList::Find(int id, TodoItem &out) const
{
    return At(IndexOf(id), out);
}

// Clamps the position: with 3 items an order of -1 or 7 becomes 3, the end. Save gets the item
// itself before the insert copies it, so whatever Save sets on it reaches the stored row and the
// caller.
bool TodoList::AddTo(TodoSequence &items, TodoItem &item)
{
    const int count = int(items.size());
    const bool atEnd = item.order < 0;
    if (atEnd || item.order > count)
        item.order = count;
    if (!m_store.Save(item))
        return false;
    items.insert(items.begin() + item.order, item);
    // An item appended at the end leaves every other order as it was.
    if (atEnd)
        return true;
    // An insert in the middle shifts every later row down by one; RenumberIn writes those new
    // orders and skips the rows that already match.
    return RenumberIn(items);
}

bool TodoList::Add(TodoItem &item)
{
    // A copy with id -1 makes the item be stored as new whatever id the caller gave; the caller's
    // item changes only on success.
    TodoItem added = item;
    added.id = -1;
    if (!Transact([&](TodoSequence &items) { return AddTo(items, added); }))
        return false;
    item = added;
    return true;
}

bool TodoList::Update(TodoItem &item)
{
    // An id not in the list, such as -1, turns the update into an Add.
    const int index = IndexOf(item.id);
    if (index < 0)
        return Add(item);
    TodoItem changed = item;
    // The position is the list's: an order from the caller (such as -1) never moves the row.
    changed.order = index;
    const bool ok = Transact([&](TodoSequence &items) {
        if (!m_store.Save(changed))
            return false;
        items[size_t(index)] = changed;
        return true;
    });
    if (ok)
        item = changed;
    return ok;
}

bool TodoList::MoveIn(TodoSequence &items, int id, int newIndex)
{
    const int i = IndexIn(items, id);
    if (i < 0)
        return false;
    // A position below the last row (or none, -1) is the end.
    if (newIndex < 0 || newIndex > int(items.size()))
        newIndex = int(items.size());
    TodoItem item = items[size_t(i)];
    items.erase(items.begin() + i);
    // Erasing first shifts the later rows up by one, so a target below the old position is
    // reduced. With five rows, moving the item at 1 to newIndex 4 gives order 3, just before the
    // row that was at 4. A newIndex of 1 or 2 gives order 1, its old place.
    item.order = i < newIndex ? newIndex - 1 : newIndex; // never negative: the rest renumber
    // The order here is never negative, so AddTo saves the moved item again and renumbers the
    // rest.
    return AddTo(items, item);
}

bool TodoList::Move(int id, int newIndex)
{
    return Transact([&](TodoSequence &items) { return MoveIn(items, id, newIndex); });
}

bool TodoList::SetNotes(int id, const QString &notes)
{
    // The table is written first, and memory changes only after that write; an id missing from the
    // list still returns true once the store succeeded.
    if (!m_store.SetNotes(id, notes))
        return false;
    const int index = IndexOf(id);
    if (index >= 0)
        m_items[size_t(index)].notes = notes;
    return true;
}

bool TodoList::Delete(const std::set<int> &idSet)
{
    return Transact([&](TodoSequence &items) {
        // Reads the rows back rather than erasing them from the copy, so the copy matches the
        // table after the delete; RenumberIn then closes the gaps the deleted rows left.
        if (!m_store.DeleteIds(idSet))
            return false;
        items.clear();
        m_store.LoadAll(items);
        return RenumberIn(items);
    });
}

bool TodoList::RenumberIn(TodoSequence &items)
{
    // Writes only the orders that differ. The first failed write stops the loop with the copy half
    // renumbered, and Transact then discards that copy.
    for (size_t i = 0; i < items.size(); ++i) {
        TodoItem &item = items[i];
        if (item.order == int(i))
            continue;
        if (!m_store.SetOrder(item.id, int(i)))
            return false;
        item.order = int(i);
    }
    return true;
}

bool TodoList::Renumber()
{
    return Transact([&](TodoSequence &items) { return RenumberIn(items); });
}

std::set<int> TodoList::CompletedIds() const
{
    std::set<int> ids;
    for (const TodoItem &item : m_items) {
        if (item.IsComplete())
            ids.insert(item.id);
    }
    return ids;
}

bool TodoList::MoveCompleted()
{
    // The complete items already at the end stay where they are.
    int end = Count();
    // Example: for A(complete) B C(complete) D E(complete), E is skipped as already at the end,
    // and end stops at 4.
    while (end > 0 && m_items[size_t(end - 1)].IsComplete())
        --end;
    std::vector<int> moving;
    // For the example this collects A and C; the ids are kept rather than positions because each
    // move shifts the rows.
    for (int i = 0; i < end; ++i) {
        if (m_items[size_t(i)].IsComplete())
            moving.push_back(m_items[size_t(i)].id);
    }
    if (moving.empty())
        return false;
    return Transact([&](TodoSequence &items) {
        // Each id is looked up again in the copy. For the example, B C D E A, then B D E A C.
        // Nothing to move and a failed move both return false.
        for (const int id : moving) {
            if (!MoveIn(items, id, int(items.size())))
                return false;
        }
        return true;
    });
}

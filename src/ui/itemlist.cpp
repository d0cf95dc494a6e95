/*
 * Sets up a QTreeWidget as a flat list of whole-row, multi-select rows with a Delete shortcut,
 * reads row ids from IdRole, and keeps its own sort state. SortBy flips the order when the same
 * column is clicked again, and Resort applies the remembered column and order after a refill.
 * ForgetSort clears the column, so later Resort calls do nothing.
 */
#include "itemlist.h"

#include <QAction>
#include <QHeaderView>

#include "display/displayfont.h"
#include "display/textscale.h"

ItemList::ItemList(const QStringList &columns, QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(int(columns.size()));
    setHeaderLabels(columns);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);

    auto *deleteKey = new QAction(this);
    deleteKey->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut, Delete fires only while this list has the focus, and other widgets keep
    // the key.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &ItemList::deleteRequested);
    ApplyTextSize();
}

QList<int> ItemList::SelectedIds() const
{
    QList<int> ids;
    // Only top-level rows are scanned, since the list draws no tree. The ids follow the rows as
    // currently displayed, so a sort changes their order.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        if (item->isSelected())
            ids.append(IdOf(item));
    }
    return ids;
}

QTreeWidgetItem *ItemList::SelectedCurrent() const
{
    QTreeWidgetItem *current = currentItem();
    // After a Ctrl+click the current item can be unselected, and then no row is returned.
    return current && current->isSelected() ? current : nullptr;
}

void ItemList::ApplyTextSize()
{
    setFont(DisplayFont::Make(QStringLiteral("Arial"), TextScale::instance().BaseSize()));
}

void ItemList::SortBy(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // Example: clicking column 2 twice sorts ascending and then descending, and a later click on
    // column 1 starts ascending again.
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    header()->setSortIndicatorShown(true);
    Resort();
}

void ItemList::Resort()
{
    if (m_sortColumn < 0)
        return;
    header()->setSortIndicator(m_sortColumn, m_sortOrder);
    sortItems(m_sortColumn, m_sortOrder);
}

void ItemList::ForgetSort()
{
    // Only the column and the indicator are dropped, and the rows keep their present order.
    // Because Resort now does nothing, the next refill stays in insertion order.
    m_sortColumn = -1;
    header()->setSortIndicatorShown(false);
}

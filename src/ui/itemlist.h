#pragma once

#include <QList>
#include <QTreeWidget>

// The list of the reminders and to-do views: one row per stored item, its id kept in the row,
// check boxes in the first column, whole rows selected, sorting left to the view on header
// clicks, and the Delete key and the context menu handed to the view.
class ItemList : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;

    ItemList(const QStringList &columns, QWidget *parent = nullptr);

    static int IdOf(const QTreeWidgetItem *row) { return row->data(0, IdRole).toInt(); }
    // The selected rows' ids, in row order.
    QList<int> SelectedIds() const;
    // The current row when it is selected, else none.
    QTreeWidgetItem *SelectedCurrent() const;
    // Arial at the program's text size.
    void ApplyTextSize();

    // Sorts the rows by the column, or reverses the order when it is the sort column already.
    void SortBy(int column);
    // Sorts the rows again after a refill; nothing before the first SortBy.
    void Resort();
    // Back to the rows as they were added.
    void ForgetSort();
    int chosenSortColumn() const { return m_sortColumn; }

signals:
    void deleteRequested();

private:
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

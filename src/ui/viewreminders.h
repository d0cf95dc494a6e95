#pragma once

#include <QWidget>

#include "events/reminderfilter.h"

class MinuteCheck;
class QCheckBox;
class QComboBox;
class QPushButton;
class ItemList;
class QTreeWidgetItem;

// The reminders view: every reminder of the schedule in a list with check boxes, filtered by
// type and by whether it recurs, sortable by column. It owns the minute check, whose timer runs
// the due-reminder check one second past every full minute.
//
// The main window passes notification 1074 to OnNotify, starts minuteCheck() once its alert
// sinks are set, and routes the view's commands to Add, Edit, Delete and the two Flip calls.
class ViewReminders : public QWidget
{
    Q_OBJECT
public:
    enum Column : int
    {
        EnableColumn = 0,
        DisplayColumn = 1,
        NextColumn = 2,
        RecurColumn = 3,
        TimeColumn = 4,
        DescriptionColumn = 5,
        ColumnCount = 6,
    };

    explicit ViewReminders(QWidget *parent = nullptr);

    MinuteCheck *minuteCheck() const { return m_minuteCheck; }
    // The list, filled first when a change came while the view was hidden.
    ItemList *list() const;
    const ReminderFilter &filter() const;

    // Refills the list on 1074 (reminders changed).
    void OnNotify(int code, qint64 wparam);
    // Reads the filters and fills the list from the schedule, keeping the sort and selection.
    // While the view is hidden the list is only marked stale and filled when next shown or read.
    void Refill();

    // The reminder editor for a new reminder on today, or for the first selected one.
    void Add();
    void Edit();
    // Asks, then deletes every selected reminder.
    void Delete();
    void FlipShowOneTime();
    void FlipShowRecurring();
    // A header click: sorts by the column, or reverses when it is the sort column already.
    void SortBy(int column);
    // The list font for the text size.
    void ApplyTextSize();

    // The selected reminders' ids, in list order.
    QList<int> SelectedIds() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Filling is lazy: a hidden view's list is filled when first read, by const readers too.
    void Fill() const;
    void FillIfStale() const;
    void ItemChanged(QTreeWidgetItem *item, int column);
    void ItemClicked(QTreeWidgetItem *item, int column);
    void ItemDoubleClicked(QTreeWidgetItem *item, int column);
    void ShowContextMenu(const QPoint &position);
    void UpdateButtons() const;

    mutable ReminderFilter m_filter;
    mutable bool m_filling = false;
    mutable bool m_stale = false;
    // The release that ends a double click in "Display", kept from the list.
    bool m_swallowRelease = false;
    QCheckBox *m_showOneTime;
    QCheckBox *m_showRecurring;
    QComboBox *m_type;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_delete;
    ItemList *m_list;
    MinuteCheck *m_minuteCheck;
};

/*
 * Builds the controls the reminder dialogs share: a time box, a date box, and a reminder list with
 * a check box per row. It also adds rows to that list and finds which row "Edit..." should act on.
 * Each row carries its caller-supplied value in column 0 under Qt::UserRole, next to the enabled
 * box.
 */
#include "reminderwidgets.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QTimeEdit>
#include <QTreeWidget>

#include "app/caldate.h"

QTimeEdit *ReminderWidgets::MakeTimeEdit(QWidget *parent)
{
    auto *edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("h:mm AP"));
    // Wrapping lets stepping past 11:59 PM continue at 12:00 AM instead of stopping there.
    edit->setWrapping(true);
    return edit;
}

QDateEdit *ReminderWidgets::MakeDateEdit(QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened. For example, "M/d/yy" becomes "M/d/yyyy", while
    // "dd.MM.yyyy" is left as it is.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(true);
    edit->setDateRange(QDate(1000, 1, 1), QDate(CalDate::MaxYear, 12, 31));
    return edit;
}

QTreeWidget *ReminderWidgets::MakeReminderList(const QStringList &headers, int firstWidth,
                                               QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->setColumnWidth(0, firstWidth);
    return list;
}

QTreeWidgetItem *ReminderWidgets::AddReminderRow(QTreeWidget *list, const QString &text,
                                                 const QString &occurs, bool enabled,
                                                 const QVariant &data)
{
    auto *item = new QTreeWidgetItem(list);
    // The item is made user-checkable before its check state is set, so the box can be clicked and
    // not only shown.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, enabled ? Qt::Checked : Qt::Unchecked);
    // The caller's value rides on column 0 under Qt::UserRole, so the row can later be matched
    // back to its reminder.
    item->setData(0, Qt::UserRole, data);
    item->setText(0, text);
    // The tooltip shows the whole text when the column is too narrow to display it.
    item->setToolTip(0, text);
    item->setText(1, occurs);
    return item;
}

QTreeWidgetItem *ReminderWidgets::RowToEdit(const QTreeWidget *list)
{
    QTreeWidgetItem *item = list->currentItem();
    // The current row can be unselected after a Ctrl-click, so it is used only while it is
    // selected.
    if (item && item->isSelected())
        return item;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Otherwise the first entry selectedItems returns is used, or null when nothing is selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

#pragma once

#include <QStringList>

class QDateEdit;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QVariant;
class QWidget;

// Pieces the reminder dialogs share.
class ReminderWidgets
{
public:
    // The longest reminder text the editor takes.
    static constexpr int MaxTextLength = 512;

    // A time of day to the minute in the form "h:mm AM".
    static QTimeEdit *MakeTimeEdit(QWidget *parent);
    // A day in the locale's short form with the year in full, with a calendar to pick from,
    // within the years a DateKey holds.
    static QDateEdit *MakeDateEdit(QWidget *parent);
    // A list of reminders with a check box on each row for "enabled", whole rows selected,
    // several at a time; the first column is sized for `firstWidth` pixels.
    static QTreeWidget *MakeReminderList(const QStringList &headers, int firstWidth,
                                         QWidget *parent);
    // A row of such a list: the box shows `enabled`, the first column carries `data`.
    static QTreeWidgetItem *AddReminderRow(QTreeWidget *list, const QString &text,
                                           const QString &occurs, bool enabled,
                                           const QVariant &data);
    // The row "Edit..." opens: the current row when selected, else the first selected one.
    static QTreeWidgetItem *RowToEdit(const QTreeWidget *list);
};

#pragma once

#include <QDialog>

#include "app/caldate.h"

class DlgReminderEditor;
class QDateEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The reminders shown on one day, disabled ones included, with a day picker, a box on each
// row that switches the reminder on or off at once, and "New...", "Edit..." and "Delete...".
// Every change is stored at once and posted.
class DlgRemindersDay : public QDialog
{
    Q_OBJECT
public:
    explicit DlgRemindersDay(const CalDate &day, QWidget *parent = nullptr);

    CalDate Day() const;
    void SetDay(const CalDate &day);
    // Reads the day's reminders again.
    void Fill();

public slots:
    void NewReminder();
    void EditSelected();
    void DeleteSelected();

private:
    void UpdateButtons();
    void ItemChanged(QTreeWidgetItem *item, int column);
    // Runs the editor; refills after OK.
    void RunEditor(DlgReminderEditor &editor);

    QDateEdit *m_picker;
    QTreeWidget *m_list;
    QPushButton *m_new;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

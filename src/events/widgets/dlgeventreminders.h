#pragma once

#include <QDialog>
#include <QList>

#include "db/eventrecord.h"
#include "db/reminderrecord.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Event Reminders: <name>": the reminders of an event that the event editor is editing, with
// "New...", "Edit..." and "Delete...". Nothing is stored here: the list changes a copy, and
// after "Accept" reminders() is the event's new list, each changed entry marked by its
// editState (1 new, 2 changed, 3 deleted), to be written with the event.
class DlgEventReminders : public QDialog
{
    Q_OBJECT
public:
    // The event's name makes the caption, its id links new reminders, and its `reminders` are
    // the list to edit.
    explicit DlgEventReminders(const EventRecord &event, QWidget *parent = nullptr);

    // The event editor's "Reminders...": the event's reminders, read from the program's
    // schedule unless the event already carries edited ones. With none, the reminder editor
    // opens in event mode for a new one; otherwise this list. True when the reminders changed:
    // `event.reminders` then holds the new list and `remindersChanged` is set.
    static bool EditEventReminders(EventRecord &event, QWidget *parent = nullptr);

    QList<ReminderRecord> reminders() const { return m_reminders; }
    // Whether anything in the list changed.
    bool changed() const { return m_changed; }

public slots:
    void NewReminder();
    void EditSelected();
    void DeleteSelected();

private:
    void Fill(int selectIndex = -1);
    void UpdateButtons();
    void ItemChanged(QTreeWidgetItem *item, int column);
    QList<int> SelectedIndexes() const;

    EventRecord m_event;
    QList<ReminderRecord> m_reminders;
    bool m_changed = false;
    QTreeWidget *m_list;
    QPushButton *m_new;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

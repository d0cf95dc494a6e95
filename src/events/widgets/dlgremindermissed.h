#pragma once

#include <QDialog>
#include <QList>

#include "db/reminderrecord.h"

class QTreeWidget;

// "Missed Reminders": the reminders that fell due while the program was not running, with a
// box on each whose program is to be run now. OK runs the checked ones, silently.
class DlgReminderMissed : public QDialog
{
    Q_OBJECT
public:
    // The reminders as the schedule's missed check found them, each with its missed time.
    explicit DlgReminderMissed(const QList<ReminderRecord> &missed, QWidget *parent = nullptr);

    void accept() override;

private:
    QTreeWidget *m_list;
};

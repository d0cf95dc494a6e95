#pragma once

#include <QDialog>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "db/reminderrecord.h"

class CtrlProgramPicker;
class CtrlSoundPicker;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

// "Edit Reminder": one reminder's text, when it recurs (or, in event mode, how many days before
// or after its event it falls due), its time, sound and program. OK checks the entries and
// keeps the dialog open with a message when one is wrong.
//
// Three ways in:
//   - a new reminder on a day, or a stored one by id: OK stores it in the program's schedule,
//     "Delete..." deletes a stored one; both post that the data changed;
//   - event mode for the event editor: a reminder of an event that is being edited. Nothing is
//     stored; after OK, reminder() is the result, with editState 1 (new), 2 (changed) or 3
//     (deleted with "Delete...").
class DlgReminderEditor : public QDialog
{
    Q_OBJECT
public:
    // A new reminder starting on `day` (the calendar's selected or clicked day).
    explicit DlgReminderEditor(const CalDate &day, QWidget *parent = nullptr);
    // The stored reminder `id`; one linked to an event opens in event mode. An id the schedule
    // does not know opens a new reminder on today.
    explicit DlgReminderEditor(int id, QWidget *parent = nullptr);
    // Event mode: a new reminder of `event` (only its id and name are read).
    explicit DlgReminderEditor(const EventRecord &event, QWidget *parent = nullptr);
    // Event mode: a copy of one of `event`'s reminders, as its reminder list holds it.
    DlgReminderEditor(const EventRecord &event, const ReminderRecord &reminder,
                      QWidget *parent = nullptr);

    // After OK: the reminder as stored or handed back.
    const ReminderRecord &reminder() const { return m_result; }
    bool isEventMode() const { return m_eventMode; }

    // The reminder as the controls describe it, as OK builds it.
    ReminderRecord BuildRecord() const;

    void accept() override;

public slots:
    void QuickSet();
    void DeleteReminder();

private:
    enum class Origin
    {
        Calendar,  // new on a day, or stored by id: the schedule stores it
        EventList, // event mode for the event editor: handed back
    };

    DlgReminderEditor(const CalDate &day, Origin origin, QWidget *parent);
    void BuildControls();
    QGroupBox *BuildRepeatGroup();
    QGroupBox *BuildEventGroup();
    QLayout *BuildLowerPart();
    void SetDefaults(const CalDate &day);
    void Load(const ReminderRecord &reminder);
    void EnterEventMode(int eventId, const QString &eventName);
    void UpdateKind();
    int Kind() const;
    void SetMoment(const QDate &date, const QTime &time);

    Origin m_origin;
    bool m_eventMode = false;
    int m_id = -1;
    int m_eventId = -1;
    int m_editState = 0;
    int m_priority = 0;
    ReminderRecord m_given;
    ReminderRecord m_result;

    QLineEdit *m_text = nullptr;
    QGroupBox *m_repeat = nullptr;
    QButtonGroup *m_kinds = nullptr;
    QDateEdit *m_onceDate = nullptr;
    QList<QCheckBox *> m_weekdays; // Monday first
    QSpinBox *m_day = nullptr;
    QComboBox *m_month = nullptr;
    QSpinBox *m_everyCount = nullptr;
    QDateEdit *m_everyStart = nullptr;
    QCheckBox *m_until = nullptr;
    QDateEdit *m_untilDate = nullptr;
    QGroupBox *m_eventGroup = nullptr;
    QLabel *m_eventName = nullptr;
    QSpinBox *m_eventDays = nullptr;
    QComboBox *m_beforeAfter = nullptr;
    QTimeEdit *m_time = nullptr;
    QPushButton *m_quickSet = nullptr;
    CtrlSoundPicker *m_sound = nullptr;
    CtrlProgramPicker *m_program = nullptr;
    QCheckBox *m_onCalendar = nullptr;
    QCheckBox *m_enabled = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
};

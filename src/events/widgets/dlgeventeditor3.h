#pragma once

#include <QDialog>
#include <QList>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "events/eventdatecode.h"

class CtrlEventIconList;
class CtrlEventRule;
class CtrlRuleLimits;
class EventWorkingCopy;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Event Editor": every event of a working copy, one shown at a time with its rules. Each change
// of a control is written into the working copy at once; nothing is stored before "Save", and
// "Cancel" with changes asks whether to save them.
class DlgEventEditor3 : public QDialog
{
    Q_OBJECT
public:
    // `day` seeds the rule controls and is the day of a new event; `selectIndex` is the event
    // shown first; `newEvent` starts with a new event made at once.
    DlgEventEditor3(EventWorkingCopy &copy, const CalDate &day, int selectIndex, bool newEvent,
                    QWidget *parent = nullptr);

    int shownIndex() const { return m_shown; }
    int shownRule() const { return m_rule; }

    // "New": the wizard on this working copy, or a new event made here.
    void NewEvent();
    // "Delete": the selected events, after asking.
    void DeleteEvents();
    // "Presets...": the Event Presets dialog on the working copy.
    void ShowPresets();
    // "New Date" and "Delete Date" on the shown event.
    void NewDate();
    void DeleteDates();
    // "Reminders...": the event's reminder list, or the reminder editor for a first one.
    void EditReminders();

    // "Save": stores the working copy and reloads the program's lists.
    void accept() override;
    // "Cancel" and closing: asks first when there are changes.
    void reject() override;

private:
    enum class Change
    {
        Event, // name, icon or theme
        Rule,  // the rule controls
    };

    QWidget *BuildEventPane();
    QWidget *BuildDetailPane();
    void ConnectControls();

    // Refills the event list and shows the event at `select` (clamped into the list).
    void FillList(int select);
    void ShowEvent(int index);
    void FillDates(int selectRule);
    void ShowRule(int ruleIndex);
    void ShowParts(Frequency frequency);
    void AddManualEvent();

    // Writes the shown event into the working copy when it differs.
    void WriteBack(Change change);
    void EnabledChanged(QTreeWidgetItem *item, int column);
    void FrequencyChosen();
    void EveryChanged();
    void StartToggled(bool on);
    void StartDateChosen();
    void EndDateChosen();
    // A count above 1 needs the start it is counted from.
    void CheckEvery();
    void BrowseTheme();
    void UpdateNext();
    void UpdateButtons();
    QList<int> SelectedEvents() const;
    QList<int> SelectedRules() const;
    bool Save();

    EventWorkingCopy &m_copy;
    CalDate m_day;
    int m_shown = -1;
    int m_rule = -1;
    bool m_loading = false;

    QTreeWidget *m_list;
    QPushButton *m_new;
    QPushButton *m_delete;
    QPushButton *m_presets;

    QLineEdit *m_name;
    CtrlEventIconList *m_icon;
    QLineEdit *m_theme;
    QPushButton *m_browseTheme;
    QComboBox *m_frequency;
    CtrlEventRule *m_ruleControls;
    CtrlRuleLimits *m_limits;
    QPushButton *m_reminders;
    QCheckBox *m_multiple;
    QWidget *m_datesPane;
    QTreeWidget *m_dates;
    QPushButton *m_newDate;
    QPushButton *m_deleteDate;
    QLabel *m_next;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

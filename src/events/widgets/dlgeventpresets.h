#pragma once

#include <QDialog>
#include <QList>

#include "db/eventrecord.h"
#include "events/eventpresets.h"

class EventWorkingCopy;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Event Presets": the events of one preset file, to import into the editor's working copy or
// to delete from it by name. OK changes the working copy only; the editor stores it.
class DlgEventPresets : public QDialog
{
    Q_OBJECT
public:
    explicit DlgEventPresets(EventWorkingCopy &copy, QWidget *parent = nullptr,
                             const QString &folder = EventPresets::Folder());

    EventPresets::Mode mode() const;

    void accept() override;

private:
    // Lists the offered events of the chosen preset in the chosen mode, all checked.
    void Fill();
    void SelectAllClicked();
    void RowChanged(QTreeWidgetItem *item, int column);
    void UpdateSelectAll();

    EventWorkingCopy &m_copy;
    QString m_folder;
    QList<EventRecord> m_offered;
    QComboBox *m_preset;
    QRadioButton *m_import;
    QRadioButton *m_delete;
    QCheckBox *m_selectAll;
    QTreeWidget *m_list;
};

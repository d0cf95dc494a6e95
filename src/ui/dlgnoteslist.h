#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class QTreeWidget;

// "Notes": every stored note, newest day first, with "New...", "Edit...", "Delete..." and
// "Close".
class DlgNotesList : public QDialog
{
    Q_OBJECT
public:
    explicit DlgNotesList(QWidget *parent = nullptr);

    // Reads every note again; the row of `select` is selected when it is listed.
    void Fill(const QDate &select = {});

    // A note as one row shows it: carriage returns removed, each line feed three blanks.
    static QString OneLine(const QString &text);
    // The day of a DateKey; invalid for a key shorter than eight characters.
    static QDate DayOfKey(const QString &key);

    void NewNote();
    void EditSelected();
    void DeleteSelected();

signals:
    // A note of this day was stored or deleted from here.
    void noteChanged(const QDate &day);

private:
    void UpdateButtons();
    // Runs the note editor; true when it was closed with OK.
    bool RunEditor(const QDate &day);

    QTreeWidget *m_list;
    QPushButton *m_new;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

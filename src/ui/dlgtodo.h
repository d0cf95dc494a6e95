#pragma once

#include <QDialog>

#include "db/todoitem.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "Todo": the description, completion and notes of one to-do item. OK stores the item in the
// program's to-do list (added when its id is -1, updated otherwise) and posts the change; when
// the store refuses, the dialog stays open with what was typed.
class DlgTodo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxDescription = 255;
    static constexpr int MaxCompletion = 15;
    static constexpr int MaxNotes = 2048;

    explicit DlgTodo(const TodoItem &item = {}, QWidget *parent = nullptr);

    // The completion entries offered in the list.
    static QStringList CompletionEntries();

    // The item as the controls have it (id and order those it was opened with).
    TodoItem Item() const;
    // The item as stored by OK.
    const TodoItem &Stored() const { return m_item; }

    void accept() override;

    // "&Add Todo...": the dialog, empty; on OK a new item at the end of the list, and 1099 is
    // posted with its id. True when an item was added.
    static bool AddTodo(QWidget *parent = nullptr);
    // "&Edit Todo...": the dialog filled from the item; on OK the item is updated and 1100 is
    // posted with its id. False when there is no such item or the dialog was cancelled.
    static bool EditTodo(int id, QWidget *parent = nullptr);

private:
    void LimitNotes();

    TodoItem m_item;
    QLineEdit *m_desc;
    QComboBox *m_completion;
    QPlainTextEdit *m_notes;
};

#include "ui/dlgtodo.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/notifications.h"
#include "app/prompt.h"
#include "db/todolist.h"

DlgTodo::DlgTodo(const TodoItem &item, QWidget *parent)
    : QDialog(parent)
    , m_item(item)
    , m_desc(new QLineEdit(this))
    , m_completion(new QComboBox(this))
    , m_notes(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Todo"));
    setObjectName(QStringLiteral("dlgTodo"));

    m_desc->setObjectName(QStringLiteral("descriptionEdit"));
    // The line edit stops typing at the limit, and Item() cuts the text again.
    m_desc->setMaxLength(MaxDescription);
    m_desc->setMinimumWidth(320);
    m_desc->setText(item.desc);

    m_completion->setObjectName(QStringLiteral("completionCombo"));
    m_completion->setEditable(true);
    // A typed completion is stored as typed but never joins the offered entries.
    m_completion->setInsertPolicy(QComboBox::NoInsert);
    m_completion->lineEdit()->setMaxLength(MaxCompletion);
    m_completion->addItems(CompletionEntries());
    // A completion that is not one of the entries goes to the top of the list, selected; an
    // empty one (a new item) is no entry at all.
    const QString completion = item.completion.left(MaxCompletion);
    // The match is exact and case-sensitive: "50%" finds its entry, "50 %" does not.
    int index = m_completion->findText(completion, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !completion.isEmpty()) {
        m_completion->insertItem(0, completion);
        index = 0;
    }
    // For an empty completion the index stays -1, so no entry is chosen.
    m_completion->setCurrentIndex(index);
    m_completion->setMinimumContentsLength(8);
    m_completion->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setTabChangesFocus(true);
    // Loaded notes are cut to the same limit LimitNotes keeps while typing.
    m_notes->setPlainText(item.notes.left(MaxNotes));
    m_notes->setMinimumHeight(120);
    // A plain text edit has no length limit of its own, so the limit is enforced after each
    // change.
    connect(m_notes, &QPlainTextEdit::textChanged, this, &DlgTodo::LimitNotes);

    auto *descLabel = new QLabel(QStringLiteral("&Description:"), this);
    descLabel->setBuddy(m_desc);
    // Not "&Completion:": some desktops give Cancel the letter c.
    auto *completionLabel = new QLabel(QStringLiteral("Com&pletion:"), this);
    completionLabel->setBuddy(m_completion);
    auto *notesLabel = new QLabel(QStringLiteral("&Notes:"), this);
    notesLabel->setBuddy(m_notes);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgTodo::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgTodo::reject);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(descLabel, m_desc);
    form->addRow(completionLabel, m_completion);
    form->addRow(notesLabel, m_notes);
    form->setLabelAlignment(Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);

    setTabOrder(m_desc, m_completion);
    setTabOrder(m_completion, m_notes);
    setTabOrder(m_notes, buttons->button(QDialogButtonBox::Ok));
    setTabOrder(buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));
    m_desc->setFocus();
    m_desc->selectAll();
}

QStringList DlgTodo::CompletionEntries()
{
    return {QStringLiteral("0%"),  QStringLiteral("10%"), QStringLiteral("25%"),
            QStringLiteral("33%"), QStringLiteral("50%"), QStringLiteral("66%"),
            QStringLiteral("75%"), QStringLiteral("100%")};
}

void DlgTodo::LimitNotes()
{
    const QString text = m_notes->toPlainText();
    if (text.size() <= MaxNotes)
        return;
    // Typing or pasting past the limit keeps the first MaxNotes characters, the caret where
    // the cut leaves it.
    const int caret = std::min<int>(m_notes->textCursor().position(), MaxNotes);
    // Blocking signals keeps the setPlainText below from calling LimitNotes again.
    const QSignalBlocker block(m_notes);
    m_notes->setPlainText(text.left(MaxNotes));
    QTextCursor cursor = m_notes->textCursor();
    // A caret past the cut lands at MaxNotes, the new end of the text.
    cursor.setPosition(caret);
    m_notes->setTextCursor(cursor);
}

TodoItem DlgTodo::Item() const
{
    // Starting from the stored copy keeps the id, the order and every other member the dialog does
    // not edit.
    TodoItem item = m_item;
    item.desc = m_desc->text().left(MaxDescription);
    // currentText() gives a typed completion even when it is not one of the entries.
    item.completion = m_completion->currentText().left(MaxCompletion);
    item.notes = m_notes->toPlainText().left(MaxNotes);
    return item;
}

void DlgTodo::accept()
{
    TodoItem item = Item();
    TodoList &list = TodoList::instance();
    // An item counts as new when it has no id or its id is no longer in the list; its id and order
    // are then reset to -1 before Add.
    const bool isNew = item.id < 0 || list.IndexOf(item.id) < 0;
    if (isNew) {
        item.id = -1;
        item.order = -1;
    }
    const bool ok = isNew ? list.Add(item) : list.Update(item);
    if (!ok) {
        Prompt::show(QStringLiteral("The to-do item could not be saved."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
        // On a failed save the dialog stays open with what was entered.
        return;
    }
    // The kept item changes only after a successful save.
    m_item = item;
    if (isNew)
        Notifications::instance().post(Notify::TodoListChanged, item.id);
    else
        Notifications::instance().post(Notify::TodoItemChanged, item.id);
    QDialog::accept();
}

bool DlgTodo::AddTodo(QWidget *parent)
{
    DlgTodo dialog(TodoItem{}, parent);
    // The result is true only when OK saved the item.
    return dialog.exec() == QDialog::Accepted;
}

bool DlgTodo::EditTodo(int id, QWidget *parent)
{
    TodoItem item;
    // An unknown id returns false without showing the dialog.
    if (!TodoList::instance().Find(id, item))
        return false;
    DlgTodo dialog(item, parent);
    return dialog.exec() == QDialog::Accepted;
}

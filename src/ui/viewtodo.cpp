#include "viewtodo.h"

#include <algorithm>
#include <functional>

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/notifications.h"
#include "app/prompt.h"
#include "db/todolist.h"
#include "display/colourslots.h"
#include "display/themedata.h"
#include "ui/dlgtodo.h"
#include "ui/itemlist.h"

namespace {

// The notes editor's fixed height in pixels.
constexpr int NotesHeight = 90;

// A row sorts by its completion number or its description, as the header asks.
class TodoRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // Completion compares by leading number, so "9%" sorts before "10%"; other columns compare
        // case-insensitively.
        if (column == ViewTodo::CompletionColumn)
            return ViewTodo::CompletionLess(text(column), other.text(column));
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The list takes its own rows as drops and hands each to the view, which moves the item in the
// to-do list; the rows themselves are never moved by the list.
class TodoListWidget : public ItemList
{
public:
    using Drop = std::function<void(int itemId, int targetRow)>;

    TodoListWidget(QWidget *parent, Drop drop)
        : ItemList({QStringLiteral("Completion"), QStringLiteral("Description")}, parent)
        , m_drop(std::move(drop))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dropEvent(QDropEvent *event) override
    {
        // The dragged row is the current item; drops from anywhere else are refused.
        const QTreeWidgetItem *dragged = currentItem();
        if (event->source() != this || !dragged) {
            event->ignore();
            return;
        }
        QTreeWidgetItem *target = itemAt(event->position().toPoint());
        // -1 when dropped below every row, which DropOn takes as the end of the list.
        const int targetRow = target ? indexOfTopLevelItem(target) : -1;
        // IgnoreAction keeps InternalMove from moving or removing the row itself; accepting still
        // ends the drop.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        m_drop(IdOf(dragged), targetRow);
    }

private:
    Drop m_drop;
};

// Counts the leading digits and returns their value: "75%" gives 75 with 2 digits, "" or "abc"
// gives 0 with 0 digits.
int LeadingNumber(const QString &text, qsizetype &digits)
{
    digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

// The HSL lightness, (max + min) / 2 rounded up: rgb(100,150,200) gives (200 + 100 + 1) / 2 = 150,
// white gives 255.
int Lightness(const QColor &colour)
{
    const int high = std::max({colour.red(), colour.green(), colour.blue()});
    const int low = std::min({colour.red(), colour.green(), colour.blue()});
    return (high + low + 1) / 2;
}

void Post(Notify code, qint64 wparam)
{
    Notifications::instance().post(code, wparam);
}

} // namespace

ViewTodo::ViewTodo(QWidget *parent)
    : QWidget(parent)
    , m_deleteCompleted(new QPushButton(QStringLiteral("Delete Completed..."), this))
    , m_moveCompleted(new QPushButton(QStringLiteral("Move Completed"), this))
    , m_add(new QPushButton(QStringLiteral("Add..."), this))
    , m_edit(new QPushButton(QStringLiteral("Edit..."), this))
    , m_delete(new QPushButton(QStringLiteral("Delete..."), this))
    , m_list(new TodoListWidget(this, [this](int id, int row) { DropOn(id, row); }))
    , m_notesLabel(new QLabel(QStringLiteral("Notes:"), this))
    , m_notes(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("viewTodo"));
    m_deleteCompleted->setObjectName(QStringLiteral("deleteCompletedButton"));
    m_moveCompleted->setObjectName(QStringLiteral("moveCompletedButton"));
    m_add->setObjectName(QStringLiteral("addButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    for (QPushButton *button : {m_deleteCompleted, m_moveCompleted, m_add, m_edit, m_delete})
        button->setAutoDefault(false);

    m_list->setObjectName(QStringLiteral("todoList"));
    // Room for the sort indicator too.
    const int caption =
        m_list->header()->fontMetrics().horizontalAdvance(QStringLiteral("Completion")) + 28;
    m_list->setColumnWidth(CompletionColumn, std::max(CompletionWidth, caption));

    connect(m_list, &ItemList::deleteRequested, this, &ViewTodo::DeleteTodo);

    m_notesLabel->setObjectName(QStringLiteral("notesLabel"));
    m_notesLabel->setBuddy(m_notes);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setFixedHeight(NotesHeight);
    // Tab moves on rather than typing a tab; the event filter saves the notes when the editor
    // loses focus.
    m_notes->setTabChangesFocus(true);
    m_notes->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteCompleted);
    buttons->addWidget(m_moveCompleted);
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    layout->addSpacing(3);
    layout->addWidget(m_notesLabel);
    layout->setSpacing(3);
    layout->addWidget(m_notes);

    connect(m_deleteCompleted, &QPushButton::clicked, this, &ViewTodo::DeleteCompleted);
    connect(m_moveCompleted, &QPushButton::clicked, this, &ViewTodo::MoveCompleted);
    connect(m_add, &QPushButton::clicked, this, &ViewTodo::AddTodo);
    connect(m_edit, &QPushButton::clicked, this, &ViewTodo::EditTodo);
    connect(m_delete, &QPushButton::clicked, this, &ViewTodo::DeleteTodo);
    connect(m_list, &QTreeWidget::itemChanged, this, &ViewTodo::ItemChanged);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ViewTodo::SelectionChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ViewTodo::EditTodo);
    connect(m_list, &QWidget::customContextMenuRequested, this, &ViewTodo::ShowContextMenu);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &ViewTodo::SortBy);

    // The theme comes first, so the PaintRows call inside Refill already uses the theme's
    // background.
    ApplyTheme();
    Refill();
}

void ViewTodo::OnNotify(int code, qint64 wparam)
{
    if (code == int(Notify::TodoListChanged) || code == int(Notify::TodoItemChanged))
        Refill(wparam >= 0 ? int(wparam) : -1);
}

QList<int> ViewTodo::SelectedIds() const
{
    return m_list->SelectedIds();
}

void ViewTodo::Refill(int selectId)
{
    // Saves typed notes before ShowNotes at the end replaces the editor's text.
    SaveNotes();
    QTreeWidgetItem *current = m_list->currentItem();
    const int previousRow = current ? m_list->indexOfTopLevelItem(current) : -1;
    // A refill shows the list's own order again.
    m_list->ForgetSort();

    // Keeps ItemChanged and SelectionChanged from acting on the rows built and selected here.
    m_filling = true;
    m_list->clear();
    for (const TodoItem &item : TodoList::instance().Items()) {
        auto *row = new TodoRow(m_list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                      Qt::ItemIsDragEnabled);
        row->setData(0, ItemList::IdRole, item.id);
        row->setText(CompletionColumn, item.completion);
        row->setText(DescriptionColumn, item.desc);
        // Setting the check state emits itemChanged, which is ignored while m_filling is set.
        row->setCheckState(CompletionColumn, item.IsComplete() ? Qt::Checked : Qt::Unchecked);
    }
    PaintRows();

    QTreeWidgetItem *select = nullptr;
    // Looks only when an id was given; otherwise the fallback row below applies.
    for (int row = 0; selectId >= 0 && row < m_list->topLevelItemCount(); ++row) {
        if (ItemList::IdOf(m_list->topLevelItem(row)) == selectId)
            select = m_list->topLevelItem(row);
    }
    // Clamped to the new count: the old row 6 in a list now of 4 rows becomes row 3.
    if (!select && previousRow >= 0 && m_list->topLevelItemCount() > 0)
        select = m_list->topLevelItem(std::min(previousRow, m_list->topLevelItemCount() - 1));
    if (select) {
        m_list->setCurrentItem(select);
        m_list->scrollToItem(select);
    }
    m_filling = false;
    // The notes may have changed even where the selection did not.
    const QTreeWidgetItem *shown = m_list->SelectedCurrent();
    // Called explicitly because SelectionChanged returned early while m_filling was set.
    ShowNotes(shown ? ItemList::IdOf(shown) : -1);
    UpdateButtons();
}

void ViewTodo::PaintRows()
{
    const QColor text = RowColour(false, m_background);
    const QColor complete = RowColour(true, m_background);
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        // Completion is decided by the exact text "100%", not by IsComplete.
        const bool done = item->text(CompletionColumn) == QStringLiteral("100%");
        // Colours both columns, Completion and Description.
        for (int column = 0; column < 2; ++column)
            item->setForeground(column, done ? complete : text);
    }
}

QColor ViewTodo::RowColour(bool complete, const QColor &background)
{
    // Complete rows always take the fixed CompleteRgb colour; other rows are black on a background
    // of lightness 128 or more (white gives 255) and white on darker ones.
    if (complete)
        return QColor::fromRgba(CompleteRgb);
    return Lightness(background) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

bool ViewTodo::CompletionLess(const QString &a, const QString &b)
{
    qsizetype aDigits = 0;
    qsizetype bDigits = 0;
    const int aNumber = LeadingNumber(a, aDigits);
    const int bNumber = LeadingNumber(b, bDigits);
    // Numbers decide first; equal numbers fall back to the rest of the text, case-insensitively,
    // so "50%" sorts before "50% done".
    if (aNumber != bNumber)
        return aNumber < bNumber;
    return a.mid(aDigits).compare(b.mid(bDigits), Qt::CaseInsensitive) < 0;
}

void ViewTodo::ApplyTheme()
{
    const ThemeData &theme = TheTheme();
    const Colour back = theme.SlotColour(ColourSlot::NavBackColor);
    const Colour text = theme.SlotColour(ColourSlot::NavTextColor);
    // Without a theme background the list is white; without a theme text colour the palette keeps
    // its current text colour.
    m_background = back == NoColour ? QColor(Qt::white) : ToQColor(back);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, m_background);
    palette.setColor(QPalette::AlternateBase, m_background);
    if (text != NoColour)
        palette.setColor(QPalette::Text, ToQColor(text));
    m_list->setPalette(palette);
    // Rows are repainted because their colour depends on the new background.
    PaintRows();
}

void ViewTodo::ApplyTextSize()
{
    m_list->ApplyTextSize();
}

void ViewTodo::ItemChanged(QTreeWidgetItem *row, int column)
{
    if (m_filling || column != CompletionColumn)
        return;
    TodoItem item;
    if (!TodoList::instance().Find(ItemList::IdOf(row), item))
        return;
    const bool checked = row->checkState(CompletionColumn) == Qt::Checked;
    // Nothing is written when the check already matches the stored state.
    if (checked == item.IsComplete())
        return;
    // Unchecking forgets the old percentage: the item starts again from nothing.
    item.completion = checked ? QStringLiteral("100%") : QStringLiteral("0%");
    if (TodoList::instance().Update(item))
        Post(Notify::TodoItemChanged, item.id);
}

void ViewTodo::SelectionChanged()
{
    if (m_filling)
        return;
    const QTreeWidgetItem *current = m_list->SelectedCurrent();
    const int id = current ? ItemList::IdOf(current) : -1;
    // ShowNotes replaces the editor's text, so it is skipped for the item already shown to keep
    // what was typed there.
    if (id != m_notesId)
        ShowNotes(id);
    UpdateButtons();
}

void ViewTodo::ShowNotes(int id)
{
    TodoItem item;
    // A missing item, or no selection, leaves the editor empty and disabled.
    if (id < 0 || !TodoList::instance().Find(id, item)) {
        m_notesId = -1;
        m_notesShown.clear();
    } else {
        m_notesId = id;
        // m_notesShown records what was put in the editor; SaveNotes compares against it.
        m_notesShown = item.notes;
    }
    m_notes->setPlainText(m_notesShown);
    m_notes->setEnabled(m_notesId >= 0);
}

void ViewTodo::SaveNotes()
{
    if (m_notesId < 0)
        return;
    // Cut to DlgTodo::MaxNotes characters.
    const QString text = m_notes->toPlainText().left(DlgTodo::MaxNotes);
    // Only what was typed here is saved; notes changed elsewhere since are not written over.
    if (text == m_notesShown)
        return;
    TodoItem item;
    // Nothing is written when the item is gone or already holds this text.
    if (!TodoList::instance().Find(m_notesId, item) || item.notes == text)
        return;
    // No notification is posted; m_notesShown changes only when SetNotes succeeds.
    if (TodoList::instance().SetNotes(m_notesId, text))
        m_notesShown = text;
}

bool ViewTodo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_notes && event->type() == QEvent::FocusOut)
        SaveNotes();
    // The event always goes on to the base filter.
    return QWidget::eventFilter(watched, event);
}

void ViewTodo::UpdateButtons()
{
    const bool selected = !SelectedIds().isEmpty();
    // The completed-item buttons depend on the whole to-do list, not on the selection.
    const bool anyComplete = !TodoList::instance().CompletedIds().empty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_deleteCompleted->setEnabled(anyComplete);
    m_moveCompleted->setEnabled(anyComplete);
}

void ViewTodo::AddTodo()
{
    DlgTodo::AddTodo(this);
}

void ViewTodo::EditTodo()
{
    if (const QTreeWidgetItem *current = m_list->SelectedCurrent())
        DlgTodo::EditTodo(ItemList::IdOf(current), this);
}

void ViewTodo::DeleteTodo()
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty() ||
        Prompt::show(QStringLiteral("Are you sure you want to delete the selected item(s)?"),
                     PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete?")) != PromptAnswer::Ok)
        return;
    // Posts -2, so the refill falls back to the old row.
    if (TodoList::instance().Delete(std::set<int>(ids.begin(), ids.end())))
        Post(Notify::TodoListChanged, -2);
}

void ViewTodo::DeleteCompleted()
{
    const std::set<int> ids = TodoList::instance().CompletedIds();
    if (ids.empty() ||
        Prompt::show(QStringLiteral("Are you sure you want to delete all completed item(s)?"),
                     PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete?")) != PromptAnswer::Ok)
        return;
    if (TodoList::instance().Delete(ids))
        Post(Notify::TodoListChanged, -1);
}

void ViewTodo::MoveCompleted()
{
    // No prompt here, unlike the two deletes.
    if (TodoList::instance().MoveCompleted())
        Post(Notify::TodoListChanged, -1);
}

bool ViewTodo::DropOn(int itemId, int targetRow)
{
    TodoList &list = TodoList::instance();
    // Rows are mapped to to-do list positions through their ids, so a drop works even while a
    // header sort reorders the rows.
    const int from = list.IndexOf(itemId);
    if (from < 0)
        return false;
    int to = list.Count();
    if (targetRow >= 0 && targetRow < m_list->topLevelItemCount())
        to = list.IndexOf(ItemList::IdOf(m_list->topLevelItem(targetRow)));
    // A target row past the end or an id not found puts the item at the end, index Count.
    if (to < 0)
        to = list.Count();
    // On itself or on the row just below it the item stays where it is.
    if (to == from || to == from + 1)
        return false;
    if (!list.Move(itemId, to))
        return false;
    // Posted with the moved id, so the refill selects it again.
    Post(Notify::TodoListChanged, itemId);
    return true;
}

void ViewTodo::SortBy(int column)
{
    m_list->SortBy(column);
}

void ViewTodo::ShowContextMenu(const QPoint &position)
{
    const bool selected = !SelectedIds().isEmpty();
    // The same conditions as UpdateButtons, read anew when the menu opens.
    const bool anyComplete = !TodoList::instance().CompletedIds().empty();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("todoMenu"));
    menu.addAction(QStringLiteral("&Add Todo..."), this, &ViewTodo::AddTodo);
    menu.addAction(QStringLiteral("&Edit Todo..."), this, &ViewTodo::EditTodo)
        ->setEnabled(selected);
    menu.addAction(QStringLiteral("&Delete Todo..."), this, &ViewTodo::DeleteTodo)
        ->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Move Completed"), this, &ViewTodo::MoveCompleted)
        ->setEnabled(anyComplete);
    menu.addAction(QStringLiteral("Delete &Completed..."), this, &ViewTodo::DeleteCompleted)
        ->setEnabled(anyComplete);
    // The position arrives in viewport coordinates, so it is mapped from the viewport.
    menu.exec(m_list->viewport()->mapToGlobal(position));
}

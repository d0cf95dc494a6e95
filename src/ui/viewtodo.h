#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ItemList;
class QTreeWidgetItem;

// The to-do view: the to-do list in its order with a check box per item (checked means
// "100%", drawn grey), the notes of the selected item below, reordering by drag and drop, and
// the commands on completed items.
//
// The main window passes notifications 1099 and 1100 to OnNotify and routes the "Todo"
// commands to AddTodo, EditTodo, DeleteTodo, DeleteCompleted and MoveCompleted.
class ViewTodo : public QWidget
{
    Q_OBJECT
public:
    enum Column : int
    {
        CompletionColumn = 0,
        DescriptionColumn = 1,
    };
    static constexpr int CompletionWidth = 75;
    static constexpr QRgb CompleteRgb = 0xFFA0A0A0;

    explicit ViewTodo(QWidget *parent = nullptr);

    ItemList *list() const { return m_list; }
    // The item whose notes are shown, -1 for none.
    int notesId() const { return m_notesId; }

    // 1099 (the list changed; wparam the item to select, or -1/-2) and 1100 (an item changed).
    void OnNotify(int code, qint64 wparam);
    // Fills the list in the to-do list's order and selects the item (or, for -1, the row
    // selected before, clamped to the last row).
    void Refill(int selectId = -1);

    void AddTodo();
    void EditTodo();
    void DeleteTodo();
    void DeleteCompleted();
    void MoveCompleted();
    // Moves the item to before the item of the target row (-1 or past the end: to the end),
    // as a drop does. False when nothing moved.
    bool DropOn(int itemId, int targetRow);
    // A header click: sorts the shown rows by the column, reversed on a second click.
    void SortBy(int column);

    // The list's colours after a theme change, its font after a text-size change.
    void ApplyTheme();
    void ApplyTextSize();

    // Completion texts by their leading number, then the rest without regard to case.
    static bool CompletionLess(const QString &a, const QString &b);
    // The text colour of a row on the list's background.
    static QColor RowColour(bool complete, const QColor &background);

    QList<int> SelectedIds() const;

private:
    void ItemChanged(QTreeWidgetItem *item, int column);
    void SelectionChanged();
    void SaveNotes();
    void ShowNotes(int id);
    void UpdateButtons();
    void ShowContextMenu(const QPoint &position);
    void PaintRows();
    bool eventFilter(QObject *watched, QEvent *event) override;

    int m_notesId = -1;
    QString m_notesShown;
    bool m_filling = false;
    QColor m_background;
    QPushButton *m_deleteCompleted;
    QPushButton *m_moveCompleted;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_delete;
    ItemList *m_list;
    QLabel *m_notesLabel;
    QPlainTextEdit *m_notes;
};

/*
 * Lists every note record from the NotesCache store in a two-column tree, keeping each record's
 * key on its row so editing and deleting can find the day again. Fill rebuilds every row from the
 * store. RunEditor runs the note editor modally and refills the list after OK or after any store
 * made while the editor was open. DeleteSelected removes rows one by one as their deletes succeed.
 * Every store or delete made here is passed on as noteChanged.
 */
#include "ui/dlgnoteslist.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/caldate.h"
#include "app/notifications.h"
#include "app/prompt.h"
#include "db/notescache.h"
#include "events/datetimetext.h"
#include "ui/dlgnoteedit.h"

namespace {

// Holds the raw key on column 0, since the visible text there is usually a formatted date.
constexpr int KeyRole = Qt::UserRole;

// "March 5, 2009": month and day alone would not tell one year's notes from another's.
QString RowDate(const QDate &day)
{
    const CalDateTime value = CalDateTime::At(CalDate::FromQDate(day), 0, 0);
    // The month name comes from DateTimeText with "%B"; day and year are plain numbers, so
    // 2009-03-05 gives "March 5, 2009".
    return DateTimeText::FormatDateTime(value, QStringLiteral("%B")) + QLatin1Char(' ') +
           QString::number(day.day()) + QStringLiteral(", ") + QString::number(day.year());
}

} // namespace

DlgNotesList::DlgNotesList(QWidget *parent)
    : QDialog(parent)
    , m_list(new QTreeWidget(this))
    , m_new(new QPushButton(QStringLiteral("&New..."), this))
    , m_edit(new QPushButton(QStringLiteral("&Edit..."), this))
    , m_delete(new QPushButton(QStringLiteral("&Delete..."), this))
{
    setWindowTitle(QStringLiteral("Notes"));
    setObjectName(QStringLiteral("dlgNotesList"));

    m_list->setObjectName(QStringLiteral("notesList"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Text")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsMovable(false);
    m_list->setAlternatingRowColors(true);
    // 120 pixels as designed, or wider where this font needs it for the longest date.
    const int longest =
        m_list->fontMetrics().horizontalAdvance(QStringLiteral("September 30, 2000")) + 16;
    m_list->setColumnWidth(0, std::max(120, longest));

    m_new->setObjectName(QStringLiteral("newButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    // Return on a row edits it: "Edit..." is the button Return presses.
    m_new->setAutoDefault(false);
    m_delete->setAutoDefault(false);
    m_edit->setDefault(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeButton"));
    // Close is not auto-default either, so Return keeps pressing "Edit..." even when focus is on
    // Close.
    close->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(m_new);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    row->addStretch(1);
    row->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(row);

    setTabOrder(m_list, m_new);
    setTabOrder(m_new, m_edit);
    setTabOrder(m_edit, m_delete);
    setTabOrder(m_delete, close);

    connect(m_new, &QPushButton::clicked, this, &DlgNotesList::NewNote);
    connect(m_edit, &QPushButton::clicked, this, &DlgNotesList::EditSelected);
    connect(m_delete, &QPushButton::clicked, this, &DlgNotesList::DeleteSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgNotesList::reject);
    // A double-click edits through the same path as the button, taking the current row when it is
    // selected.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &DlgNotesList::EditSelected);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgNotesList::UpdateButtons);
    // As a widget shortcut, Delete acts only while the list has the focus.
    auto *deleteKey =
        new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &DlgNotesList::DeleteSelected);

    Fill();
    m_list->setFocus();
    resize(560, 380);
}

QString DlgNotesList::OneLine(const QString &text)
{
    QString line = text;
    // "a\r\nb" becomes "a   b".
    line.remove(QLatin1Char('\r'));
    line.replace(QLatin1Char('\n'), QStringLiteral("   "));
    return line;
}

QDate DlgNotesList::DayOfKey(const QString &key)
{
    CalDate day;
    // A key CalDate cannot read gives an invalid date, which the row handlers treat as "not a
    // day".
    if (!day.FromDateKey(key))
        return {};
    return day.ToQDate();
}

void DlgNotesList::Fill(const QDate &select)
{
    // Rows follow the order LoadAll returns; Fill does not sort them.
    QList<NoteRecord> notes;
    NotesCache::instance().Store().LoadAll(notes);
    // clear() deletes the old items, so any item pointer held from before Fill is no longer valid.
    m_list->clear();
    QTreeWidgetItem *selected = nullptr;
    for (const NoteRecord &note : notes) {
        const QDate day = DayOfKey(note.key);
        auto *item = new QTreeWidgetItem(m_list);
        item->setData(0, KeyRole, note.key);
        // An unreadable key is shown as it is; EditSelected and DeleteSelected skip such a row.
        item->setText(0, day.isValid() ? RowDate(day) : note.key);
        item->setText(1, OneLine(note.text));
        item->setToolTip(1, note.text);
        // If two records share a day, the later row becomes the one selected.
        if (select.isValid() && day == select)
            selected = item;
    }
    if (selected) {
        m_list->setCurrentItem(selected);
        m_list->scrollToItem(selected);
    } else if (m_list->topLevelItemCount() > 0) {
        // Keyboard users land on the first row without selecting it for a delete.
        m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    UpdateButtons();
}

void DlgNotesList::UpdateButtons()
{
    // "Edit..." and "Delete..." need a selection, not only a current row, so the unselected first
    // row from Fill leaves them off.
    const bool any = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(any);
    m_delete->setEnabled(any);
}

bool DlgNotesList::RunEditor(const QDate &day)
{
    DlgNoteEdit editor(day, this);
    // Every store is forwarded, including those made when the editor moves between days.
    connect(&editor, &DlgNoteEdit::noteStored, this, &DlgNotesList::noteChanged);
    // Moving between days stores notes too, so a Cancel may still leave the list behind.
    bool stored = false;
    // The lambda writes a local by reference, which holds because the editor and its connections
    // end with this function.
    connect(&editor, &DlgNoteEdit::noteStored, this, [&stored] { stored = true; });
    const bool ok = editor.exec() == QDialog::Accepted;
    if (ok || stored)
        Fill(editor.ShownDay());
    return ok;
}

void DlgNotesList::NewNote()
{
    // When the editor is cancelled with nothing stored, the list is still read again; after OK or
    // a store, RunEditor has already refilled it.
    if (!RunEditor(CalDate::Today().ToQDate()))
        Fill();
}

void DlgNotesList::EditSelected()
{
    // The current row is used when it is selected, or else the first selected row; with no
    // selection nothing happens.
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!item)
        return;
    const QDate day = DayOfKey(item->data(0, KeyRole).toString());
    // The result is not needed here because RunEditor refills the list itself.
    if (day.isValid())
        RunEditor(day);
}

void DlgNotesList::DeleteSelected()
{
    QList<QTreeWidgetItem *> rows;
    // Rows with unreadable keys are left out of both the count and the delete.
    for (QTreeWidgetItem *item : m_list->selectedItems()) {
        if (DayOfKey(item->data(0, KeyRole).toString()).isValid())
            rows.append(item);
    }
    if (rows.isEmpty())
        return;
    const QString question =
        QStringLiteral("There are %1 note(s) selected.\n\nAre you sure you want to delete these "
                       "notes?")
            .arg(rows.size());
    if (Prompt::show(question, PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete Notes")) != PromptAnswer::Ok)
        return;
    for (QTreeWidgetItem *item : rows) {
        const QDate day = DayOfKey(item->data(0, KeyRole).toString());
        // A row whose note could not be deleted stays, so the list keeps telling the truth.
        if (!NotesCache::instance().DeleteRange(day, day))
            continue;
        // The notification, the signal and the row removal come only after that day's delete
        // succeeds.
        Notifications::instance().post(Notify::DataChanged);
        emit noteChanged(day);
        delete item;
    }
    // The buttons are updated once, after the deleted rows have left the selection.
    UpdateButtons();
}

#include "ui/notecommands.h"

#include "app/notifications.h"
#include "db/notescache.h"
#include "ui/dlgnoteedit.h"
#include "ui/dlgnoteslist.h"

bool EditNote(int year, int month, int day, QWidget *parent, const NoteDayChanged &dayChanged)
{
    const QDate shown(year, month, day);
    if (!shown.isValid())
        return false;
    DlgNoteEdit editor(shown, parent);
    if (dayChanged)
        QObject::connect(&editor, &DlgNoteEdit::noteStored, &editor, dayChanged);
    return editor.exec() == QDialog::Accepted;
}

void ShowNotesList(QWidget *parent, const NoteDayChanged &dayChanged)
{
    DlgNotesList list(parent);
    if (dayChanged)
        QObject::connect(&list, &DlgNotesList::noteChanged, &list, dayChanged);
    list.exec();
}

bool ClearNote(int year, int month, int day, const NoteDayChanged &dayChanged)
{
    const QDate cleared(year, month, day);
    if (!cleared.isValid())
        return false;
    NotesCache &notes = NotesCache::instance();
    if (notes.GetNote(year, month, day).isEmpty())
        return true;
    if (!notes.DeleteRange(cleared, cleared))
        return false;
    // The desklet and the details pane show the note too, not only the cell.
    Notifications::instance().post(Notify::DataChanged);
    if (dayChanged)
        dayChanged(cleared);
    return true;
}

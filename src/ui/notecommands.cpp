/*
 * Runs the note commands. Editing and listing open modal dialogs and forward the dialogs' change
 * signals to the caller's dayChanged. Clearing a day and the two bulk deletes go through
 * NotesCache::DeleteRange, and after a successful delete each posts Notify::DataChanged. The bulk
 * deletes first ask for confirmation through Prompt and give up on any answer but Ok.
 */
#include "ui/notecommands.h"

#include "app/caldate.h"
#include "app/notifications.h"
#include "app/prompt.h"
#include "db/notescache.h"
#include "events/datetimetext.h"
#include "ui/dlgnoteedit.h"
#include "ui/dlgnoteslist.h"

bool EditNote(int year, int month, int day, QWidget *parent, const NoteDayChanged &dayChanged)
{
    const QDate shown(year, month, day);
    // An impossible day such as February 30 returns false before any dialog opens.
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
    // An empty note means nothing to delete: true is returned without a notification or a
    // dayChanged call.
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

namespace {

// Cancel or a closed prompt returns false with nothing deleted. This path never calls dayChanged;
// only DataChanged is posted.
bool ConfirmAndDelete(const QString &question, const QDate &before)
{
    if (Prompt::show(question, PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Confirm")) != PromptAnswer::Ok)
        return false;
    if (!NotesCache::instance().DeleteRange(QDate(), before))
        return false;
    Notifications::instance().post(Notify::DataChanged);
    return true;
}

} // namespace

QString DeleteOldNotesQuestion(const QDate &today)
{
    return QStringLiteral("Are you sure you want to delete all notes older than today?\n\nToday "
                          "is: %1 %2, %3")
        .arg(DateTimeText::MonthName(today.month()))
        .arg(today.day())
        .arg(today.year());
}

bool DeleteOldNotes()
{
    const QDate today = CalDate::Today().ToQDate();
    return ConfirmAndDelete(DeleteOldNotesQuestion(today), today);
}

bool DeleteAllNotes()
{
    // An invalid QDate is passed as the end of the range as well as the start.
    return ConfirmAndDelete(QStringLiteral("Are you sure you want to delete ALL notes?"), QDate());
}

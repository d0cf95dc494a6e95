#pragma once

#include <functional>

#include <QDate>
#include <QString>

class QWidget;

// The note commands of the calendar's cell menu and the Notes menu. Each posts
// Notify::DataChanged after a change (the main window redraws and passes it on) and calls
// `dayChanged`, when given, for every day whose note changed, so the calendar can redraw that
// cell at once.
using NoteDayChanged = std::function<void(const QDate &day)>;

// "&Edit Note...": the note editor for the day, modally. True when it was closed with OK.
bool EditNote(int year, int month, int day, QWidget *parent = nullptr,
              const NoteDayChanged &dayChanged = {});
// "&Show All Notes...": the notes list, modally.
void ShowNotesList(QWidget *parent = nullptr, const NoteDayChanged &dayChanged = {});
// "&Clear Note": deletes the day's note without asking. A day without a note is left alone.
// False when a note was there and could not be deleted.
bool ClearNote(int year, int month, int day, const NoteDayChanged &dayChanged = {});

// "Delete &Old Notes...": asks, then deletes every note dated before today. True when notes were
// deleted.
bool DeleteOldNotes();
// "Delete &All Notes...": asks, then deletes every note.
bool DeleteAllNotes();
// The question of "Delete &Old Notes..." for a day ("June 5, 2008").
QString DeleteOldNotesQuestion(const QDate &today);

#pragma once

#include <memory>

#include "db/dbnotes.h"
#include "db/noterecord.h"

// The program-wide notes in memory, through which the calendar, the day cells, the notes list and
// the note commands reach the notes. `near` holds the current month and its two neighbours with
// an entry for every day (empty text when the day has no note); `far` holds other months that
// were looked at and single notes read on demand.
class NotesCache
{
public:
    // Created on first use; destroyed by Destroy() at shut-down.
    static NotesCache &instance();
    static void Destroy();

    NotesCache() = default;

    // Makes it the current month and reloads `near`.
    void SetMonth(int year, int month);
    // Loads a month into `far` unless it is one of the three months of `near`.
    void EnsureMonth(int year, int month);
    QString GetNote(int year, int month, int day);
    // Stores the note and, when that succeeded, keeps it in `near` or `far`.
    bool SetNote(int year, int month, int day, const QString &text);
    // Deletes notes (see DbNotes::DeleteRange); on success empties both maps and reloads `near`.
    bool DeleteRange(const QDate &from, const QDate &to);

    int Month() const { return m_month; }
    int Year() const { return m_year; }
    const NoteMap &Near() const { return m_near; }
    const NoteMap &Far() const { return m_far; }
    DbNotes &Store() { return m_store; }

private:
    bool IsNearMonth(int year, int month) const;
    void FillMonth(int year, int month, NoteMap &map);

    int m_month = -1;
    int m_year = -1;
    NoteMap m_near;
    NoteMap m_far;
    DbNotes m_store;
};

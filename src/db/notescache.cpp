/*
 * Keeps the notes in two maps in front of the DbNotes store, in one instance that lives from first
 * use until Destroy. SetMonth fills `near` with a month and its neighbours; EnsureMonth and
 * lookups that miss fill `far`. Writes go to the store first, then into the map covering the
 * month, and DeleteRange drops both maps and rebuilds `near`.
 */
#include "notescache.h"

namespace {

std::unique_ptr<NotesCache> &Holder()
{
    static std::unique_ptr<NotesCache> cache;
    return cache;
}

// The month `offset` months from year/month (January follows December of the year before).
std::pair<int, int> ShiftMonth(int year, int month, int offset)
{
    // Counts months from year 0 and divides back, rounding down for negative indexes: 2024/1 with
    // offset -1 gives index 24287, year 2023, month 12.
    const int index = year * 12 + (month - 1) + offset;
    const int shiftedYear = index >= 0 ? index / 12 : (index - 11) / 12;
    return {shiftedYear, index - shiftedYear * 12 + 1};
}

} // namespace

NotesCache &NotesCache::instance()
{
    std::unique_ptr<NotesCache> &cache = Holder();
    if (!cache)
        cache = std::make_unique<NotesCache>();
    return *cache;
}

void NotesCache::Destroy()
{
    Holder().reset();
}

bool NotesCache::IsNearMonth(int year, int month) const
{
    // Before any SetMonth there is no current month, so nothing is near.
    if (m_month < 1)
        return false;
    for (int offset = -1; offset <= 1; ++offset) {
        if (ShiftMonth(m_year, m_month, offset) == std::pair(year, month))
            return true;
    }
    return false;
}

void NotesCache::FillMonth(int year, int month, NoteMap &map)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();
    for (int day = 1; day <= days; ++day) {
        // Every day gets an empty record first, so days for which LoadRange finds no note still
        // have an entry.
        NoteRecord empty;
        empty.key = DbNotes::DayKey(year, month, day);
        map[empty.key] = std::move(empty);
    }
    m_store.LoadRange(first, QDate(year, month, days), map);
}

void NotesCache::SetMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    m_near.clear();
    for (int offset = -1; offset <= 1; ++offset) {
        const auto [y, m] = ShiftMonth(year, month, offset);
        FillMonth(y, m, m_near);
    }
}

void NotesCache::EnsureMonth(int year, int month)
{
    if (!IsNearMonth(year, month))
        FillMonth(year, month, m_far);
}

QString NotesCache::GetNote(int year, int month, int day)
{
    const QString key = DbNotes::DayKey(year, month, day);
    if (const auto it = m_near.find(key); it != m_near.end())
        return it->second.text;
    if (const auto it = m_far.find(key); it != m_far.end())
        return it->second.text;
    // A miss in both maps goes to the store, which is handed `far`.
    return m_store.GetNote(QDate(year, month, day), m_far);
}

bool NotesCache::SetNote(int year, int month, int day, const QString &text)
{
    // The store first: the calendar must never show a note that was not saved.
    if (!m_store.SetNote(QDate(year, month, day), text))
        return false;
    NoteMap &map = IsNearMonth(year, month) ? m_near : m_far;
    NoteRecord &record = map[DbNotes::DayKey(year, month, day)];
    // operator[] makes a default record when the day had none; its key is set here because that
    // record starts empty.
    record.key = DbNotes::DayKey(year, month, day);
    record.text = text;
    return true;
}

bool NotesCache::DeleteRange(const QDate &from, const QDate &to)
{
    if (!m_store.DeleteRange(from, to))
        return false;
    m_near.clear();
    m_far.clear();
    if (m_month >= 1)
        SetMonth(m_year, m_month);
    return true;
}

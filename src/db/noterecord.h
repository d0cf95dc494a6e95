#pragma once

#include <map>

#include <QDateTime>
#include <QString>

// One day's note in memory.
struct NoteRecord
{
    QString key;  // the day, "%d%02d%02d" (YYYYMMDD for four-digit years)
    QString text; // empty: no note
    // Local time from the row's stamps; invalid when a stamp is missing or malformed.
    QDateTime created;
    QDateTime modified;
};

// Notes by day key, in key order.
using NoteMap = std::map<QString, NoteRecord>;

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "db/eventrecord.h"

// The line format of events files: the earlier installation's "events.dat" (short form) and
// the preset files "*.evt" (extended form). One rule a line:
//
//   short:     CODE KIND|NAME                     01010000 0|New Year's Day
//   extended:  CODE KIND|CATEGORY ICON THEME NAME  12250000 0|Holidays Christmas_tree "" Christmas
//
// Category, icon and theme each end at a single space, so "" or two spaces in a row give an
// empty one; a token in double quotes may hold spaces. A line whose code is not eight
// characters, or whose name is empty, is ignored (a "#" comment line therefore is).
class EventFile
{
public:
    // Adds the event of one line (enabled, one rule with the code and kind) to `list`; false,
    // with the list unchanged, when the line holds none.
    static bool ParseEventLine(const QString &line, QList<EventRecord> &list, bool extended);
    // Parses every line of a text; lines end at any run of CR and LF.
    static void ParseText(const QString &text, QList<EventRecord> &list, bool extended);
    // Reads a whole file and parses it; false, with the list unchanged, when it cannot be read.
    static bool ReadEventFile(const QString &path, QList<EventRecord> &list, bool extended);
    // The file's text: UTF-8, or Windows-1252 (what earlier installations wrote) when the bytes
    // are not UTF-8.
    static QString DecodeText(const QByteArray &bytes);
};

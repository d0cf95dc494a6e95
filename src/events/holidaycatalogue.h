#pragma once

#include <QList>
#include <QString>

#include "db/eventrecord.h"

// The common holidays and observances a new calendar database starts with, compiled in as
// events-file lines in the short form, and the icons the starting events get by name.
class HolidayCatalogue
{
public:
    // The catalogue lines, one rule each, in their order (44 lines: "Tax Deadline" has
    // sixteen).
    static QString Text();
    // The catalogue parsed: one event per line, not yet merged.
    static QList<EventRecord> Events();
    // The icon the starting events of this name get (names compared without regard to case);
    // empty when the name has none.
    static QString IconFor(const QString &name);
    // Gives every event whose name has an icon that icon; the others keep theirs.
    static void SetIcons(QList<EventRecord> &events);
};

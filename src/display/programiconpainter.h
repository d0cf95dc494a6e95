#pragma once

#include <QFont>
#include <QString>

class QPainter;

// Draws the program's picture, a leaf of a tear-off calendar showing a day, into a square of
// `side` at the painter's origin. The program draws it with today's day; tools/programicon draws
// the installed icon files with it, so both are the same picture.
class ProgramIconPainter
{
public:
    static void Paint(QPainter &painter, qreal side, const QString &day, QFont font);
};

#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own picture: a leaf of a tear-off calendar showing today's day. It is drawn, so
// the program ships no icon file.
class ProgramIcon
{
public:
    static QPixmap Picture(int side, qreal ratio = 1.0);
    // The picture at the sizes window managers and notification areas ask for.
    static QIcon Icon();
};

#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's own picture: a leaf of a tear-off calendar showing today's day. It is drawn, so
// the program ships no icon file.
class ProgramIcon
{
public:
    static QPixmap Picture(int side, qreal ratio = 1.0);
    // The picture with `day` on it, drawn with `font`; any thread may draw it.
    static QImage Image(int side, qreal ratio, const QString &day, const QFont &font);
    // The picture at the sizes window managers and notification areas ask for.
    static QIcon Icon();
};

/*
 * Reads and writes the placement as blank-separated integers with exclusive right and bottom, so
 * ToString and Parse round-trip a rectangle.
 */
#include "windowplacement.h"

#include <QStringList>

std::optional<WindowPlacement> WindowPlacement::Parse(const QString &text)
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 4)
        return std::nullopt;
    // The fifth slot starts as ShowNormal, so four numbers suffice; words after the fifth are
    // ignored, and showState is kept as written without checking it.
    int numbers[5] = {0, 0, 0, 0, ShowNormal};
    for (int i = 0; i < 5 && i < words.size(); ++i) {
        bool ok = false;
        numbers[i] = words.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const int left = numbers[0], top = numbers[1], right = numbers[2], bottom = numbers[3];
    if (right <= left || bottom <= top)
        return std::nullopt;
    WindowPlacement placement;
    // QRect's bottom-right is inclusive: left 10, top 20, right 110, bottom 60 give width 100 and
    // height 40.
    placement.normal = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    placement.showState = numbers[4];
    return placement;
}

QString WindowPlacement::ToString() const
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(normal.left())
        .arg(normal.top())
        .arg(normal.left() + normal.width())
        .arg(normal.top() + normal.height())
        .arg(showState);
}

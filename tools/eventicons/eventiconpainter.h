#pragma once

#include <functional>
#include <vector>

#include <QString>

class QPainter;

// The pictures of the event icons. Each is drawn in a 16 by 16 unit square (the size the
// calendar shows them at) on a transparent background.
struct EventIcon
{
    QString name; // the icon name the events refer to, and the file title
    std::function<void(QPainter &)> paint;
};

// The icons the holiday catalogue and the presets name, and "Generic", which stands in for a
// missing one.
const std::vector<EventIcon> &EventIcons();

#pragma once

#include <vector>

#include <QString>

#include "eventiconpainter.h"

// Icons for the user's own events, by kind of occasion.
struct IconGroup
{
    QString heading;
    std::vector<EventIcon> icons;
};

const std::vector<IconGroup> &OccasionIcons();

/*
 * Pure rules that derive a new set of shown parts from the current one; none of them changes the
 * object it is called on.
 */
#include "display/deskletparts.h"

DeskletParts DeskletParts::Normalised() const
{
    DeskletParts parts = *this;
    // Calendar off with weather on leaves the weather alone, and calendar and weather both off
    // resets to all three on, whatever the to-do flag was.
    if (!parts.calendar) {
        if (parts.weather)
            parts.todo = false;
        else
            parts = DeskletParts{};
    }
    return parts;
}

DeskletParts DeskletParts::AutoHidden(bool hasNote, bool hasTodo, bool forced, bool active) const
{
    DeskletParts parts{hasNote || hasTodo, true, hasTodo};
    // Only the active desklet keeps parts it already shows, and forced drops even that.
    if (!forced && active) {
        parts.calendar = parts.calendar || calendar;
        parts.todo = parts.todo || todo;
    }
    return parts;
}

DeskletParts DeskletParts::Toggled(Toggle part) const
{
    DeskletParts parts = *this;
    switch (part) {
    case Toggle::Calendar:
        parts.calendar = !parts.calendar;
        break;
    case Toggle::Weather:
        parts.weather = !parts.weather;
        break;
    case Toggle::Todo:
        if (!parts.todo && !parts.calendar)
            parts.calendar = true;
        parts.todo = !parts.todo;
        break;
    }
    return parts;
}

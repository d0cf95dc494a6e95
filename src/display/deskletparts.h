#pragma once

// The desklet's three parts: the calendar column (day, event, note), the weather column and the
// to-do list, with the rules that keep a sensible combination shown.
struct DeskletParts
{
    bool calendar = true;
    bool weather = true;
    bool todo = true;

    bool operator==(const DeskletParts &) const = default;

    // The combination that is really shown: without the calendar the to-do list goes too (it
    // would float under the weather alone), and nothing at all shows everything.
    DeskletParts Normalised() const;

    // The parts auto-hide asks for: the calendar while there is a note or a to-do item, the list
    // while there are items, the weather always. Unless forced, a part of the active desklet is
    // never taken away under the user's hands.
    DeskletParts AutoHidden(bool hasNote, bool hasTodo, bool forced, bool active) const;

    // The part commands: calendar (32782), weather (32783), to-do (32784). Turning the list on
    // without the calendar turns both on; any other command toggles its part alone.
    enum class Toggle
    {
        Calendar,
        Weather,
        Todo,
    };
    DeskletParts Toggled(Toggle part) const;
};

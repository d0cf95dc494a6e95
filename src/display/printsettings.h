#pragma once

// What goes on paper: the switches of section Print, which the "Print Calendar" dialog shows
// and stores and the drawing of a printed month follows.
struct PrintSettings
{
    bool weather = false;
    bool moon = true;
    bool events = true;
    bool eventIcons = true;
    bool notes = true;
    bool reminders = true;
    bool center = false;

    static PrintSettings Read();
    void Store() const;
};

#pragma once

#include "app/caldate.h"

class EventWorkingCopy;
class QWidget;

// The two ways to make and change events: the new-event wizard and the event editor. Both are
// modal; the commands of the main window and the calendar's cell menu call them.
class EventDialogs
{
public:
    enum AddResult
    {
        Cancelled = 0,
        CreateManually = 1, // the user chose to make the event in the editor
        Added = 2,
    };

    // The new-event wizard for `day`. Given a working copy (`target`, from the editor) the new
    // event goes into it and `added` receives its index there; otherwise it is stored at once,
    // the program's lists reload, and `added` receives its new id. Unless `fromEditor`, the
    // editor follows when the user asked for it on the last page or chose to create the event
    // manually. The wizard's choices are remembered in the settings (section "WizAddEvent").
    static int AddEvent(const CalDate &day, EventWorkingCopy *target, bool fromEditor,
                        QWidget *parent = nullptr, int *added = nullptr);

    // The event editor on every stored event. `day` seeds the rule controls; the event with id
    // `selectEventId` is shown first (else the first); `newEvent` starts with a new event.
    static void EditEvents(const CalDate &day, int selectEventId = -1, bool newEvent = false,
                           QWidget *parent = nullptr);
};

#pragma once

#include <functional>

#include "app/colour.h"

class DlgOptions;
class MainFrame;

// "Options..." (F9): shows the options sheet over the main window and, after OK, brings the
// program up to date with what the pages changed.
class OptionsCommand
{
public:
    // The desklet's side of the sheet: the live preview of the Desklet page, putting the desklet
    // back after Cancel, and reloading its settings after OK. Unset hooks do nothing.
    struct DeskletHooks
    {
        std::function<void(Colour colour, int translucency, int colourType)> preview;
        std::function<void()> restore;
        std::function<void()> reload;
        std::function<void()> refreshWeather;
    };
    static void SetDeskletHooks(DeskletHooks hooks);

    // Shows the sheet modally; on OK runs the refreshes. True when the sheet closed with OK.
    static bool Run(MainFrame &frame);
    // The refreshes after OK, in their order, for the pages' changed flags.
    static void Refresh(MainFrame &frame, const DlgOptions &sheet);
};

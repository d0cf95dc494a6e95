#pragma once

#include <cstdint>

// Hot keys are stored with the key codes of the system they were first made on (letters and
// digits are their capital ASCII codes, F1 is 112). These give the X11 keysym of such a code.
class VirtualKeys
{
public:
    // 0 for a code with no key here.
    static std::uint32_t Keysym(int virtualKey);
    // The code of a Qt key (Qt::Key); keypad tells a key-pad digit or operator from the main
    // one. 0 for a key without a code (a modifier alone, among others).
    static int FromQtKey(int qtKey, bool keypad);
    // The Qt key of a code, to show it; 0 for a code with no key here.
    static int QtKey(int virtualKey);
};

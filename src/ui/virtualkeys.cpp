#include "ui/virtualkeys.h"

#include <array>
#include <utility>

#include <Qt>

namespace {

// Codes whose key is not a letter, digit, function key or key-pad digit.
constexpr std::array<std::pair<int, std::uint32_t>, 36> OtherKeys = {{
    {0x08, 0xff08}, // BackSpace
    {0x09, 0xff09}, // Tab
    {0x0D, 0xff0d}, // Return
    {0x13, 0xff13}, // Pause
    {0x14, 0xffe5}, // Caps_Lock
    {0x1B, 0xff1b}, // Escape
    {0x20, 0x0020}, // space
    {0x21, 0xff55}, // Prior (Page Up)
    {0x22, 0xff56}, // Next (Page Down)
    {0x23, 0xff57}, // End
    {0x24, 0xff50}, // Home
    {0x25, 0xff51}, // Left
    {0x26, 0xff52}, // Up
    {0x27, 0xff53}, // Right
    {0x28, 0xff54}, // Down
    {0x2C, 0xff61}, // Print
    {0x2D, 0xff63}, // Insert
    {0x2E, 0xffff}, // Delete
    {0x6A, 0xffaa}, // KP_Multiply
    {0x6B, 0xffab}, // KP_Add
    {0x6C, 0xffac}, // KP_Separator
    {0x6D, 0xffad}, // KP_Subtract
    {0x6E, 0xffae}, // KP_Decimal
    {0x6F, 0xffaf}, // KP_Divide
    {0x90, 0xff7f}, // Num_Lock
    {0x91, 0xff14}, // Scroll_Lock
    {0xBA, 0x003b}, // semicolon
    {0xBB, 0x003d}, // equal
    {0xBC, 0x002c}, // comma
    {0xBD, 0x002d}, // minus
    {0xBE, 0x002e}, // period
    {0xBF, 0x002f}, // slash
    {0xC0, 0x0060}, // grave
    {0xDB, 0x005b}, // bracketleft
    {0xDC, 0x005c}, // backslash
    {0xDD, 0x005d}, // bracketright
}};

// The same codes as Qt keys; the key-pad operators are told apart by the key-pad flag.
constexpr std::array<std::pair<int, int>, 30> QtOtherKeys = {{
    {0x08, Qt::Key_Backspace},   {0x09, Qt::Key_Tab},        {0x0D, Qt::Key_Return},
    {0x13, Qt::Key_Pause},       {0x14, Qt::Key_CapsLock},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},       {0x21, Qt::Key_PageUp},     {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},         {0x24, Qt::Key_Home},       {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},          {0x27, Qt::Key_Right},      {0x28, Qt::Key_Down},
    {0x2C, Qt::Key_Print},       {0x2D, Qt::Key_Insert},     {0x2E, Qt::Key_Delete},
    {0x90, Qt::Key_NumLock},     {0x91, Qt::Key_ScrollLock}, {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},       {0xBC, Qt::Key_Comma},      {0xBD, Qt::Key_Minus},
    {0xBE, Qt::Key_Period},      {0xBF, Qt::Key_Slash},      {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},  {0xDD, Qt::Key_BracketRight},
}};

constexpr std::array<std::pair<int, int>, 6> QtKeypadOperators = {{
    {0x6A, Qt::Key_Asterisk},
    {0x6B, Qt::Key_Plus},
    {0x6C, Qt::Key_Comma},
    {0x6D, Qt::Key_Minus},
    {0x6E, Qt::Key_Period},
    {0x6F, Qt::Key_Slash},
}};

} // namespace

std::uint32_t VirtualKeys::Keysym(int virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9')
        return std::uint32_t(virtualKey);
    // Letters are grabbed by their lower-case keysym, the one a key map lists first.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return std::uint32_t(virtualKey - 'A' + 'a');
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return 0xffb0u + std::uint32_t(virtualKey - 0x60); // KP_0 to KP_9
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return 0xffbeu + std::uint32_t(virtualKey - 0x70); // F1 to F24
    if (virtualKey == 0xDE)
        return 0x0027; // apostrophe
    for (const auto &[code, keysym] : OtherKeys) {
        if (code == virtualKey)
            return keysym;
    }
    return 0;
}

int VirtualKeys::FromQtKey(int qtKey, bool keypad)
{
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + (qtKey - Qt::Key_0);
    if (keypad) {
        for (const auto &[code, key] : QtKeypadOperators) {
            if (key == qtKey)
                return code;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same ASCII codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Apostrophe)
        return 0xDE;
    if (qtKey == Qt::Key_Enter)
        return 0x0D;
    for (const auto &[code, key] : QtOtherKeys) {
        if (key == qtKey)
            return code;
    }
    return 0;
}

int VirtualKeys::QtKey(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return Qt::Key_0 + (virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key_F1 + (virtualKey - 0x70);
    if (virtualKey == 0xDE)
        return Qt::Key_Apostrophe;
    for (const auto &[code, key] : QtKeypadOperators) {
        if (code == virtualKey)
            return key;
    }
    for (const auto &[code, key] : QtOtherKeys) {
        if (code == virtualKey)
            return key;
    }
    return 0;
}

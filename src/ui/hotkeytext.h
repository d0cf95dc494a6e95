#pragma once

#include <array>
#include <optional>

#include <QString>

// A global hot key as the settings keep it: modifier letters and a virtual-key code, "cs 82" for
// Control+Shift+R. The letters are c (Control), a (Alt), s (Shift) and w (the Windows or Super
// key); the number is the key's virtual-key code.
struct HotKey
{
    enum Modifier : int
    {
        Control = 1,
        Alt = 2,
        Shift = 4,
        Super = 8,
    };

    int modifiers = 0;
    int virtualKey = 0;

    bool operator==(const HotKey &) const = default;
};

class HotKeyText
{
public:
    // The four keys of section System_HotKeys, in the order they are registered and kept when two
    // are the same.
    static constexpr int Count = 4;
    static const std::array<const char *, Count> &Keys();
    static constexpr const char *Section = "System_HotKeys";

    // Letters in any order and case, a blank, the decimal key code. Empty when the text is empty,
    // has no key code or no modifier: a bare key is never taken for a global hot key.
    static std::optional<HotKey> Parse(const QString &text);
    // Letters in the order c, a, s, w; empty for a key or modifier set of zero.
    static QString Format(const HotKey &key);
    // Of keys that are the same, the first keeps it and the later ones are cleared.
    static void ClearDuplicates(std::array<std::optional<HotKey>, Count> &keys);
};

/*
 * Checks the text form of hot keys and the key-code table, pure functions with no shared state.
 * The form is modifier letters, a space and a nonzero decimal key code. Parse accepts the letters
 * in any order and case and gives no key for anything else. Format writes the letters in a fixed
 * order and nothing when a part is zero. ClearDuplicates keeps the first of equal keys.
 */
#include <gtest/gtest.h>

#include "ui/hotkeytext.h"
#include "ui/virtualkeys.h"

namespace {

TEST(HotKeyText, ReadsLettersInAnyOrderAndCase)
{
    struct Case
    {
        const char *text;
        // A negative value means Parse must return an empty optional; key is then ignored.
        int modifiers; // -1: no hot key
        int key;
    };
    for (const Case &c : {
             // Valid cases differ only in letter order, case and spacing; the rejected ones lack a
             // key, lack letters, have a non-numeric or zero key, or use an unknown letter.
             Case{"cs 82", HotKey::Control | HotKey::Shift, 82},
             Case{"CS 82", HotKey::Control | HotKey::Shift, 82},
             Case{"sc 82", HotKey::Control | HotKey::Shift, 82},
             Case{"wasc 112", HotKey::Control | HotKey::Alt | HotKey::Shift | HotKey::Super, 112},
             Case{"  a   65 ", HotKey::Alt, 65},
             Case{"", -1, 0},
             Case{"cs", -1, 0},
             Case{"82", -1, 0},
             Case{"cs R", -1, 0},
             Case{"cs 0", -1, 0},
             // A bare key would be taken from every program; it is never a hot key.
             Case{"x 82", -1, 0},
         }) {
        SCOPED_TRACE(c.text);
        const auto key = HotKeyText::Parse(QString::fromLatin1(c.text));
        if (c.modifiers < 0) {
            EXPECT_FALSE(key.has_value());
            continue;
        }
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->modifiers, c.modifiers);
        EXPECT_EQ(key->virtualKey, c.key);
    }
}

TEST(HotKeyText, WritesLettersInTheirFixedOrderAndNothingForAnEmptyKey)
{
    // Whatever order the flags are given in, the letters come out in the order c, a, s, w.
    EXPECT_EQ(HotKeyText::Format({HotKey::Shift | HotKey::Control, 82}), u"cs 82");
    EXPECT_EQ(HotKeyText::Format({HotKey::Super | HotKey::Alt | HotKey::Control, 112}), u"caw 112");
    EXPECT_EQ(HotKeyText::Format({0, 82}), QString());
    EXPECT_EQ(HotKeyText::Format({HotKey::Control, 0}), QString());
    const HotKey round{HotKey::Alt | HotKey::Shift, 0x70};
    // Format followed by Parse gives back the same key.
    EXPECT_EQ(HotKeyText::Parse(HotKeyText::Format(round)), round);
}

TEST(HotKeyText, TheFirstOfTwoEqualKeysKeepsIt)
{
    const HotKey r{HotKey::Control | HotKey::Shift, 82};
    const HotKey w{HotKey::Control | HotKey::Shift, 87};
    // Empty entries stay empty, and the later copy of r at index 3 is cleared while the one at
    // index 1 stays.
    std::array<std::optional<HotKey>, HotKeyText::Count> keys = {std::nullopt, r, w, r};
    HotKeyText::ClearDuplicates(keys);
    EXPECT_FALSE(keys[0]);
    EXPECT_EQ(keys[1], r);
    EXPECT_EQ(keys[2], w);
    EXPECT_FALSE(keys[3]);
}

TEST(VirtualKeys, GivesTheKeysymOfEachKindOfCode)
{
    struct Case
    {
        int code;
        std::uint32_t keysym;
    };
    for (const Case &c : {Case{'R', 0x72}, Case{'0', 0x30}, Case{0x70, 0xffbe} /* F1 */,
                          Case{0x87, 0xffd5} /* F24 */, Case{0x60, 0xffb0} /* key-pad 0 */,
                          Case{0x25, 0xff51} /* Left */, Case{0xDE, 0x27}, Case{0x07, 0}}) {
        SCOPED_TRACE(c.code);
        // The last case expects 0 for a code with no keysym.
        EXPECT_EQ(VirtualKeys::Keysym(c.code), c.keysym);
    }
}

} // namespace

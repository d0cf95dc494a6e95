/*
 * Tests for global hot keys, using two X connections as two clients. A key grabbed through one
 * connection cannot be grabbed through the other until the owning GlobalHotKeys is destroyed.
 * HandleKeyPress matches a keycode and modifier mask and emits activated with the command id.
 * RegisterFromSettings reads key strings from settings. The fixture skips every test when either
 * connection is missing.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <xcb/xcb.h>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "ui/globalhotkeys.h"
#include "uitestdatabase.h"
#include "xconnection.h"

namespace {

const HotKey ControlShiftR{HotKey::Control | HotKey::Shift, 'R'};

class GlobalHotKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without both connections there is no X server to grab from, so the test is skipped
        // rather than failed.
        if (!m_ours.get() || !m_theirs.get())
            GTEST_SKIP() << "needs an X server";
    }

    XConnection m_ours;
    XConnection m_theirs;
};

TEST_F(GlobalHotKeysTest, AGrabbedKeyRunsItsCommandAndIsReleasedAtTheEnd)
{
    {
        GlobalHotKeys keys(m_ours.get());
        ASSERT_TRUE(keys.Register(int(CommandId::QuickReminder), ControlShiftR));
        EXPECT_TRUE(keys.isRegistered(int(CommandId::QuickReminder)));
        // Another program cannot have it while it is ours.
        GlobalHotKeys other(m_theirs.get());
        EXPECT_FALSE(other.Register(1, ControlShiftR));
        EXPECT_FALSE(other.isRegistered(1));
    }
    // Leaving the block destroyed both objects, and the grab with them, so the other connection
    // can now take the same key.
    GlobalHotKeys other(m_theirs.get());
    EXPECT_TRUE(other.Register(1, ControlShiftR));
}

TEST_F(GlobalHotKeysTest, APressWithCapsOrNumLockStillCounts)
{
    GlobalHotKeys keys(m_ours.get());
    ASSERT_TRUE(keys.Register(int(CommandId::UpdateWeather), ControlShiftR));
    QSignalSpy activated(&keys, &GlobalHotKeys::activated);
    // Keycodes are the server's; find ours by trying every one with the grabbed modifiers.
    const int control = XCB_MOD_MASK_CONTROL, shift = XCB_MOD_MASK_SHIFT;
    int keycode = 0;
    // Tries the X keycode range 8 to 255 and stops at the first code that matches; that matching
    // press also emits activated once.
    for (int code = 8; code < 256 && keycode == 0; ++code) {
        if (keys.HandleKeyPress(code, control | shift))
            keycode = code;
    }
    ASSERT_NE(keycode, 0);
    // Lock and Mod2 are ignored in matching, so this press still counts. A press missing Shift, or
    // one with Mod1 added, does not.
    EXPECT_TRUE(keys.HandleKeyPress(keycode, control | shift | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2));
    EXPECT_FALSE(keys.HandleKeyPress(keycode, control));
    EXPECT_FALSE(keys.HandleKeyPress(keycode, control | shift | XCB_MOD_MASK_1));
    // Two emissions: one from the search loop and one from the press with Lock and Mod2.
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), int(CommandId::UpdateWeather));
}

TEST_F(GlobalHotKeysTest, TheSettingsRegisterTheirKeysAndATakenKeyStaysOutSilently)
{
    UiTestDatabase database;
    AppSettings &settings = AppSettings::instance();
    // The number is the character code of the key, here 82 for 'R'.
    settings.SetString("System_HotKeys", "Open", "CS 82");
    // An empty value registers no key for that command.
    settings.SetString("System_HotKeys", "Reminder", "");
    settings.SetString("System_HotKeys", "LockDesklet", "ca 76");
    settings.SetString("System_HotKeys", "UpdateWeather", "cs 87");

    GlobalHotKeys theirs(m_theirs.get());
    // Control+Shift+W (87) is taken first, so the UpdateWeather setting cannot be grabbed while
    // the other settings still register.
    ASSERT_TRUE(theirs.Register(1, {HotKey::Control | HotKey::Shift, 'W'}));

    GlobalHotKeys keys(m_ours.get());
    keys.RegisterFromSettings();
    EXPECT_TRUE(keys.isRegistered(int(CommandId::HotKeyOpen)));
    EXPECT_FALSE(keys.isRegistered(int(CommandId::QuickReminder)));
    EXPECT_TRUE(keys.isRegistered(int(CommandId::LockDesklet)));
    EXPECT_FALSE(keys.isRegistered(int(CommandId::UpdateWeather)));
}

TEST(GlobalHotKeys, WithoutAnXConnectionNothingIsGrabbed)
{
    // With a null connection, Register and HandleKeyPress both return false.
    GlobalHotKeys keys(static_cast<xcb_connection_t *>(nullptr));
    EXPECT_FALSE(keys.Register(1, ControlShiftR));
    EXPECT_FALSE(keys.HandleKeyPress(27, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
}

} // namespace

/*
 * Checks the conversions the options dialog makes between what a field shows and what the settings
 * store: quality list positions, update intervals, hot keys, colours and links. Most cases push an
 * edge value through one conversion and then back, so a round trip must give the value it started
 * from. The colour test installs a settings instance on a file in a temporary folder and puts back
 * a null instance before the link checks.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/appsettings.h"
#include "ui/optionsrules.h"
#include "ui/virtualkeys.h"

namespace {

TEST(OptionsRules, QualityListShowsThePositionAndStoresTheEntrysValue)
{
    struct Case
    {
        int stored, index, value;
    };
    // 1 is no entry's value but the position of "High"; OK then stores 2.
    for (const Case &c :
         {Case{0, 0, 0}, Case{1, 1, 2}, Case{2, 1, 2}, Case{7, 1, 2}, Case{-3, 1, 2}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(OptionsRules::QualityIndex(c.stored), c.index);
        EXPECT_EQ(OptionsRules::QualityValue(OptionsRules::QualityIndex(c.stored)), c.value);
    }
}

TEST(OptionsRules, UpdateTimeReadsTheComboTextAsADecimalNumber)
{
    struct Case
    {
        const char *text;
        int minutes;
    };
    // Leading digits are read and surrounding blanks ignored (" 90 " gives 90, "15min" gives 15).
    // Text with no number gives 0, which is Manual. A negative number, or one too large even for
    // int, falls back to 30.
    for (const Case &c : {Case{"Manual", 0}, Case{"45", 45}, Case{" 90 ", 90}, Case{"15min", 15},
                          Case{"", 0}, Case{"never", 0}, Case{"-5", 30}, Case{"99999", 30},
                          Case{"99999999999999", 30}, Case{"1440", 1440}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OptionsRules::UpdateTimeValue(QString::fromLatin1(c.text)), c.minutes);
    }
    EXPECT_EQ(OptionsRules::UpdateTimeText(0), QStringLiteral("Manual"));
    EXPECT_EQ(OptionsRules::UpdateTimeText(60), QStringLiteral("60"));
    // A negative interval shows the same fallback of 30 that bad text reads as.
    EXPECT_EQ(OptionsRules::UpdateTimeText(-1), QStringLiteral("30"));
    // Each offered choice comes back as the same text after being stored as minutes, so the combo
    // can reselect whatever it stored.
    for (const QString &choice : OptionsRules::UpdateTimeChoices())
        EXPECT_EQ(OptionsRules::UpdateTimeText(OptionsRules::UpdateTimeValue(choice)), choice);
}

TEST(OptionsRules, HotKeysGetModifiersAndLoseDuplicatesBeforeTheyAreStored)
{
    const HotKey ctrlShiftR{HotKey::Control | HotKey::Shift, 'R'};
    const HotKey bareR{0, 'R'};
    // The stored form is the modifier letters, a space and the key code in decimal:
    // Control+Shift+R gives "cs 82", Alt with 0x71 gives "a 113".
    const HotKey altF2{HotKey::Alt, 0x71};
    // The bare R becomes Control+Shift+R and then equals the first key, so it goes.
    EXPECT_EQ(OptionsRules::HotKeysToStore({ctrlShiftR, bareR, altF2, std::nullopt}),
              (std::array<QString, 4>{QStringLiteral("cs 82"), QString(), QStringLiteral("a 113"),
                                      QString()}));
    // Of two equal keys only the first keeps its slot. A key with modifiers but no key code, as
    // Shift alone here, is stored empty.
    EXPECT_EQ(OptionsRules::HotKeysToStore({std::nullopt, bareR, bareR, HotKey{HotKey::Shift, 0}}),
              (std::array<QString, 4>{QString(), QStringLiteral("cs 82"), QString(), QString()}));
}

TEST(OptionsRules, QtKeysMapToTheStoredKeyCodesAndBack)
{
    struct Case
    {
        int qtKey;
        bool keypad;
        int code;
    };
    for (const Case &c : {Case{Qt::Key_R, false, 'R'}, Case{Qt::Key_7, false, '7'},
                          Case{Qt::Key_7, true, 0x67}, Case{Qt::Key_F1, false, 0x70},
                          Case{Qt::Key_F24, false, 0x87}, Case{Qt::Key_Home, false, 0x24},
                          Case{Qt::Key_Plus, true, 0x6B}, Case{Qt::Key_Apostrophe, false, 0xDE},
                          Case{Qt::Key_Control, false, 0}, Case{Qt::Key_Shift, false, 0}}) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(VirtualKeys::FromQtKey(c.qtKey, c.keypad), c.code);
        // Modifier keys on their own give 0 and are not round-tripped. The keypad flag picks a
        // different code for the same Qt key, as 7 shows.
        if (c.code != 0) {
            EXPECT_EQ(VirtualKeys::FromQtKey(VirtualKeys::QtKey(c.code), c.keypad), c.code);
            // Every code the field can store is one the hot keys can grab.
            EXPECT_NE(VirtualKeys::Keysym(c.code), 0u);
        }
    }
}

TEST(OptionsRules, ColoursAndLinksAreWrittenAsTheyAreReadBack)
{
    QTemporaryDir folder;
    AppSettings::setInstanceForTests(
        std::make_unique<AppSettings>(folder.filePath(QStringLiteral("settings.ini"))));
    AppSettings &settings = AppSettings::instance();
    const Colour def = MakeColour(1, 2, 3);
    // Each colour is written through ColourText into the settings file and must read back
    // unchanged.
    for (const Colour colour : {MakeColour(255, 32, 32), MakeColour(0, 0, 0), 16769728}) {
        settings.SetString(QStringLiteral("S"), QStringLiteral("rgbX"),
                           OptionsRules::ColourText(colour));
        EXPECT_EQ(OptionsRules::ReadColour(QStringLiteral("S"), QStringLiteral("rgbX"), def),
                  colour);
    }
    // Nothing readable, and no colour at all, show the default.
    for (const char *stored : {"-1", "#12345", "zzzzzz", ""}) {
        SCOPED_TRACE(stored);
        settings.SetString(QStringLiteral("S"), QStringLiteral("rgbX"),
                           QString::fromLatin1(stored));
        EXPECT_EQ(OptionsRules::ReadColour(QStringLiteral("S"), QStringLiteral("rgbX"), def), def);
    }
    // Puts back a null instance so later tests do not go on writing into this temporary file.
    AppSettings::setInstanceForTests(nullptr);

    // A blank link is stored as "-", and "-" reads back as empty. Other text is trimmed before
    // storing.
    EXPECT_EQ(OptionsRules::LinkToStored(QStringLiteral("  ")), QStringLiteral("-"));
    EXPECT_EQ(OptionsRules::LinkToStored(QStringLiteral(" Radar ")), QStringLiteral("Radar"));
    EXPECT_EQ(OptionsRules::LinkFromStored(QStringLiteral("-")), QString());
    EXPECT_EQ(OptionsRules::LinkFromStored(QStringLiteral("Radar")), QStringLiteral("Radar"));
}

} // namespace
